// Tracked spans and their registry: each span keeps its two ends in its story's tree.
#include "TrackedSpan.h"

#include <algorithm>

namespace tavik {

// Neither end has a parent until it enters a tree, so its key alone is its position.
TrackedSpan::TrackedSpan(SpanRegistry& registry, int32_t story, TextPos start, TextPos end)
    : story_(story) {
    start_.owner = end_.owner = this;
    start_.key = start;
    end_.key = end;
    registry.add(this);
}

TrackedSpan::~TrackedSpan() {
    detach();
}

// A span already detached just takes the new values and stays detached.
void TrackedSpan::set(int32_t story, TextPos start, TextPos end) {
    SpanRegistry* registry = registry_;
    if (registry != nullptr) {
        // Must come before story_ and the keys change: removal finds the tree through the old
        // story_, and erasing an end writes its key.
        registry->remove(this);
    }
    story_ = story;
    start_.key = start;
    end_.key = end;
    if (registry != nullptr) {
        registry->add(this);
    }
}

void TrackedSpan::detach() {
    if (registry_ != nullptr) {
        registry_->remove(this);
    }
}

// The ends' keys must already hold true positions, as settle() inserts by them.
void SpanRegistry::add(TrackedSpan* span) {
    span->registry_ = this;
    span->inTree_ = false;
    span->prev_ = nullptr;
    span->next_ = waiting_;
    if (waiting_ != nullptr) {
        waiting_->prev_ = span;
    }
    waiting_ = span;
    ++waitingCount_;
    ++size_;
}

// Leaves size_ alone, because settle() also calls this for spans that stay registered.
void SpanRegistry::unlink(TrackedSpan* span) {
    if (span->prev_ != nullptr) {
        span->prev_->next_ = span->next_;
    } else {
        waiting_ = span->next_;
    }
    if (span->next_ != nullptr) {
        span->next_->prev_ = span->prev_;
    }
    span->prev_ = span->next_ = nullptr;
    --waitingCount_;
}

void SpanRegistry::remove(TrackedSpan* span) {
    if (span->inTree_) {
        SpanTree& tree = trees_[span->story_];
        tree.erase(&span->start_);
        tree.erase(&span->end_);
        span->inTree_ = false;
    } else {
        unlink(span);
    }
    // Makes a later detach() or the destructor do nothing. The keys keep the last positions, so
    // start() and end() still answer.
    span->registry_ = nullptr;
    --size_;
}

void SpanRegistry::settle() {
    while (waiting_ != nullptr) {
        TrackedSpan* span = waiting_;
        unlink(span);
        SpanTree& tree = trees_[span->story_];
        tree.insert(&span->start_, span->start_.key);
        tree.insert(&span->end_, span->end_.key);
        span->inTree_ = true;
    }
}

void SpanRegistry::adjust(const TextChange& change) {
    // Spans moved here are in no tree, so the tree edit below cannot move them twice. With more
    // than kMovedWaiting they are settled first and that edit moves them instead.
    if (waitingCount_ <= kMovedWaiting) {
        // As SpanTree::edit moves an end: those inside the removed text go to its start.
        auto moved = [&](TextPos key) {
            if (key <= change.pos) {
                return key;
            }
            // Replacing 3 positions at 5 with 1 leaves an end at 5, takes one at 7 to 5 and one at
            // 8 to 6.
            return key < change.pos + change.removed ? change.pos
                                                     : key + change.inserted - change.removed;
        };
        for (TrackedSpan* span = waiting_; span != nullptr; span = span->next_) {
            if (span->story_ == change.story) {
                span->start_.key = moved(span->start_.key);
                span->end_.key = moved(span->end_.key);
            }
        }
    } else {
        settle();
    }
    if (auto it = trees_.find(change.story); it != trees_.end()) {
        it->second.edit(change.pos, change.removed, change.inserted);
    }
}

void SpanRegistry::clamp(int32_t story, TextPos length) {
    // Waiting spans must be in the tree too, or endsAfter() would miss them.
    settle();
    auto it = trees_.find(story);
    if (it == trees_.end()) {
        return;
    }
    std::vector<SpanEnd*> past;
    it->second.endsAfter(length, past);
    std::vector<TrackedSpan*> spans;
    spans.reserve(past.size());
    // Owners are gathered before any span is set, since set() takes both ends out of the tree. A
    // span with both ends past length appears twice, hence the sort and unique.
    for (const SpanEnd* end : past) {
        spans.push_back(end->owner);
    }
    std::sort(spans.begin(), spans.end());
    spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
    for (TrackedSpan* span : spans) {
        // The end is cut first and the start then held to it: at length 10, [8, 15) becomes [8,
        // 10) and [12, 15) becomes [10, 10).
        const TextPos end = std::min(span->end(), length);
        span->set(std::min(span->start(), end), end);
    }
}

void SpanRegistry::detachAll() {
    while (waiting_ != nullptr) {
        remove(waiting_);
    }
    for (auto& [story, tree] : trees_) {
        // Each removal erases both ends of the root's owner, so the tree shrinks until it is
        // empty. The map keeps its entries, which leaves the outer loop's iteration valid.
        while (tree.root() != nullptr) {
            remove(tree.root()->owner);
        }
    }
}

bool SpanRegistry::checkInvariant() const {
    return std::all_of(trees_.begin(), trees_.end(),
                       [](const auto& entry) { return entry.second.checkInvariant(); });
}

} // namespace tavik
