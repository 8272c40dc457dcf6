// View geometry on the in-memory host: display lines measured and found with the cursor keys,
// moves by display lines and screens, one-line scrolling, H, M, L, zt, zz, zb and failing calls.

#include "support/HostFixture.h"
#include "support/TestTexts.h"

#include "document/ViewGeometry.h"
#include "memoryhost/HostOp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavik {

static void PrintTo(const LineCol& lc, std::ostream* out) {
    *out << show(lc);
}

namespace {

constexpr int32_t kColumns = 20;
constexpr int32_t kBoxWidth = 8;

// Display lines at 20 columns: "short line" (0-10), the empty paragraph (11), three lines of
// the wrapped paragraph (12-31, 32-51, 52-56) and two of the indented one (57-74, 75-88).
const std::u16string kLayoutText = u"short line\n"
                                   u"\n"
                                   u"abcd efgh ijkl mnop qrst uvwx yzab cdef ghij\n"
                                   u"   indented words wrapping here";

struct Span {
    TextPos start;
    TextPos last;
};
const Span kLayoutLines[] = {{0, 10}, {11, 11}, {12, 31}, {32, 51}, {52, 56}, {57, 74}, {75, 88}};

/// A document shown in a pane of 20 columns; rows and box height vary per test.
class View : public HostFixture {
public:
    View(const std::u16string& text, int32_t rows, int32_t boxHeight) : HostFixture(text) {
        window().setViewSize(kColumns, rows);
        window().setBoxSize(kBoxWidth, boxHeight);
    }

    /// Makes the focus window reach `above` pixels above the first row and `below` below the
    /// last. The host draws its first row at the client's top edge, where the word processor
    /// leaves a few pixels; geometry that treats a top of 0 as cut off needs the gap.
    void clientArea(int32_t above, int32_t below) {
        WindowHandle pane = window().paneWindow(1);
        ScreenPoint origin{0, 0};
        ScreenRect client;
        ASSERT_TRUE(platform().screenToClient(pane, origin));
        ASSERT_TRUE(platform().getClientRect(pane, client));
        ScreenRect rect{-origin.x, -origin.y - above, -origin.x + client.right,
                        -origin.y + client.bottom + below};
        editor().setFocusWindow(platform().createWindow(0, rect, "_WwG"));
    }

    TextPos pos(LineCol lc) {
        TextPos p = -1;
        EXPECT_TRUE(succeeded(main().positionOf(lc, p)));
        return p;
    }

    /// Puts the cursor at lc with the view's first visible line at top (0-based).
    void show(int32_t top, LineCol lc) {
        TextPos p = pos(lc);
        select(p, p);
        // A scroll of neither count is one line down, so nothing is passed when nothing moves.
        if (int32_t now = topLine(); now != top) {
            (void)window().smallScroll(top > now ? static_cast<uint32_t>(top - now) : 0,
                                       top < now ? static_cast<uint32_t>(now - top) : 0);
        }
        ASSERT_EQ(topLine(), top);
        editor().syncCursor();
        ASSERT_EQ(editor().cursorRecord().cursor, lc);
    }

