// The range an operator gets from a motion: the end before a line break, the exclusive end at
// column 0 with its promotion to whole lines, normalising, and the inclusive end moved on.
#include "MotionCase.h"

#include <ostream>

namespace tavik {
namespace {

using enum MotionId;
constexpr RangeKind kChars = RangeKind::Characterwise;
constexpr RangeKind kLines = RangeKind::Linewise;

// A case names no motion type: the motion itself supplies it, and kind is only what the command
// asks for.
struct RangeCase {
    const char* what = "";
    /// The text with "|" before the cursor.
    const char16_t* in = u"";
    MotionId id = None;
    /// The kind the command asks for; the motion's own type decides the rest.
    RangeKind kind = kChars;
    MotionRange expected = {};
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.what;
}

// The tests compare ranges through this text, so a failure prints both ranges readably. The kind
// is part of it, so two ranges with equal ends but different kinds still differ.
std::string showRange(const MotionRange& r) {
    return show(r.start) + "-" + show(r.end) + " kind " +
           std::to_string(static_cast<int32_t>(r.kind));
}

// A characterwise end is exclusive: de on "foo" lands on column 2 and the range ends at 3. An
// exclusive motion that arrives at column 0 of a later line ends at the line above instead, so dw
// from {1, 4} in "foo bar\nbaz" ends at {1, 7}. For the paragraph motion that pulled-back range
// becomes whole lines when it starts at or before the first non-blank, as from column 0 or the
// indent, but stays characterwise from the middle of "abc".
const RangeCase kRangeCases[] = {
    {.what = "dw on the last word of a line stops at the line end",
     .in = u"foo |bar\nbaz",
     .id = WordForward,
     .expected = {{1, 4}, {1, 7}, kChars}},
    {.what = "dw before an empty line stops at the line end",
     .in = u"foo |bar\n\nbaz",
     .id = WordForward,
     .expected = {{1, 4}, {1, 7}, kChars}},
    {.what = "dw on an empty line takes the line",
     .in = u"foo\n|\nbar",
     .id = WordForward,
     .expected = {{2, 0}, {2, 0}, kLines}},
    {.what = "d close brace from column 0 takes whole lines",
     .in = u"|a\nb\n\nc",
     .id = ParagraphForward,
     .expected = {{1, 0}, {2, 1}, kLines}},
    {.what = "d close brace from the indent takes whole lines",
     .in = u"  |ab\nc\n\nd",
     .id = ParagraphForward,
     .expected = {{1, 0}, {2, 1}, kLines}},
    {.what = "d close brace from the middle ends at the paragraph s last line",
     .in = u"a|bc\nd\n\ne",
     .id = ParagraphForward,
     .expected = {{1, 1}, {2, 1}, kChars}},
    {.what = "de includes the last character of the word",
     .in = u"|foo bar",
     .id = WordEnd,
     .expected = {{1, 0}, {1, 3}, kChars}},
    {.what = "de on the last word of a line stays on the line",
     .in = u"foo |bar\nx",
     .id = WordEnd,
     .expected = {{1, 4}, {1, 7}, kChars}},
    {.what = "db puts the ends in order",
     .in = u"foo |bar",
     .id = WordBackward,
     .expected = {{1, 0}, {1, 4}, kChars}},
    {.what = "dk puts whole lines in order",
     .in = u"abc\nd|ef",
     .id = Up,
     .kind = kLines,
     .expected = {{1, 0}, {2, 3}, kLines}},
    {.what = "d dollar on an empty line covers nothing",
     .in = u"a\n|\nb",
     .id = LineEnd,
     .expected = {{2, 0}, {2, 0}, kChars}},
    {.what = "d close paren in the last sentence takes the last character",
     .in = u"One. |Two",
     .id = SentenceForward,
     .expected = {{1, 5}, {1, 8}, kChars}},
    {.what = "an inclusive motion asked for as lines keeps its last line",
     .in = u"|foo\nbar",
     .id = WordEnd,
     .kind = kLines,
     .expected = {{1, 0}, {1, 3}, kLines}},
};

class RangeCaseTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeCaseTest, CoversWhatTheOperatorActsOn) {
    const RangeCase& c = GetParam();
    MarkedText in = parseMarked(c.in);
    HostFixture fixture(in.text);
    ViewState view;
    MotionArgs args;
    args.motionId = c.id;
    MotionResult r = runMotion(fixture.main(), view, in.cursor, in.cursor, args);
    // The range is only meaningful for a motion that arrived, so a failure ends the case here.
    ASSERT_FALSE(r.failed);
    MotionRange got = motionToRange(fixture.main(), r, c.kind);
    EXPECT_EQ(showRange(got), showRange(c.expected)) << showText(in.text);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeCaseTest, testing::ValuesIn(kRangeCases),
                         [](const testing::TestParamInfo<RangeCase>& info) {
                             return testNameOf(info.param.what);
                         });

// In the cases below, forcedKind 0 asks for characterwise, 1 for linewise and 2 for blockwise.
struct ForcedCase {
    const char* what;
    const char16_t* in;
    MotionId id;
    int32_t forcedKind;
    MotionRange expected;
};

// Forcing characterwise on a motion that is already characterwise swaps inclusive and exclusive.
// On "foo bar", dve lands on column 2 and now ends there instead of at 3, while dvw lands on
// column 4 and now ends at 5. A linewise motion becomes exclusive, so dvj from {1, 2} ends at {2,
// 2}. The block keeps its end column as it is, with no step past it.
TEST(Ranges, VVAndCtrlVAfterTheOperatorForceTheKind) {
    const ForcedCase cases[] = {
        {"dvj is characterwise to the same column one line down",
         u"ab|cd\nefgh",
         Down,
         0,
         {{1, 2}, {2, 2}, kChars}},
        {"dVw takes the whole line", u"a|b cd\nx", WordForward, 1, {{1, 0}, {1, 5}, kLines}},
        {"dve leaves the last character of the word",
         u"|foo bar",
         WordEnd,
         0,
         {{1, 0}, {1, 2}, kChars}},
        {"dvw takes the character it lands on",
         u"|foo bar",
         WordForward,
         0,
         {{1, 0}, {1, 5}, kChars}},
        {"d Ctrl-V j is a block", u"a|bc\ndef", Down, 2, {{1, 1}, {2, 1}, RangeKind::Blockwise}},
    };
    for (const ForcedCase& c : cases) {
        MarkedText in = parseMarked(c.in);
        HostFixture fixture(in.text);
        ViewState view;
        // Gives the vertical motion its column to keep; dvj starts at column 2 and must arrive at
        // column 2.
        view.desiredColumn.column = in.cursor.col;
        MotionArgs args;
        args.motionId = c.id;
        MotionResult r = runMotion(fixture.main(), view, in.cursor, in.cursor, args);
        ASSERT_FALSE(r.failed) << c.what;
        EXPECT_EQ(showRange(commandRange(fixture.main(), r, true, c.forcedKind)),
                  showRange(c.expected))
            << c.what;
    }
}

// Builds a result by hand, with the remaining fields at their defaults, so a test can check
// motionToRange on ends and flags without depending on any motion's own behaviour.
MotionResult resultAt(LineCol anchor, LineCol position, MotionType type) {
    MotionResult r;
    r.start = anchor;
    r.anchor = anchor;
    r.position = position;
    r.motionType = type;
    return r;
}

TEST(Ranges, AnInclusiveEndOnAParagraphMarkTakesTheLineBreak) {
    HostFixture fixture(u"abc\nd");
    MotionRange got =
        motionToRange(fixture.main(), resultAt({1, 1}, {1, 3}, MotionType::Inclusive), kChars);
    EXPECT_EQ(showRange(got), showRange({{1, 1}, {2, 0}, kChars}));
}

TEST(Ranges, TheEndBeforeALineBreakNeedsALineAbove) {
    HostFixture fixture(u"abc\nd");
    MotionResult r = resultAt({1, 0}, {1, 2}, MotionType::Exclusive);
    r.endToPreviousLine = true;
    EXPECT_EQ(showRange(motionToRange(fixture.main(), r, kChars)),
              showRange({{1, 0}, {1, 2}, kChars}));
}

TEST(Ranges, ABlockKeepsItsEndColumns) {
    HostFixture fixture(u"abc\ndef\n\nx");
    // An inclusive block end is not moved on: it stays at {2, 1}, where a characterwise range
    // would end at {2, 2}.
    MotionResult r = resultAt({1, 0}, {2, 1}, MotionType::Inclusive);
    EXPECT_EQ(showRange(motionToRange(fixture.main(), r, RangeKind::Blockwise)),
              showRange({{1, 0}, {2, 1}, RangeKind::Blockwise}));
    r = resultAt({1, 1}, {3, 0}, MotionType::Exclusive);
    EXPECT_EQ(showRange(motionToRange(fixture.main(), r, RangeKind::Blockwise)),
              showRange({{1, 1}, {3, 0}, RangeKind::Blockwise}))
        << "column 0 of a later line is a block column, not a line end";
}

TEST(Ranges, FirstNonBlankIsTheLengthOfABlankLine) {
    HostFixture fixture(u"  \t x\n   \n");
    EXPECT_EQ(firstNonBlank(fixture.main(), 1), 4);
    EXPECT_EQ(firstNonBlank(fixture.main(), 2), 3);
    EXPECT_EQ(firstNonBlank(fixture.main(), 3), 0);
}

} // namespace
} // namespace tavik
