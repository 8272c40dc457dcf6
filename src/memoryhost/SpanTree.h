// The ends of the live spans of one story, ordered by position in a treap whose nodes carry a
// shift still owed to everything below them, so that an edit moves every later end at once.
#pragma once

#include "document/Host.h"

#include <cstdint>
#include <vector>

namespace tavik {

class TrackedSpan;

/// One end of a tracked span; a node of its story's tree while the span is attached.
struct SpanEnd {
    TrackedSpan* owner = nullptr;
    SpanEnd* left = nullptr;
    SpanEnd* right = nullptr;
    SpanEnd* parent = nullptr;
    uint32_t priority = 0;
    /// The position, less the shifts its ancestors still owe it.
    TextPos key = 0;
    /// Owed to every node below this one.
    TextPos shift = 0;
};

class SpanTree {
public:
    SpanTree() = default;
    SpanTree(const SpanTree&) = delete;
    SpanTree& operator=(const SpanTree&) = delete;

    void insert(SpanEnd* end, TextPos pos);
    /// Takes the end out and leaves its position in its key.
    void erase(SpanEnd* end);
    /// Where an end lies, in a tree or out of one.
    static TextPos position(const SpanEnd* end);
    /// Removing `removed` positions at pos and inserting `inserted` there: ends at or before
    /// pos stay, ends inside the removed text go to pos, later ends move by the difference.
    void edit(TextPos pos, int32_t removed, int32_t inserted);
    /// Appends every end lying after pos.
    void endsAfter(TextPos pos, std::vector<SpanEnd*>& out);
    SpanEnd* root() const { return root_; }

    /// Heap order, parent links and position order hold; for tests.
    bool checkInvariant() const;

private:
    SpanEnd* root_ = nullptr;
    uint32_t seed_ = 0x2545F491u;
};

} // namespace tavik
