// The jump list: what a jump records, the entry that gives way to one on the same line,
// entries that follow the text as it is edited, and walks that cannot leave their document.
#include "motions/JumpList.h"

#include "MotionCase.h"
#include "support/TestTexts.h"

#include <vector>

namespace tavik {
namespace {

// The lines the entries stand on now, oldest first.
std::vector<uint32_t> entryLines(HostFixture& fixture, const ViewState& view) {
    // Reads each position from the entry's live range instead of a stored number, so the result
    // shows where the entries have moved to after an edit.
    std::vector<uint32_t> lines;
    for (const JumpEntry& entry : view.jumps.entries) {
        TextPos pos = 0;
        // Lines count from 1, so a 0 in the result stands for an entry without a range or with one
        // that could not be read. It keeps its place in the list and the comparison fails visibly.
        LineCol lc{0, 0};
        // The range is tested before it is used; an entry may have none.
        if (entry.range && succeeded(entry.range->start(pos))) {
            (void)fixture.main().lineColOf(pos, lc);
        }
        lines.push_back(lc.line);
    }
    return lines;
}

TEST(JumpList, AJumpSetsThePreviousContextAndClearsTheMessage) {
    HostFixture fixture(u"one\ntwo\nthree");
    ViewState view;
    // An old message is put in place first, since an empty one at the end would otherwise prove
    // nothing.
    view.statusMessage.assignAscii("search hit BOTTOM");
    addJump(view, fixture.main(), {2, 1}, true);
    EXPECT_TRUE(view.previousContextSet);
    // MatchPos has its own form: the place given as {2, 1} is {1, 2} here.
    EXPECT_EQ(view.previousContext, (MatchPos{1, 2}));
    EXPECT_TRUE(view.statusMessage.empty());
    EXPECT_EQ(entryLines(fixture, view), (std::vector<uint32_t>{2}));
    // lastJump is the index of the newest entry, and jumpIndex stands one beyond it, which is
    // where a walk back begins.
    EXPECT_EQ(view.jumps.lastJump, 0);
    EXPECT_EQ(view.jumps.jumpIndex, 1);
}

TEST(JumpList, AJumpOnALineAlreadyListedMovesItsEntryToTheEnd) {
    HostFixture fixture(u"one\ntwo\nthree");
    ViewState view;
    addJump(view, fixture.main(), {1, 0}, true);
    addJump(view, fixture.main(), {2, 0}, true);
    addJump(view, fixture.main(), {3, 0}, true);
    // The column differs from the first jump's, but the line alone decides whether an entry is
    // replaced. The list stays at three.
    addJump(view, fixture.main(), {1, 2}, true);
    EXPECT_EQ(entryLines(fixture, view), (std::vector<uint32_t>{2, 3, 1}));
    EXPECT_EQ(view.jumps.lastJump, 2);
    EXPECT_EQ(view.jumps.jumpIndex, 3);
}

TEST(JumpList, TheOldestEntriesGiveWayBeyondTheLimit) {
    // One line for each jump, so that no entry gives way for sharing a line and the limit is the
    // sole reason for the loss.
    HostFixture fixture(numberedLines(kJumpListLimit + 5, "line "));
    ViewState view;
    for (uint32_t line = 1; line <= kJumpListLimit + 5; ++line) {
        addJump(view, fixture.main(), {line, 0}, true);
    }
    const std::vector<uint32_t> lines = entryLines(fixture, view);
    ASSERT_EQ(lines.size(), kJumpListLimit);
    EXPECT_EQ(lines.front(), 6u);
    EXPECT_EQ(lines.back(), kJumpListLimit + 5);
    EXPECT_EQ(view.jumps.lastJump, static_cast<int32_t>(kJumpListLimit) - 1);
    EXPECT_EQ(view.jumps.jumpIndex, static_cast<int32_t>(kJumpListLimit));
}

TEST(JumpList, WithoutTheMarkFlagTheWalkingIndexStays) {
    HostFixture fixture(u"one\ntwo");
    ViewState view;
    addJump(view, fixture.main(), {1, 0}, true);
    // Stands for a walk that has gone back to the oldest entry.
    view.jumps.jumpIndex = 0;
    addJump(view, fixture.main(), {2, 0}, false);
    // The entry is still added, as lastJump shows; only the walk keeps its place.
    EXPECT_EQ(view.jumps.jumpIndex, 0);
    EXPECT_EQ(view.jumps.lastJump, 1);
}

TEST(JumpList, EntriesFollowEdits) {
    HostFixture fixture(u"one\ntwo\nthree");
    ViewState view;
    addJump(view, fixture.main(), {2, 1}, true);
    ASSERT_TRUE(succeeded(fixture.main().splitLine({1, 0})));
    EXPECT_EQ(entryLines(fixture, view), (std::vector<uint32_t>{3})) << "a line above was added";
    addJump(view, fixture.main(), {3, 0}, true);
    EXPECT_EQ(entryLines(fixture, view), (std::vector<uint32_t>{3}))
        << "the moved entry gives way on its new line";
    addJump(view, fixture.main(), {2, 0}, true);
    EXPECT_EQ(entryLines(fixture, view), (std::vector<uint32_t>{3, 2}));
}

TEST(JumpList, AWalkDoesNotReachAnEntryInAnotherDocument) {
    HostFixture first(u"one\ntwo");
    HostFixture second(u"three\nfour");
    ViewState view;
    addJump(view, first.main(), {2, 1}, true);
    LineCol target{0, 0};
    // One view serves both documents. The step back meets an entry of the first, and a position
    // there means nothing in the second, so the walk is refused.
    EXPECT_FALSE(walkJumps(view, second.main(), {1, 0}, -1, target));
    EXPECT_EQ(view.jumps.jumpIndex, static_cast<int32_t>(view.jumps.entries.count()))
        << "the walk stays at the end, with the cursor it started from recorded";
    // It takes two steps back, since the refused walk left an entry of the second document in the
    // list.
    EXPECT_TRUE(walkJumps(view, first.main(), {1, 0}, -2, target));
    EXPECT_EQ(target, (LineCol{2, 1}));
    EXPECT_EQ(view.jumps.jumpIndex, 0);
}

// The order matters: both checks for an empty list must come before the one motion that fills it.
TEST(JumpList, MotionsRecordTheirStartOnlyWhenTheyAreJumpsThatSucceed) {
    HostFixture fixture(u"one\ntwo\nthree");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::WordForward;
    (void)runMotion(fixture.main(), view, {1, 0}, {1, 0}, args);
    EXPECT_TRUE(view.jumps.entries.empty()) << "w is no jump";
    // Going to a mark is a jump when it succeeds, so this shows that a failure alone keeps the
    // list empty.
    args.motionId = MotionId::MarkLine;
    args.motionChar = u'q';
    (void)runMotion(fixture.main(), view, {1, 0}, {1, 0}, args);
    EXPECT_TRUE(view.jumps.entries.empty()) << "an unset mark";
    args.motionId = MotionId::LastLine;
    (void)runMotion(fixture.main(), view, {2, 0}, {2, 2}, args);
    EXPECT_EQ(entryLines(fixture, view), (std::vector<uint32_t>{2}));
    // The two positions share a line, so the entry's line cannot tell them apart; column 2 shows
    // that the last position passed was recorded.
    EXPECT_EQ(view.previousContext, toMatchPos({2, 2})) << "the cursor, not the VISUAL start";
}

} // namespace
} // namespace tavik
