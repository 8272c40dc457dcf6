// Spans of a story that move with edits as the word processor's ranges do, and the registry
// through which a document adjusts all of them after each change.
#pragma once

#include "document/Host.h"

#include <cstdint>

namespace tavik {

/// One change of a story: `removed` positions at pos replaced by `inserted` new ones.
struct TextChange {
    int32_t story = 0;
    TextPos pos = 0;
    int32_t removed = 0;
    int32_t inserted = 0;
};

/// Where a position lands after a change: unchanged before it (and exactly at it), at pos when
/// inside the removed text, shifted by the change's size after it.
TextPos adjustPosition(TextPos x, const TextChange& change);

class SpanRegistry;

/// A live [start, end) of one story, adjusted by its registry until destroyed or detached.
class TrackedSpan {
public:
    TrackedSpan(SpanRegistry& registry, int32_t story, TextPos start, TextPos end);
    ~TrackedSpan();
    TrackedSpan(const TrackedSpan&) = delete;
    TrackedSpan& operator=(const TrackedSpan&) = delete;

    int32_t story() const { return story_; }
    TextPos start() const { return start_; }
    TextPos end() const { return end_; }
    bool collapsed() const { return start_ == end_; }
    void set(int32_t story, TextPos start, TextPos end);
    void set(TextPos start, TextPos end) { set(story_, start, end); }
    /// Stops following edits; used when the document goes away first.
    void detach();

private:
    friend class SpanRegistry;
    SpanRegistry* registry_ = nullptr;
    TrackedSpan* prev_ = nullptr;
    TrackedSpan* next_ = nullptr;
    int32_t story_ = 0;
    TextPos start_ = 0;
    TextPos end_ = 0;
};

/// Every live span of one document, in an intrusive list so that adding and removing one is
/// constant time; an edit walks them all.
class SpanRegistry {
public:
    SpanRegistry() = default;
    ~SpanRegistry() { detachAll(); }
    SpanRegistry(const SpanRegistry&) = delete;
    SpanRegistry& operator=(const SpanRegistry&) = delete;

    void adjust(const TextChange& change);
    /// Keeps every span of the story inside [0, length] after the story was rebuilt.
    void clamp(int32_t story, TextPos length);
    void detachAll();
    uint32_t size() const { return size_; }

private:
    friend class TrackedSpan;
    void add(TrackedSpan* span);
    void remove(TrackedSpan* span);

    TrackedSpan* head_ = nullptr;
    uint32_t size_ = 0;
};

} // namespace tavik
