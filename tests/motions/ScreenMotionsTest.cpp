// Motions that ask the host's layout: the display-line forms of j, k, 0, ^ and $ and how
// WinWordWrap swaps them with the plain keys, H, M and L, and the half and whole windows.
#include "MotionCase.h"
#include "support/TestTexts.h"

#include <string>

namespace tavik {
namespace {

using enum MotionId;
// Motions run against a host window of small, fixed size, so wrapping and scrolling can be worked
// out by hand. The display-line keys are table rows that mark the cursor in a wrapped text before
// and after the motion. The window motions use a fixture with numbered lines: show scrolls the
// view and places the cursor, then run performs the motion and returns its result. That order
// matters, as these motions depend on the view's top line as well as on the starting position.
constexpr MotionType kInclusive = MotionType::Inclusive;
constexpr MotionType kLinewise = MotionType::Linewise;
constexpr uint32_t kVertical = kKeepColumn | kClampToLine;

// At 20 columns the third paragraph wraps into display lines at columns 0, 20 and 40, the
// fourth into lines at 0 and 18.
const char16_t* const kWrapped = u"short line\n"
                                 u"\n"
                                 u"abcd efgh ijkl mnop qrst uvwx yzab cdef ghij\n"
                                 u"   indented words wrapping here";

// The width of 20 fixes where the paragraphs wrap, on which the expected columns below rest. The
// text makes seven display lines, so all of it fits the eight rows.
void twentyColumns(HostFixture& fixture, ViewState&) {
    fixture.window().setViewSize(20, 8);
}

// Marks a position, line from 1 and column from 0, by inserting "|" into the text. For {3, 5} the
// loop passes two line ends and stops at index 12, so the mark goes in at 17, before "efgh". The
// line must exist, because the loop has no other end.
std::u16string at(LineCol lc) {
    std::u16string text = kWrapped;
    uint32_t line = 1;
    size_t i = 0;
    while (line < lc.line) {
        if (text[i++] == u'\n') {
            ++line;
        }
    }
    text.insert(i + static_cast<size_t>(lc.col), 1, u'|');
    return text;
}

// The marked texts outlive the table, which keeps pointers into them.
const std::u16string kFrom3x5 = at({3, 5});
const std::u16string kFrom3x25 = at({3, 25});
const std::u16string kFrom4x1 = at({4, 1});
// One display line up from column 25 is the one starting at 0; the desired column 4 gives 0 + 4.
const std::u16string kAt3x4 = at({3, 4});
const std::u16string kAt3x20 = at({3, 20});
// The next display line starts at 20 and the desired column is 3, not the cursor's 5, so the
// result is 20 + 3.
const std::u16string kAt3x23 = at({3, 23});
// The display line that starts at 20 holds 20 characters, which puts its last one at 39.
const std::u16string kAt3x39 = at({3, 39});
const std::u16string kAt4x3 = at({4, 3});
const std::u16string kAt4x5 = at({4, 5});
// The last display line of paragraph four starts at 18, and the desired column 3 leads to 21.
const std::u16string kAt4x21 = at({4, 21});
const std::u16string kAt3x0 = at({3, 0});

// For down and line start, the g form and WinWordWrap cancel each other: exactly one of them set
// means display lines, both set means whole lines. The table takes c_str() of the strings above
// while globals are initialized in order of definition, so it has to stay below them.
const MotionCase kDisplayLineCases[] = {
    {.what = "gj moves one display line at the desired column",
     .in = kFrom3x5.c_str(),
     .id = Down,
     .out = kAt3x23.c_str(),
     .type = kLinewise,
     .flags = kVertical,
     .gForm = true,
     .desired = {3, false},
     .setup = twentyColumns},
    {.what = "j with WinWordWrap moves by display lines",
     .in = kFrom3x5.c_str(),
     .id = Down,
     .out = kAt3x23.c_str(),
     .type = kLinewise,
     .flags = kVertical,
     .winWordWrap = true,
     .desired = {3, false},
     .setup = twentyColumns},
    {.what = "gj with WinWordWrap moves by lines",
     .in = kFrom3x5.c_str(),
     .id = Down,
     .out = kAt4x5.c_str(),
     .type = kLinewise,
     .flags = kVertical,
     .gForm = true,
     .winWordWrap = true,
     .desired = {5, false},
     .setup = twentyColumns},
    {.what = "gj after dollar goes to the end of the display line",
     .in = kFrom3x5.c_str(),
     .id = Down,
     .out = kAt3x39.c_str(),
     .type = kLinewise,
     .flags = kVertical,
     .gForm = true,
     .desired = {0, true},
     .setup = twentyColumns},
    {.what = "a huge count with gj stops on the last display line in one host move",
     .in = kFrom3x5.c_str(),
     .id = Down,
     .count = 2147483647,
     .out = kAt4x21.c_str(),
     .type = kLinewise,
     .flags = kVertical,
     .gForm = true,
     .desired = {3, false},
     .setup = twentyColumns},
    {.what = "gk moves one display line up",
     .in = kFrom3x25.c_str(),
     .id = Up,
     .out = kAt3x4.c_str(),
     .type = kLinewise,
     .flags = kVertical,
     .gForm = true,
     .desired = {4, false},
     .setup = twentyColumns},
    {.what = "g0 goes to the start of the display line",
     .in = kFrom3x25.c_str(),
     .id = LineStart,
     .out = kAt3x20.c_str(),
     .gForm = true,
     .setup = twentyColumns},
    {.what = "0 with WinWordWrap goes to the start of the display line",
     .in = kFrom3x25.c_str(),
     .id = LineStart,
     .out = kAt3x20.c_str(),
     .winWordWrap = true,
     .setup = twentyColumns},
    {.what = "g0 with WinWordWrap goes to the start of the line",
     .in = kFrom3x25.c_str(),
     .id = LineStart,
     .out = kAt3x0.c_str(),
     .gForm = true,
     .winWordWrap = true,
     .setup = twentyColumns},
    {.what = "g caret goes to the first non blank of the display line",
     .in = kFrom4x1.c_str(),
     .id = FirstNonBlank,
     .out = kAt4x3.c_str(),
     .gForm = true,
     .setup = twentyColumns},
    {.what = "g dollar rests on the last character of the display line",
     .in = kFrom3x25.c_str(),
     .id = LineEnd,
     .out = kAt3x39.c_str(),
     .type = kInclusive,
     .flags = kColumnToEnd,
     .gForm = true,
     .setup = twentyColumns},
};

INSTANTIATE_TEST_SUITE_P(DisplayLines, MotionCaseTest, testing::ValuesIn(kDisplayLineCases),
                         caseName);

/// Thirty one-line paragraphs in five rows of 24 pixels: rows start at tops 4, 28, 52, 76 and
/// 100 of a client area 124 pixels high, so a window holds 124 / 25 = 4 lines by estimate.
class Screen : public HostFixture {
public:
    // The two blanks that open each line put its first non-blank at column 2, which the row tests
    // expect. The gap is made last because it is measured from the client area that the two sizes
    // determine.
    Screen() : HostFixture(numberedLines(30, "  line ")) {
        window().setViewSize(20, 5);
        window().setBoxSize(8, 24);
        leaveGapAboveRows();
    }

