// The command parser: key sequences in NORMAL and VISUAL mode and the command each one gives,
// or whether it is still pending or was dropped.
#include "ParserDriver.h"

#include <gtest/gtest.h>

namespace tavik::test {
namespace {

using C = CommandId;
using M = MotionId;

// Pending and Dropped both mean that no key completed a command. They differ in what is left
// behind: a pending parser holds a partial command and waits for more, as after d, while a dropped
// one is idle again, as after dc.
enum class Outcome { Complete, Pending, Dropped };

// A case names just the fields that differ from these defaults, in the order declared here. For a
// complete case the test compares every result field, so a field left out is still an expectation:
// 3x with DeleteChar and commandCount 3 also demands motion None, motionCount 0, no register and
// empty text. For pending and dropped cases the result fields are not looked at.
struct ParseCase {
    const char16_t* keys;
    Mode mode = Mode::Normal;
    Outcome outcome = Outcome::Complete;
    CommandId command = C::None;
    MotionId motion = M::None;
    // Filled when the command has no motion, as in 3x. With a motion the count moves to
    // motionCount and this stays 0; that includes 3dd, whose motion is CurrentLine. Zero means
    // that no count was typed.
    int32_t commandCount = 0;
    // The product of the counts before and after an operator: 2d3w gives 2 * 3 = 6. Results are
    // capped at kMaxCount. 99999d99999w multiplies to 9,999,800,001, more than an int32_t can
    // hold, so the cap has to take effect before the product is stored in 32 bits.
    int32_t motionCount = 0;
    // Either the character typed as an argument, as in ra or ma, or a marker that the parser sets
    // itself to tell variants of one command apart. J and gJ are both Join, but gJ carries 'x'.
    // For PutBracketed, ]p gives 'p' and the other three spellings give 'P'.
    WideChar commandChar = 0;
    // The target of f, t and their backward forms, or the name of a mark. It also separates
    // variants of one motion: gj is Down with 'g', where plain j leaves 0, and a search opened
    // with ? carries 'x', where one opened with / leaves 0.
    WideChar motionChar = 0;
    // Zero when no register was named. The case of the letter is kept, so 'A' and 'a' reach the
    // command as different names.
    uint8_t registerName = 0;
    // Needed beside forcedKind because 0 is a real kind there: dvj forces kind 0, and without this
    // flag it would look the same as dj.
    bool forceType = false;
    // The kind typed between operator and motion: 0 for v, 1 for V and 2 for Ctrl-V. Typing a
    // count as well does not disturb it, as d2vj shows.
    int32_t forcedKind = 0;
    // The line without its prompt character and closing Enter. It includes a range that the parser
    // put in: 3: gives ".,.+2", while 1: gives nothing. In VISUAL mode the range is "'<,'>", even
    // when a count was typed.
    const char16_t* text = u"";
    // An input, not an expected result. While recording, q completes by itself with no character;
    // otherwise it waits for a register name, as in qa.
    bool recording = false;
};

constexpr Mode V = Mode::Visual;
constexpr Outcome kPending = Outcome::Pending;
constexpr Outcome kDropped = Outcome::Dropped;

// What a key does depends on the keys before it and on the mode. 0 is a motion on its own but a
// digit in 10j; i is Insert in NORMAL, but starts a text object after an operator or in VISUAL; d
// waits in NORMAL and completes in VISUAL. A complete parse may also carry neither command nor
// motion, as Q does in VISUAL. In these strings an escaped less-than sign is the character itself
// and does not open a key name.
const ParseCase kCases[] = {
    // Doubled operators count lines; only these double, the case operators also with their g.
    {.keys = u"dd", .command = C::Delete, .motion = M::CurrentLine},
    {.keys = u"cc", .command = C::Change, .motion = M::CurrentLine},
    {.keys = u"yy", .command = C::Yank, .motion = M::CurrentLine},
    {.keys = u">>", .command = C::ShiftRight, .motion = M::CurrentLine},
    {.keys = u"\\<\\<", .command = C::ShiftLeft, .motion = M::CurrentLine},
    {.keys = u"==", .command = C::Format, .motion = M::CurrentLine},
    {.keys = u"dc", .outcome = kDropped},
    {.keys = u"gUU", .command = C::UpperCase, .motion = M::CurrentLine},
    {.keys = u"3gugu", .command = C::LowerCase, .motion = M::CurrentLine, .motionCount = 3},
    {.keys = u"g~g~", .command = C::ToggleCase, .motion = M::CurrentLine},
    {.keys = u"gUu", .outcome = kDropped},
    {.keys = u"gUgu", .outcome = kDropped},
    {.keys = u"ygy", .outcome = kDropped},
    {.keys = u"d", .outcome = kPending},
    {.keys = u"d2d", .command = C::Delete, .motion = M::CurrentLine, .motionCount = 2},
    // Counts: they belong to the motion when there is one, and multiply across an operator.
    {.keys = u"d2w", .command = C::Delete, .motion = M::WordForward, .motionCount = 2},
    {.keys = u"2dw", .command = C::Delete, .motion = M::WordForward, .motionCount = 2},
    {.keys = u"2d3w", .command = C::Delete, .motion = M::WordForward, .motionCount = 6},
    {.keys = u"3x", .command = C::DeleteChar, .commandCount = 3},
    {.keys = u"10j", .motion = M::Down, .motionCount = 10},
    {.keys = u"0", .motion = M::LineStart},
    {.keys = u"d0", .command = C::Delete, .motion = M::LineStart},
    {.keys = u"20", .outcome = kPending},
    {.keys = u"12345678901x", .command = C::DeleteChar, .commandCount = kMaxCount},
    {.keys = u"99999d99999w",
     .command = C::Delete,
     .motion = M::WordForward,
     .motionCount = kMaxCount},
    {.keys = u"3dd", .command = C::Delete, .motion = M::CurrentLine, .motionCount = 3},
    // Registers.
    {.keys = u"\"ayy", .command = C::Yank, .motion = M::CurrentLine, .registerName = 'a'},
    {.keys = u"\"Ap", .command = C::PutAfter, .registerName = 'A'},
    {.keys = u"2\"a3dw",
     .command = C::Delete,
     .motion = M::WordForward,
     .motionCount = 6,
     .registerName = 'a'},
    {.keys = u"\"", .outcome = kPending},
    {.keys = u"\"ad", .outcome = kPending},
    {.keys = u"\"<Left>", .outcome = kDropped},
    {.keys = u"d\"", .outcome = kDropped},
    // Character arguments.
    {.keys = u"fx", .motion = M::FindChar, .motionChar = 'x'},
    {.keys = u"3Fa", .motion = M::FindCharBackward, .motionCount = 3, .motionChar = 'a'},
    {.keys = u"dtx", .command = C::Delete, .motion = M::TillChar, .motionChar = 'x'},
    {.keys = u"dT<Space>", .command = C::Delete, .motion = M::TillCharBackward, .motionChar = ' '},
    {.keys = u"f<Left>", .outcome = kDropped},
    {.keys = u"r<Down>", .outcome = kDropped},
    {.keys = u"f", .outcome = kPending},
    {.keys = u"ra", .command = C::ReplaceChar, .commandChar = 'a'},
    {.keys = u"4r<CR>", .command = C::ReplaceChar, .commandCount = 4, .commandChar = 13},
    {.keys = u"@a", .command = C::ExecuteRegister, .commandChar = 'a'},
    {.keys = u"@@", .command = C::ExecuteRegister, .commandChar = '@'},
    {.keys = u"qa", .command = C::Record, .commandChar = 'a'},
    {.keys = u"q", .command = C::Record, .recording = true},
    // Marks: m after an operator replaces it.
    {.keys = u"ma", .command = C::SetMark, .commandChar = 'a'},
    {.keys = u"dma", .command = C::SetMark, .commandChar = 'a'},
    {.keys = u"'a", .motion = M::MarkLine, .motionChar = 'a'},
    {.keys = u"`b", .motion = M::MarkExact, .motionChar = 'b'},
    {.keys = u"y`\\<", .command = C::Yank, .motion = M::MarkExact, .motionChar = '<'},
    // Search and the ":" line.
    {.keys = u"d/foo<CR>", .command = C::Delete, .motion = M::Search, .text = u"foo"},
    {.keys = u"?bar<CR>", .motion = M::Search, .motionChar = 'x', .text = u"bar"},
    {.keys = u"3/x<CR>", .motion = M::Search, .motionCount = 3, .text = u"x"},
    {.keys = u"/<CR>", .motion = M::Search},
    {.keys = u"/foo", .outcome = kPending},
    {.keys = u"/<BS>", .outcome = kDropped},
    {.keys = u"d/<BS>", .outcome = kDropped},
    {.keys = u":s/a/b/<CR>", .command = C::ExLine, .text = u"s/a/b/"},
    {.keys = u"3:<CR>", .command = C::ExLine, .text = u".,.+2"},
    {.keys = u"1:<CR>", .command = C::ExLine},
    {.keys = u":'\\<,'>d<CR>", .command = C::ExLine, .text = u"'<,'>d"},
    {.keys = u":<Esc>", .outcome = kDropped},
    {.keys = u"d:", .outcome = kDropped},
    // Forced kinds after an operator.
    {.keys = u"dvj", .command = C::Delete, .motion = M::Down, .forceType = true, .forcedKind = 0},
    {.keys = u"dVw",
     .command = C::Delete,
     .motion = M::WordForward,
     .forceType = true,
     .forcedKind = 1},
    {.keys = u"d<C-v>j",
     .command = C::Delete,
     .motion = M::Down,
     .forceType = true,
     .forcedKind = 2},
    {.keys = u"d2vj", .command = C::Delete, .motion = M::Down, .motionCount = 2, .forceType = true},
    // Q marks an operator pending without a command.
    {.keys = u"Qw", .motion = M::WordForward},
    {.keys = u"Q", .outcome = kPending},
    // Virtual keys.
    {.keys = u"<C-Right>", .motion = M::WordForward},
    {.keys = u"<S-Right>", .outcome = kDropped},
    {.keys = u"<C-S-Right>", .outcome = kDropped},
    {.keys = u"d<Right>", .command = C::Delete, .motion = M::Right},
    {.keys = u"2<C-End>", .motion = M::LastLine, .motionCount = 2},
    {.keys = u"<Delete>", .command = C::DeleteChar},
    {.keys = u"<C-Up>", .command = C::ScrollLinesUp},
    {.keys = u"<F5>", .outcome = kDropped},
    {.keys = u"d<Esc>", .outcome = kDropped},
    // The g prefix: commands, operators and motions.
    {.keys = u"gg", .motion = M::FirstLine},
    {.keys = u"5gg", .motion = M::FirstLine, .motionCount = 5},
    {.keys = u"dgg", .command = C::Delete, .motion = M::FirstLine},
    {.keys = u"ge", .motion = M::WordEndBackward},
    {.keys = u"gE", .motion = M::BigWordEndBackward},
    {.keys = u"gd", .motion = M::GotoDefinition},
    {.keys = u"gj", .motion = M::Down, .motionChar = 'g'},
    {.keys = u"gk", .motion = M::Up, .motionChar = 'g'},
    {.keys = u"g0", .motion = M::LineStart, .motionChar = 'g'},
    {.keys = u"g$", .motion = M::LineEnd, .motionChar = 'g'},
    {.keys = u"g^", .motion = M::FirstNonBlank, .motionChar = 'g'},
    {.keys = u"g*", .motion = M::StarSearch, .motionChar = 'g'},
    {.keys = u"g#", .motion = M::HashSearch, .motionChar = 'g'},
    {.keys = u"gUw", .command = C::UpperCase, .motion = M::WordForward},
    {.keys = u"guiw", .command = C::LowerCase, .motion = M::InnerWord},
    {.keys = u"g~$", .command = C::ToggleCase, .motion = M::LineEnd},
    {.keys = u"gqj", .command = C::Format, .motion = M::Down},
    {.keys = u"gJ", .command = C::Join, .commandChar = 'x'},
    {.keys = u"gp", .command = C::PutAfter, .commandChar = 'x'},
    {.keys = u"gP", .command = C::PutBefore, .commandChar = 'x'},
    {.keys = u"gv", .command = C::Reselect},
    {.keys = u"gf", .command = C::GotoFile},
    {.keys = u"gS", .command = C::NoActionGS},
    {.keys = u"gi", .command = C::InsertAtLastInsert},
    {.keys = u"gI", .command = C::InsertColumnZero},
    {.keys = u"gt", .command = C::NextDocument},
    {.keys = u"gT", .command = C::PreviousDocument},
    {.keys = u"gx", .outcome = kDropped},
    {.keys = u"dgU", .outcome = kDropped},
    {.keys = u"dgv", .outcome = kDropped},
    // The z prefix; after an operator every key resets.
    {.keys = u"z<CR>", .command = C::ScrollTop, .commandChar = 'x'},
    {.keys = u"zt", .command = C::ScrollTop},
    {.keys = u"z.", .command = C::ScrollMiddle, .commandChar = 'x'},
    {.keys = u"zz", .command = C::ScrollMiddle},
    {.keys = u"z-", .command = C::ScrollBottom, .commandChar = 'x'},
    {.keys = u"zb", .command = C::ScrollBottom},
    {.keys = u"zfj", .command = C::FoldCreate, .motion = M::Down},
    {.keys = u"zd", .command = C::FoldDelete},
    {.keys = u"zo", .command = C::FoldOpen},
    {.keys = u"zc", .command = C::FoldClose},
    {.keys = u"za", .command = C::FoldToggle},
    {.keys = u"zA", .command = C::FoldToggleAll},
    {.keys = u"zM", .command = C::FoldCloseAll},
    {.keys = u"zR", .command = C::FoldOpenAll},
    {.keys = u"zx", .outcome = kDropped},
    {.keys = u"dzz", .outcome = kDropped},
    {.keys = u"dzt", .outcome = kDropped},
    {.keys = u"ZZ", .command = C::SaveAndClose},
    {.keys = u"Zx", .outcome = kDropped},
    // Ctrl-W.
    {.keys = u"<C-w>w", .command = C::NextWindow},
    {.keys = u"<C-w>W", .command = C::NextWindow},
    {.keys = u"<C-w><C-w>", .command = C::NextWindow},
    {.keys = u"<C-w>s", .command = C::SplitWindow},
    {.keys = u"<C-w>S", .command = C::SplitWindow},
    {.keys = u"<C-w>c", .command = C::CloseWindow},
    {.keys = u"<C-w>C", .command = C::CloseWindow},
    {.keys = u"<C-w>k", .command = C::WindowAbove},
    {.keys = u"<C-w><Up>", .command = C::WindowAbove},
    {.keys = u"<C-w>j", .command = C::WindowBelow},
    {.keys = u"<C-w><Down>", .command = C::WindowBelow},
    {.keys = u"<C-w><S-Up>", .outcome = kDropped},
    {.keys = u"<C-w>x", .outcome = kDropped},
    // Brackets: motions after an operator, puts only without one.
    {.keys = u"[[", .motion = M::SectionBackward},
    {.keys = u"[]", .motion = M::SectionEndBackward},
    {.keys = u"[{", .motion = M::UnmatchedBraceBackward},
    {.keys = u"[(", .motion = M::UnmatchedParenBackward},
    {.keys = u"]]", .motion = M::SectionForward},
    {.keys = u"][", .motion = M::SectionEndForward},
    {.keys = u"]}", .motion = M::UnmatchedBraceForward},
    {.keys = u"])", .motion = M::UnmatchedParenForward},
    {.keys = u"d]]", .command = C::Delete, .motion = M::SectionForward},
    {.keys = u"[p", .command = C::PutBracketed, .commandChar = 'P'},
    {.keys = u"[P", .command = C::PutBracketed, .commandChar = 'P'},
    {.keys = u"]p", .command = C::PutBracketed, .commandChar = 'p'},
    {.keys = u"]P", .command = C::PutBracketed, .commandChar = 'P'},
    {.keys = u"d[p", .outcome = kDropped},
    {.keys = u"Q]p", .outcome = kDropped},
    {.keys = u"[x", .outcome = kDropped},
    // Text objects after an operator.
    {.keys = u"diw", .command = C::Delete, .motion = M::InnerWord},
    {.keys = u"daw", .command = C::Delete, .motion = M::AWord},
    {.keys = u"diW", .command = C::Delete, .motion = M::InnerBigWord},
    {.keys = u"daW", .command = C::Delete, .motion = M::ABigWord},
    {.keys = u"dis", .command = C::Delete, .motion = M::InnerSentence},
    {.keys = u"das", .command = C::Delete, .motion = M::ASentence},
    {.keys = u"dip", .command = C::Delete, .motion = M::InnerParagraph},
    {.keys = u"dap", .command = C::Delete, .motion = M::AParagraph},
    {.keys = u"di(", .command = C::Delete, .motion = M::InnerParen},
    {.keys = u"di)", .command = C::Delete, .motion = M::InnerParen},
    {.keys = u"dab", .command = C::Delete, .motion = M::AParen},
    {.keys = u"ci{", .command = C::Change, .motion = M::InnerBrace},
    {.keys = u"ca}", .command = C::Change, .motion = M::ABrace},
    {.keys = u"ciB", .command = C::Change, .motion = M::InnerBrace},
    {.keys = u"yi\\<", .command = C::Yank, .motion = M::InnerAngle},
    {.keys = u"ya>", .command = C::Yank, .motion = M::AAngle},
    {.keys = u"di[", .command = C::Delete, .motion = M::InnerBracket},
    {.keys = u"da]", .command = C::Delete, .motion = M::ABracket},
    {.keys = u"ci'", .command = C::Change, .motion = M::InnerSingleQuote},
    {.keys = u"ca'", .command = C::Change, .motion = M::ASingleQuote},
    {.keys = u"di\"", .command = C::Delete, .motion = M::InnerDoubleQuote},
    {.keys = u"da\"", .command = C::Delete, .motion = M::ADoubleQuote},
    {.keys = u"dit", .command = C::Delete, .motion = M::InnerTag},
    {.keys = u"dat", .command = C::Delete, .motion = M::ATag},
    {.keys = u"dix", .outcome = kDropped},
    {.keys = u"i", .command = C::Insert},
    {.keys = u"a", .command = C::Append},
    // One-key commands.
    {.keys = u".", .command = C::Repeat},
    {.keys = u"<Tab>", .command = C::JumpNewer},
    {.keys = u"3<C-a>", .command = C::Increment, .commandCount = 3},
    {.keys = u"v", .command = C::VisualChar},
    {.keys = u"<C-v>", .command = C::VisualBlock},
    {.keys = u"~", .command = C::ToggleCase},
    {.keys = u"<C-r>", .command = C::Redo},
    // VISUAL mode: operators complete at once, text objects are motions.
    {.keys = u"iw", .mode = V, .motion = M::InnerWord},
    {.keys = u"a(", .mode = V, .motion = M::AParen},
    {.keys = u"i", .mode = V, .outcome = kPending},
    {.keys = u"ix", .mode = V, .outcome = kDropped},
    {.keys = u"d", .mode = V, .command = C::Delete},
    {.keys = u"x", .mode = V, .command = C::Delete},
    {.keys = u"X", .mode = V, .command = C::DeleteToEnd},
    {.keys = u"u", .mode = V, .command = C::LowerCase},
    {.keys = u"U", .mode = V, .command = C::UpperCase},
    {.keys = u"o", .mode = V, .command = C::VisualSwapEnds},
    {.keys = u"Q", .mode = V},
    {.keys = u"3>", .mode = V, .command = C::ShiftRight, .commandCount = 3},
    {.keys = u"\"by", .mode = V, .command = C::Yank, .registerName = 'b'},
    {.keys = u"2j", .mode = V, .motion = M::Down, .motionCount = 2},
    {.keys = u"gU", .mode = V, .command = C::UpperCase},
    {.keys = u"gq", .mode = V, .command = C::Format},
    {.keys = u"gg", .mode = V, .motion = M::FirstLine},
    {.keys = u"gv", .mode = V, .command = C::Reselect},
    {.keys = u"zf", .mode = V, .command = C::FoldCreate},
    {.keys = u"zz", .mode = V, .command = C::ScrollMiddle},
    {.keys = u"ZZ", .mode = V, .command = C::SaveAndClose},
    {.keys = u"]p", .mode = V, .command = C::PutBracketed, .commandChar = 'p'},
    {.keys = u"[(", .mode = V, .motion = M::UnmatchedParenBackward},
    {.keys = u"rx", .mode = V, .command = C::ReplaceChar, .commandChar = 'x'},
    {.keys = u"mz", .mode = V, .command = C::SetMark, .commandChar = 'z'},
    {.keys = u"<C-w>s", .mode = V, .command = C::SplitWindow},
    {.keys = u"/a<CR>", .mode = V, .motion = M::Search, .text = u"a"},
    {.keys = u":<CR>", .mode = V, .command = C::ExLine, .text = u"'<,'>"},
    {.keys = u"3:<CR>", .mode = V, .command = C::ExLine, .text = u"'<,'>"},
    {.keys = u"<C-v>", .mode = V, .command = C::VisualBlock},
    {.keys = u"<Tab>", .mode = V, .outcome = kDropped},
    {.keys = u"a", .mode = V, .outcome = kPending},
    {.keys = u"<C-r>", .mode = V, .outcome = kDropped},
    {.keys = u"q", .mode = V, .command = C::Record, .recording = true},
};

// Each case gets a parser of its own, so a count, register or open line left by one case cannot
// reach the next. Cases can therefore be added or moved freely.
TEST(CommandParser, KeySequencesGiveTheirCommands) {
    for (const ParseCase& c : kCases) {
        // All cases share the same assertion lines, so without the trace a failure would not tell
        // which key sequence caused it.
        SCOPED_TRACE(ascii(c.keys) + (c.mode == Mode::Visual ? " (VISUAL)" : ""));
        ParserDriver driver(c.mode);
        // Must be set before feeding, since feed passes the flag to the parser with each key.
        driver.recording = c.recording;
        FeedResult fed = driver.feed(c.keys);
        // Holds for dropped sequences too. A key that ends a command without result still counts
        // as consumed, unlike the Alt keys tested further down.
        EXPECT_TRUE(fed.allConsumed);
        EXPECT_TRUE(fed.invariantHeld);
        if (c.outcome != Outcome::Complete) {
            EXPECT_EQ(fed.completedAt, -1);
            // Neither outcome completes, so idleness is the one sign that tells them apart: idle
            // means dropped, busy means pending.
            EXPECT_EQ(driver.parser.isIdle(), c.outcome == Outcome::Dropped);
            continue;
        }
        // The command must complete on the last key, not merely at some point. For d2d that is
        // index 2 of 3 keys; stopping earlier would leave keys unread and hide a wrong parse. A
        // failed ASSERT leaves the whole test function, so the cases after this one do not run.
        ASSERT_EQ(fed.completedAt, static_cast<int32_t>(fed.keyCount) - 1);
        const ParsedCommand command = driver.parser.finishCommand();
        EXPECT_EQ(command.commandId, c.command);
        EXPECT_EQ(command.motionId, c.motion);
        EXPECT_EQ(command.commandCount, c.commandCount);
        EXPECT_EQ(command.motionCount, c.motionCount);
        EXPECT_EQ(command.commandChar, c.commandChar);
        EXPECT_EQ(command.motionChar, c.motionChar);
        EXPECT_EQ(command.registerName, c.registerName);
        EXPECT_EQ(command.forceType, c.forceType);
        EXPECT_EQ(command.forcedKind, c.forcedKind);
        // Compared as ASCII so that a failure prints readable text. Characters from 128 up all
        // turn into "?", so a case that needs to tell such characters apart must compare the spans
        // directly.
        EXPECT_EQ(ascii(command.textSpan()), ascii(c.text));
    }
}

// What the mapping layer and the status line read between keys.
struct StateCase {
    const char16_t* keys;
    Mode mode;
    // True after an operator, after Q, and after a forced kind such as dv. It turns false once
    // something else is being read: a count digit (d2), a prefix (dg), a character argument (dt)
    // or a search line.
    bool operatorPending;
    // True after g, z and Z, with or without an operator before them. Ctrl-W and [ also wait for a
    // second key but do not count as prefixes here.
    bool prefix;
    // True while f, t or r waits for its character. The keys m, ' and @ wait for one too, yet
    // report false.
    bool needsChar;
    bool lineOpen;
    // The keys of the unfinished command, with control keys as their character codes: Ctrl-V is
    // 0x16 and Ctrl-W is 0x17. Once a line is open, this is the prompt and the line's text
    // instead, so d/fo shows as "/fo" without its operator.
    const char16_t* typed;
};

// The range counts the current line as the first, so 12: becomes ".,.+11", which covers 12 lines.
// The empty sequence in the first row checks a parser that was just reset.
const StateCase kStateCases[] = {
    {u"", Mode::Normal, false, false, false, false, u""},
    {u"d", Mode::Normal, true, false, false, false, u"d"},
    {u"Q", Mode::Normal, true, false, false, false, u"Q"},
    {u"d2", Mode::Normal, false, false, false, false, u"d2"},
    {u"2", Mode::Normal, false, false, false, false, u"2"},
    {u"dv", Mode::Normal, true, false, false, false, u"dv"},
    {u"d<C-v>", Mode::Normal, true, false, false, false, u"d\x16"},
    {u"\"a", Mode::Normal, false, false, false, false, u"\"a"},
    {u"g", Mode::Normal, false, true, false, false, u"g"},
    {u"z", Mode::Normal, false, true, false, false, u"z"},
    {u"Z", Mode::Normal, false, true, false, false, u"Z"},
    {u"dg", Mode::Normal, false, true, false, false, u"dg"},
    {u"dz", Mode::Normal, false, true, false, false, u"dz"},
    {u"zf", Mode::Normal, true, false, false, false, u"zf"},
    {u"<C-w>", Mode::Normal, false, false, false, false, u"\x17"},
    {u"[", Mode::Normal, false, false, false, false, u"["},
    {u"f", Mode::Normal, false, false, true, false, u"f"},
    {u"dt", Mode::Normal, false, false, true, false, u"dt"},
    {u"r", Mode::Normal, false, false, true, false, u"r"},
    {u"m", Mode::Normal, false, false, false, false, u"m"},
    {u"'", Mode::Normal, false, false, false, false, u"'"},
    {u"@", Mode::Normal, false, false, false, false, u"@"},
    {u"r", Mode::Visual, false, false, true, false, u"r"},
    {u"g", Mode::Visual, false, true, false, false, u"g"},
    {u":", Mode::Normal, false, false, false, true, u":"},
    {u"3:", Mode::Normal, false, false, false, true, u":.,.+2"},
    {u"12:", Mode::Normal, false, false, false, true, u":.,.+11"},
    {u":", Mode::Visual, false, false, false, true, u":'<,'>"},
    {u"d/fo", Mode::Normal, false, false, false, true, u"/fo"},
    {u"?", Mode::Normal, false, false, false, true, u"?"},
};

TEST(CommandParser, ReportsItsStateBetweenKeys) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(ascii(c.keys) + (c.mode == Mode::Visual ? " (VISUAL)" : ""));
        ParserDriver driver(c.mode);
        FeedResult fed = driver.feed(c.keys);
        // Every row has to stop in the middle of a command. A sequence that completed would leave
        // nothing to observe between keys, so the test ends there.
        ASSERT_EQ(fed.completedAt, -1);
        EXPECT_EQ(driver.parser.isOperatorPendingState(), c.operatorPending);
        EXPECT_EQ(driver.parser.inPrefixState(), c.prefix);
        EXPECT_EQ(driver.parser.needsChar(), c.needsChar);
        EXPECT_EQ(driver.parser.commandLineOpen(), c.lineOpen);
        EXPECT_EQ(ascii(driver.parser.typedKeys()), ascii(c.typed));
    }
}

