// The terminal's word processor: the screen composed from the host's view and its panes, keys
// and clicks routed to the engine or the host, saving and closing, and the settings screen.
#include "terminal/Workspace.h"
#include "memoryhost/CallLedger.h"
#include "memoryhost/MemoryWindow.h"
#include "terminal/ScreenComposer.h"
#include "terminal/SettingsFile.h"
#include "vocabulary/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace tavik {
namespace {

// A control key is written as ch(ctrlChar('V'), kCtrl), with both the control code and the
// modifier; Esc is its plain code.
constexpr KeyStroke ch(uint32_t code, uint32_t modifiers = 0) {
    return KeyStroke{code, KeyKind::Char, modifiers};
}
constexpr KeyStroke vk(uint32_t code) {
    return KeyStroke{code, KeyKind::VirtualKey, 0};
}

// The text of a screen row without its trailing blanks. A blank row gives an empty string:
// find_last_not_of returns npos, and npos + 1 wraps to 0.
std::u32string row(const ScreenGrid& grid, int32_t r) {
    std::u32string text = grid.rowText(r);
    return text.substr(0, text.find_last_not_of(U' ') + 1);
}

// Feeds a Workspace with texts built in memory and reads back the composed screen, with no
// terminal and, unless a test names a real directory, no file behind them.
class WorkspaceTest : public ::testing::Test {
protected:
    // The default path lies in a directory that does not exist, so saving there fails; the closing
    // test depends on that. The size of 20 columns by 5 rows leaves four text rows above the
    // status strip, and a test that wants another size sets it after this call.
    OpenDocument& open(const char16_t* text, const std::string& path = "/nonexistent/a.txt") {
        LoadedFile file;
        file.outcome = LoadOutcome::Loaded;
        file.text = text;
        workspace.resize(20, 5);
        return workspace.openFile(path, file);
    }
    // Each call composes a new grid, so a grid kept from before a key still shows the old screen;
    // tests call this again after every step they want to see.
    ScreenGrid screen() {
        ScreenGrid grid;
        workspace.compose(grid);
        return grid;
    }
    // Each paragraph ends in "\r", the last one too, so a text opened as "a\nb" reads "a\rb\r"
    // here.
    std::u16string mainText() { return workspace.active().document->storyText(story::kMainText); }

