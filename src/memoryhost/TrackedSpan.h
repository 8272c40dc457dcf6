// Spans of a story that move with edits as the word processor's ranges do, and the registry
// through which a document adjusts all of them after each change.
#pragma once

#include "SpanTree.h"
#include "document/Host.h"

#include <cstdint>
#include <map>

namespace tavik {

/// One change of a story: `removed` positions at pos replaced by `inserted` new ones. A span
/// end at or before pos stays (text put in exactly at an end goes after it), one inside the
/// removed text goes to pos, one after it moves by the change's size.
struct TextChange {
    int32_t story = 0;
    TextPos pos = 0;
    int32_t removed = 0;
    int32_t inserted = 0;
};

class SpanRegistry;

/// A live [start, end) of one story, adjusted by its registry until destroyed or detached.
class TrackedSpan {
public:
    TrackedSpan(SpanRegistry& registry, int32_t story, TextPos start, TextPos end);
    ~TrackedSpan();
    TrackedSpan(const TrackedSpan&) = delete;
    TrackedSpan& operator=(const TrackedSpan&) = delete;

    int32_t story() const { return story_; }
    TextPos start() const { return SpanTree::position(&start_); }
    TextPos end() const { return SpanTree::position(&end_); }
    bool collapsed() const { return start() == end(); }
    /// Every caller keeps start at or before end.
    void set(int32_t story, TextPos start, TextPos end);
    void set(TextPos start, TextPos end) { set(story_, start, end); }
    /// Stops following edits; used when the document goes away first.
    void detach();

private:
    friend class SpanRegistry;
    SpanRegistry* registry_ = nullptr;
    // Spans not yet in a tree, linked in their registry's list.
    TrackedSpan* prev_ = nullptr;
    TrackedSpan* next_ = nullptr;
    bool inTree_ = false;
    int32_t story_ = 0;
    SpanEnd start_;
    SpanEnd end_;
};

/// Every live span of one document. A new or moved span waits in a list, read and dropped at no
/// cost; an edit moves a few waiting spans where they are and puts more in their story's tree, so
/// that an edit is logarithmic in the number of spans, as is a span that lives through edits,
/// and a range moved before each edit of a run never enters the tree.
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
    /// Every story's tree holds its invariant; for tests.
    bool checkInvariant() const;

private:
    friend class TrackedSpan;
    void add(TrackedSpan* span);
    void remove(TrackedSpan* span);
    void unlink(TrackedSpan* span);
    /// Moves every waiting span into its tree.
    void settle();

    /// Waiting spans an edit moves where they are; more go in their trees.
    static constexpr uint32_t kMovedWaiting = 4;

    std::map<int32_t, SpanTree> trees_;
    TrackedSpan* waiting_ = nullptr;
    uint32_t waitingCount_ = 0;
    uint32_t size_ = 0;
};

} // namespace tavik