// The Alt key arrives at a different point in each sequence: first, after an operator, as the
// argument of f, after a prefix, after a count, as a virtual key and as a register name. Wherever
// it comes, it is reported as not consumed and the partial command is gone, so f does not take the
// x of Alt-X as its target.
TEST(CommandParser, AltKeysAreLeftToTheHostAndDiscardTheCommand) {
    const char16_t* sequences[] = {u"<A-x>",  u"d<A-w>",    u"f<A-x>", u"g<A-g>",
                                   u"2<A-j>", u"<A-Right>", u"\"<A-a>"};
    for (const char16_t* keys : sequences) {
        SCOPED_TRACE(ascii(keys));
        ParserDriver driver(Mode::Normal);
        FeedResult fed = driver.feed(keys);
        EXPECT_FALSE(fed.allConsumed);
        EXPECT_EQ(fed.completedAt, -1);
        EXPECT_TRUE(driver.parser.isIdle());
    }
    // An open line is the exception. The Alt key is still not consumed, but the text typed so far
    // stays, so a key meant for the host does not cost the user the line.
    ParserDriver driver(Mode::Normal);
    FeedResult fed = driver.feed(u"/ab<A-x>");
    EXPECT_FALSE(fed.allConsumed);
    EXPECT_EQ(ascii(driver.parser.typedKeys()), "/ab");
}

