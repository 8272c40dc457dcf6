// The tree of live span ends against a plain list that moves each end by the edit rule, over
// random spans, edits, clamps, story changes and detaches.
#include "memoryhost/TrackedSpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace tavik {
namespace {

/// A span as the plain model keeps it.
struct ModelSpan {
    int32_t story = 0;
    TextPos start = 0;
    TextPos end = 0;
    // A detached span keeps its last ends and is still compared, but edits and clamps pass it by
    // and it drops out of the registry's size.
    bool attached = true;
};

// The edit rule for one end. An end at or before the edit stays, one inside the removed text falls
// back to the edit's position, and one at or past its end shifts by the difference. Removing 3 at
// 2 and inserting 1 takes 4 to 2, 5 to 3 and 8 to 6.
TextPos moved(TextPos x, const TextChange& c) {
    if (x <= c.pos) {
        return x;
    }
    if (x < c.pos + c.removed) {
        return c.pos;
    }
    return x - c.removed + c.inserted;
}

class SpanModel {
public:
    explicit SpanModel(uint32_t seed) : random_(seed) {}

    int32_t pick(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }

    /// One random step on both sides.
    void step() {
        const int32_t story = pick(1, 3);
        // A reference, so the clamp and edit branches below change the stored length that later
        // steps draw their positions from.
        TextPos& length = length_[static_cast<size_t>(story)];
        const int32_t kind = pick(0, 99);
        // With no spans yet a span is added whatever the kind, because the pick of an existing one
        // below needs at least one.
        if (kind < 20 || spans_.empty()) {
            TextPos a = pick(0, length);
            // One time in four the span is collapsed on purpose; two free draws would seldom meet.
            TextPos b = pick(0, 3) == 0 ? a : pick(0, length);
            spans_.push_back(
                std::make_unique<TrackedSpan>(registry_, story, std::min(a, b), std::max(a, b)));
            model_.push_back(ModelSpan{story, std::min(a, b), std::max(a, b)});
            return;
        }
        const auto which = static_cast<size_t>(pick(0, static_cast<int32_t>(spans_.size()) - 1));
        if (kind < 28) {
            spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(which));
            model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(which));
        } else if (kind < 40) {
            TextPos a = pick(0, length);
            TextPos b = pick(0, length);
            // The attached flag is left alone: setting a detached span changes its story and ends
            // but does not put it back in the registry.
            spans_[which]->set(story, std::min(a, b), std::max(a, b));
            model_[which].story = story;
            model_[which].start = std::min(a, b);
            model_[which].end = std::max(a, b);
        } else if (kind < 42) {
            spans_[which]->detach();
            model_[which].attached = false;
        } else if (kind < 45) {
            length = pick(0, length);
            registry_.clamp(story, length);
            for (ModelSpan& m : model_) {
                if (m.attached && m.story == story) {
                    // The end is cut first, and the start is then held to the new end, so start
                    // never passes end.
                    m.end = std::min(m.end, length);
                    m.start = std::min(m.start, m.end);
                }
            }
        } else {
            const TextPos pos = pick(0, length);
            // Bounded by what is left after pos, so the change stays inside the story and the
            // length cannot fall below zero.
            const int32_t removed = pick(0, 2) == 0 ? 0 : pick(0, std::min(length - pos, 12));
            const int32_t inserted = pick(0, 2) == 0 ? 0 : pick(0, 12);
            const TextChange change{story, pos, removed, inserted};
            registry_.adjust(change);
            length += inserted - removed;
            for (ModelSpan& m : model_) {
                if (m.attached && m.story == story) {
                    m.start = moved(m.start, change);
                    m.end = moved(m.end, change);
                }
            }
        }
    }

    // The ASSERTs return from this function alone, which is why the test wraps its calls in
    // ASSERT_NO_FATAL_FAILURE.
    void expectSame() const {
        ASSERT_TRUE(registry_.checkInvariant());
        uint32_t attached = 0;
        for (size_t i = 0; i < spans_.size(); ++i) {
            ASSERT_EQ(spans_[i]->story(), model_[i].story) << i;
            ASSERT_EQ(spans_[i]->start(), model_[i].start) << i;
            ASSERT_EQ(spans_[i]->end(), model_[i].end) << i;
            attached += model_[i].attached ? 1 : 0;
        }
        ASSERT_EQ(registry_.size(), attached);
    }