    /// Puts the cursor at lc with the view's first visible line at top (0-based).
    void show(int32_t top, LineCol lc) {
        TextPos p = 0;
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(succeeded(main().positionOf(lc, p)));
        select(p, p);
        // The top line is read after the selection is set, so a scroll caused by selecting is
        // already counted. From top 0 to 10 this scrolls down by 10 and up by 0.
        if (int32_t now = topLine(); now != top) {
            (void)window().smallScroll(top > now ? static_cast<uint32_t>(top - now) : 0,
                                       top < now ? static_cast<uint32_t>(now - top) : 0);
        }
        // The result of smallScroll is dropped, so this check is what shows that the view arrived.
        ASSERT_EQ(topLine(), top);
        editor().syncCursor();
    }

    int32_t topLine() { return window().activePaneModel().view().topLine(); }

    /// Runs a motion from a cursor whose desired column is its own, as after a horizontal move.
    MotionResult run(MotionId id, LineCol from, int32_t count = 0) {
        MotionArgs args;
        args.motionId = id;
        args.count = count;
        view.desiredColumn = desiredColumnAt(main().story(), from, true);
        return runMotion(main(), view, from, from, args);
    }

    // Runs on one fixture share this state, so the jumps they record add up.
    ViewState view;

private:
    // The host draws its first row at the client's top edge, where the word processor leaves
    // a few pixels; H treats a row at top 0 as cut off, so the focus window reaches 4 higher.
    void leaveGapAboveRows() {
        WindowHandle pane = window().paneWindow(1);
        ScreenPoint origin{0, 0};
        ScreenRect client;
        // Converting the screen's origin to client coordinates gives the negated position of the
        // client area. For a pane at (100, 200) origin becomes (-100, -200), so the rectangle
        // below starts at x 100 and y 196, four pixels above the pane, with the bottom unchanged.
        ASSERT_TRUE(platform().screenToClient(pane, origin));
        ASSERT_TRUE(platform().getClientRect(pane, client));
        ScreenRect rect{-origin.x, -origin.y - 4, -origin.x + client.right,
                        -origin.y + client.bottom};
        editor().setFocusWindow(platform().createWindow(0, rect, "_WwG"));
    }
};

TEST(ScreenRows, HMAndLGoToTheFirstNonBlankOfTheirRow) {
    struct Case {
        MotionId id;
        uint32_t cursorLine;
        uint32_t expectedLine;
    };
    const Case cases[] = {{ScreenTop, 14, 11}, {ScreenMiddle, 11, 13}, {ScreenBottom, 11, 14}};
    for (const Case& c : cases) {
        // A new fixture for each motion keeps the jump count at one.
        Screen s;
        s.show(10, {c.cursorLine, 4});
        MotionResult r = s.run(c.id, {c.cursorLine, 4});
        EXPECT_EQ(r.position, (LineCol{c.expectedLine, 2})) << static_cast<int32_t>(c.id);
        EXPECT_EQ(r.motionType, MotionType::Linewise);
        EXPECT_EQ(s.view.jumps.entries.count(), 1u) << "a jump";
    }
}

TEST(ScreenRows, ACountFindsTheSameRow) {
    Screen s;
    s.show(10, {14, 4});
    EXPECT_EQ(s.run(ScreenTop, {14, 4}, 3).position, (LineCol{11, 2}));
}

TEST(HalfWindows, CtrlDAndCtrlUMoveTheCursorAndTheViewAlike) {
    Screen s;
    s.show(10, {13, 4});
    // Half of four lines is two: the cursor goes from 13 to 15 and the top from 10 to 12, which
    // keeps the cursor on the same row.
    MotionResult r = s.run(HalfPageDown, {13, 4});
    EXPECT_EQ(r.position, (LineCol{15, 4})) << "half of four lines";
    EXPECT_EQ(r.cursorTarget, r.position);
    EXPECT_EQ(r.motionType, MotionType::Exclusive);
    EXPECT_EQ(s.topLine(), 12);
    // Places the selection where the first motion ended and confirms the top line, so the way back
    // starts from a matching cursor and view.
    s.show(12, r.position);
    r = s.run(HalfPageUp, r.position);
    EXPECT_EQ(r.position, (LineCol{13, 4}));
    EXPECT_EQ(s.topLine(), 10);
    EXPECT_TRUE(s.view.jumps.entries.empty()) << "no jump";
}

TEST(HalfWindows, ACountRunsTheHalfWindowAgain) {
    Screen s;
    s.show(10, {13, 4});
    // Two runs of two lines each move the cursor from 13 to 17 and the top from 10 to 14.
    MotionResult r = s.run(HalfPageDown, {13, 4}, 2);
    EXPECT_EQ(r.position, (LineCol{17, 4}));
    EXPECT_EQ(s.topLine(), 14);
}

TEST(WholeWindows, CtrlFAndCtrlBMoveOneScreenPerRun) {
    Screen s;
    s.show(0, {1, 2});
    MotionResult r = s.run(PageDown, {1, 2}, 2);
    EXPECT_EQ(r.position, (LineCol{11, 2}));
    EXPECT_EQ(r.motionType, MotionType::Exclusive);
    EXPECT_EQ(s.topLine(), 10);
    r = s.run(PageUp, r.position);
    EXPECT_EQ(r.position, (LineCol{6, 2}));
}

} // namespace
} // namespace tavik
