// The treap of span ends: split and merge by position with the owed shifts pushed down on the
// way, so that positions are exact wherever the tree is cut or joined.
#include "SpanTree.h"

#include <limits>

namespace tavik {

namespace {

void push(SpanEnd* node) {
    if (node->shift == 0) {
        return;
    }
    for (SpanEnd* child : {node->left, node->right}) {
        if (child != nullptr) {
            child->key += node->shift;
            child->shift += node->shift;
        }
    }
    node->shift = 0;
}

/// Pushes the shifts owed from the root down to node, so that node's key is its position.
void pushDownTo(SpanEnd* node) {
    if (node->parent != nullptr) {
        pushDownTo(node->parent);
    }
    push(node);
}

void adopt(SpanEnd* node) {
    if (node->left != nullptr) {
        node->left->parent = node;
    }
    if (node->right != nullptr) {
        node->right->parent = node;
    }
}

/// left takes the ends at or before pos, right the rest.
void split(SpanEnd* node, TextPos pos, SpanEnd*& left, SpanEnd*& right) {
    if (node == nullptr) {
        left = right = nullptr;
        return;
    }
    push(node);
    if (node->key <= pos) {
        split(node->right, pos, node->right, right);
        left = node;
    } else {
        split(node->left, pos, left, node->left);
        right = node;
    }
    adopt(node);
}

/// Every end of left lies at or before every end of right.
SpanEnd* merge(SpanEnd* left, SpanEnd* right) {
    if (left == nullptr) {
        return right;
    }
    if (right == nullptr) {
        return left;
    }
    if (left->priority > right->priority) {
        push(left);
        left->right = merge(left->right, right);
        adopt(left);
        return left;
    }
    push(right);
    right->left = merge(left, right->left);
    adopt(right);
    return right;
}

void collapse(SpanEnd* node, TextPos pos) {
    if (node == nullptr) {
        return;
    }
    node->key = pos;
    node->shift = 0;
    collapse(node->left, pos);
    collapse(node->right, pos);
}

void gather(SpanEnd* node, std::vector<SpanEnd*>& out) {
    if (node == nullptr) {
        return;
    }
    push(node);
    gather(node->left, out);
    out.push_back(node);
    gather(node->right, out);
}

/// Checks the subtree and returns its last position; below is the least position allowed.
bool checkNode(const SpanEnd* node, int64_t owed, int64_t& below) {
    if (node == nullptr) {
        return true;
    }
    for (const SpanEnd* child : {node->left, node->right}) {
        if (child != nullptr && (child->parent != node || child->priority > node->priority)) {
            return false;
        }
    }
    if (!checkNode(node->left, owed + node->shift, below)) {
        return false;
    }
    const int64_t at = owed + node->key;
    if (at < below || at > std::numeric_limits<TextPos>::max()) {
        return false;
    }
    below = at;
    return checkNode(node->right, owed + node->shift, below);
}

} // namespace

void SpanTree::insert(SpanEnd* end, TextPos pos) {
    // xorshift32: a fixed seed keeps every run's shape the same.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    *end = SpanEnd{end->owner, nullptr, nullptr, nullptr, seed_, pos, 0};
    SpanEnd* left = nullptr;
    SpanEnd* right = nullptr;
    split(root_, pos, left, right);
    root_ = merge(merge(left, end), right);
    root_->parent = nullptr;
}

void SpanTree::erase(SpanEnd* end) {
    pushDownTo(end);
    SpanEnd* joined = merge(end->left, end->right);
    SpanEnd* parent = end->parent;
    if (joined != nullptr) {
        joined->parent = parent;
    }
    if (parent == nullptr) {
        root_ = joined;
    } else if (parent->left == end) {
        parent->left = joined;
    } else {
        parent->right = joined;
    }
    end->left = end->right = end->parent = nullptr;
}

TextPos SpanTree::position(const SpanEnd* end) {
    int64_t pos = end->key;
    for (const SpanEnd* n = end->parent; n != nullptr; n = n->parent) {
        pos += n->shift;
    }
    return static_cast<TextPos>(pos);
}

void SpanTree::edit(TextPos pos, int32_t removed, int32_t inserted) {
    if (root_ == nullptr) {
        return;
    }
    SpanEnd* before = nullptr;
    SpanEnd* rest = nullptr;
    SpanEnd* inside = nullptr;
    SpanEnd* after = nullptr;
    split(root_, pos, before, rest);
    // With nothing removed every later end lies past pos - 1, so none counts as inside.
    split(rest, pos + removed - 1, inside, after);
    collapse(inside, pos);
    if (after != nullptr) {
        after->key += inserted - removed;
        after->shift += inserted - removed;
    }
    root_ = merge(merge(before, inside), after);
    root_->parent = nullptr;
}

void SpanTree::endsAfter(TextPos pos, std::vector<SpanEnd*>& out) {
    SpanEnd* left = nullptr;
    SpanEnd* right = nullptr;
    split(root_, pos, left, right);
    gather(right, out);
    root_ = merge(left, right);
    if (root_ != nullptr) {
        root_->parent = nullptr;
    }
}

bool SpanTree::checkInvariant() const {
    int64_t below = 0;
    return (root_ == nullptr || root_->parent == nullptr) && checkNode(root_, 0, below);
}

} // namespace tavik
