// The command line's editing keys, driven through the parser that owns the line, and its
// register keys Ctrl-R and Ctrl-Y.
#include "ParserDriver.h"

#include <gtest/gtest.h>

namespace tavik::test {
namespace {

// One row of a table: the keys to type and the state of the line they must leave.
struct LineCase {
    const char16_t* keys;
    /// The line with its prompt, or null when the keys closed it.
    const char16_t* line;
    // An index into the line with its prompt, so 1 is the place just after the prompt and the
    // leftmost one that any open row expects. It is not checked for a closed line.
    int32_t cursor;
};

// Backspace just after the prompt does nothing while text follows, but closes a line that holds
// only its prompt. Ctrl-W first takes blanks and then one run of the same kind: "foo.bar" loses
// "bar", and "foo.." loses both dots. A count of 3 opens the line as ":.,.+2", so Home and x give
// ":x.,.+2".
const LineCase kCases[] = {
    {u":", u":", 1},
    {u":abc", u":abc", 4},
    {u":a<Tab>b", u":a\tb", 4},
    {u":a<C-a><C-j><F1><S-Left>b", u":ab", 3},
    {u":abc<Left><Left>x", u":axbc", 3},
    {u":abc<Home>x", u":xabc", 2},
    {u":abc<Home><Left><Left>", u":abc", 1},
    {u":abc<Home><Right>", u":abc", 2},
    {u":abc<End><Right>", u":abc", 4},
    {u":abc<Home><End>", u":abc", 4},
    {u":abc<Home><Delete>", u":bc", 1},
    {u":abc<Delete>", u":abc", 4},
    {u":abc<BS>", u":ab", 3},
    {u":abc<Left><BS>", u":ac", 2},
    {u":abc<Home><BS>", u":abc", 1},
    {u":<BS>", nullptr, 0},
    {u":a<BS><BS>", nullptr, 0},
    {u":abc<Home><Delete><Delete><Delete><BS>", nullptr, 0},
    {u":abcd<Left><Left><C-u>", u":cd", 1},
    {u":abc<C-u>", u":", 1},
    {u":foo bar<C-w>", u":foo ", 5},
    {u":foo bar  <C-w>", u":foo ", 5},
    {u":foo.bar<C-w>", u":foo.", 5},
    {u":foo..<C-w>", u":foo", 4},
    {u":s/a/b<C-w>", u":s/a/", 5},
    {u":x  <C-w>", u":", 1},
    {u":<C-w>", u":", 1},
    {u":abc<Left><C-w>", u":c", 1},
    {u":a<C-w><C-w>", u":", 1},
    {u"3:<Home>x", u":x.,.+2", 2},
    {u"/a b<C-w>", u"/a ", 3},
    {u":abc<Esc>", nullptr, 0},
    {u":abc<C-c>", nullptr, 0},
    {u":abc<CR>", nullptr, 0},
};

TEST(CommandLine, EditingKeysChangeTheLine) {
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(ascii(c.keys));
        // A new driver for each row keeps history, registers and half-typed commands of one row
        // out of the next.
        ParserDriver driver(Mode::Normal);
        FeedResult fed = driver.feed(c.keys);
        EXPECT_TRUE(fed.allConsumed);
        EXPECT_TRUE(fed.invariantHeld);
        const CommandLine& line = driver.parser.commandLine();
        if (c.line == nullptr) {
            EXPECT_FALSE(line.isOpen());
            continue;
        }
        ASSERT_TRUE(line.isOpen());
        EXPECT_EQ(ascii(line.lineText()), ascii(c.line));
        EXPECT_EQ(line.cursor(), c.cursor);
    }
}

// The slot from beginWrite ties the three calls together: text is appended to that slot, and the
// commit finishes the write. The text must be null-terminated, since its length is found that way.
void fillRegister(RegisterStore& registers, char name, const char16_t* text, RangeKind kind) {
    const uint32_t slot = registers.beginWrite(name, kind);
    registers.appendText(slot, TextSpan::fromTerminated(text));
    registers.commitWrite(slot);
}

// Line breaks are left out, so the linewise register gives "onetwo" and a cursor of 1 + 6 = 7.
// Upper-case A reads the same register as a, and the unset z inserts nothing. After Ctrl-R, Escape
// ends only the wait for a name, a second Ctrl-R uses it up so that a is typed as text, and Left
// leaves it pending so that a still names the register.
const LineCase kRegisterCases[] = {
    {u":<C-R>a", u":ab", 3},       {u":12<Left><C-R>a", u":1ab2", 4}, {u":<C-R>A", u":ab", 3},
    {u":<C-R>l", u":onetwo", 7},   {u":<C-R>k", u":pq", 3},           {u":<C-R>\"", u":un", 3},
    {u":<C-R>z", u":", 1},         {u":x<C-R><Esc>y", u":xy", 3},     {u":<C-R><C-R>a", u":a", 2},
    {u":<C-R><Left>a", u":ab", 3}, {u"/<C-R>a<CR>", nullptr, 0},
};

TEST(CommandLine, CtrlRInsertsTheLinesOfARegister) {
    for (const LineCase& c : kRegisterCases) {
        SCOPED_TRACE(ascii(c.keys));
        ParserDriver driver(Mode::Normal);
        fillRegister(driver.registers, 'a', u"ab", RangeKind::Characterwise);
        fillRegister(driver.registers, 'l', u"one\r\ntwo\r\n", RangeKind::Linewise);
        fillRegister(driver.registers, 'k', u"p\r\nq", RangeKind::Blockwise);
        fillRegister(driver.registers, kNoRegister, u"un", RangeKind::Characterwise);
        FeedResult fed = driver.feed(c.keys);
        EXPECT_TRUE(fed.invariantHeld);
        const CommandLine& line = driver.parser.commandLine();
        if (c.line == nullptr) {
            EXPECT_FALSE(line.isOpen());
            // The inserted text becomes part of the command that Enter completes, and the
            // command's text comes without the prompt.
            EXPECT_EQ(ascii(driver.parser.finishCommand().textSpan()), "ab");
            continue;
        }
        ASSERT_TRUE(line.isOpen());
        EXPECT_EQ(ascii(line.lineText()), ascii(c.line));
        EXPECT_EQ(line.cursor(), c.cursor);
    }
}

TEST(CommandLine, CtrlYCopiesTheLineWithoutItsPromptIntoTheUnnamedRegister) {
    ParserDriver driver(Mode::Normal);
    // The linewise text put here first makes the kind check at the end meaningful: the copy has to
    // replace the kind as well as the text.
    fillRegister(driver.registers, kNoRegister, u"old\r\n", RangeKind::Linewise);
    (void)driver.feed(u"/a b<Left><C-Y>");
    const CommandLine& line = driver.parser.commandLine();
    ASSERT_TRUE(line.isOpen());
    EXPECT_EQ(ascii(line.lineText()), "/a b");
    // Left moved the cursor from 4 to 3 before the copy. The copy takes the whole line, not just
    // the part before the cursor, and leaves the cursor where it was.
    EXPECT_EQ(line.cursor(), 3);
    const Register* unnamed = driver.registers.readRegister(kNoRegister);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(ascii(unnamed->text.span()), "a b");
    EXPECT_EQ(unnamed->kind, RangeKind::Characterwise);
}

TEST(CommandLine, CancellingResetsTheParserWithoutRunning) {
    // A pending count and operator, or a register prefix, must go together with the line. In the
    // last entry the count has already written ".,.+2", so five Backspaces empty the line and the
    // sixth closes it.
    for (const char16_t* keys : {u"2d/ab<Esc>", u"\"a:x<C-c>", u"3:<BS><BS><BS><BS><BS><BS>"}) {
        SCOPED_TRACE(ascii(keys));
        ParserDriver driver(Mode::Normal);
        FeedResult fed = driver.feed(keys);
        EXPECT_EQ(fed.completedAt, -1);
        EXPECT_TRUE(driver.parser.isIdle());
        EXPECT_FALSE(driver.parser.isVisual());
        EXPECT_TRUE(driver.parser.typedKeys().empty());
    }
    // A search typed in VISUAL mode returns to it.
    ParserDriver driver(Mode::Visual);
    (void)driver.feed(u"/a<BS><BS>");
    // Idle and VISUAL have to hold together: cancelling drops the search but not the mode it was
    // started from.
    EXPECT_TRUE(driver.parser.isIdle());
    EXPECT_TRUE(driver.parser.isVisual());
}

TEST(CommandLine, EnterRunsTheLineOnce) {
    ParserDriver driver(Mode::Normal);
    FeedResult fed = driver.feed(u":ab<Left>x<CR>");
    // Only the last key may complete the command. An earlier index would mean that the line ran
    // before Enter.
    ASSERT_EQ(fed.completedAt, static_cast<int32_t>(fed.keyCount) - 1);
    // The line is already closed here, yet finishCommand below still delivers its text.
    EXPECT_FALSE(driver.parser.commandLineOpen());
    EXPECT_EQ(ascii(driver.parser.finishCommand().textSpan()), "axb");
}

} // namespace
} // namespace tavik::test
