// The identifiers of the command table. The numbers are stored in repeat records, so every
// value is written out and fixed.
#pragma once

#include <cstdint>

namespace tavik {

enum class CommandId : int32_t {
    None = 0,
    DeleteChar = 1,           // x, Delete
    DeleteCharBefore = 2,     // X
    Insert = 3,               // i, Insert
    Delete = 4,               // d
    Undo = 5,                 // u
    Redo = 6,                 // Ctrl-R
    Record = 7,               // q
    ReplaceChar = 8,          // r
    Yank = 9,                 // y
    YankLines = 10,           // Y
    NoActionU = 11,           // U
    InsertFirstNonBlank = 12, // I
    OpenBelow = 13,           // o
    OpenAbove = 14,           // O
    ReplaceMode = 15,         // R
    PutAfter = 16,            // p, gp
    PutBefore = 17,           // P, gP
    Append = 18,              // a
    AppendLineEnd = 19,       // A
    SubstituteChar = 20,      // s
    SubstituteLine = 21,      // S
    DeleteToEnd = 22,         // D
    Join = 23,                // J, gJ
    NoActionK = 24,           // K
    NoAction = 25,
    Change = 26,             // c
    ChangeToEnd = 27,        // C
    VisualChar = 28,         // v
    VisualLine = 29,         // V
    VisualBlock = 30,        // Ctrl-V, Ctrl-Q
    VisualSwapEnds = 31,     // o, O in VISUAL mode
    ScrollTop = 32,          // zt, z Enter
    ScrollMiddle = 33,       // zz, z.
    ScrollBottom = 34,       // zb, z-
    ScrollLinesUp = 35,      // Ctrl-Y, Ctrl-Up
    ScrollLinesDown = 36,    // Ctrl-E, Ctrl-Down
    SetMark = 37,            // m
    ExLine = 38,             // the ":" line
    UpperCase = 39,          // gU
    LowerCase = 40,          // gu
    ToggleCase = 41,         // ~, g~
    Format = 42,             // =, gq
    ShiftRight = 43,         // >
    ShiftLeft = 44,          // <
    ExecuteRegister = 45,    // @
    PushJump = 46,           // Ctrl-]
    SplitWindow = 47,        // Ctrl-W s
    NextWindow = 48,         // Ctrl-W w
    WindowAbove = 49,        // Ctrl-W k
    WindowBelow = 50,        // Ctrl-W j
    FoldCreate = 51,         // zf
    FoldDelete = 52,         // zd
    FoldOpen = 53,           // zo
    FoldClose = 54,          // zc
    FoldToggle = 55,         // za
    FoldToggleAll = 56,      // zA
    FoldCloseAll = 57,       // zM
    FoldOpenAll = 58,        // zR
    Reselect = 59,           // gv
    RepeatSubstitute = 60,   // &
    GotoFile = 61,           // gf
    SaveAndClose = 62,       // ZZ
    AlternateDocument = 63,  // Ctrl-^
    CloseWindow = 64,        // Ctrl-W c
    JumpOlder = 65,          // Ctrl-O
    JumpNewer = 66,          // Tab
    NoActionGS = 67,         // gS
    NoActionCtrlT = 68,      // Ctrl-T
    InsertAtLastInsert = 69, // gi
    InsertColumnZero = 70,   // gI
    PutBracketed = 71,       // ]p, [p, ]P, [P
    NextDocument = 72,       // gt
    PreviousDocument = 73,   // gT
    Increment = 74,          // Ctrl-A
    Decrement = 75,          // Ctrl-X
    Repeat = 76,             // .
};

/// One past the largest command id.
inline constexpr int32_t kCommandIdLimit = 77;

} // namespace tavik
