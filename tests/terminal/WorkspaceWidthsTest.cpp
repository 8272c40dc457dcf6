// Characters at their display widths on the terminal: wide ones in two cells, combining marks
// over their base, tabs to their stop, indents as leading blanks; the caret, clicks and wrapping
// following the same cells.
#include "terminal/Workspace.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

std::u32string shownRow(const ScreenGrid& grid, int32_t r) {
    std::u32string text = grid.rowText(r);
    return text.substr(0, text.find_last_not_of(U' ') + 1);
}

// A terminal of columns x 5 cells showing the file at path holding text, after keys.
ScreenGrid composed(Workspace& workspace, const std::u16string& text, const std::u16string& keys,
                    int32_t columns, const char* path = "/nonexistent/a.txt") {
    LoadedFile file;
    file.outcome = LoadOutcome::Loaded;
    file.text = text;
    workspace.resize(columns, 5);
    workspace.openFile(path, file);
    for (char16_t key : keys) {
        workspace.handleKey(KeyStroke{key, KeyKind::Char, 0});
    }
    ScreenGrid grid;
    workspace.compose(grid);
    return grid;
}

TEST(WorkspaceWidthsTest, CharactersTakeTheirCellsForDrawingTheCaretAndClicks) {
    struct Case {
        std::u16string text;
        std::u16string keys;
        std::u32string row0, row1;
        int32_t caretRow, caretColumn;
        int32_t clickRow, clickColumn;
        TextPos clicked;
    };
    const Case cases[] = {
        {u"a\U0001F600b", u"$", U"a\U0001F600b", U"", 0, 3, 0, 2, 1},
        {u"\u65E5\u672C\u8A9Ex", u"$", U"\u65E5\u672C\u8A9Ex", U"", 0, 6, 0, 3, 1},
        {u"e\u0301tude", u"l", U"e\u0301tude", U"", 0, 1, 0, 1, 2},
        {u"a\tb c", u"$", U"a       b c", U"", 0, 10, 0, 5, 1},
        // On a tab the caret stands on its last cell, as vim shows it.
        {u"a\tb c", u"l", U"a       b c", U"", 0, 7, 0, 5, 1},
        {u"ab\tc", u">>$", U"    ab  c", U"", 0, 8, 0, 1, 0},
        // Nineteen cells are left after "a": the tenth wide character goes to the next row.
        {u"a\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08\u4E09", u"j",
         U"a\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08", U"\u4E09", 1, 0, 0, 19, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Workspace workspace;
        const ScreenGrid grid = composed(workspace, c.text, c.keys, 20);
        EXPECT_EQ(shownRow(grid, 0), c.row0);
        EXPECT_EQ(shownRow(grid, 1), c.row1);
        EXPECT_EQ(grid.cursorRow, c.caretRow);
        EXPECT_EQ(grid.cursorColumn, c.caretColumn);
        workspace.handleMouse({MouseAction::Press, c.clickRow, c.clickColumn});
        workspace.handleMouse({MouseAction::Release, c.clickRow, c.clickColumn});
        EXPECT_EQ(workspace.active().window->activePaneModel().view().selection().start(),
                  c.clicked);
    }
}

// vim's ruler: the column in bytes of UTF-8, then the display column where it differs.
TEST(WorkspaceWidthsTest, TheStripShowsTheColumnAsVimsRulerDoes) {
    struct Case {
        std::u16string text;
        std::u16string keys;
        std::u32string place;
    };
    const Case cases[] = {
        {u"abc", u"l", U"1,2"},
        {u"a\U0001F600b", u"$", U"1,6-4"},
        {u"\u65E5\u672C\u8A9Ex", u"$", U"1,10-7"},
        {u"e\u0301tude", u"l", U"1,4-2"},
        {u"a\tb c", u"$", U"1,5-11"},
        {u"\tx", u"", U"1,1-8"},
        {u"\tx", u"i", U"1,1"},
        {u"x\n\tb", u"j$", U"2,2-9"},
        {u"", u"", U"1,0-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Workspace workspace;
        EXPECT_TRUE(
            shownRow(composed(workspace, c.text, c.keys, 60), 4).ends_with(U" a.txt " + c.place));
    }
}

// A wide character in the file's name takes two cells of the strip too: the ruler still fits.
TEST(WorkspaceWidthsTest, TheStripMeasuresAWideFileName) {
    Workspace workspace;
    const ScreenGrid grid = composed(workspace, u"abc", u"", 30, "/nonexistent/\u4E2D\u6587.txt");
    EXPECT_EQ(shownRow(grid, 4), U"-- NORMAL --     \u4E2D\u6587.txt 1,1");
}

} // namespace
} // namespace tavik