    Workspace workspace;
};

TEST_F(WorkspaceTest, TheScreenIsTheHostsViewWrappedToTheTerminal) {
    open(u"one two three four five six\nsecond\nthird\nfourth\nfifth");
    ScreenGrid grid = screen();
    ASSERT_EQ(grid.rows(), 5);
    // "one two three four" takes 18 columns; " five" would reach 23 of 20, so the word wraps to
    // the next row.
    EXPECT_EQ(row(grid, 0), U"one two three four");
    EXPECT_EQ(row(grid, 1), U"five six");
    EXPECT_EQ(row(grid, 2), U"second");
    EXPECT_EQ(row(grid, 3), U"third");
    EXPECT_EQ(row(grid, 4), U"-- NORMAL --");
    EXPECT_EQ(grid.at(4, 0).style, CellStyle::Status);

    // With WinWordWrap on, j moves by the display lines the user sees.
    for (int i = 0; i < 4; ++i) {
        // From the first row, four display lines down is "fourth", the fifth display line. Four
        // rows show, so the view scrolls by one and the cursor ends on row 3.
        workspace.handleKey(ch('j'));
    }
    grid = screen();
    EXPECT_EQ(row(grid, 0), U"five six") << "the host scrolled to keep the cursor in view";
    EXPECT_EQ(row(grid, 3), U"fourth");
    EXPECT_EQ(grid.cursorRow, 3);
    EXPECT_EQ(grid.cursorColumn, 0);
    EXPECT_EQ(grid.cursorShape, CursorShape::Block);
    // In NORMAL mode the host's selection is the character under the cursor; drawn as selected, it
    // would look like a VISUAL region.
    EXPECT_EQ(grid.at(3, 0).style, CellStyle::Text) << "a one-character selection is the cursor";

    // Too small for a useful view: the screen shows a message instead, cut here to the eight
    // columns.
    workspace.resize(8, 2);
    grid = screen();
    EXPECT_EQ(row(grid, 0), U"Too smal");
}

TEST_F(WorkspaceTest, ADragSelectsInVisualModeAndAClickMovesTheCursor) {
    open(u"alpha beta\ngamma");
    // The numbers are row and column on the screen, both from 0.
    workspace.handleMouse({MouseAction::Press, 0, 2});
    workspace.handleMouse({MouseAction::Drag, 0, 6});
    EXPECT_EQ(workspace.engine().mode(), Mode::Visual);
    ScreenGrid grid = screen();
    EXPECT_EQ(grid.at(0, 1).style, CellStyle::Text);
    // Both the cell pressed and the cell the drag reached are inside the selection.
    for (int32_t c = 2; c <= 6; ++c) {
        EXPECT_EQ(grid.at(0, c).style, CellStyle::Selected) << c;
    }
    EXPECT_EQ(grid.at(0, 7).style, CellStyle::Text);

    workspace.handleMouse({MouseAction::Release, 0, 6});
    workspace.handleMouse({MouseAction::Press, 1, 3});
    EXPECT_EQ(workspace.engine().mode(), Mode::Normal);
    // The l starts from the clicked column 3 and lands on 4, which shows that the engine took over
    // the click's position and not just the drawing.
    workspace.handleKey(ch('l'));
    grid = screen();
    EXPECT_EQ(grid.cursorRow, 1);
    EXPECT_EQ(grid.cursorColumn, 4);
}

// Ctrl-V pastes while PassCtrlV passes it to the word processor, and starts a block otherwise,
// drawn as the host's column selection; Ctrl-Q always does.
TEST_F(WorkspaceTest, CtrlVStartsABlockOnceItNoLongerPastesAndCtrlQAlways) {
    open(u"abcd\nefgh");
    // Fills the clipboard as another program would, so the paste comes from outside the engine.
    workspace.platform().putForeignText(u"x"_ts);
    workspace.handleKey(ch(ctrlChar('V'), kCtrl));
    EXPECT_EQ(mainText(), u"xabcd\refgh\r");
    EXPECT_EQ(workspace.engine().mode(), Mode::Normal);
    workspace.handleKey(ch(ctrlChar('Q'), kCtrl));
    EXPECT_EQ(workspace.engine().mode(), Mode::Visual);
    // Leaves VISUAL mode, so the Ctrl-V below starts a block itself and does not act inside an
    // existing one.
    workspace.handleKey(ch(kEsc));
    workspace.settings().setSetting(SettingId::PassCtrlV, false);
    workspace.handleKey(ch(ctrlChar('V'), kCtrl));
    workspace.handleKey(ch('j'));
    workspace.handleKey(ch('l'));
    ScreenGrid grid = screen();
    EXPECT_EQ(row(grid, 4).substr(0, 18), U"-- VISUAL BLOCK --");
    for (int32_t r = 0; r < 2; ++r) {
        EXPECT_EQ(grid.at(r, 0).style, CellStyle::Selected) << r;
        EXPECT_EQ(grid.at(r, 1).style, CellStyle::Selected) << r;
        // The column after the block stays plain in both rows: the selection is a rectangle and
        // does not run on through the line's end.
        EXPECT_EQ(grid.at(r, 2).style, CellStyle::Text) << r;
    }
}

// A row's text for a failure message, "?" for any character beyond ASCII.
std::string ascii(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// The columns of a row drawn as matches of the last search.
std::string matchColumns(const ScreenGrid& grid, int32_t r) {
    std::string marks;
    for (int32_t c = 0; c < grid.columns(); ++c) {
        marks += grid.at(r, c).style == CellStyle::Match ? 'm' : '.';
    }
    // Dots after the last match are cut, so a row without matches gives an empty string and an
    // expected value need not know the screen's width.
    return marks.substr(0, marks.find_last_not_of('.') + 1);
}

// The search reads the lines after its start in one call and the engine holds them, so their
// matches are drawn; drawing asks the host nothing.
TEST_F(WorkspaceTest, TheLastSearchsMatchesAreDrawnWhileHlsearchIsOnAskingTheHostNothing) {
    OpenDocument& doc = open(u"no match\na foo b foo\nfoo");
    for (char16_t c : std::u16string(u"/foo\r")) {
        workspace.handleKey(ch(c));
    }
    CallLedger& ledger = doc.window->ledger();
    // Taken after the search's own keys, so the comparison counts the calls of composing alone.
    const uint64_t before = ledger.totalCalls();
    ScreenGrid grid = screen();
    EXPECT_EQ(ledger.totalCalls(), before) << "drawing the matches asks the host nothing";
    EXPECT_EQ(matchColumns(grid, 0), "");
    // In "a foo b foo" the matches stand in columns 2 to 4 and 8 to 10.
    EXPECT_EQ(matchColumns(grid, 1), "..mmm...mmm");
    EXPECT_EQ(matchColumns(grid, 2), "mmm");
    EXPECT_EQ(grid.at(1, 2).style, CellStyle::Match) << "the cursor's match is drawn too";

    for (char16_t c : std::u16string(u":noh\r")) {
        workspace.handleKey(ch(c));
    }
    EXPECT_EQ(matchColumns(screen(), 1), "") << ":noh clears them";
    workspace.handleKey(ch('n'));
    EXPECT_EQ(matchColumns(screen(), 1), "..mmm...mmm") << "until the next search";
    // Unlike :noh, which lasts until the next search, this switches the option itself off.
    for (char16_t c : std::u16string(u":set nohls\r")) {
        workspace.handleKey(ch(c));
    }
    EXPECT_EQ(matchColumns(screen(), 1), "");
}

// Every visible line shows its matches, found in the text drawn whatever the engine read
// before: the search reads only up to its match, an edit or a scroll shows lines it never read.
// A match is found within one paragraph: one that runs on across a line's end is not drawn.
struct VisibleMatchCase {
    const char* title;
    const char16_t* text;
    const char16_t* keys;
    // The expected marks from the top row down. Rows of the screen beyond these are not compared.
    std::vector<std::string> rows;
};

TEST(WorkspaceMatchTest, EveryVisibleLineShowsTheLastSearchsMatches) {
    const VisibleMatchCase cases[] = {
        {"after an edit", u"a foo\nfoo b\nc foo", u"/foo\rggx", {".mmm", "mmm", "..mmm"}},
        {"after scrolling",
         u"foo 1\nfoo 2\nfoo 3\nfoo 4\nfoo 5\nx foo 6\nfoo 7\nfoo 8",
         u"/foo\rjjjjjj",
         {"mmm", "..mmm", "mmm", "mmm"}},
        {"on a wrapped paragraph",
         u"one foo two foo three foo four foo",
         u"/foo\r",
         {"....mmm.....mmm", "......mmm......mmm"}},
        {"a match across a line's end is not drawn", u"foo\nbar foo", u"/foo\\nbar\r", {"", ""}},
        {"ignorecase with smartcase", u"foo Foo FOO", u":set ic scs\r/Foo\r", {"....mmm"}},
        {"ignorecase alone", u"foo Foo FOO", u":set ic noscs\r/Foo\r", {"mmm.mmm.mmm"}},
        {":noh clears them", u"a foo", u"/foo\r:noh\r", {""}},
        {"a new search shows them again", u"a foo bar", u"/foo\r:noh\r/bar\r", {"......mmm"}},
        {":set nohls clears them", u"a foo", u"/foo\r:set nohls\r", {""}},
    };
    for (const VisibleMatchCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A workspace of its own for each case, since the options and the last search set by one
        // case would change the next.
        Workspace workspace;
        LoadedFile file;
        file.outcome = LoadOutcome::Loaded;
        file.text = c.text;
        workspace.resize(20, 5);
        OpenDocument& doc = workspace.openFile("/nonexistent/a.txt", file);
        for (const char16_t* k = c.keys; *k != 0; ++k) {
            workspace.handleKey(ch(*k));
        }
        CallLedger& ledger = doc.window->ledger();
        // The keys have already made their calls; from here the count may not move.
        const uint64_t before = ledger.totalCalls();
        ScreenGrid grid;
        workspace.compose(grid);
        EXPECT_EQ(ledger.totalCalls(), before) << "drawing the matches asks the host nothing";
        // Only the rows a case lists are checked, and the row's text goes into the message to show
        // what was drawn there.
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const auto at = static_cast<int32_t>(r);
            EXPECT_EQ(matchColumns(grid, at), c.rows[r]) << ascii(row(grid, at));
        }
    }
}

// Esc after 3ix would normally leave three x. The click ends that count: one x stays in the first
// line, and the y typed after the click goes in once, at the new place.
TEST(WorkspaceInsertTest, AClickDuringCountedTypingTypesOnThereWithoutTheRepetitions) {
    for (bool hostTyping : {true, false}) {
        SCOPED_TRACE(hostTyping ? "the host types" : "the engine types");
        Workspace workspace;
        // Decides who handles typing in INSERT mode, the host or the engine; both ways have to
        // leave the same text.
        workspace.settings().setSetting(SettingId::WordLikeInsertMode, hostTyping);
        LoadedFile file;
        file.outcome = LoadOutcome::Loaded;
        file.text = u"alpha\nbeta";
        workspace.resize(20, 5);
        OpenDocument& document = workspace.openFile("/nonexistent/a.txt", file);
        for (KeyStroke key : {ch('3'), ch('i'), ch('x')}) {
            workspace.handleKey(key);
        }
        // Column 4 of "beta" is just after its last character, a place the insertion point may
        // take in INSERT mode, so y lands at the end.
        workspace.handleMouse({MouseAction::Press, 1, 4});
        workspace.handleMouse({MouseAction::Release, 1, 4});
        workspace.handleKey(ch('y'));
        workspace.handleKey(ch(kEsc));
        EXPECT_EQ(document.document->storyText(story::kMainText), u"xalpha\rbetay\r");
    }
}

TEST_F(WorkspaceTest, PassedKeysGoToTheHostWhichCutsPastesAndUndoes) {
    open(u"abc");
    workspace.handleKey(ch('l'));
    // The host cuts its selection, which in NORMAL mode is the one character under the cursor,
    // here the b.
    workspace.handleKey(ch(ctrlChar('X'), kCtrl));
    EXPECT_EQ(mainText(), u"ac\r");
    // Compares the first character alone, so anything the clipboard holds after it does not
    // matter.
    EXPECT_EQ(std::u16string(workspace.platform().clipboardText().data(), 1), u"b");
    // Moves onto the c, which the paste then replaces as a selection: "ac" becomes "ab".
    workspace.handleKey(ch('$'));
    workspace.handleKey(ch(ctrlChar('V'), kCtrl));
    EXPECT_EQ(mainText(), u"ab\r") << "the paste replaced the selected character";
    workspace.handleKey(ch(ctrlChar('Z'), kCtrl));
    EXPECT_EQ(mainText(), u"ac\r");

    // With passing switched off the same key no longer cuts, so the text stays as the undo left
    // it.
    workspace.settings().setSetting(SettingId::PassCtrlX, false);
    workspace.handleKey(ch('0'));
    workspace.handleKey(ch(ctrlChar('X'), kCtrl));
    EXPECT_EQ(mainText(), u"ac\r") << "the engine took Ctrl-X";
}

TEST_F(WorkspaceTest, TheEngineSeesTheTextThatTheHostsUndoRestored) {
    open(u"abc");
    workspace.handleKey(ch('r'));
    workspace.handleKey(ch('x'));
    // The host's own undo steps through the command's marker before it reaches the text.
    for (int32_t step = 0; step < 4 && mainText() != u"abc\r"; ++step) {
        // The loop's limit of four steps makes an undo that never restores the text fail at the
        // assertion below instead of running on.
        workspace.handleKey(ch(ctrlChar('Z'), kCtrl));
    }
    ASSERT_EQ(mainText(), u"abc\r");
    // The command has to read the character from the host again: working from an older copy of the
    // line, it would have seen the replaced x and not the a.
    workspace.handleKey(ch('~'));
    EXPECT_EQ(mainText(), u"Abc\r") << "~ read the \"x\" that the undo had taken away";
}

TEST_F(WorkspaceTest, ClosingWithUnsavedChangesAsksFirst) {
    open(u"abc");
    workspace.handleKey(ch('l'));
    // The change is made by the host's cut, so the question has to notice edits that did not come
    // from an engine command.
    workspace.handleKey(ch(ctrlChar('X'), kCtrl));
    workspace.handleKey(vk(kQuitKey));
    ASSERT_FALSE(workspace.finished());
    ScreenGrid grid = screen();
    EXPECT_EQ(row(grid, 4).substr(0, 13), U"Save changes ");
    workspace.handleKey(ch(kEsc));
    EXPECT_FALSE(workspace.finished()) << "Esc cancels";

    workspace.handleKey(vk(kQuitKey));
    // The answer y tries to save, and the directory of the path does not exist. A failed save must
    // not close the document, or its text would be lost.
    workspace.handleKey(ch('y'));
    EXPECT_FALSE(workspace.finished()) << "the file cannot be written, so the document stays";
    grid = screen();
    EXPECT_EQ(row(grid, 4).substr(0, 10), U"Not saved:");
    EXPECT_EQ(mainText(), u"ac\r");

    workspace.handleKey(vk(kQuitKey));
    // n gives the changes up. This was the last open document, so closing it also ends the
    // workspace and quits the host application.
    workspace.handleKey(ch('n'));
    EXPECT_TRUE(workspace.finished());
    EXPECT_TRUE(workspace.app().quitCalled());
}

TEST_F(WorkspaceTest, WhenTheTerminalGoesUnsavedTextIsRescuedBesideItsFile) {
    char pattern[] = "/tmp/tavik-rescue-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // Opened and never edited: it must not appear in the report, which therefore has one line for
    // two documents.
    open(u"kept", dir + "/same.txt");
    open(u"abc", dir + "/changed.txt");
    workspace.handleKey(ch('x'));
    std::vector<std::string> report = workspace.rescueUnsaved();
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0], "unsaved changes to \"" + dir + "/changed.txt\" kept in \"" + dir +
                             "/changed.txt.rescued\"");
    std::ifstream in(dir + "/changed.txt.rescued", std::ios::binary);
    // The rescue ends in a line feed here, while a file that was read without one is rescued
    // without one, as the rescue test on real files shows.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bc\n");
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(WorkspaceTest, F1ListsTheTerminalsKeysThenNormalModesUntilTheNextKey) {
    open(u"abc");
    // Fourteen rows are 13 of text and the strip. The listing may take half of 13, rounded down to
    // six: rows 7 to 12, so row 6 still belongs to the text.
    workspace.resize(80, 14);
    workspace.handleKey(vk(kHelpKey));
    ScreenGrid grid = screen();
    // The newest lines at the bottom, over half the pane at most.
    EXPECT_EQ(row(grid, 12), U"]P           same as P");
    EXPECT_EQ(grid.at(7, 0).style, CellStyle::Output);
    EXPECT_NE(grid.at(6, 0).style, CellStyle::Output);
    EXPECT_EQ(row(grid, 13), U"Press any key to continue");

    // A pane twice as tall as the listing shows it all: the terminal's keys first.
    const auto lines = static_cast<int32_t>(workspace.engine().outputLines().size());
    // With 2 * lines text rows the allowed half is exactly lines, so the listing fills rows lines
    // to 2 * lines - 1 and its first line stands at row lines.
    workspace.resize(80, 2 * lines + 1);
    grid = screen();
    EXPECT_EQ(row(grid, lines), U"F1  this list of the terminal's keys");
    EXPECT_EQ(row(grid, lines + 2),
              U"F3  the settings: j/k move, Space toggles and saves, Esc closes");
    EXPECT_EQ(row(grid, lines + 4), U"F10 close the document");
    EXPECT_EQ(row(grid, lines + 6), U"In NORMAL mode:");
    int32_t x = lines;
    // Looks the entry up by its key, so entries added before it do not break the test. If none is
    // found, x stops at the strip's row and the comparison below fails.
    while (x < 2 * lines && grid.rowText(x).substr(0, 2) != U"x ") {
        ++x;
    }
    EXPECT_EQ(row(grid, x), U"x            delete [count] characters under and after the cursor");

    // The key is swallowed by closing the list; if it also ran, the text would be "bc".
    workspace.handleKey(ch('x'));
    grid = screen();
    EXPECT_EQ(row(grid, lines), U"");
    EXPECT_EQ(mainText(), u"abc\r") << "the key only closed the list";
}

