// The mark motions and gg and G: local marks, the previous-context mark, the file marks that
// are not kept yet, and the line numbers a count gives.
#include "MotionCase.h"

namespace tavik {
namespace {

using enum MotionId;
using enum Outcome;
// Quote, gg and G report this type, while backquote goes to an exact place and its rows name no
// type.
constexpr MotionType kLinewise = MotionType::Linewise;

// Column 3 of "  defg" is the e, one beyond the first non-blank, so the exact and the linewise
// motion land in different places.
void markAOnLine2(HostFixture& fixture, ViewState&) {
    fixture.editor().setMark(u'a', story::kMainText, {2, 3});
}
// Gives the header some text first, so that the mark has a place to stand on.
void markAInTheHeader(HostFixture& fixture, ViewState&) {
    (void)fixture.host().setStoryText(story::kPrimaryHeader, u"header"_ts);
    fixture.editor().setMark(u'a', story::kPrimaryHeader, {1, 2});
}
void previousContextOnLine2(HostFixture&, ViewState& view) {
    // The flag has to be set along with the position; a view in which it is not set counts as
    // having no previous context, whatever the position holds.
    view.previousContextSet = true;
    view.previousContext = toMatchPos({2, 2});
}

// The motion decides between the exact place and the line's first non-blank, and the character
// names the mark. Backquote and quote as names both mean the previous context. A successful row
// reports a jump, even when quote only changes the line. Capital letters and digits fail like a
// name that can have no mark.
const MotionCase kMarkCases[] = {
    {.what = "backquote goes exactly to the mark",
     .in = u"|abc\n  defg",
     .id = MarkExact,
     .ch = u'a',
     .out = u"abc\n  d|efg",
     .flags = kJump,
     .setup = markAOnLine2},
    {.what = "quote goes to the first non blank of the mark s line",
     .in = u"|abc\n  defg",
     .id = MarkLine,
     .ch = u'a',
     .out = u"abc\n  |defg",
     .type = kLinewise,
     .flags = kJump,
     .setup = markAOnLine2},
    {.what = "quote a unset fails", .in = u"|abc", .id = MarkLine, .ch = u'a', .outcome = Fails},
    {.what = "backquote a unset fails",
     .in = u"|abc",
     .id = MarkExact,
     .ch = u'a',
     .outcome = Fails},
    {.what = "a mark in another story fails",
     .in = u"|abc",
     .id = MarkExact,
     .ch = u'a',
     .outcome = Fails,
     .setup = markAInTheHeader},
    {.what = "a name without a mark fails",
     .in = u"|abc",
     .id = MarkExact,
     .ch = u'!',
     .outcome = Fails},
    {.what = "file mark A is not set", .in = u"|abc", .id = MarkLine, .ch = u'A', .outcome = Fails},
    {.what = "file mark 0 is not set",
     .in = u"|abc",
     .id = MarkExact,
     .ch = u'0',
     .outcome = Fails},
    {.what = "backquote backquote goes to the previous context",
     .in = u"|abc\n defg",
     .id = MarkExact,
     .ch = u'`',
     .out = u"abc\n d|efg",
     .flags = kJump,
     .setup = previousContextOnLine2},
    {.what = "quote quote goes to the previous context s line",
     .in = u"|abc\n defg",
     .id = MarkLine,
     .ch = u'\'',
     .out = u"abc\n |defg",
     .type = kLinewise,
     .flags = kJump,
     .setup = previousContextOnLine2},
    {.what = "the previous context before any jump is not set",
     .in = u"|abc",
     .id = MarkLine,
     .ch = u'\'',
     .outcome = Fails},
};

const MotionCase kLineNumberCases[] = {
    {.what = "gg goes to the first line",
     .in = u" a\nb\n|c",
     .id = FirstLine,
     .out = u" |a\nb\nc",
     .type = kLinewise,
     .flags = kJump},
    {.what = "3gg goes to line 3",
     .in = u"|a\nb\n  c\nd",
     .id = FirstLine,
     .count = 3,
     .out = u"a\nb\n  |c\nd",
     .type = kLinewise,
     .flags = kJump},
    {.what = "G goes to the last line",
     .in = u"|a\n  b",
     .id = LastLine,
     .out = u"a\n  |b",
     .type = kLinewise,
     .flags = kJump},
    {.what = "2G goes to line 2",
     .in = u"|a\n b\nc",
     .id = LastLine,
     .count = 2,
     .out = u"a\n |b\nc",
     .type = kLinewise,
     .flags = kJump},
    {.what = "G with a count beyond the text goes to the last line",
     .in = u"|a\nb",
     .id = LastLine,
     .count = 99,
     .out = u"a\n|b",
     .type = kLinewise,
     .flags = kJump},
};

// The setup functions above run as part of their rows, so the rows do not depend on their order.
INSTANTIATE_TEST_SUITE_P(Marks, MotionCaseTest, testing::ValuesIn(kMarkCases), caseName);
INSTANTIATE_TEST_SUITE_P(LineNumbers, MotionCaseTest, testing::ValuesIn(kLineNumberCases),
                         caseName);

// Three motions share one view, because the previous context that each leaves behind is the target
// of the next.
TEST(Marks, BackquoteTwiceReturnsToTheStart) {
    HostFixture fixture(u"one\ntwo\nthree");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::LastLine;
    // G is a jump, so it leaves its start, {1, 1}, as the previous context and ends at {3, 0}.
    MotionResult r = runMotion(fixture.main(), view, {1, 1}, {1, 1}, args);
    args.motionId = MotionId::MarkExact;
    args.motionChar = u'`';
    // The target must be read before this jump records its own start. In the other order the mark
    // would already be {3, 0} and the cursor would not move.
    r = runMotion(fixture.main(), view, r.position, r.position, args);
    EXPECT_EQ(r.position, (LineCol{1, 1})) << "where G started";
    // The same arguments again: the start of the last jump was {3, 0}, so the two places change
    // over each time.
    r = runMotion(fixture.main(), view, r.position, r.position, args);
    EXPECT_EQ(r.position, (LineCol{3, 0})) << "and back to where the backquote started";
}

} // namespace
} // namespace tavik