    int32_t topLine() { return window().activePaneModel().view().topLine(); }
};

/// One-line paragraphs in five rows of 24 pixels, with 4 pixels above the first row: row r has
/// its top at 4 + 24r and the client area ends at 124.
class LinesView : public View {
public:
    LinesView() : View(numberedLines(30, "line "), 5, 24) { clientArea(4, 0); }
};

TEST(ViewGeometry, ScreenBoxesAreInClientPixelsOfTheFocusPane) {
    LinesView v;
    v.show(10, LineCol{13, 2});
    ScreenBox box;
    ASSERT_TRUE(succeeded(screenBoxOf(v.editor(), 1, LineCol{13, 2}, box)));
    EXPECT_EQ(box.left, 16);
    EXPECT_EQ(box.top, 4 + 2 * 24);
    EXPECT_EQ(box.width, kBoxWidth);
    EXPECT_EQ(box.height, 24);
    EXPECT_FALSE(succeeded(screenBoxOfPos(v.editor(), 1, v.pos(LineCol{9, 0}), box)))
        << "above the view";
    v.editor().setFocusWindow(0);
    EXPECT_FALSE(succeeded(screenBoxOf(v.editor(), 1, LineCol{13, 2}, box)))
        << "no pane to convert to";
}

TEST(ViewGeometry, DisplayLineAtMatchesTheLayoutEverywhere) {
    // In three rows most lines are out of view, where only the cursor keys can find them.
    for (int32_t rows : {8, 3}) {
        View v(kLayoutText, rows, 16);
        for (const Span& line : kLayoutLines) {
            for (TextPos p = line.start; p <= line.last; ++p) {
                DisplayLine measured;
                ASSERT_TRUE(succeeded(displayLineAt(v.editor(), 1, p, measured)));
                EXPECT_EQ(measured.start, line.start) << "pos " << p << ", rows " << rows;
                EXPECT_EQ(measured.last, line.last) << "pos " << p << ", rows " << rows;
                v.select(p, p);
                DisplayLine keys;
                ASSERT_TRUE(succeeded(displayLineOfSelection(v.editor(), 1, keys)));
                EXPECT_EQ(keys.start, line.start) << "pos " << p;
                EXPECT_EQ(keys.last, line.last) << "pos " << p;
            }
        }
    }
}

TEST(ViewGeometry, DisplayLinesCostAFixedNumberOfCalls) {
    struct Case {
        TextPos pos;
        uint32_t getPoints;
        uint32_t homeKeys;
        const char* what;
    };
    const Case cases[] = {
        {4, 2, 0, "an unwrapped paragraph: its first character and its mark"},
        {0, 2, 0, "at the paragraph's start the same two boxes"},
        {40, 2, 1, "a wrapped paragraph: the cursor keys, however long the line"},
    };
    for (const Case& c : cases) {
        View v(kLayoutText, 8, 16);
        DisplayLine line;
        // The first answer loads the line table; the check before a key forgets the display
        // lines measured, so only the measuring counts.
        ASSERT_TRUE(succeeded(displayLineAt(v.editor(), 1, c.pos, line))) << c.what;
        v.editor().validateCaches();
        v.app().resetCallCounts();
        ASSERT_TRUE(succeeded(displayLineAt(v.editor(), 1, c.pos, line))) << c.what;
        EXPECT_EQ(v.app().callCount(HostOp::WindowGetPoint), c.getPoints) << c.what;
        EXPECT_EQ(v.app().callCount(HostOp::SelectionHomeKey), c.homeKeys) << c.what;
        EXPECT_LE(v.app().totalCalls(), 20u) << c.what;
        // Until the next check the line is held, for any position on it.
        v.app().resetCallCounts();
        DisplayLine again;
        ASSERT_TRUE(succeeded(displayLineAt(v.editor(), 1, line.last, again))) << c.what;
        EXPECT_EQ(v.app().totalCalls(), 0u) << c.what;
        EXPECT_EQ(again.start, line.start) << c.what;
    }
}

TEST(ViewGeometry, DisplayLineStartEndAndFirstNonBlank) {
    struct Case {
        LineCol lc;
        LineCol start;
        LineCol end;
        LineCol firstNonBlank;
    };
    const Case cases[] = {
        {{1, 4}, {1, 0}, {1, 9}, {1, 0}},     // one display line; the end rests on "e"
        {{1, 10}, {1, 0}, {1, 9}, {1, 0}},    // from its paragraph mark
        {{2, 0}, {2, 0}, {2, 0}, {2, 0}},     // empty paragraph: everything is the mark
        {{3, 5}, {3, 0}, {3, 19}, {3, 0}},    // first of three; ends on its trailing blank
        {{3, 25}, {3, 20}, {3, 39}, {3, 20}}, // middle
        {{3, 42}, {3, 40}, {3, 43}, {3, 40}}, // last: the end rests on the last real character
        {{4, 1}, {4, 0}, {4, 17}, {4, 3}},    // indented
        {{4, 20}, {4, 18}, {4, 30}, {4, 18}}, // continuation of the indented paragraph
    };
    View v(kLayoutText, 8, 16);
    for (const Case& c : cases) {
        EXPECT_EQ(displayLineStart(v.editor(), 1, c.lc), c.start) << show(c.lc);
        EXPECT_EQ(displayLineEnd(v.editor(), 1, c.lc), c.end) << show(c.lc);
        EXPECT_EQ(displayLineFirstNonBlank(v.editor(), 1, c.lc), c.firstNonBlank) << show(c.lc);
    }
}

TEST(ViewGeometry, MoveDisplayLines) {
    constexpr auto kUp = VerticalDirection::Up;
    constexpr auto kDown = VerticalDirection::Down;
    struct Case {
        LineCol from;
        VerticalDirection direction;
        uint32_t count;
        bool useColumn;
        int32_t column;
        LineCol expected;
    };
    const Case cases[] = {
        // The host keeps the horizontal position.
        {{1, 3}, kDown, 1, false, 0, {2, 0}},   // onto the empty paragraph
        {{1, 3}, kDown, 2, false, 0, {3, 3}},   // across it into the wrapped one
        {{1, 3}, kDown, 3, false, 0, {3, 23}},  // its second display line
        {{3, 25}, kUp, 1, false, 0, {3, 5}},    // within the wrapped paragraph
        {{3, 25}, kDown, 1, false, 0, {3, 44}}, // a shorter last line: its mark
        {{3, 42}, kDown, 1, false, 0, {4, 2}},  // into the next paragraph
        {{4, 20}, kDown, 1, false, 0, {4, 20}}, // the last display line stays
        {{1, 3}, kUp, 1, false, 0, {1, 3}},     // so does the first
        // Placed by column within the display line reached.
        {{1, 3}, kDown, 2, true, 2, {3, 2}},
        {{3, 5}, kDown, 1, true, 3, {3, 23}},
        {{3, 5}, kDown, 1, true, -1, {3, 39}},  // the end of a wrapped display line
        {{3, 42}, kDown, 1, true, -1, {4, 17}}, // the same in the next paragraph
        {{3, 25}, kDown, 1, true, 10, {3, 44}}, // beyond the last line's end: its mark
        {{3, 5}, kUp, 1, true, 4, {2, 0}},      // the empty paragraph has only its mark
        {{4, 20}, kUp, 1, true, 5, {4, 5}},
    };
    View v(kLayoutText, 5, 16);
    for (const Case& c : cases) {
        EXPECT_EQ(
            moveDisplayLines(v.editor(), c.direction, 1, c.from, c.count, c.useColumn, c.column),
            c.expected)
            << show(c.from) << (c.direction == kUp ? " up " : " down ") << c.count << " column "
            << (c.useColumn ? std::to_string(c.column) : "kept");
    }
}

TEST(ViewGeometry, DisplayColumn) {
    struct Case {
        LineCol lc;
        bool winWordWrap;
        int32_t expected;
    };
    const Case cases[] = {
        {{1, 4}, true, 4},    {{3, 19}, true, 19}, {{3, 25}, true, 5},
        {{3, 44}, true, 4},   {{4, 20}, true, 2},  {{3, 25}, false, 25},
        {{4, 20}, false, 20}, {{2, 0}, true, 0},   {{3, 20}, true, 0},
    };
    View v(kLayoutText, 8, 16);
    for (const Case& c : cases) {
        EXPECT_EQ(displayColumn(v.editor(), 1, c.lc, c.winWordWrap), c.expected)
            << show(c.lc) << (c.winWordWrap ? " wrap on" : " wrap off");
    }
}

TEST(ViewGeometry, DisplayColumnCountsCharactersWhereAFieldTakesMorePositions) {
    // A field on "q" makes the second display line "qrst uvwx" span 20-31 with 9 characters.
    View v(u"abcd efgh ijkl mnop qrst uvwx", 5, 16);
    ASSERT_TRUE(v.host().markField(1, 20, 3));
    v.editor().invalidateCaches();
    EXPECT_EQ(displayColumn(v.editor(), 1, LineCol{1, 26}, true), 6) << "the v";
    EXPECT_EQ(displayColumn(v.editor(), 1, LineCol{1, 20}, true), 0) << "the field";
    EXPECT_EQ(displayColumn(v.editor(), 1, LineCol{1, 29}, true), 9) << "the mark, last";
    EXPECT_EQ(displayColumn(v.editor(), 1, LineCol{1, 7}, true), 7) << "first line agrees";
}

TEST(ViewGeometry, PageMoveCollapsesTheSelectionAndMovesOneScreen) {
    View v(numberedLines(30, "line "), 5, 16);
    v.select(2, 3);
    v.editor().syncCursor();
    EXPECT_EQ(pageMove(v.editor(), VerticalDirection::Down), (LineCol{6, 2}));
    EXPECT_EQ(v.editor().cursorRecord().cursor, (LineCol{6, 2}));
    EXPECT_EQ(v.topLine(), 5);
    EXPECT_EQ(pageMove(v.editor(), VerticalDirection::Up), (LineCol{1, 2}));
    EXPECT_EQ(v.topLine(), 0);
}

TEST(ViewGeometry, ScrollOneLine) {
    constexpr auto kUp = VerticalDirection::Up;
    constexpr auto kDown = VerticalDirection::Down;
    struct Case {
        const char* what;
        VerticalDirection direction;
        int32_t top;
        /// Pixels of client area below the last row, as the host's scroll bar takes them.
        int32_t below;
        uint32_t cursorLine;
        /// The cursor's column and the desired one.
        int32_t column;
        uint32_t count;
        uint32_t expectedLine;
        int32_t expectedTop;
    };
    // Row tops 4, 28, 52, 76, 100, each row 24 pixels high.
    const Case cases[] = {
        {"Ctrl-E, cursor stays on its text", kDown, 10, 0, 13, 0, 1, 13, 11},
        {"Ctrl-E drags the cursor off the top row", kDown, 10, 0, 11, 3, 1, 12, 11},
        {"Ctrl-E three times from the second row", kDown, 10, 0, 12, 0, 3, 14, 13},
        {"Ctrl-E on the last line: it stays, the view goes as far as it can", kDown, 27, 0, 30, 0,
         5, 30, 29},
        {"Ctrl-Y, cursor stays on its text", kUp, 10, 16, 13, 0, 1, 13, 9},
        {"Ctrl-Y drags the cursor within 20 pixels of the bottom", kUp, 10, 16, 14, 3, 1, 13, 9},
        {"Ctrl-Y drags the cursor off the bottom row", kUp, 10, 0, 15, 0, 1, 14, 9},
        {"Ctrl-Y stops where the view stops", kUp, 1, 0, 4, 0, 3, 4, 0},
    };
    for (const Case& c : cases) {
        LinesView v;
        v.clientArea(4, c.below);
        v.show(c.top, LineCol{c.cursorLine, c.column});
        EXPECT_EQ(scrollOneLine(v.editor(), c.direction, c.count, LineCol{c.cursorLine, c.column},
                                c.column),
                  (LineCol{c.expectedLine, c.column}))
            << c.what;
        EXPECT_EQ(v.topLine(), c.expectedTop) << c.what;
        ScreenBox box;
        EXPECT_TRUE(succeeded(screenBoxOf(v.editor(), 1, LineCol{c.expectedLine, 0}, box)))
            << c.what << ": the cursor is in view";
    }
}

TEST(ViewGeometry, ScrollIsTakenBackWhenTheCursorCannotFollow) {
    LinesView v;
    v.show(10, LineCol{11, 0});
    // The cursor's next display line cannot be found, by the host's keys nor by boxes past the
    // one of the cursor before the scroll, so it must stay in view.
    v.app().failOperation(HostOp::SelectionMoveDown, 0, -1);
    v.app().failOperation(HostOp::WindowGetPoint, 1, -1);
    v.app().resetCallCounts();
    EXPECT_EQ(scrollOneLine(v.editor(), VerticalDirection::Down, 1, LineCol{11, 0}, 0),
              (LineCol{11, 0}));
    EXPECT_EQ(v.topLine(), 10);
    EXPECT_EQ(v.app().callCount(HostOp::WindowSmallScroll), 2u) << "the scroll and its undoing";
}

TEST(ViewGeometry, CursorToScreenRow) {
    struct Case {
        const char* what;
        ScreenRow which;
        int32_t top;
        uint32_t cursorLine;
        uint32_t expectedLine;
    };
    // Row tops 4, 28, 52, 76, 100; the middle is 62 and L's limit 89.
    const Case cases[] = {
        {"H", ScreenRow::Top, 10, 14, 11},
        {"H at the story's first display line", ScreenRow::Top, 0, 3, 1},
        {"M from above", ScreenRow::Middle, 10, 11, 13},
        {"M from below stops before crossing the middle", ScreenRow::Middle, 10, 15, 14},
        {"L", ScreenRow::Bottom, 10, 11, 14},
        {"L on the last line", ScreenRow::Bottom, 27, 30, 30},
    };
    for (const Case& c : cases) {
        LinesView v;
        v.show(c.top, LineCol{c.cursorLine, 3});
        EXPECT_EQ(cursorToScreenRow(v.editor(), c.which).line, c.expectedLine) << c.what;
        EXPECT_EQ(v.topLine(), c.top) << c.what << ": the view stays";
    }
}

TEST(ViewGeometry, CursorToScreenRowStepsByDisplayLines) {
    View v(kLayoutText, 8, 16);
    v.clientArea(4, 0);
    v.show(0, LineCol{4, 20});
    EXPECT_EQ(cursorToScreenRow(v.editor(), ScreenRow::Top), (LineCol{1, 0}));
    v.show(0, LineCol{1, 4});
    // The limit is 4 + 8 * 16 - 35 = 97: the row at 100 is out of reach.
    EXPECT_EQ(cursorToScreenRow(v.editor(), ScreenRow::Bottom), (LineCol{4, 0}));
}

TEST(ViewGeometry, MiddleLeavesACursorExactlyAtTheMiddle) {
    // With 24 pixels above the rows their tops are 24, 48, 72, 96, 120 and the middle is 72.
    View v(numberedLines(30, "line "), 5, 24);
    v.clientArea(24, 0);
    v.show(10, LineCol{13, 2});
    EXPECT_EQ(cursorToScreenRow(v.editor(), ScreenRow::Middle), (LineCol{13, 2}));
}

TEST(ViewGeometry, ScrollCursorTo) {
    struct Case {
        const char* what;
        ScreenRow which;
        uint32_t cursorLine;
        int32_t expectedTop;
    };
    // From top line 10 (line 11 on row 0); targets: zt 20, zz 62, zb 69.
    const Case cases[] = {
        {"zt from row 3", ScreenRow::Top, 14, 13},
        {"zz from row 4", ScreenRow::Middle, 15, 12},
        {"zb from row 0 scrolls until the cursor passes the target", ScreenRow::Bottom, 11, 7},
    };
    for (const Case& c : cases) {
        LinesView v;
        v.show(10, LineCol{c.cursorLine, 0});
        scrollCursorTo(v.editor(), c.which, 1, LineCol{c.cursorLine, 0});
        EXPECT_EQ(v.topLine(), c.expectedTop) << c.what;
    }
}

TEST(ViewGeometry, ScrollToBottomInALowWindowAimsAtTheTop) {
    // 48 pixels of client area: zb aims at 0, not at 48 - 55, which no visible line reaches.
    View v(numberedLines(30, "line "), 2, 24);
    v.show(10, LineCol{12, 0});
    scrollCursorTo(v.editor(), ScreenRow::Bottom, 1, LineCol{12, 0});
    EXPECT_EQ(v.topLine(), 11);
}

TEST(ViewGeometry, VisibleLineCount) {
    struct Case {
        int32_t rows;
        int32_t boxHeight;
        int32_t expected;
    };
    const Case cases[] = {{5, 16, 80 / 17}, {5, 24, 120 / 25}, {5, 2, 10 / 5}, {30, 16, 480 / 17}};
    for (const Case& c : cases) {
        View v(numberedLines(40, "line "), c.rows, c.boxHeight);
        v.show(0, LineCol{1, 0});
        EXPECT_EQ(visibleLineCount(v.editor()), c.expected) << c.rows << " x " << c.boxHeight;
    }
}

TEST(ViewGeometry, FailingHostCalls) {
    struct Case {
        const char* what;
        HostOp op;
        uint32_t succeedFirst;
        std::function<LineCol(WindowEditor&)> act;
        LineCol expected;
    };
    const LineCol cursor{3, 25};
    const Case cases[] = {
        {"g0 when a measurement fails mid-walk",
         HostOp::WindowGetPoint,
         3,
         [&](WindowEditor& e) { return displayLineStart(e, 1, cursor); },
         {3, 20}},
        {"g$ finds the line with the cursor keys",
         HostOp::WindowGetPoint,
         0,
         [&](WindowEditor& e) { return displayLineEnd(e, 1, cursor); },
         {3, 39}},
        {"gj cannot move",
         HostOp::SelectionMoveDown,
         0,
         [&](WindowEditor& e) {
             return moveDisplayLines(e, VerticalDirection::Down, 1, LineCol{1, 3}, 2, true, 1);
         },
         {1, 3}},
        {"gj without the display line keeps the host's column",
         HostOp::SelectionHomeKey,
         0,
         [&](WindowEditor& e) {
             return moveDisplayLines(e, VerticalDirection::Down, 1, LineCol{1, 3}, 2, true, 1);
         },
         {3, 3}},
        {"page move fails", HostOp::SelectionMoveDown, 0,
         [&](WindowEditor& e) { return pageMove(e, VerticalDirection::Down); }, cursor},
        {"Ctrl-E cannot scroll", HostOp::WindowSmallScroll, 0,
         [&](WindowEditor& e) { return scrollOneLine(e, VerticalDirection::Down, 3, cursor, 0); },
         cursor},
        {"Ctrl-E cannot measure", HostOp::WindowGetPoint, 0,
         [&](WindowEditor& e) { return scrollOneLine(e, VerticalDirection::Down, 3, cursor, 0); },
         cursor},
        {"L cannot measure", HostOp::WindowGetPoint, 0,
         [&](WindowEditor& e) { return cursorToScreenRow(e, ScreenRow::Bottom); }, cursor},
        {"H cannot find the display line", HostOp::SelectionEndKey, 0,
         [&](WindowEditor& e) { return cursorToScreenRow(e, ScreenRow::Top); }, cursor},
    };
    for (const Case& c : cases) {
        View v(kLayoutText, 8, 16);
        v.show(0, cursor);
        v.app().failOperation(c.op, c.succeedFirst, -1);
        EXPECT_EQ(c.act(v.editor()), c.expected) << c.what;
    }

    View v(kLayoutText, 8, 16);
    v.show(0, cursor);
    v.app().failOperation(HostOp::SelectionHomeKey, 0, -1);
    v.app().failOperation(HostOp::WindowGetPoint, 0, -1);
    EXPECT_EQ(displayLineStart(v.editor(), 1, cursor), cursor) << "neither way to the line";
    EXPECT_EQ(displayColumn(v.editor(), 1, cursor, true), cursor.col) << "no display line";
    EXPECT_EQ(visibleLineCount(v.editor()), 1) << "no cursor box";
}

TEST(ViewGeometry, DisplayLineMovesCostTheSameAtTheEndOfALongStory) {
    constexpr uint32_t kLines = 100000;
    View v(numberedLines(static_cast<int32_t>(kLines), "line "), 5, 16);
    TextDocument doc = v.main();
    ASSERT_GT(doc.lineBounds(kLines).end, 0);
    auto callsFor = [&](LineCol from) {
        // The character map points elsewhere before each run, so both build the same maps.
        EXPECT_EQ(v.pos(LineCol{kLines / 2, 0}), doc.lineBounds(kLines / 2).start);
        v.app().resetCallCounts();
        LineCol plain = moveDisplayLines(v.editor(), VerticalDirection::Down, 1, from, 1, false, 0);
        LineCol placed = moveDisplayLines(v.editor(), VerticalDirection::Up, 1, plain, 1, true, 2);
        EXPECT_EQ(plain, (LineCol{from.line + 1, from.col}));
        EXPECT_EQ(placed, (LineCol{from.line, 2}));
        return v.app().totalCalls();
    };
    // A first run at each place loads the rows there.
    callsFor(LineCol{2, 3});
    callsFor(LineCol{kLines - 2, 3});
    uint64_t nearStart = callsFor(LineCol{2, 3});
    uint64_t nearEnd = callsFor(LineCol{kLines - 2, 3});
    EXPECT_EQ(nearStart, nearEnd);
}

} // namespace
} // namespace tavik