TEST_F(WorkspaceTest, AnUnchangedDocumentClosesAtOnceAndTheNextOneShows) {
    open(u"first");
    open(u"second");
    // The second document is active, and going on from the last one wraps to the first.
    workspace.handleKey(vk(kNextDocumentKey));
    EXPECT_EQ(row(screen(), 0), U"first");
    workspace.handleKey(vk(kQuitKey));
    ASSERT_EQ(workspace.documentCount(), 1);
    EXPECT_EQ(row(screen(), 0), U"second");
}

// The cursor as the word processor shows each mode: a block on the character in NORMAL, a bar
// at the insertion point in INSERT, an underline in REPLACE; in VISUAL mode the host highlights
// the region up to the cursor and a caret stands at the cursor, a bar or, linewise, a block.
TEST(WorkspaceCursor, EachModeDrawsItsOwnCursor) {
    struct Case {
        std::u16string keys;
        CursorShape shape;
        int32_t column;
        // -1 for both columns means that nothing is selected, since no column from 0 up can lie
        // between them.
        int32_t firstSelected;
        int32_t lastSelected;
    };
    // The caret stands between characters in VISUAL mode: "lvll" starts at 1 and ends at 3 with
    // columns 1 and 2 selected, and "lllvhh" selects the same two from the other side with the
    // caret at 1. After "$" the caret is at 5, behind the last letter of "alpha". Linewise, all of
    // columns 0 to 4 are selected wherever the cursor is.
    const Case cases[] = {
        {u"l", CursorShape::Block, 1, -1, -1}, {u"li", CursorShape::Bar, 1, -1, -1},
        {u"A", CursorShape::Bar, 5, -1, -1},   {u"lR", CursorShape::Underline, 1, -1, -1},
        {u"lvll", CursorShape::Bar, 3, 1, 2},  {u"lllvhh", CursorShape::Bar, 1, 1, 2},
        {u"lvll$", CursorShape::Bar, 5, 1, 4}, {u"lV", CursorShape::Block, 1, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys.begin(), c.keys.end()));
        Workspace workspace;
        LoadedFile file;
        file.outcome = LoadOutcome::Loaded;
        file.text = u"alpha\nbeta";
        workspace.resize(20, 5);
        workspace.openFile("/nonexistent/a.txt", file);
        for (char16_t key : c.keys) {
            // A capital arrives with Shift held, as a keyboard sends it.
            workspace.handleKey(ch(key, key >= u'A' && key <= u'Z' ? kShift : 0));
        }
        ScreenGrid grid;
        workspace.compose(grid);
        EXPECT_EQ(grid.cursorShape, c.shape);
        EXPECT_EQ(grid.cursorRow, 0);
        EXPECT_EQ(grid.cursorColumn, c.column);
        for (int32_t column = 0; column < grid.columns(); ++column) {
            // Every column is checked both ways, so a selection that is too wide fails as well as
            // one that is too narrow.
            bool selected = column >= c.firstSelected && column <= c.lastSelected;
            EXPECT_EQ(grid.at(0, column).style == CellStyle::Selected, selected) << column;
        }
    }
}

