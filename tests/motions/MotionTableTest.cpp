// The motion table and the count loop: which ids have handlers, what an empty slot does, and
// how often a handler runs for a count.
#include "MotionCase.h"

namespace tavik {
namespace {

TEST(MotionTable, EveryMotionIdHasAHandler) {
    EXPECT_EQ(motionHandler(MotionId::None), nullptr);
    for (int32_t id = 1; id < kMotionIdLimit; ++id) {
        EXPECT_NE(motionHandler(static_cast<MotionId>(id)), nullptr) << "id " << id;
    }
}

TEST(MotionTable, IdsOutsideTheTableHaveNoHandler) {
    EXPECT_EQ(motionHandler(static_cast<MotionId>(kMotionIdLimit)), nullptr);
    EXPECT_EQ(motionHandler(static_cast<MotionId>(-1)), nullptr);
}

TEST(MotionTable, AnEmptySlotLeavesTheResultAsItBegan) {
    HostFixture fixture(u"one (two)");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::None;
    args.count = 3;
    MotionResult r = runMotion(fixture.main(), view, {1, 1}, {1, 4}, args);
    EXPECT_EQ(r.start, (LineCol{1, 4}));
    EXPECT_EQ(r.anchor, (LineCol{1, 1}));
    EXPECT_EQ(r.position, (LineCol{1, 4}));
    EXPECT_EQ(r.motionType, MotionType::Exclusive);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.cursorTarget, (LineCol{0, 0}));
}

TEST(CountLoop, ANegativeCountRunsOnce) {
    HostFixture fixture(u"a b c");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::WordForward;
    args.count = -4;
    EXPECT_EQ(runMotion(fixture.main(), view, {1, 0}, {1, 0}, args).position, (LineCol{1, 2}));
}

TEST(CountLoop, AFailingRunStopsTheLoopAndFailsTheMotion) {
    HostFixture fixture(u"a\nb\nc");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::LineDown;
    args.count = 3;
    MotionResult r = runMotion(fixture.main(), view, {1, 0}, {1, 0}, args);
    EXPECT_FALSE(r.failed) << "two lines down, then the count ends at the last line";
    EXPECT_EQ(r.position, (LineCol{3, 0}));
    r = runMotion(fixture.main(), view, {3, 0}, {3, 0}, args);
    EXPECT_TRUE(r.failed) << "no line below at all";
}

TEST(CountLoop, OnlyTheLastRunSeesLastRun) {
    // cw with a count moves whole words on every run but the last, which stops at the end of
    // the word it reached.
    HostFixture fixture(u"one two three four");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::WordForward;
    args.count = 3;
    args.changeWordMode = true;
    EXPECT_EQ(runMotion(fixture.main(), view, {1, 0}, {1, 0}, args).position, (LineCol{1, 13}));
}

} // namespace
} // namespace tavik