TEST(CommandParser, SearchRemembersItsOriginAndDirection) {
    ParserDriver driver(Mode::Normal);
    (void)driver.feed(u"d?");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(driver.parser.searchOrigin(), (LineCol{7, 3}));
    EXPECT_TRUE(driver.parser.searchBackward());
    EXPECT_EQ(driver.parser.promptChar(), u'?');
    // The ? line is still open at this point. Without the reset, the / fed next would be added to
    // that line as text instead of opening a new search.
    driver.parser.resetParser(false);
    (void)driver.feed(u"/");
    EXPECT_FALSE(driver.parser.searchBackward());
    EXPECT_EQ(driver.parser.promptChar(), u'/');
}

// Incremental search is active while the option is on and the line has text. restoreCursor reports
// that the last key emptied a line that had text, as Backspace does after /a, and the next key
// clears it again, as the row ending in Left shows. A bare / never had text, so there is nothing
// to restore. With the option off, both stay false.
TEST(CommandParser, IncrementalSearchFollowsTheLine) {
    struct Case {
        const char16_t* keys;
        bool option;
        bool active;
        bool restore;
    } cases[] = {
        {u"/", true, false, false},
        {u"/a", true, true, false},
        {u"/ab<BS>", true, true, false},
        {u"/a<BS>", true, false, true},
        {u"/ab<C-u>", true, false, true},
        {u"/a<Left>", true, true, false},
        {u"/a<BS><Left>", true, false, false},
        {u"/a", false, false, false},
        {u"/a<BS>", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ascii(c.keys) + (c.option ? " incsearch" : " noincsearch"));
        ParserDriver driver(Mode::Normal);
        // Set before the keys are fed, because the state is followed key by key as the line
        // changes.
        driver.parser.setIncsearchOption(c.option);
        (void)driver.feed(c.keys);
        EXPECT_EQ(driver.parser.incsearchActive(), c.active);
        EXPECT_EQ(driver.parser.restoreCursor(), c.restore);
    }
}