private:
    std::mt19937 random_;
    // Indexed by story number. Stories run from 1 to 3, so entry 0 is just a filler.
    std::vector<TextPos> length_ = {0, 200, 200, 200};
    // Declared before the spans so that they go first.
    SpanRegistry registry_;
    // Holding pointers keeps each span at its address while the vector grows or closes a gap.
    std::vector<std::unique_ptr<TrackedSpan>> spans_;
    std::vector<ModelSpan> model_;
};

TEST(SpanTreeTest, EndsMoveAsThePlainRuleMovesThem) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SpanModel model(seed);
        for (int i = 0; i < 1500; ++i) {
            model.step();
            if (i % 25 == 0) {
                ASSERT_NO_FATAL_FAILURE(model.expectSame()) << "seed " << seed << " step " << i;
            }
        }
        // The check in the loop last runs at step 1475; this one covers the 24 steps after it.
        ASSERT_NO_FATAL_FAILURE(model.expectSame()) << "seed " << seed;
    }
}

TEST(SpanTreeTest, EditsAtAndAroundEndsFollowTheRule) {
    struct Case {
        const char* what;
        TextChange change;
        TextPos start, end;
        TextPos wantStart, wantEnd;
    };
    // A change reads story, position, removed, inserted. In the replacement ending at the start, 2
    // + 3 reaches 5, so the start at 5 is no longer inside the removed text and shifts to 5 - 3 +
    // 1 = 3, and the end goes from 8 to 6.
    const Case cases[] = {
        {"insertion at a collapsed span stays before the text", {1, 5, 0, 3}, 5, 5, 5, 5},
        {"insertion at the end stays outside", {1, 8, 0, 3}, 5, 8, 5, 8},
        {"insertion at the start stays before", {1, 5, 0, 3}, 5, 8, 5, 11},
        {"insertion just inside the start", {1, 6, 0, 3}, 5, 8, 5, 11},
        {"replacement ending at the start", {1, 2, 3, 1}, 5, 8, 3, 6},
        {"deletion starting at the end", {1, 8, 3, 0}, 5, 8, 5, 8},
        {"deletion around the span", {1, 4, 6, 0}, 5, 8, 4, 4},
        {"deletion over the start", {1, 3, 4, 0}, 5, 8, 3, 4},
        {"replacement over the end", {1, 7, 3, 5}, 5, 8, 5, 7},
        {"replacement around a collapsed span", {1, 4, 2, 9}, 5, 5, 4, 4},
        {"edit of another story", {2, 0, 4, 0}, 5, 8, 5, 8},
    };
    // A few spans set since the last edit move where they wait; more go in the tree first.
    for (const int company : {1, 8}) {
        for (const Case& c : cases) {
            SpanRegistry registry;
            std::vector<std::unique_ptr<TrackedSpan>> others;
            for (int i = 0; i < company; ++i) {
                // The companions cover 0 to 20, past the reach of each case's edit, so their end
                // moves by the full difference between inserted and removed.
                others.push_back(std::make_unique<TrackedSpan>(registry, 1, 0, 20));
            }
            TrackedSpan span(registry, 1, c.start, c.end);
            registry.adjust(c.change);
            EXPECT_EQ(span.start(), c.wantStart) << c.what << ", beside " << company;
            EXPECT_EQ(span.end(), c.wantEnd) << c.what << ", beside " << company;
            EXPECT_EQ(others.front()->end(),
                      c.change.story == 1 ? 20 - c.change.removed + c.change.inserted : 20)
                << c.what;
            EXPECT_TRUE(registry.checkInvariant()) << c.what;
        }
    }
}

TEST(SpanTreeTest, SpansOutliveTheirRegistry) {
    auto registry = std::make_unique<SpanRegistry>();
    TrackedSpan span(*registry, 1, 3, 7);
    registry->adjust(TextChange{1, 0, 0, 2});
    registry.reset();
    // The insertion of 2 at position 0 moved 3 and 7 to 5 and 9, and those ends must still be
    // readable once the registry is gone.
    EXPECT_EQ(span.start(), 5);
    EXPECT_EQ(span.end(), 9);
    span.set(1, 2);
    EXPECT_EQ(span.start(), 1);
}

} // namespace
} // namespace tavik