// Nine rows split into panes of four and three text rows, each with its strip.
TEST_F(WorkspaceTest, SplitPanesShareTheRowsAndOnlyTheFocusedStripShowsTheStatus) {
    open(u"l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9", "/nonexistent/a.txt");
    workspace.resize(20, 9);
    for (KeyStroke key : {ch(ctrlChar('W'), kCtrl), ch('s'), ch('3'), ch('j')}) {
        workspace.handleKey(key);
    }
    ScreenGrid grid = screen();
    EXPECT_EQ(row(grid, 3), U"l4");
    // Rows 0 to 3 are the upper pane and row 4 its strip; rows 5 to 7 are the lower pane and row 8
    // its strip.
    EXPECT_EQ(row(grid, 4), U"-- NORMAL --");
    EXPECT_EQ(grid.at(4, 0).style, CellStyle::Status);
    EXPECT_EQ(row(grid, 5), U"l1") << "the lower pane has its own top line";
    EXPECT_EQ(row(grid, 7), U"l3");
    EXPECT_EQ(row(grid, 8), U"a.txt           1,1") << "the caption, the pane's own line, column";
    EXPECT_EQ(grid.at(8, 0).style, CellStyle::IdleStatus);
    EXPECT_EQ(grid.cursorRow, 3);

    workspace.handleKey(ch(ctrlChar('W'), kCtrl));
    workspace.handleKey(ch('w'));
    // Ctrl-W w has moved the focus down, so the host cuts the "l" of "l1" at the lower pane's
    // cursor; row 0 changes as well, because both panes show one document.
    workspace.handleKey(ch(ctrlChar('X'), kCtrl));
    grid = screen();
    EXPECT_EQ(row(grid, 4), U"a.txt       [+] 4,1");
    EXPECT_EQ(row(grid, 8), U"-- NORMAL --");
    EXPECT_EQ(grid.cursorRow, 5) << "the lower pane's own cursor";
    EXPECT_EQ(grid.cursorColumn, 0);
    EXPECT_EQ(row(grid, 0), U"1") << "both panes show the one text";
    EXPECT_EQ(row(grid, 5), U"1");

    // One printed line takes the row just above the focused strip, and that strip asks for a key,
    // cut to the 20 columns.
    workspace.engine().printLine(u"listed"_ts);
    grid = screen();
    EXPECT_EQ(row(grid, 7), U"listed") << "the output area sits on the focused pane";
    EXPECT_EQ(grid.at(7, 0).style, CellStyle::Output);
    EXPECT_EQ(row(grid, 8), U"Press any key to con");
    EXPECT_EQ(row(grid, 3), U"l4");

    // Esc is used up by closing the output; after it Ctrl-W c closes the focused lower pane.
    // Without that first key the list would swallow the Ctrl-W.
    for (KeyStroke key : {ch(kEsc), ch(ctrlChar('W'), kCtrl), ch('c')}) {
        workspace.handleKey(key);
    }
    grid = screen();
    EXPECT_EQ(workspace.active().window->paneCount(), 1);
    // Eight text rows are left above one strip, so row 7 shows the eighth line.
    EXPECT_EQ(row(grid, 7), U"l8") << "the one pane takes every row again";
    EXPECT_EQ(row(grid, 8), U"-- NORMAL --");
    EXPECT_EQ(grid.cursorRow, 3) << "the upper pane with its cursor";
}