TEST(CommandParser, LongLinesReachTheCommandWhole) {
    // Makes 602 keys: the colon, 600 letters and Enter. The parser should therefore complete at
    // index 601 and hand over a text of exactly 600 characters, which a shorter fixed buffer would
    // cut off.
    std::u16string keys = u":";
    keys.append(600, u'a');
    keys += u"<CR>";
    ParserDriver driver(Mode::Normal);
    FeedResult fed = driver.feed(keys.c_str());
    ASSERT_EQ(fed.completedAt, static_cast<int32_t>(fed.keyCount) - 1);
    EXPECT_EQ(driver.parser.finishCommand().textSpan().length, 600u);
}

// The first sequence leaves a count, a register and an operator behind, all unfinished. The reset
// must clear every one of them and also switch the mode.
TEST(CommandParser, ResetServesTheRequestedMode) {
    ParserDriver driver(Mode::Normal);
    (void)driver.feed(u"2\"ad");
    driver.parser.resetParser(true);
    EXPECT_TRUE(driver.parser.isIdle());
    EXPECT_TRUE(driver.parser.isVisual());
    FeedResult fed = driver.feed(u"d");
    // One d completes at index 0 only because the parser is now in VISUAL mode; in NORMAL it would
    // wait for a motion. The zero count and register that follow show that the 2 and the 'a' of
    // the abandoned command did not leak into this one.
    EXPECT_EQ(fed.completedAt, 0);
    EXPECT_EQ(driver.parser.finishCommand().commandCount, 0);
    EXPECT_EQ(driver.parser.finishCommand().registerName, 0);
}

} // namespace
} // namespace tavik::test
