/*
 * Keeps a story's paragraphs in a treap ordered by their place in the text, so finding one by
 * index, position or display line follows a single path down. A node carries the totals of its
 * subtree: paragraphs, positions, and display lines for each layout slot. update rebuilds these
 * from the children, so it has to run from the bottom up after links or measures change. Edits
 * split the tree, put newly built nodes in the gap and merge; layoutSlot measures the whole tree
 * again when a slot changes width.
 */
#include "MemoryStory.h"

#include <cstddef>
#include <utility>

namespace tavik {

namespace {

// This helper and the two below count a missing child as zero, which spares the callers a null
// test.
template <typename Node> int32_t countOf(const Node* n) {
    return n == nullptr ? 0 : n->count;
}
template <typename Node> TextPos positionsOf(const Node* n) {
    return n == nullptr ? 0 : n->positions;
}
template <typename Node> int32_t linesOf(const Node* n, int slot) {
    return n == nullptr ? 0 : n->subtreeLines[static_cast<std::size_t>(slot)];
}

} // namespace

// The cursor must stand on a paragraph: with an empty path there is no last node to read.
const Paragraph& MemoryStory::Cursor::paragraph() const {
    return path_.back()->paragraph;
}

// path_ holds the current node on top and, below it, the ancestors still to come. The successor is
// the leftmost node of the right subtree or, without one, the ancestor now on top. The path points
// into the tree, so replace and assign can leave a cursor with freed nodes.
void MemoryStory::Cursor::next() {
    const Node* current = path_.back();
    path_.pop_back();
    start_ += current->paragraph.span;
    ++index_;
    for (const Node* n = current->right; n != nullptr; n = n->left) {
        path_.push_back(n);
    }
}

MemoryStory::MemoryStory() {
    assign({});
}

MemoryStory::~MemoryStory() {
    destroy(root_);
}

// The seed must not be 0, since the shifts and xors would then give 0 for ever.
uint32_t MemoryStory::nextPriority() {
    // xorshift32: cheap, and a fixed seed makes every run shape the same tree.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
}

// A slot of width 0 is not in use and counts no lines. Only the node's own count is set; the
// subtree total needs update afterwards.
void MemoryStory::measure(Node* node, int slot) const {
    std::size_t s = static_cast<std::size_t>(slot);
    node->lines[s] =
        slotColumns_[s] == 0 ? 0 : wrapParagraph(node->paragraph, slotColumns_[s], nullptr);
}

MemoryStory::Node* MemoryStory::makeNode(Paragraph paragraph) {
    Node* node = new Node;
    node->paragraph = std::move(paragraph);
    node->priority = nextPriority();
    // Measuring for all slots at once lets new paragraphs join the tree without making existing
    // layouts wrap it again.
    for (int slot = 0; slot < kLayoutSlots; ++slot) {
        measure(node, slot);
    }
    update(node);
    return node;
}

void MemoryStory::update(Node* node) {
    node->count = 1 + countOf(node->left) + countOf(node->right);
    node->positions = node->paragraph.span + positionsOf(node->left) + positionsOf(node->right);
    for (int slot = 0; slot < kLayoutSlots; ++slot) {
        std::size_t s = static_cast<std::size_t>(slot);
        node->subtreeLines[s] =
            node->lines[s] + linesOf(node->left, slot) + linesOf(node->right, slot);
    }
}

// Puts the first count paragraphs in left and the others in right. With 3 paragraphs under
// node->left and a count of 5, the node and its left subtree go left, and 5 - 3 - 1 = 1 more is
// taken from its right subtree. The recursion writes the remainder straight into the child link it
// came from, so update has to wait until it returns.
void MemoryStory::split(Node* node, int32_t count, Node*& left, Node*& right) {
    if (node == nullptr) {
        left = right = nullptr;
        return;
    }
    if (countOf(node->left) >= count) {
        split(node->left, count, left, node->left);
        right = node;
    } else {
        split(node->right, count - countOf(node->left) - 1, node->right, right);
        left = node;
    }
    update(node);
}

// All of left must come before all of right in the story, as only priorities are compared here.
// The higher priority becomes the root, which keeps the heap order.
MemoryStory::Node* MemoryStory::merge(Node* left, Node* right) {
    if (left == nullptr) {
        return right;
    }
    if (right == nullptr) {
        return left;
    }
    if (left->priority > right->priority) {
        left->right = merge(left->right, right);
        update(left);
        return left;
    }
    right->left = merge(left, right->left);
    update(right);
    return right;
}

MemoryStory::Node* MemoryStory::build(std::vector<Paragraph>& paragraphs) {
    // Linear-time treap construction: the right spine lives on a stack, and a node is final
    // (and summed) when it leaves the stack.
    std::vector<Node*> spine;
    for (Paragraph& p : paragraphs) {
        Node* node = makeNode(std::move(p));
        Node* last = nullptr;
        // Nodes of lower priority become the left subtree of the new one. For priorities 5, 3, 8
        // the third node pops 3 and then 5, and takes 5, with 3 below it, as its left child.
        // Popping goes from child to parent, so each update finds finished children.
        while (!spine.empty() && spine.back()->priority < node->priority) {
            last = spine.back();
            spine.pop_back();
            update(last);
        }
        node->left = last;
        if (!spine.empty()) {
            // This overwrites the link to the last popped node, which now hangs under the new one.
            spine.back()->right = node;
        }
        spine.push_back(node);
    }
    while (spine.size() > 1) {
        update(spine.back());
        spine.pop_back();
    }
    if (spine.empty()) {
        return nullptr;
    }
    update(spine.front());
    return spine.front();
}

void MemoryStory::collect(Node* node, std::vector<Paragraph>& out) {
    if (node == nullptr) {
        return;
    }
    collect(node->left, out);
    // The paragraph is moved out and the node stays behind hollow, so the tree is fit only for
    // destroy afterwards.
    out.push_back(std::move(node->paragraph));
    collect(node->right, out);
}

void MemoryStory::destroy(Node* node) {
    if (node == nullptr) {
        return;
    }
    destroy(node->left);
    destroy(node->right);
    delete node;
}

void MemoryStory::assign(std::vector<Paragraph> paragraphs) {
    // A story has at least one paragraph, if only a bare mark; checkInvariant rejects an empty
    // tree.
    if (paragraphs.empty()) {
        paragraphs.push_back(makeParagraph(TextSpan(), kParagraphMark));
    }
    destroy(root_);
    root_ = build(paragraphs);
}

int32_t MemoryStory::paragraphCount() const {
    return countOf(root_);
}

TextPos MemoryStory::length() const {
    return positionsOf(root_);
}

MemoryStory::Located MemoryStory::atIndex(int32_t index) const {
    if (index < 0 || index >= paragraphCount()) {
        return {};
    }
    Located at;
    at.index = index;
    const Node* n = root_;
    while (n != nullptr) {
        int32_t leftCount = countOf(n->left);
        if (index < leftCount) {
            n = n->left;
        } else if (index == leftCount) {
            at.start += positionsOf(n->left);
            at.paragraph = &n->paragraph;
            return at;
        } else {
            // Going right leaves behind the left subtree and this node: index 7 with 4 paragraphs
            // on the left becomes 7 - 4 - 1 = 2, and start grows by the positions passed.
            index -= leftCount + 1;
            at.start += positionsOf(n->left) + n->paragraph.span;
            n = n->right;
        }
    }
    return {};
}

MemoryStory::Located MemoryStory::atPosition(TextPos pos) const {
    if (pos < 0 || pos > length()) {
        return {};
    }
    // The position after the last character lies in no paragraph's half-open span, so it is
    // assigned to the last paragraph.
    if (pos == length()) {
        return atIndex(paragraphCount() - 1);
    }
    Located at;
    at.index = 0;
    const Node* n = root_;
    while (n != nullptr) {
        TextPos leftPositions = positionsOf(n->left);
        if (pos < leftPositions) {
            n = n->left;
        } else if (pos < leftPositions + n->paragraph.span) {
            at.index += countOf(n->left);
            at.start += leftPositions;
            at.paragraph = &n->paragraph;
            return at;
        } else {
            pos -= leftPositions + n->paragraph.span;
            at.index += countOf(n->left) + 1;
            at.start += leftPositions + n->paragraph.span;
            n = n->right;
        }
    }
    return {};
}

MemoryStory::Cursor MemoryStory::cursorAt(int32_t index) const {
    Cursor cursor;
    if (index < 0 || index >= paragraphCount()) {
        return cursor;
    }
    cursor.index_ = index;
    const Node* n = root_;
    while (n != nullptr) {
        int32_t leftCount = countOf(n->left);
        if (index < leftCount) {
            // Only nodes left by way of their left child are stored, because they come later in
            // the story. Nodes passed on the right are already behind the cursor.
            cursor.path_.push_back(n);
            n = n->left;
        } else if (index == leftCount) {
            cursor.start_ += positionsOf(n->left);
            cursor.path_.push_back(n);
            break;
        } else {
            index -= leftCount + 1;
            cursor.start_ += positionsOf(n->left) + n->paragraph.span;
            n = n->right;
        }
    }
    return cursor;
}

// The bounds are not checked here, and at least one paragraph has to remain or come in with the
// new ones. Removed paragraphs are returned in story order.
std::vector<Paragraph> MemoryStory::replace(int32_t first, int32_t count,
                                            std::vector<Paragraph> with) {
    Node* before = nullptr;
    Node* rest = nullptr;
    Node* taken = nullptr;
    Node* after = nullptr;
    split(root_, first, before, rest);
    split(rest, count, taken, after);
    std::vector<Paragraph> removed;
    removed.reserve(static_cast<std::size_t>(countOf(taken)));
    collect(taken, removed);
    destroy(taken);
    root_ = merge(merge(before, build(with)), after);
    return removed;
}

// Children come first, since update sums their totals.
void MemoryStory::remeasure(Node* node, int slot) {
    if (node == nullptr) {
        return;
    }
    remeasure(node->left, slot);
    remeasure(node->right, slot);
    measure(node, slot);
    update(node);
}

int MemoryStory::layoutSlot(int32_t columns) {
    if (columns < 1) {
        columns = 1;
    }
    ++useClock_;
    int chosen = 0;
    for (int slot = 0; slot < kLayoutSlots; ++slot) {
        std::size_t s = static_cast<std::size_t>(slot);
        if (slotColumns_[s] == columns) {
            slotUse_[s] = useClock_;
            return slot;
        }
        // On a miss the least recently used slot is given up: last uses of 7, 4 and 9 would choose
        // slot 1. Its former holder then reads counts for the new width, and the whole story is
        // wrapped once more.
        if (slotUse_[s] < slotUse_[static_cast<std::size_t>(chosen)]) {
            chosen = slot;
        }
    }
    std::size_t c = static_cast<std::size_t>(chosen);
    slotColumns_[c] = columns;
    slotUse_[c] = useClock_;
    remeasure(root_, chosen);
    return chosen;
}

int32_t MemoryStory::displayLineCount(int slot) const {
    return linesOf(root_, slot);
}

// An index equal to the paragraph count runs off the right end and gives the total of all lines.
int32_t MemoryStory::displayLinesBefore(int32_t index, int slot) const {
    int32_t lines = 0;
    const Node* n = root_;
    while (n != nullptr) {
        int32_t leftCount = countOf(n->left);
        if (index <= leftCount) {
            if (index == leftCount) {
                return lines + linesOf(n->left, slot);
            }
            n = n->left;
        } else {
            index -= leftCount + 1;
            lines += linesOf(n->left, slot) + n->lines[static_cast<std::size_t>(slot)];
            n = n->right;
        }
    }
    return lines;
}

MemoryStory::Located MemoryStory::atDisplayLine(int32_t line, int slot, int32_t& firstLine) const {
    if (line < 0 || line >= displayLineCount(slot)) {
        return {};
    }
    Located at;
    at.index = 0;
    firstLine = 0;
    const Node* n = root_;
    while (n != nullptr) {
        int32_t leftLines = linesOf(n->left, slot);
        int32_t own = n->lines[static_cast<std::size_t>(slot)];
        if (line < leftLines) {
            n = n->left;
        } else if (line < leftLines + own) {
            at.index += countOf(n->left);
            at.start += positionsOf(n->left);
            at.paragraph = &n->paragraph;
            firstLine += leftLines;
            return at;
        } else {
            line -= leftLines + own;
            firstLine += leftLines + own;
            at.index += countOf(n->left) + 1;
            at.start += positionsOf(n->left) + n->paragraph.span;
            n = n->right;
        }
    }
    return {};
}

bool MemoryStory::checkNode(const Node* node, int32_t& count, TextPos& positions,
                            std::array<int32_t, kLayoutSlots>& lines) const {
    count = 0;
    positions = 0;
    lines.fill(0);
    if (node == nullptr) {
        return true;
    }
    for (const Node* child : {node->left, node->right}) {
        // Equal priorities pass, as merge and build can both place them one above the other.
        if (child != nullptr && child->priority > node->priority) {
            return false;
        }
    }
    int32_t leftCount = 0;
    int32_t rightCount = 0;
    TextPos leftPositions = 0;
    TextPos rightPositions = 0;
    std::array<int32_t, kLayoutSlots> leftLines{};
    std::array<int32_t, kLayoutSlots> rightLines{};
    if (!checkNode(node->left, leftCount, leftPositions, leftLines) ||
        !checkNode(node->right, rightCount, rightPositions, rightLines)) {
        return false;
    }
    // Refreshing a copy recomputes its derived values for comparison without touching the stored
    // paragraph.
    Paragraph copy = node->paragraph;
    copy.refresh();
    if (copy.span != node->paragraph.span || copy.plain != node->paragraph.plain ||
        node->paragraph.glyphs.empty()) {
        return false;
    }
    count = leftCount + rightCount + 1;
    positions = leftPositions + rightPositions + node->paragraph.span;
    for (std::size_t s = 0; s < kLayoutSlots; ++s) {
        // Wrapping afresh exposes a line count that was not measured again after a change of text
        // or width.
        int32_t own =
            slotColumns_[s] == 0 ? 0 : wrapParagraph(node->paragraph, slotColumns_[s], nullptr);
        if (own != node->lines[s]) {
            return false;
        }
        lines[s] = leftLines[s] + rightLines[s] + own;
        if (lines[s] != node->subtreeLines[s]) {
            return false;
        }
    }
    return count == node->count && positions == node->positions;
}

bool MemoryStory::checkInvariant() const {
    int32_t count = 0;
    TextPos positions = 0;
    std::array<int32_t, kLayoutSlots> lines{};
    return root_ != nullptr && checkNode(root_, count, positions, lines);
}

} // namespace tavik
