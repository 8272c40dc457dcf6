// The command-line history: what Enter keeps, browsing with Up and Down by the line's start,
// the recalled entry moving to the end, and Ctrl-R with a register name.
#include "ParserDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik::test {
namespace {

/// Types each command in turn, resetting the parser after each as the engine does, and
/// returns the line shown after the last one (empty when it closed the line).
std::string typeCommands(ParserDriver& driver, const std::vector<const char16_t*>& commands) {
    // One driver serves the whole list, and callers pass it on to further calls, so an open line
    // and the history carry over from one call to the next.
    for (const char16_t* keys : commands) {
        const FeedResult fed = driver.feed(keys);
        EXPECT_TRUE(fed.invariantHeld) << ascii(keys);
        // A negative index means that no key completed a command. The parser is then left alone,
        // so a line still being typed stays open for the caller's next keys.
        if (fed.completedAt >= 0) {
            driver.parser.resetParser(false);
        }
    }
    const CommandLine& line = driver.parser.commandLine();
    return line.isOpen() ? ascii(line.lineText()) : std::string();
}

std::vector<std::string> historyOf(const ParserDriver& driver) {
    std::vector<std::string> out;
    // The entries come out oldest first, which is the order the expected lists below are written
    // in.
    for (const WideString& entry : driver.parser.commandLine().history()) {
        out.push_back(ascii(entry.span()));
    }
    return out;
}

TEST(CommandLineHistory, UpAndDownWalkTheEntriesAndStopAtTheEnds) {
    ParserDriver driver(Mode::Normal);
    EXPECT_EQ(typeCommands(driver, {u":one<CR>", u":two<CR>", u":<Up>"}), ":two");
    // The cursor counts the prompt: three letters after the colon put it at 4, the end of the
    // recalled line.
    EXPECT_EQ(driver.parser.commandLine().cursor(), 4);
    EXPECT_EQ(typeCommands(driver, {u"<Up>"}), ":one");
    // Up on the oldest match keeps the line as it is; it neither wraps around nor clears it.
    EXPECT_EQ(typeCommands(driver, {u"<Up>"}), ":one");
    EXPECT_EQ(typeCommands(driver, {u"<Down>"}), ":two");
    EXPECT_EQ(typeCommands(driver, {u"<Down>"}), ":two");
}

TEST(CommandLineHistory, BrowsingMatchesTheTypedStartPromptIncluded) {
    ParserDriver driver(Mode::Normal);
    typeCommands(driver, {u":set ic<CR>", u"/sx<CR>", u":s/a/b<CR>", u":d<CR>"});
    // The search skips ":d" because it does not start with ":s".
    EXPECT_EQ(typeCommands(driver, {u":s<Up>"}), ":s/a/b");
    // Browsing still matches the typed ":s", not the recalled ":s/a/b", which ":set ic" would not
    // match. "/sx" is passed over because the prompt is part of the comparison.
    EXPECT_EQ(typeCommands(driver, {u"<Up>"}), ":set ic");
    EXPECT_EQ(typeCommands(driver, {u"<Esc>", u"/<Up>"}), "/sx");
    EXPECT_EQ(typeCommands(driver, {u"<Up>"}), "/sx");
}

TEST(CommandLineHistory, DownBeforeUpAndUpWithoutAMatchChangeNothing) {
    ParserDriver driver(Mode::Normal);
    // Down has nothing to return to before the first Up, so the typed text stays.
    EXPECT_EQ(typeCommands(driver, {u":x<CR>", u":a<Down>"}), ":a");
    EXPECT_EQ(typeCommands(driver, {u"<Up>"}), ":a");
}

TEST(CommandLineHistory, EnterMovesTheRecalledEntryToTheEnd) {
    ParserDriver driver(Mode::Normal);
    // Two Ups reach ":one". Left only moves the cursor and is no edit, so Enter moves the entry
    // behind ":two" instead of adding a second copy.
    typeCommands(driver, {u":one<CR>", u":two<CR>", u":<Up><Up><Left><CR>"});
    EXPECT_EQ(historyOf(driver), (std::vector<std::string>{":two", ":one"}));
}

TEST(CommandLineHistory, AnEditedRecalledLineIsANewEntry) {
    ParserDriver driver(Mode::Normal);
    // The recalled line has its cursor at the end, so x makes ":onex". The older ":one" stays in
    // its place.
    typeCommands(driver, {u":one<CR>", u":<Up>x<CR>"});
    EXPECT_EQ(historyOf(driver), (std::vector<std::string>{":one", ":onex"}));
}

TEST(CommandLineHistory, BarePromptsAndCancelledLinesAreNotKept) {
    ParserDriver driver(Mode::Normal);
    typeCommands(driver, {u":<CR>", u"/<CR>", u":abc<Esc>", u":abc<C-c>"});
    EXPECT_TRUE(historyOf(driver).empty());
}

TEST(CommandLineHistory, LongLinesAreKeptCutWithTheirPrompt) {
    ParserDriver driver(Mode::Normal);
    const std::u16string keys = std::u16string(u":").append(300, u'a').append(u"<CR>");
    typeCommands(driver, {keys.c_str()});
    ASSERT_EQ(historyOf(driver).size(), 1u);
    // The limit includes the prompt, so one character fewer than the entry length is left for the
    // typed text.
    EXPECT_EQ(historyOf(driver)[0], ":" + std::string(kHistoryEntryLength - 1, 'a'));
}

TEST(CommandLineHistory, CtrlRTakesTheNextCharacterAsARegisterName) {
    ParserDriver driver(Mode::Normal);
    // Ctrl-R consumes b as the register's name. That register is empty and inserts nothing, so
    // only c is added after a.
    EXPECT_EQ(typeCommands(driver, {u":a<C-r>bc"}), ":ac");
    EXPECT_EQ(driver.parser.commandLine().cursor(), 3);
}

} // namespace
} // namespace tavik::test
