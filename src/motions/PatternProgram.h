// The compiled form of a search pattern: the opcodes and their byte encoding, the error codes,
// the compile limits and the CompiledPattern record that the compiler fills and the matcher runs.
#pragma once

#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"

#include <cstdint>
#include <string>

namespace tavik {

/// The pattern engine's opcodes. A program is a flat byte array of instructions; each starts
/// with its opcode byte, and operands follow in little-endian order:
///   u8 for a group number or flag, u16 for a character, slot or count, s16 for a jump.
/// A jump offset is relative to the first byte of the instruction that holds it, so code can
/// be moved or have code inserted before it without patching (the compiler relies on this when
/// it wraps an atom in a repeat). "inf" in a repeat is 0xFFFF.
///   Succeed                              the match is complete
///   Fail                                 backtrack
///   Char u16 ch                          one literal unit (case rule applies)
///   Any | AnyOrLineEnd                   "." and "\_."
///   Class u8 class u8 withLineEnd        \s, \d ... (not affected by case)
///   Set u8 flags u16 namedMask u8 singles u8 ranges, u16 x singles, (u16 lo, u16 hi) x ranges
///   LineStart | LineEnd | WordStart | WordEnd     zero-width tests
///   NewLine                              the line end, continuing on the next line ("\n")
///   BackRef u8 n                         the text of group n
///   GroupStart u8 n | GroupEnd u8 n      record a capture boundary
///   MatchStart | MatchEnd                \zs and \ze
///   SavePos u16 slot | RestorePos u16 slot    bracket the left side of "\&"; restoring also
///                                        drops the side's backtrack states (look-ahead is atomic)
///   Jump s16                             continue at the target
///   SplitNext s16                        try the next instruction first, the target on failure
///   SplitTarget s16                      try the target first, the next instruction on failure
///   CounterSet u16 c                     count of repeat c = 0
///   CounterLoop u16 c u16 min u16 max u8 greedy s16 exit
///                                        below min: run the body; at max: exit; otherwise
///                                        body and exit in the order greedy asks for
///   CounterIncrement u16 c s16 loop      end of a body: count+1 and back to the loop; an
///                                        empty pass at or past min leaves the loop instead
enum class PatternOp : uint8_t {
    Succeed = 0,
    Fail = 1,
    Char = 2,
    Any = 3,
    AnyOrLineEnd = 4,
    Class = 5,
    Set = 6,
    LineStart = 7,
    LineEnd = 8,
    WordStart = 9,
    WordEnd = 10,
    NewLine = 11,
    BackRef = 12,
    GroupStart = 13,
    GroupEnd = 14,
    MatchStart = 15,
    MatchEnd = 16,
    SavePos = 17,
    RestorePos = 18,
    Jump = 19,
    SplitNext = 20,
    SplitTarget = 21,
    CounterSet = 22,
    CounterLoop = 23,
    CounterIncrement = 24,
};

/// Flag bits of a Set instruction.
inline constexpr uint8_t kSetComplement = 1u << 0;
inline constexpr uint8_t kSetLineEnd = 1u << 1;

/// The "no upper bound" value of a repeat.
inline constexpr uint16_t kRepeatInfinite = 0xFFFF;

/// Size in bytes of each instruction but Set, whose size depends on its items.
uint32_t instructionSize(PatternOp op);
/// Size in bytes of the instruction at program[pc].
uint32_t instructionSizeAt(const uint8_t* program, uint32_t pc);

/// Compile error codes; the numbers are exchanged with callers and fixed.
enum class PatternError : int32_t {
    None = 0,
    /// An item inside a bracket expression that is not a character, range or class.
    BadBracketItem = 1,
    /// The pattern ends inside a bracket expression.
    UnclosedBracket = 4,
    /// A group is not closed.
    UnclosedGroup = 5,
    /// A "\{" multi is not digits, "," and "}" in the accepted forms.
    BadBrace = 6,
    /// A bracket expression with more than 255 single characters.
    TooManyBracketChars = 7,
    /// A bracket expression with 256 or more ranges.
    TooManyBracketRanges = 8,
    /// More than 256 "\{...}" repeats in one pattern.
    TooManyBraces = 9,
    /// A multi directly after another multi.
    MultiAfterMulti = 10,
    /// "~" (the last substitute string) is recognised but not supported as an atom.
    UnsupportedAtom = 11,
    /// A "\)" without a group to close.
    UnmatchedClose = 12,
    /// The program would exceed its size limit or need a jump longer than 16 bits.
    ProgramTooLarge = 13,
    /// Memory for the program could not be allocated.
    OutOfMemory = 14,
};

/// The four magic levels: which characters are special with or without a backslash.
enum class MagicLevel : int32_t { VeryNomagic = 0, Nomagic = 1, Magic = 2, VeryMagic = 3 };

/// The level a pattern starts at for the `magic` option's value.
constexpr MagicLevel startLevelFor(bool magicOption) {
    return magicOption ? MagicLevel::Magic : MagicLevel::Nomagic;
}

/// The longest pattern compiled; longer text is cut to this many units.
inline constexpr uint32_t kPatternMaxLength = 511;

/// Hard limits of one compilation; the defaults are the engine's, tests lower some of them to
/// reach limits that a pattern of 511 characters cannot.
struct PatternLimits {
    uint32_t maxBracketChars = 255;
    uint32_t maxBracketRanges = 255;
    uint32_t maxBraceRepeats = 256;
    uint32_t maxProgramBytes = 32768;
    int32_t maxJump = 32767;
};

/// A pattern compiled for matching.
struct CompiledPattern {
    bool valid = false;
    GrowArray<uint8_t> program;
    /// The pattern contains \c.
    bool forceIgnoreCase = false;
    /// The pattern contains \C.
    bool forceMatchCase = false;
    /// A literal character is an upper-case letter (for smartcase).
    bool hasUpperCase = false;
    /// The pattern holds only literal characters.
    bool isPlainText = true;
    /// The pattern text as compiled, without the delimiter; null-terminated.
    WideChar text[kPatternMaxLength + 1] = {};
    uint32_t textLength = 0;
    /// Capturing groups recorded (at most 9; later groups only group).
    uint32_t groupCount = 0;
    /// Repeat counters and look-ahead slots the program uses.
    uint32_t counterCount = 0;
    uint32_t lookAheadCount = 0;
    PatternError error = PatternError::None;
    /// The offending fragment of text when error is set.
    uint32_t errorOffset = 0;
    uint32_t errorLength = 0;
    /// Where compilation stopped in the input: the delimiter's index or the end.
    uint32_t stopIndex = 0;
};

/// The program as one instruction per line ("0003 char 'a'"), for tests and debugging.
std::string dumpProgram(const CompiledPattern& pattern);

} // namespace tavik
