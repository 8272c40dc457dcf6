// The identifiers of the motion table. The numbers are stored in repeat records and macros'
// effects, so every value is written out and fixed.
#pragma once

#include <cstdint>

namespace tavik {

enum class MotionId : int32_t {
    None = 0,
    WordForward = 1,             // w, Ctrl+Right
    BigWordForward = 2,          // W
    WordBackward = 3,            // b, Ctrl+Left
    BigWordBackward = 4,         // B
    WordEnd = 5,                 // e
    BigWordEnd = 6,              // E
    WordEndBackward = 7,         // ge
    BigWordEndBackward = 8,      // gE
    TillChar = 9,                // t
    TillCharBackward = 10,       // T
    FindChar = 11,               // f
    FindCharBackward = 12,       // F
    RepeatFind = 13,             // ;
    RepeatFindReverse = 14,      // ,
    Left = 15,                   // h, Left
    Down = 16,                   // j, Down, Ctrl-N, gj
    Up = 17,                     // k, Up, Ctrl-P, gk
    Right = 18,                  // l, Right
    ScreenTop = 19,              // H
    ScreenMiddle = 20,           // M
    ScreenBottom = 21,           // L
    Search = 22,                 // / and ?
    SearchNext = 23,             // n
    SearchPrevious = 24,         // N
    StarSearch = 25,             // *, g*
    HashSearch = 26,             // #, g#
    LineStart = 27,              // 0, Home, g0
    FirstNonBlank = 28,          // ^, g^
    LineEnd = 29,                // $, End, g$
    MarkExact = 30,              // backquote
    MarkLine = 31,               // quote
    FirstLine = 32,              // gg, Ctrl+Home
    LastLine = 33,               // G, Ctrl+End
    MatchPair = 34,              // %
    CurrentLine = 35,            // second key of dd, cc, yy, >>, <<, ==
    HalfPageDown = 36,           // Ctrl-D
    HalfPageUp = 37,             // Ctrl-U
    PageDown = 38,               // Ctrl-F, PageDown
    PageUp = 39,                 // Ctrl-B, PageUp
    SentenceBackward = 40,       // (
    SentenceForward = 41,        // )
    ParagraphBackward = 42,      // {
    ParagraphForward = 43,       // }
    SectionBackward = 44,        // [[
    SectionForward = 45,         // ]]
    SectionEndBackward = 46,     // []
    SectionEndForward = 47,      // ][
    UnmatchedParenBackward = 48, // [(
    UnmatchedParenForward = 49,  // ])
    UnmatchedBraceBackward = 50, // [{
    UnmatchedBraceForward = 51,  // ]}
    LineUp = 52,                 // -
    LineDown = 53,               // +, Enter, Ctrl-J
    LineDownCount = 54,          // _
    BackspaceLeft = 55,          // Ctrl-H
    SpaceRight = 56,             // Space
    RegionCharacterwise = 57,
    RegionLinewise = 58,
    RegionBlockwise = 59,
    InnerWord = 60,
    AWord = 61,
    InnerBigWord = 62,
    ABigWord = 63,
    InnerSentence = 64,
    ASentence = 65,
    InnerParagraph = 66,
    AParagraph = 67,
    InnerParen = 68,
    AParen = 69,
    InnerBrace = 70,
    ABrace = 71,
    InnerAngle = 72,
    AAngle = 73,
    InnerBracket = 74,
    ABracket = 75,
    Column = 76,         // |
    GotoDefinition = 77, // gd
    InnerSingleQuote = 78,
    ASingleQuote = 79,
    InnerDoubleQuote = 80,
    ADoubleQuote = 81,
    InnerTag = 82,
    ATag = 83,
    SearchMatch = 84, // gn, gN
};

/// One past the largest motion id.
inline constexpr int32_t kMotionIdLimit = 85;

} // namespace tavik