TEST_F(WorkspaceTest, AClickInAPaneGivesItTheFocusAndADragStaysInIt) {
    open(u"l1\nl2\nl3\nl4\nl5\nl6");
    // The strips stand on rows 4 and 8, as in the split of the test before, so rows 5 to 7 belong
    // to the lower pane.
    workspace.resize(20, 9);
    workspace.handleKey(ch(ctrlChar('W'), kCtrl));
    workspace.handleKey(ch('s'));
    MemoryWindow& window = *workspace.active().window;

    workspace.handleMouse({MouseAction::Press, 4, 1});
    EXPECT_EQ(window.activePaneIndex(), 1) << "a click on a strip does nothing";
    workspace.handleMouse({MouseAction::Press, 6, 1});
    EXPECT_EQ(window.activePaneIndex(), 2);
    EXPECT_EQ(workspace.active().editor->focusWindow(), window.paneWindow(2));
    EXPECT_EQ(workspace.active().editor->cursorRecord().cursor, (LineCol{2, 1}));
    // The pointer has left for the upper pane, but the drag belongs to the pane it started in: its
    // row is held to row 5, and the focus does not change.
    workspace.handleMouse({MouseAction::Drag, 0, 0});
    EXPECT_EQ(workspace.engine().mode(), Mode::Visual);
    ScreenGrid grid = screen();
    EXPECT_EQ(grid.at(5, 0).style, CellStyle::Selected) << "the drag ends on the pane's top row";
    EXPECT_EQ(grid.at(6, 1).style, CellStyle::Selected);
    EXPECT_EQ(grid.at(0, 0).style, CellStyle::Text);
    workspace.handleMouse({MouseAction::Release, 0, 0});

    // The wheel moves the view by three lines, from l1 to l4, and leaves the focus where it was.
    workspace.handleMouse({MouseAction::WheelDown, 1, 0});
    EXPECT_EQ(row(screen(), 0), U"l4") << "the wheel scrolls the pane under the pointer";
    EXPECT_EQ(window.activePaneIndex(), 2);
}

