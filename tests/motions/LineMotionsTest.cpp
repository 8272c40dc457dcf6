// Motions within and between lines on their logical form: columns, the desired column of j
// and k, line starts and ends, the line motions, and the repeated VISUAL regions.
#include "MotionCase.h"

namespace tavik {
namespace {

using enum MotionId;
using enum Outcome;
// The type decides what an operator takes: up to the target, the target too, or whole lines. The
// tables check it along with the position.
constexpr MotionType kExclusive = MotionType::Exclusive;
constexpr MotionType kInclusive = MotionType::Inclusive;
constexpr MotionType kLinewise = MotionType::Linewise;
// The pair of flags that j and k report: the desired column is to be kept, and the target is held
// to the line.
constexpr uint32_t kVertical = kKeepColumn | kClampToLine;

// A motion here fails when it cannot move at all; a count that runs out partway stops at the edge,
// so 3h from column 1 ends at 0. The paragraph mark is a place of its own, at the column equal to
// the line's length. h and l stay on their line, while Ctrl H and Space cross to the next and
// report no clamping. 3 Space from the b of "ab" goes to the mark, to the c and then to the d. The
// bar counts from 1, so 3 gives column 2.
const MotionCase kColumnCases[] = {
    {.what = "h moves one column left",
     .in = u"ab|c",
     .id = Left,
     .out = u"a|bc",
     .flags = kClampToLine},
    {.what = "3h stops at column 0",
     .in = u"a|bc",
     .id = Left,
     .count = 3,
     .out = u"|abc",
     .flags = kClampToLine},
    {.what = "h from the paragraph mark",
     .in = u"abc|",
     .id = Left,
     .out = u"ab|c",
     .flags = kClampToLine},
    {.what = "h at column 0 fails", .in = u"x\n|abc", .id = Left, .outcome = Fails},
    {.what = "l moves one column right",
     .in = u"|abc",
     .id = Right,
     .out = u"a|bc",
     .flags = kClampToLine},
    {.what = "3l two before the end reaches the paragraph mark",
     .in = u"ab|cd",
     .id = Right,
     .count = 3,
     .out = u"abcd|",
     .flags = kClampToLine},
    {.what = "l on the paragraph mark fails", .in = u"abc|\nd", .id = Right, .outcome = Fails},
    {.what = "l on an empty line fails", .in = u"|\nd", .id = Right, .outcome = Fails},
    {.what = "Ctrl H moves one character left", .in = u"ab|c", .id = BackspaceLeft, .out = u"a|bc"},
    {.what = "Ctrl H at column 0 goes to the mark of the line above",
     .in = u"abc\n|def",
     .id = BackspaceLeft,
     .out = u"abc|\ndef"},
    {.what = "Ctrl H at the start of the text fails",
     .in = u"|abc",
     .id = BackspaceLeft,
     .outcome = Fails},
    {.what = "Space moves one character right", .in = u"|abc", .id = SpaceRight, .out = u"a|bc"},
    {.what = "Space from the last character stands on the mark",
     .in = u"ab|c\nd",
     .id = SpaceRight,
     .out = u"abc|\nd"},
    {.what = "3 Space crosses the line end",
     .in = u"a|b\ncd",
     .id = SpaceRight,
     .count = 3,
     .out = u"ab\nc|d"},
    {.what = "Space at the end of the text fails",
     .in = u"abc|",
     .id = SpaceRight,
     .outcome = Fails},
    {.what = "bar without a count goes to column 0",
     .in = u"ab|cd",
     .id = Column,
     .out = u"|abcd",
     .flags = kClampToLine},
    {.what = "3 bar goes to column 2",
     .in = u"|abcd",
     .id = Column,
     .count = 3,
     .out = u"ab|cd",
     .flags = kClampToLine},
    {.what = "bar beyond the line stops at its end",
     .in = u"|ab\ncdef",
     .id = Column,
     .count = 9,
     .out = u"ab|\ncdef",
     .flags = kClampToLine},
};

// The desired field holds a column and whether to stay at the line end. The target comes from it
// and not from the cursor: k from column 1 of "xy" returns to column 4 because 4 was desired. A
// short line holds it to the line's length, so 4 becomes 2 on "xy". With the second value true the
// column number is ignored, and j onto "longer" lands on its mark at column 6. On the first or
// last line j and k stay where they are and still succeed, unlike minus and plus.
const MotionCase kVerticalCases[] = {
    {.what = "j keeps the desired column",
     .in = u"abc|def\nxyzuvw",
     .id = Down,
     .out = u"abcdef\nxyz|uvw",
     .type = kLinewise,
     .flags = kVertical,
     .desired = {3, false}},
    {.what = "j onto a short line stops at its end",
     .in = u"abcd|ef\nxy",
     .id = Down,
     .out = u"abcdef\nxy|",
     .type = kLinewise,
     .flags = kVertical,
     .desired = {4, false}},
    {.what = "k back to the long line finds the desired column again",
     .in = u"abcdef\nx|y",
     .id = Up,
     .out = u"abcd|ef\nxy",
     .type = kLinewise,
     .flags = kVertical,
     .desired = {4, false}},
    {.what = "j after dollar stays at the line end",
     .in = u"ab|c\nlonger",
     .id = Down,
     .out = u"abc\nlonger|",
     .type = kLinewise,
     .flags = kVertical,
     .desired = {0, true}},
    {.what = "3j moves three lines",
     .in = u"|a\nb\nc\nd",
     .id = Down,
     .count = 3,
     .out = u"a\nb\nc\n|d",
     .type = kLinewise,
     .flags = kVertical},
    {.what = "5j stops at the last line",
     .in = u"|a\nb\nc",
     .id = Down,
     .count = 5,
     .out = u"a\nb\n|c",
     .type = kLinewise,
     .flags = kVertical},
    {.what = "j on the last line does not fail",
     .in = u"abc\nd|ef",
     .id = Down,
     .out = u"abc\nd|ef",
     .type = kLinewise,
     .flags = kVertical,
     .desired = {3, false}},
    {.what = "k on line 1 does not fail",
     .in = u"a|bc\ndef",
     .id = Up,
     .out = u"a|bc\ndef",
     .type = kLinewise,
     .flags = kVertical},
};

const MotionCase kLineCases[] = {
    {.what = "0 goes to column 0", .in = u"  ab|c", .id = LineStart, .out = u"|  abc"},
    {.what = "0 ignores a count",
     .in = u"a\n  b|c\nd",
     .id = LineStart,
     .count = 3,
     .out = u"a\n|  bc\nd"},
    {.what = "caret goes to the first non blank",
     .in = u"  ab|c",
     .id = FirstNonBlank,
     .out = u"  |abc"},
    {.what = "caret passes over tabs", .in = u"\t x|y", .id = FirstNonBlank, .out = u"\t |xy"},
    {.what = "caret on a blank line goes to its end",
     .in = u"a\n|   ",
     .id = FirstNonBlank,
     .out = u"a\n   |"},
    {.what = "dollar goes to the last character",
     .in = u"|abc",
     .id = LineEnd,
     .out = u"ab|c",
     .type = kInclusive,
     .flags = kColumnToEnd},
    {.what = "3 dollar stays on the cursor line",
     .in = u"|abc\ndef\nghi",
     .id = LineEnd,
     .count = 3,
     .out = u"ab|c\ndef\nghi",
     .type = kInclusive,
     .flags = kColumnToEnd},
    {.what = "dollar on an empty line includes nothing",
     .in = u"a\n|\nb",
     .id = LineEnd,
     .out = u"a\n|\nb",
     .type = kExclusive,
     .flags = kColumnToEnd},
    {.what = "minus goes to the first non blank above",
     .in = u"  abc\nd|ef",
     .id = LineUp,
     .out = u"  |abc\ndef",
     .type = kLinewise},
    {.what = "2 minus moves two lines",
     .in = u"a\n b\n|c",
     .id = LineUp,
     .count = 2,
     .out = u"|a\n b\nc",
     .type = kLinewise},
    {.what = "minus on line 1 fails", .in = u"a|bc\nd", .id = LineUp, .outcome = Fails},
    {.what = "3 minus with two lines above stops at line 1",
     .in = u"a\nb\n|c",
     .id = LineUp,
     .count = 3,
     .out = u"|a\nb\nc",
     .type = kLinewise},
    {.what = "plus goes to the first non blank below",
     .in = u"a|bc\n  def",
     .id = LineDown,
     .out = u"abc\n  |def",
     .type = kLinewise},
    {.what = "plus on the last line fails", .in = u"abc\n|def", .id = LineDown, .outcome = Fails},
    {.what = "underscore stays on the line without a count",
     .in = u"  ab|c\nd",
     .id = LineDownCount,
     .out = u"  |abc\nd",
     .type = kLinewise},
    {.what = "3 underscore goes two lines down",
     .in = u"|a\n b\n  c\nd",
     .id = LineDownCount,
     .count = 3,
     .out = u"a\n b\n  |c\nd",
     .type = kLinewise},
    {.what = "underscore with a big count stops at the last line",
     .in = u"|a\n b",
     .id = LineDownCount,
     .count = 99,
     .out = u"a\n |b",
     .type = kLinewise},
    {.what = "the doubled operator key spans count lines",
     .in = u"a|bc\n  def\ng",
     .id = CurrentLine,
     .count = 2,
     .out = u"abc\n  |def\ng",
     .type = kLinewise},
    {.what = "the doubled operator key alone keeps to the cursor line",
     .in = u"  ab|c\nd",
     .id = CurrentLine,
     .out = u"  |abc\nd",
     .type = kLinewise},
};

// The regions are measured in display columns, which are the columns themselves without
// WinWordWrap; the count belongs to the command and is used up.
const MotionCase kRegionCases[] = {
    {.what = "a characterwise region ends as many lines and columns on",
     .in = u"a|bcd\nefgh\nijk",
     .id = RegionCharacterwise,
     .count = 3,
     .out = u"abcd\nefg|h\nijk",
     .regionLines = 1,
     .regionColumns = 2},
    {.what = "a characterwise region does not end before column 0",
     .in = u"ab|cd\nefgh",
     .id = RegionCharacterwise,
     .out = u"abcd\n|efgh",
     .regionLines = 1,
     .regionColumns = -5},
    {.what = "a linewise region keeps the cursor column",
     .in = u"ab|c\ndefg",
     .id = RegionLinewise,
     .out = u"abc\nde|fg",
     .type = kLinewise,
     .regionLines = 1},
    {.what = "a region does not end below the last line",
     .in = u"a|b\ncd",
     .id = RegionLinewise,
     .out = u"ab\nc|d",
     .type = kLinewise,
     .regionLines = 7},
    {.what = "a blockwise region spans its columns",
     .in = u"a|bc\ndef",
     .id = RegionBlockwise,
     .out = u"abc\nde|f",
     .type = MotionType::Blockwise,
     .regionLines = 1,
     .regionColumns = 1},
};

// Each table has its own prefix because all four run through the same MotionCaseTest, where a
// prefix may be used once.
INSTANTIATE_TEST_SUITE_P(Columns, MotionCaseTest, testing::ValuesIn(kColumnCases), caseName);
INSTANTIATE_TEST_SUITE_P(Vertical, MotionCaseTest, testing::ValuesIn(kVerticalCases), caseName);
// The line motions end on the first non-blank, except 0 and dollar, so several rows start with
// blanks; without them column 0 would pass for it.
INSTANTIATE_TEST_SUITE_P(Lines, MotionCaseTest, testing::ValuesIn(kLineCases), caseName);
INSTANTIATE_TEST_SUITE_P(Regions, MotionCaseTest, testing::ValuesIn(kRegionCases), caseName);

// Written out by hand because the expected column is -1, which a bar in a text cannot show.
TEST(Regions, ABlockToTheLineEndsStaysOne) {
    HostFixture fixture(u"abc\ndefg\nhi");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::RegionBlockwise;
    // Counted from the cursor line, so 2 makes a block of three lines, 1 to 3.
    args.regionLines = 2;
    // For a block this value means up to the end of each line. It is not a distance: added to
    // column 1 it would give 0.
    args.regionColumns = -1;
    MotionResult r = runMotion(fixture.main(), view, {1, 1}, {1, 1}, args);
    // The -1 comes through unchanged where a characterwise region would be held to column 0. The
    // result is a sign for whoever applies the block and not a place in the text, so it must not
    // be used as a column.
    EXPECT_EQ(r.position, (LineCol{3, -1}));
    EXPECT_EQ(r.motionType, MotionType::Blockwise);
}

// Runs j twice with one view, since a single step cannot show whether a short line spoils the
// desired column.
TEST(Vertical, JAndKLeaveTheDesiredColumnToTheEngine) {
    HostFixture fixture(u"abcdef\nxy\nabcdef");
    ViewState view;
    // Set by hand to the column the cursor starts in, as the motion reads it from the view.
    view.desiredColumn = {4, false};
    MotionArgs args;
    args.motionId = MotionId::Down;
    MotionResult r = runMotion(fixture.main(), view, {1, 4}, {1, 4}, args);
    // Column 4 is beyond "xy", so the cursor is held to 2, the place of the paragraph mark.
    EXPECT_EQ(r.position, (LineCol{2, 2}));
    // Starts from column 2. Had the first j stored that as the desired column, this one would end
    // at {3, 2}.
    r = runMotion(fixture.main(), view, r.position, r.position, args);
    EXPECT_EQ(r.position, (LineCol{3, 4})) << "through a short line and on at the column";
    // Down reads the desired column and leaves it alone; changing it is left to the caller.
    EXPECT_EQ(view.desiredColumn.column, 4);
}

} // namespace
} // namespace tavik
