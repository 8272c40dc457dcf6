#include "TrackedSpan.h"

#include <algorithm>

namespace tavik {

TextPos adjustPosition(TextPos x, const TextChange& change) {
    if (x <= change.pos) {
        return x;
    }
    if (x < change.pos + change.removed) {
        return change.pos;
    }
    return x - change.removed + change.inserted;
}

TrackedSpan::TrackedSpan(SpanRegistry& registry, int32_t story, TextPos start, TextPos end)
    : story_(story), start_(start), end_(end) {
    registry.add(this);
}

TrackedSpan::~TrackedSpan() {
    detach();
}

void TrackedSpan::set(int32_t story, TextPos start, TextPos end) {
    story_ = story;
    start_ = start;
    end_ = end;
}

void TrackedSpan::detach() {
    if (registry_ != nullptr) {
        registry_->remove(this);
    }
}

void SpanRegistry::add(TrackedSpan* span) {
    span->registry_ = this;
    span->prev_ = nullptr;
    span->next_ = head_;
    if (head_ != nullptr) {
        head_->prev_ = span;
    }
    head_ = span;
    ++size_;
}

void SpanRegistry::remove(TrackedSpan* span) {
    if (span->prev_ != nullptr) {
        span->prev_->next_ = span->next_;
    } else {
        head_ = span->next_;
    }
    if (span->next_ != nullptr) {
        span->next_->prev_ = span->prev_;
    }
    span->registry_ = nullptr;
    span->prev_ = span->next_ = nullptr;
    --size_;
}

void SpanRegistry::adjust(const TextChange& change) {
    for (TrackedSpan* s = head_; s != nullptr; s = s->next_) {
        if (s->story_ == change.story) {
            s->start_ = adjustPosition(s->start_, change);
            s->end_ = adjustPosition(s->end_, change);
        }
    }
}

void SpanRegistry::clamp(int32_t story, TextPos length) {
    for (TrackedSpan* s = head_; s != nullptr; s = s->next_) {
        if (s->story_ == story) {
            s->end_ = std::min(s->end_, length);
            s->start_ = std::min(s->start_, s->end_);
        }
    }
}

void SpanRegistry::detachAll() {
    while (head_ != nullptr) {
        remove(head_);
    }
}

} // namespace tavik