TEST_F(WorkspaceTest, TheSampleShowsAListATableAFieldAndAFootnote) {
    MemoryDocument& document = *workspace.openSample().document;
    EXPECT_GT(document.paragraphCount(story::kMainText), 20);
    EXPECT_GT(document.paragraphCount(story::kFootnotes), 0);
    std::u16string text = document.storyText(story::kMainText);
    EXPECT_NE(text.find(u"1. "), std::u16string::npos);
    EXPECT_NE(text.find(u"\u2020"), std::u16string::npos);
    // A field takes up positions in the story that do not show as characters, so positions must
    // not be computed from the visible text's size.
    EXPECT_NE(document.text().story(story::kMainText)->length(), static_cast<TextPos>(text.size()))
        << "the field covers more positions than characters";
    workspace.handleKey(vk(kQuitKey));
    EXPECT_TRUE(workspace.finished()) << "an unchanged sample closes at once";
}

// Saving real files: the questions before a read-only file or one changed on disk is
// overwritten, two windows of one file, rescues, and leftovers of an interrupted save.
class WorkspaceFileTest : public WorkspaceTest {
protected:
    // XDG_STATE_HOME is pointed into the test's own directory, so a rescue that cannot go beside
    // its file lands there and not in the user's home; TearDown takes the variable away again. The
    // 120 columns give the questions, which quote whole paths, room on the strip.
    void SetUp() override {
        char pattern[] = "/tmp/tavik-workspace-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::setenv("XDG_STATE_HOME", (dir_ + "/state").c_str(), 1);
        workspace.resize(120, 5);
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    OpenDocument& openReal(const std::string& file) {
        return workspace.openFile(file, loadTextFile(file));
    }
    // Row 4 is the strip while the screen has five rows; a test that changes the height cannot use
    // this.
    std::u32string strip() { return row(screen(), 4); }

    std::string dir_;
};

// Widens byte by byte, which is right for ASCII, such as the paths and messages here.
std::u32string wide(const std::string& text) {
    return std::u32string(text.begin(), text.end());
}

TEST_F(WorkspaceFileTest, AFileChangedOnDiskIsNotOverwrittenWithoutAQuestion) {
    write(path("a.txt"), "abc\n");
    openReal(path("a.txt"));
    workspace.handleKey(ch('x'));
    // The other program's bytes differ in length as well as in content from what the window read.
    write(path("a.txt"), "abc\nanother program's line\n");
    workspace.handleKey(vk(kSaveKey));
    EXPECT_TRUE(workspace.asking());
    EXPECT_EQ(strip(), wide("\"" + path("a.txt") +
                            "\" changed on disk since it was read; overwrite it? (y/n)"));
    // Refusing leaves both sides alone: the other program's file stays on disk, and the window
    // still counts as changed, so its text can be saved later.
    workspace.handleKey(ch('n'));
    EXPECT_EQ(strip(), U"Not saved");
    EXPECT_EQ(read(path("a.txt")), "abc\nanother program's line\n");
    EXPECT_TRUE(workspace.hasUnsavedChanges(workspace.active()));

    workspace.handleKey(vk(kSaveKey));
    workspace.handleKey(ch('y'));
    EXPECT_EQ(read(path("a.txt")), "bc\n");
    EXPECT_FALSE(workspace.hasUnsavedChanges(workspace.active()));
    // A second edit and save shows that a successful save renews what the window knows of the
    // file; otherwise the window's own write would look like another program's change.
    workspace.handleKey(ch('x'));
    workspace.handleKey(vk(kSaveKey));
    EXPECT_FALSE(workspace.asking()) << "what this window saved is what it read";
    EXPECT_EQ(read(path("a.txt")), "c\n");
}

TEST_F(WorkspaceFileTest, TwoWindowsOfOneFileAreShownAndOneDoesNotSilentlyUndoTheOther) {
    write(path("a.txt"), "abc\n");
    OpenDocument& first = openReal(path("a.txt"));
    OpenDocument& second = openReal(path("a.txt"));
    // The 10 counts the opening quote and the nine characters from the closing quote through
    // "also"; the rest of the message is not compared.
    EXPECT_EQ(strip().substr(0, 10 + path("a.txt").size()),
              wide("\"" + path("a.txt") + "\" is also"));
    // The second window was opened last and is active, so this key wraps round to the first.
    workspace.handleKey(vk(kNextDocumentKey));
    EXPECT_EQ(strip(), U"\"a.txt\" (1 of 2; the same file as 2)");
    workspace.handleKey(ch('x'));
    workspace.handleKey(vk(kSaveKey));
    EXPECT_EQ(read(path("a.txt")), "bc\n");

    workspace.handleKey(vk(kNextDocumentKey));
    EXPECT_EQ(&workspace.active(), &second);
    // The second window is a document of its own and still holds "abc", without the first one's
    // edit. $ and x take off the c, so its save would bring back the a that the first window
    // removed; hence the question.
    workspace.handleKey(ch('$'));
    workspace.handleKey(ch('x'));
    workspace.handleKey(vk(kSaveKey));
    EXPECT_TRUE(workspace.asking()) << "the first window's save is on disk";
    workspace.handleKey(ch('y'));
    EXPECT_EQ(read(path("a.txt")), "ab\n");
    // The first window was not touched after its save. It counts as unsaved because "ab" has
    // replaced its "bc" on disk, and closing it unasked would lose that text.
    EXPECT_TRUE(workspace.hasUnsavedChanges(first)) << "its text is no longer the file's";
    EXPECT_FALSE(workspace.hasUnsavedChanges(second));
}

TEST_F(WorkspaceFileTest, AReadOnlyFileIsOverwrittenOnlyWhenTheUserSaysSoAndStaysReadOnly) {
    write(path("a.txt"), "abc\n");
    ASSERT_EQ(::chmod(path("a.txt").c_str(), 0444), 0);
    openReal(path("a.txt"));
    workspace.handleKey(ch('x'));
    workspace.handleKey(vk(kSaveKey));
    EXPECT_EQ(strip(), wide("\"" + path("a.txt") + "\" is read-only; overwrite it? (y/n)"));
    workspace.handleKey(ch(kEsc));
    EXPECT_EQ(read(path("a.txt")), "abc\n");

    // Closing asks to save, then about the read-only file, then closes.
    workspace.handleKey(vk(kQuitKey));
    // The first y means save, and it leads to the question about the read-only file instead of
    // closing; the second y is the one that writes. The closing waits through both and goes on
    // once the save is done.
    workspace.handleKey(ch('y'));
    EXPECT_FALSE(workspace.finished());
    EXPECT_EQ(strip(), wide("\"" + path("a.txt") + "\" is read-only; overwrite it? (y/n)"));
    workspace.handleKey(ch('y'));
    EXPECT_TRUE(workspace.finished());
    EXPECT_EQ(read(path("a.txt")), "bc\n");
    struct stat info {};
    ASSERT_EQ(::stat(path("a.txt").c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. The overwrite must give the file
    // its old mode back.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

TEST_F(WorkspaceFileTest, ARescueWritesTheSavesBytesAndFallsBackWhenItCannotGoBesideTheFile) {
    ASSERT_EQ(::mkdir(path("sub").c_str(), 0700), 0);
    write(path("sub/a.txt"), "abc");
    write(path("b.txt"), "xyz");
    openReal(path("sub/a.txt"));
    workspace.handleKey(ch('x'));
    openReal(path("b.txt"));
    workspace.handleKey(ch('x'));
    // With its directory gone, no rescue can be written beside sub/a.txt, while b.txt still has
    // its directory.
    std::system(("rm -rf '" + path("sub") + "'").c_str());
    std::vector<std::string> report = workspace.rescueUnsaved();
    ASSERT_EQ(report.size(), 2u);
    // The fallback puts all rescues in one directory, so the whole path becomes the file name with
    // each slash turned into a percent sign: "/tmp/d/sub/a.txt" gives "%tmp%d%sub%a.txt". Files of
    // the same name from different directories stay apart.
    std::string flat = path("sub/a.txt");
    for (char& c : flat) {
        c = c == '/' ? '%' : c;
    }
    std::string fallback = path("state/tavik/rescue/") + flat + ".rescued";
    EXPECT_EQ(report[0],
              "unsaved changes to \"" + path("sub/a.txt") + "\" kept in \"" + fallback + "\"");
    EXPECT_EQ(read(fallback), "bc") << "no line feed added that the file did not have";
    EXPECT_EQ(read(path("b.txt.rescued")), "yz");
}

TEST_F(WorkspaceFileTest, ALeftoverOfAnInterruptedSaveIsOfferedWhenTheFileIsOpened) {
    write(path("a.txt"), "abc\n");
    // The names follow the pattern of a save's temporary file and of its backup, both hidden files
    // beside the real one, with six characters at the end.
    write(path(".a.txt.tavik-AbC123"), "ab");
    write(path(".a.txt.tavik-backup-XyZ789"), "abc\n");
    openReal(path("a.txt"));
    ASSERT_TRUE(workspace.asking());
    std::u32string question = strip();
    EXPECT_EQ(question.substr(0, 26), U"An interrupted save left \"");
    // d deletes the leftover in question, and o opens the next one as a document of its own, which
    // makes two.
    workspace.handleKey(ch('d'));
    ASSERT_TRUE(workspace.asking()) << "the next one";
    workspace.handleKey(ch('o'));
    EXPECT_FALSE(workspace.asking());
    EXPECT_EQ(workspace.documentCount(), 2);
    // The test does not fix which leftover is offered first. It asks that one of them still
    // exists, and the text check below compares two characters, which both leftovers share.
    EXPECT_EQ(::access(path(".a.txt.tavik-AbC123").c_str(), F_OK) == 0 ||
                  ::access(path(".a.txt.tavik-backup-XyZ789").c_str(), F_OK) == 0,
              true)
        << "only the one answered d is gone";
    EXPECT_EQ(mainText().substr(0, 2), u"ab");
}

TEST_F(WorkspaceFileTest, TheSettingsScreenTogglesASettingWhichIsSavedAndAppliesAtOnce) {
    // The directory "config" does not exist yet, so the first save of a setting has to create it.
    SettingsFile file(path("config/settings"));
    (void)file.attach(workspace.platform());
    workspace.useSettingsFile(file);
    write(path("a.txt"), "ab\nabcdef\n");
    openReal(path("a.txt"));
    workspace.handleKey(vk(kSettingsKey));
    ASSERT_TRUE(workspace.settingsScreenOpen());
    EXPECT_EQ(row(screen(), 0), U"Enable                   on");
    EXPECT_EQ(strip(), U"Settings 1/43: j/k move, Space toggles, Esc closes");

    // Down past the pane's rows scrolls; the table's order holds.
    for (int i = 0; i < 14; ++i) {
        workspace.handleKey(i % 2 == 0 ? ch('j') : vk(kVkDown));
    }
    // One k and one Up go back two entries, and two j return to the same one. The selection moves
    // inside the four visible rows, so the view does not scroll.
    workspace.handleKey(ch('k'));
    workspace.handleKey(vk(kVkUp));
    workspace.handleKey(ch('j'));
    workspace.handleKey(ch('j'));
    ScreenGrid grid = screen();
    // Fourteen steps down from entry 1 reach entry 15, shown on the bottom row; the top row is
    // then entry 12.
    EXPECT_EQ(row(grid, 3), U"WordLikeInsertMode       on");
    EXPECT_EQ(grid.at(3, 0).style, CellStyle::Selected);
    EXPECT_EQ(row(grid, 0), U"UpdateDisplay            on");

    workspace.handleKey(ch(' '));
    EXPECT_EQ(row(screen(), 3), U"WordLikeInsertMode       off");
    EXPECT_EQ(strip(), U"WordLikeInsertMode off");
    std::string lines;
    std::string bytes = read(path("config/settings"));
    // Gathers the lines that are not comments. Each piece runs through its line feed, so the loop
    // counts on the file's last line ending in one.
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\n', at) + 1;
        if (bytes[at] != '#') {
            lines += bytes.substr(at, end - at);
        }
        at = end;
    }
    // The one setting that was changed is written, and the others do not appear.
    EXPECT_EQ(lines, "WordLikeInsertMode=0\n");

    workspace.handleKey(ch(kEsc));
    ASSERT_FALSE(workspace.settingsScreenOpen());
    EXPECT_EQ(row(screen(), 0), U"ab");
    // The engine types now: Up keeps the column and fills the gap, as the host would not.
    for (KeyStroke key : {ch('j'), ch('$'), ch('i'), vk(kVkUp), ch('X'), ch(kEsc)}) {
        workspace.handleKey(key);
    }
    // The cursor was at column 5 of the second line when Up was pressed. "ab" ends at column 2, so
    // three blanks fill columns 2 to 4 and X goes in at 5.
    EXPECT_EQ(mainText(), u"ab   X\rabcdef\r");
}

TEST_F(WorkspaceFileTest, AFailedSettingsWriteIsSaidOnceAndTheSettingStillApplies) {
    // A file where the settings' directory should be fails the write, even for root.
    write(path("blocker"), "x");
    SettingsFile file(path("blocker") + "/settings");
    (void)file.attach(workspace.platform());
    workspace.useSettingsFile(file);
    // This sets the screen to 20 columns, so the wider size below has to come after it.
    open(u"abc");
    // The key opens the screen also when the engine is given the function keys.
    workspace.settings().setSetting(SettingId::PassFunctionKeys, false);
    // Wide enough for the reason, which names the file.
    workspace.resize(300, 5);
    workspace.handleKey(vk(kSettingsKey));
    ASSERT_TRUE(workspace.settingsScreenOpen());
    workspace.handleKey(ch(' '));
    // Space on the first entry turns Enable off. The strip reports the new value and then why it
    // was not saved.
    EXPECT_EQ(strip().substr(0, 32), U"Enable off; settings not saved (");
    EXPECT_NE(strip().find(U"they apply until tavik ends"), std::u32string::npos);
    // The value is changed in memory even though the write failed.
    EXPECT_FALSE(workspace.settings().settingOn(SettingId::Enable));
    workspace.handleKey(ch(' '));
    // This write fails too, but the strip names the new value alone, so toggling on does not
    // repeat the complaint.
    EXPECT_EQ(strip(), U"Enable on") << "said once";
    EXPECT_TRUE(workspace.settings().settingOn(SettingId::Enable));
    // The key that opened the screen closes it as well.
    workspace.handleKey(vk(kSettingsKey));
    EXPECT_FALSE(workspace.settingsScreenOpen());
}

} // namespace
} // namespace tavik
