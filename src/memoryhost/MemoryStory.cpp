/*
 * Keeps a story's paragraphs in a treap ordered by paragraph index, where a node holds a packed
 * run of paragraphs and sums for its whole subtree. Lookups by index, text position or display
 * line descend from the root, using those sums to skip subtrees. Edits first try to change one run
 * in place and otherwise cut out whole nodes, repack them and merge the tree again. Display lines
 * and digests are worked out on demand and cached in the nodes, so an edit has to mark them
 * unknown from the changed node up to the root. The recently unpacked paragraphs and the wrap
 * cache are keyed by index and must be told of edits as well.
 */
#include "MemoryStory.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tavik {

namespace {

template <typename Node> int32_t countOf(const Node* n) {
    return n == nullptr ? 0 : n->count;
}
template <typename Node> TextPos positionsOf(const Node* n) {
    return n == nullptr ? 0 : n->positions;
}
/// Display lines not counted since the last edit of their node; counted when first asked for.
constexpr int32_t kUnmeasured = -1;

// One unknown part makes the sum unknown: 3 and 4 give 7, but 3 and kUnmeasured give kUnmeasured,
// not 2.
int32_t sumOfLines(int32_t a, int32_t b) {
    return a == kUnmeasured || b == kUnmeasured ? kUnmeasured : a + b;
}

} // namespace

const Paragraph& MemoryStory::Cursor::paragraph() const {
    return *paragraph_;
}

// Takes the paragraph from located(), so a walk shares its caches. `path_` must not be empty, as
// its last node is the one being read.
void MemoryStory::Cursor::unpack() {
    paragraph_ = story_->located(index_, start_, path_.back(), within_).paragraph;
}

// Steps to the following paragraph in order. `path_` ends with the current node, and above it
// holds just the ancestors entered through their left child, which are the ones still to be
// visited. After the last paragraph the path is empty and paragraph() still refers to the old one.
void MemoryStory::Cursor::next() {
    const Node* current = path_.back();
    // Must come before unpack(), which replaces the paragraph whose span is added here.
    start_ += paragraph_->span;
    ++index_;
    if (++within_ < current->paragraphs.count()) {
        unpack();
        return;
    }
    path_.pop_back();
    within_ = 0;
    // The successor is the leftmost node of the right subtree; without a right child it is the
    // ancestor now at the end of the path.
    for (const Node* n = current->right; n != nullptr; n = n->left) {
        path_.push_back(n);
    }
    if (!path_.empty()) {
        unpack();
    }
}

// Even a new story holds one paragraph, because assign() turns an empty list into a lone paragraph
// mark.
MemoryStory::MemoryStory() {
    assign({});
}

MemoryStory::~MemoryStory() {
    destroy(root_);
}

// The state must not be zero, since shifts and xors of zero give zero again and all priorities
// would be equal.
uint32_t MemoryStory::nextPriority() {
    // xorshift32: cheap, and a fixed seed makes every run shape the same tree.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
}

// Prefers the wrap cache's count for the paragraph; a negative answer there means it has none for
// this index and width, and the packed run is measured instead. `index` counts in the story,
// `within` in the node.
int32_t MemoryStory::paragraphLines(const Node* node, int32_t within, int32_t index,
                                    int slot) const {
    const int32_t columns = slotColumns_[static_cast<std::size_t>(slot)];
    if (const int32_t held = wrap_.lineCount(index, columns); held >= 0) {
        return held;
    }
    return node->paragraphs.lines(within, columns);
}

// Lines of the node's own run, without its children, measured on first use and then kept in the
// node. `first` is the story index of the run's first paragraph. A slot whose width is 0 has not
// been given a width yet and counts as 0 lines.
int32_t MemoryStory::ownLines(const Node* node, int slot, int32_t first) const {
    const std::size_t s = static_cast<std::size_t>(slot);
    if (node->lines[s] == kUnmeasured) {
        int32_t lines = 0;
        if (slotColumns_[s] != 0) {
            for (int32_t i = 0; i < node->paragraphs.count(); ++i) {
                lines += paragraphLines(node, i, first + i, slot);
            }
        }
        node->lines[s] = lines;
    }
    return node->lines[s];
}

// Lines of a whole subtree, where `first` is the story index of its first paragraph. With first
// 10, a left subtree of 4 and an own run of 3, the run starts at 14 and the right subtree at 17.
// Only unmeasured subtrees are descended into.
int32_t MemoryStory::linesOf(const Node* node, int slot, int32_t first) const {
    if (node == nullptr) {
        return 0;
    }
    const std::size_t s = static_cast<std::size_t>(slot);
    if (node->subtreeLines[s] == kUnmeasured) {
        const int32_t own = first + countOf(node->left);
        node->subtreeLines[s] = ownLines(node, slot, own) + linesOf(node->left, slot, first) +
                                linesOf(node->right, slot, own + node->paragraphs.count());
    }
    return node->subtreeLines[s];
}

MemoryStory::Node* MemoryStory::makeNode(PackedParagraphs paragraphs) {
    Node* node = new Node;
    node->paragraphs = std::move(paragraphs);
    node->priority = nextPriority();
    // Has to precede update(), which sums these values.
    node->lines.fill(kUnmeasured);
    update(node);
    return node;
}

// Recomputes the node's sums from its run and its direct children, so the children must be up to
// date first; callers work from the bottom up. The digest of the run itself is left alone, since a
// change of children does not affect it.
void MemoryStory::update(Node* node) {
    node->digestKnown = false;
    node->count = node->paragraphs.count() + countOf(node->left) + countOf(node->right);
    node->positions =
        node->paragraphs.positions() + positionsOf(node->left) + positionsOf(node->right);
    for (std::size_t s = 0; s < kLayoutSlots; ++s) {
        int32_t lines = node->lines[s];
        for (const Node* child : {node->left, node->right}) {
            lines = sumOfLines(lines, child == nullptr ? 0 : child->subtreeLines[s]);
        }
        node->subtreeLines[s] = lines;
    }
}

// Puts the first `count` paragraphs into `left` and the rest into `right`. Nodes are not cut, so
// `count` should fall between two runs; a count inside a run leaves that entire run on the left.
// Nodes along the path are summed again as the recursion returns.
void MemoryStory::split(Node* node, int32_t count, Node*& left, Node*& right) {
    if (node == nullptr) {
        left = right = nullptr;
        return;
    }
    const int32_t leftCount = countOf(node->left);
    if (count <= leftCount) {
        split(node->left, count, left, node->left);
        right = node;
    } else {
        split(node->right, count - leftCount - node->paragraphs.count(), node->right, right);
        left = node;
    }
    update(node);
}

// Joins two trees where the paragraphs of `left` all come before those of `right`. The root with
// the higher priority stays on top and the other tree is merged into its facing side, which keeps
// both the order and the heap rule.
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

// With priorities 7, 3, 5 the 3 first hangs right of 7; then 5 pops 3, takes it as its left child
// and replaces it as the right child of 7.
MemoryStory::Node* MemoryStory::build(std::vector<PackedParagraphs> runs) {
    // Linear-time treap construction: the right spine lives on a stack, and a node is final
    // (and summed) when it leaves the stack.
    std::vector<Node*> spine;
    for (PackedParagraphs& run : runs) {
        Node* node = makeNode(std::move(run));
        Node* last = nullptr;
        while (!spine.empty() && spine.back()->priority < node->priority) {
            last = spine.back();
            spine.pop_back();
            update(last);
        }
        node->left = last;
        if (!spine.empty()) {
            spine.back()->right = node;
        }
        spine.push_back(node);
    }
    // What is left on the spine is summed from the bottom up, so a parent reads finished children.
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

// Lists the runs in story order. The pointers lead into the nodes and are valid only while those
// nodes exist and are not edited.
void MemoryStory::collect(const Node* node, std::vector<const PackedParagraphs*>& out) {
    if (node == nullptr) {
        return;
    }
    collect(node->left, out);
    out.push_back(&node->paragraphs);
    collect(node->right, out);
}

const MemoryStory::Node* MemoryStory::leftmost(const Node* node) {
    while (node != nullptr && node->left != nullptr) {
        node = node->left;
    }
    return node;
}

void MemoryStory::destroy(Node* node) {
    if (node == nullptr) {
        return;
    }
    destroy(node->left);
    destroy(node->right);
    delete node;
}

// Entries are found by index alone, so after an edit one could answer with old text or for a
// paragraph that has moved.
void MemoryStory::forgetRecent() {
    recent_.fill(Located{});
}

// Replaces the whole content. Both caches are emptied, as their indexes refer to the old
// paragraphs.
void MemoryStory::assign(std::vector<PackedParagraphs> runs) {
    if (runs.empty()) {
        runs.emplace_back();
        runs.back().appendLine(TextSpan(), kParagraphMark);
    }
    forgetRecent();
    wrap_.forget();
    destroy(root_);
    root_ = build(std::move(runs));
}

int32_t MemoryStory::paragraphCount() const {
    return countOf(root_);
}

TextPos MemoryStory::length() const {
    return positionsOf(root_);
}

// Finds the node holding paragraph `index` and rewrites `index` to count within that node: with 4
// paragraphs on the left and 3 in the node, 5 becomes 1. `start` and `linesBefore` are added to,
// so callers pass zeros, and they end at the node's first paragraph, not at the one sought. A
// negative slot skips line counting, which could otherwise trigger measuring. An index outside the
// story gives null.
const MemoryStory::Node* MemoryStory::nodeAt(int32_t& index, TextPos& start, int slot,
                                             int32_t& linesBefore) const {
    const Node* n = root_;
    // The index of the first paragraph under n.
    int32_t first = 0;
    while (n != nullptr) {
        const int32_t leftCount = countOf(n->left);
        const int32_t own = n->paragraphs.count();
        if (index < leftCount) {
            n = n->left;
            continue;
        }
        start += positionsOf(n->left);
        if (slot >= 0) {
            linesBefore += linesOf(n->left, slot, first);
        }
        if (index < leftCount + own) {
            index -= leftCount;
            return n;
        }
        index -= leftCount + own;
        start += n->paragraphs.positions();
        if (slot >= 0) {
            linesBefore += ownLines(n, slot, first + leftCount);
        }
        first += leftCount + own;
        n = n->right;
    }
    return nullptr;
}

// Unpacks a paragraph, trying the wrap cache, then the recent ones, and only then the packed run.
// A new copy overwrites the oldest slot of the `recent_` ring. The paragraph is shared, so a
// caller's copy outlives its eviction from the ring.
MemoryStory::Located MemoryStory::located(int32_t index, TextPos start, const Node* node,
                                          int32_t within) const {
    if (std::shared_ptr<const Paragraph> held = wrap_.held(index, node->paragraphs, within)) {
        return Located{index, start, std::move(held)};
    }
    for (const Located& seen : recent_) {
        if (seen && seen.index == index) {
            return seen;
        }
    }
    Located at;
    at.index = index;
    at.start = start;
    at.paragraph = std::make_shared<const Paragraph>(node->paragraphs.paragraph(within));
    recent_[nextRecent_++ % recent_.size()] = at;
    return at;
}

MemoryStory::Located MemoryStory::atIndex(int32_t index) const {
    if (index < 0 || index >= paragraphCount()) {
        return {};
    }
    int32_t within = index;
    TextPos start = 0;
    int32_t lines = 0;
    const Node* n = nodeAt(within, start, -1, lines);
    // nodeAt() stops at the start of the run, so the paragraphs before this one in the run are
    // added here.
    return located(index, start + n->paragraphs.positionsBefore(within), n, within);
}

// The position just past the last mark belongs to no paragraph's span and is given to the last
// paragraph: in a story of length 12, position 12 still finds one, while 13 finds none.
MemoryStory::Located MemoryStory::atPosition(TextPos pos) const {
    if (pos < 0 || pos > length()) {
        return {};
    }
    if (pos == length()) {
        return atIndex(paragraphCount() - 1);
    }
    int32_t index = 0;
    int32_t within = 0;
    TextPos start = 0;
    const Node* n = nodeCovering(pos, index, within, start);
    return n == nullptr ? Located{} : located(index, start, n, within);
}

// Follows the same rules as atPosition() but unpacks nothing, with -1 for a position outside the
// story.
int32_t MemoryStory::indexAt(TextPos pos) const {
    if (pos < 0 || pos > length()) {
        return -1;
    }
    if (pos == length()) {
        return paragraphCount() - 1;
    }
    int32_t index = 0;
    int32_t within = 0;
    TextPos start = 0;
    return nodeCovering(pos, index, within, start) == nullptr ? -1 : index;
}

// An index outside the story gives 0, which is also the start of the first paragraph, so callers
// that care must check the range themselves.
TextPos MemoryStory::startOf(int32_t index) const {
    if (index < 0 || index >= paragraphCount()) {
        return 0;
    }
    TextPos start = 0;
    int32_t lines = 0;
    const Node* n = nodeAt(index, start, -1, lines);
    return start + n->paragraphs.positionsBefore(index);
}

// Spans are half open. With 10 positions on the left and 6 in the node, position 10 is the first
// of the node and 16 goes to the right subtree as 0. `start` becomes the start of the paragraph,
// not of the node. A position at or past length() gives null.
const MemoryStory::Node* MemoryStory::nodeCovering(TextPos pos, int32_t& index, int32_t& within,
                                                   TextPos& start) const {
    index = 0;
    start = 0;
    const Node* n = root_;
    while (n != nullptr) {
        const TextPos leftPositions = positionsOf(n->left);
        const TextPos own = n->paragraphs.positions();
        if (pos < leftPositions) {
            n = n->left;
        } else if (pos < leftPositions + own) {
            TextPos offset = 0;
            within = n->paragraphs.covering(pos - leftPositions, offset);
            index += countOf(n->left) + within;
            start += leftPositions + offset;
            return n;
        } else {
            pos -= leftPositions + own;
            index += countOf(n->left) + n->paragraphs.count();
            start += leftPositions + own;
            n = n->right;
        }
    }
    return nullptr;
}

const MemoryStory::Node* MemoryStory::nodeOf(int32_t index, int32_t& within) const {
    within = index;
    TextPos start = 0;
    int32_t lines = 0;
    return nodeAt(within, start, -1, lines);
}

// The reference leads into the tree, so an edit may change or destroy what it refers to. `index`
// must be inside the story, as the node is not tested for null.
const PackedParagraphs& MemoryStory::runOf(int32_t index, int32_t& within) const {
    return nodeOf(index, within)->paragraphs;
}

// Finds the glyph at or after a position together with the run it lies in. `pos` must be at least
// 0 and less than length(), because the node found is used without a test.
MemoryStory::GlyphPlace MemoryStory::glyphFrom(TextPos pos) const {
    GlyphPlace place;
    int32_t within = 0;
    TextPos start = 0;
    const Node* n = nodeCovering(pos, place.paragraph, within, start);
    TextPos offset = 0;
    place.glyph = n->paragraphs.glyphFrom(within, pos - start, offset);
    place.start = start + offset;
    place.paragraphStart = start;
    if (place.glyph < n->paragraphs.glyphCount(within)) {
        place.run = &n->paragraphs;
        place.within = within;
        return place;
    }
    // Past the paragraph's mark: the next paragraph's first glyph, perhaps in another node.
    ++place.paragraph;
    place.glyph = 0;
    place.paragraphStart = place.start;
    place.run = &nodeOf(place.paragraph, place.within)->paragraphs;
    return place;
}

// Saves the descent from the root when `pos` lies in the same run as an earlier place, at or after
// that place's paragraph. `near` must come from the tree as it is now, since its run pointer is
// followed.
MemoryStory::GlyphPlace MemoryStory::glyphFrom(TextPos pos, const GlyphPlace& near) const {
    const PackedParagraphs& run = *near.run;
    // A paragraph starting at 40 with 15 positions before it in its run puts the start of the run
    // at 25.
    const TextPos runStart = near.paragraphStart - run.positionsBefore(near.within);
    if (pos < near.paragraphStart || pos - runStart >= run.positions()) {
        return glyphFrom(pos);
    }
    GlyphPlace place = near;
    TextPos offset = 0;
    place.within = run.covering(pos - runStart, offset);
    place.paragraph = near.paragraph + (place.within - near.within);
    place.paragraphStart = runStart + offset;
    TextPos at = 0;
    place.glyph = run.glyphFrom(place.within, pos - place.paragraphStart, at);
    place.start = place.paragraphStart + at;
    // Past a paragraph's mark, the next paragraph's first glyph may lie in another run.
    return place.glyph < run.glyphCount(place.within) ? place : glyphFrom(pos);
}

// Descends like nodeAt(), but remembers the path that next() needs. An index outside the story
// gives a cursor with an empty path. Edits must not happen while a cursor is in use, as it points
// at nodes.
MemoryStory::Cursor MemoryStory::cursorAt(int32_t index) const {
    Cursor cursor;
    if (index < 0 || index >= paragraphCount()) {
        return cursor;
    }
    cursor.story_ = this;
    cursor.index_ = index;
    const Node* n = root_;
    while (n != nullptr) {
        const int32_t leftCount = countOf(n->left);
        const int32_t own = n->paragraphs.count();
        if (index < leftCount) {
            // Only nodes left by their left child are kept: one left by its right child lies
            // wholly before the cursor.
            cursor.path_.push_back(n);
            n = n->left;
        } else if (index < leftCount + own) {
            cursor.within_ = index - leftCount;
            cursor.start_ += positionsOf(n->left) + n->paragraphs.positionsBefore(cursor.within_);
            cursor.path_.push_back(n);
            cursor.unpack();
            break;
        } else {
            index -= leftCount + own;
            cursor.start_ += positionsOf(n->left) + n->paragraphs.positions();
            n = n->right;
        }
    }
    return cursor;
}

UnitDigest MemoryStory::shownDigest() const {
    return root_ == nullptr ? UnitDigest{} : digestOf(root_);
}

const UnitDigest& MemoryStory::digestOf(const Node* node) {
    // Only subtrees changed since the last digest are entered.
    if (node->digestKnown) {
        return node->digest;
    }
    // The run's digest has its own flag, so a change elsewhere in the subtree costs only the
    // appending, not another pass over this run.
    if (!node->ownDigestKnown) {
        node->ownDigest = node->paragraphs.shownDigest();
        node->ownDigestKnown = true;
    }
    // Appended in story order: left subtree, own run, right subtree.
    UnitDigest digest = node->left == nullptr ? UnitDigest{} : digestOf(node->left);
    digest.append(node->ownDigest);
    if (node->right != nullptr) {
        digest.append(digestOf(node->right));
    }
    node->digest = digest;
    node->digestKnown = true;
    return node->digest;
}

void MemoryStory::appendUnits(TextPos start, TextPos end, std::u16string& out) const {
    appendUnits(root_, 0, start, end, out);
}

void MemoryStory::appendUnits(const Node* node, TextPos base, TextPos start, TextPos end,
                              std::u16string& out) {
    // Only the subtrees overlapping [start, end) are entered.
    if (node == nullptr || end <= base || start >= base + node->positions) {
        return;
    }
    appendUnits(node->left, base, start, end, out);
    const TextPos own = base + positionsOf(node->left);
    // The bounds are made relative to this run and may fall outside it: for a run at 10 and the
    // range [4, 30) they are -6 and 20.
    node->paragraphs.appendUnits(start - own, end - own, out);
    appendUnits(node->right, own + node->paragraphs.positions(), start, end, out);
}

// Tries to make the edit inside a single run. It gives false, with nothing changed, when the range
// crosses a node's edge or the run would end up too small or too large; replace() then uses
// replaceNodes(). On success the replaced paragraphs are in `removed` and the sums are renewed up
// to the root.
bool MemoryStory::replaceInNode(Node* node, int32_t first, int32_t count,
                                const PackedParagraphs& with, PackedParagraphs& removed) {
    if (node == nullptr) {
        return false;
    }
    const int32_t leftCount = countOf(node->left);
    const int32_t own = node->paragraphs.count();
    bool done = false;
    if (first < leftCount) {
        // With 4 paragraphs on the left, replacing 2 from index 3 reaches into this node and is
        // refused.
        done = first + count <= leftCount && replaceInNode(node->left, first, count, with, removed);
    } else if (first - leftCount < own) {
        const int32_t skip = first - leftCount;
        const int32_t made = own - count + with.count();
        // A lone paragraph replaced by one leaves the node as many paragraphs as it had, and
        // a paragraph longer than a run fills a node however it is packed: such an edit stays
        // in the node, moving only the node's own units, as typing into a long line does.
        const bool lone = count == 1 && with.count() == 1;
        // The first test refuses a range running past this run, the second a paragraph count that
        // would leave it nearly empty or overfull.
        if (skip + count > own ||
            (!lone && (made < PackedRuns::kParagraphs / 4 || made > PackedRuns::kParagraphs))) {
            return false;
        }
        PackedParagraphs& old = node->paragraphs;
        const uint32_t taken = old.unitsBefore(skip + count) - old.unitsBefore(skip);
        if (old.units() - taken + with.units() > 2 * PackedRuns::kUnits &&
            !(lone && with.units() > PackedRuns::kUnits)) {
            return false;
        }
        old.splice(skip, count, with, removed);
        node->lines.fill(kUnmeasured);
        node->ownDigestKnown = false;
        done = true;
    } else {
        done = replaceInNode(node->right, first - leftCount - own, count, with, removed);
    }
    if (done) {
        update(node);
    }
    return done;
}

// Gives false for an index outside the story or an indent that would drop below 0. The caches are
// told only after the tree has really changed.
bool MemoryStory::moveIndent(int32_t index, int32_t step) {
    if (index < 0 || index >= paragraphCount() || !moveIndent(root_, index, step)) {
        return false;
    }
    forgetRecent();
    wrap_.reindented(index);
    return true;
}

// The indent is tested before anything is written, and the sums are touched on the way back from a
// success, so a refusal leaves the tree as it was.
bool MemoryStory::moveIndent(Node* node, int32_t index, int32_t step) {
    const int32_t leftCount = countOf(node->left);
    const int32_t own = node->paragraphs.count();
    if (index < leftCount) {
        if (!moveIndent(node->left, index, step)) {
            return false;
        }
    } else if (index < leftCount + own) {
        const int32_t within = index - leftCount;
        const int32_t indent = node->paragraphs.indentOf(within) + step;
        if (indent < 0) {
            return false;
        }
        node->paragraphs.setIndent(within, indent);
        node->lines.fill(kUnmeasured);
        node->ownDigestKnown = false;
    } else if (!moveIndent(node->right, index - leftCount - own, step)) {
        return false;
    }
    touched(node, 0, 0);
    return true;
}

// Corrects the sums by the known difference instead of summing the children again. `grown` is
// negative when text shrank; `joined` is how many paragraphs disappeared. It has to be applied to
// the edited node and to its ancestors, which the recursions do as they return.
void MemoryStory::touched(Node* node, TextPos grown, int32_t joined) {
    node->count -= joined;
    node->positions += grown;
    node->subtreeLines.fill(kUnmeasured);
    node->digestKnown = false;
}

// Replaces the glyphs from `first` in paragraph `index` up to `last` in paragraph `lastIndex`,
// which joins those paragraphs into one: from 4 to 6, three become one and `joined` is 2. The edit
// is tried within one run first, and a new paragraph is built only if that is refused.
void MemoryStory::replaceGlyphs(int32_t index, uint32_t first, int32_t lastIndex, uint32_t last,
                                TextSpan characters) {
    const GlyphPatch patch{lastIndex - index, first, last, characters};
    if (TextPos grown = 0; replaceGlyphs(root_, index, patch, grown)) {
        forgetRecent();
        // Only the held paragraph's edit needs the run it now lies in.
        if (!wrap_.among(index, patch.joined + 1)) {
            wrap_.moved(index, patch.joined + 1, 1);
            return;
        }
        int32_t within = 0;
        const PackedParagraphs& run = runOf(index, within);
        // The kept tail is what follows the new characters: with 20 glyphs after the edit, first 5
        // and 3 characters, 12 are kept.
        wrap_.replaced(index, patch.joined + 1, run, within, 1, first,
                       run.glyphCount(within) - first - characters.length);
        return;
    }
    int32_t head = 0;
    int32_t tail = 0;
    const PackedParagraphs& headRun = runOf(index, head);
    const PackedParagraphs& tailRun = runOf(lastIndex, tail);
    const uint32_t keptTail = tailRun.glyphCount(tail) - last;
    // The joined paragraph is copied together before replace() runs, because that may destroy the
    // nodes these two runs lie in. Its indent and cell come from the last paragraph.
    PackedParagraphs with;
    with.appendGlyphs(headRun, head, 0, first);
    with.appendCharacters(characters);
    with.appendGlyphs(tailRun, tail, last, tailRun.glyphCount(tail));
    with.endParagraph(tailRun.indentOf(tail), tailRun.cellOf(tail));
    (void)replace(index, patch.joined + 1, std::move(with), first, keptTail);
}

bool MemoryStory::replaceGlyphs(Node* node, int32_t index, const GlyphPatch& patch,
                                TextPos& grown) {
    const int32_t leftCount = countOf(node->left);
    const int32_t own = node->paragraphs.count();
    if (index < leftCount) {
        if (!replaceGlyphs(node->left, index, patch, grown)) {
            return false;
        }
    } else if (index < leftCount + own) {
        PackedParagraphs& run = node->paragraphs;
        const int32_t i = index - leftCount;
        // Both ends must lie in this run. The size tested is that after the edit: 100 units, a cut
        // from 20 to 50 and 5 new characters make 75.
        const int32_t j = i + patch.joined;
        if (j >= own || run.units() - (run.unitsBefore(j) + patch.last) +
                                (run.unitsBefore(i) + patch.first) + patch.characters.length >
                            2 * PackedRuns::kUnits) {
            return false;
        }
        const TextPos before = run.positions();
        run.replaceGlyphs(i, patch.first, j, patch.last, patch.characters);
        grown = run.positions() - before;
        node->lines.fill(kUnmeasured);
        node->ownDigestKnown = false;
    } else if (!replaceGlyphs(node->right, index - leftCount - own, patch, grown)) {
        return false;
    }
    touched(node, grown, patch.joined);
    return true;
}

// Replaces `count` paragraphs from `first` with those in `with` and returns the ones taken out.
// `keptHead` and `keptTail` count the glyphs at both ends that the new text shares with the old;
// they are left out of the result and passed to the wrap cache.
PackedParagraphs MemoryStory::replace(int32_t first, int32_t count, PackedParagraphs with,
                                      uint32_t keptHead, uint32_t keptTail) {
    forgetRecent();
    const int32_t made = with.count();
    // Taken out paragraphs go on the undo history: they keep no spare room.
    PackedParagraphs removed;
    if (!replaceInNode(root_, first, count, with, removed)) {
        removed = replaceNodes(first, count, with, keptHead, keptTail);
    } else if (keptHead + keptTail > 0) {
        // Only the in-place path needs trimming, as replaceNodes() leaves the kept glyphs out by
        // itself.
        removed = removed.trimmed(keptHead, keptTail);
    }
    removed.shrink();
    // An unchanged count means `with` still holds its paragraphs and can be read directly.
    if (with.count() == made) {
        wrap_.replaced(first, count, with, keptHead, keptTail);
        return removed;
    }
    // The new paragraph's storage went into the tree: it is read where it now lies.
    int32_t within = 0;
    const PackedParagraphs& run = runOf(first, within);
    wrap_.replaced(first, count, run, within, made, keptHead, keptTail);
    return removed;
}

PackedParagraphs MemoryStory::replaceNodes(int32_t first, int32_t count, PackedParagraphs& with,
                                           uint32_t keptHead, uint32_t keptTail) {
    // Whole nodes are taken out and their paragraphs repacked around the new ones.
    const int32_t total = paragraphCount();
    // Gives the bounds of the node holding `index`: index 12 lying third in a run of 5 gives 10 to
    // 15. An index past the end is drawn back to the last paragraph, so that adding at the end
    // repacks the last node.
    auto nodeSpan = [&](int32_t index, int32_t& from, int32_t& to) {
        int32_t within = std::min(index, total - 1);
        TextPos start = 0;
        int32_t lines = 0;
        const Node* n = nodeAt(within, start, -1, lines);
        from = std::min(index, total - 1) - within;
        to = from + n->paragraphs.count();
    };
    int32_t from = 0;
    int32_t to = 0;
    int32_t ignored = 0;
    nodeSpan(first, from, ignored);
    nodeSpan(count > 0 ? first + count - 1 : first, ignored, to);
    Node* before = nullptr;
    Node* rest = nullptr;
    Node* taken = nullptr;
    Node* after = nullptr;
    // Both cuts fall on node edges, as split() requires. From here until the final merge `root_`
    // is not a usable tree.
    split(root_, from, before, rest);
    split(rest, to - from, taken, after);
    // The paragraphs are read where the taken nodes hold them, each copied once.
    std::vector<const PackedParagraphs*> parts;
    collect(taken, parts);
    int32_t held = 0;
    for (const PackedParagraphs* part : parts) {
        held += part->count();
    }
    // Deletions one at a time would leave nodes of a paragraph or two: a small result takes
    // in the next node.
    Node* next = nullptr;
    if (held - count + with.count() < PackedRuns::kParagraphs / 4 && after != nullptr) {
        split(after, leftmost(after)->paragraphs.count(), next, after);
        parts.push_back(&next->paragraphs);
        // Counting the extra node in `held` makes the second repack below carry its paragraphs
        // over.
        held += next->paragraphs.count();
    }
    // Paragraphs [a, b) of the taken ones, counted from the first.
    auto eachPart = [&](int32_t a, int32_t b, auto&& use) {
        int32_t base = 0;
        for (const PackedParagraphs* part : parts) {
            const int32_t low = std::max(a, base);
            const int32_t high = std::min(b, base + part->count());
            if (low < high) {
                use(*part, low - base, high - low);
            }
            base += part->count();
        }
    };
    // The replaced paragraphs are [skip, skip + count) among the taken ones.
    const int32_t skip = first - from;
    PackedRuns runs;
    auto repack = [&](const PackedParagraphs& part, int32_t at, int32_t n) {
        runs.add(part, at, n);
    };
    eachPart(0, skip, repack);
    // May move the storage out of `with`, which replace() detects by its changed count.
    runs.addTaking(with);
    eachPart(skip + count, held, repack);
    // The glyphs kept are left out of those given back as they are met, not copied and then
    // cut: a paragraph joined onto keeps nearly all of them.
    PackedParagraphs removed;
    int32_t seen = 0;
    // The first and last paragraphs are copied singly without their kept glyphs and those between
    // go over in blocks: of 5 in one run, 1, then 3, then 1. With a count of 1 the same paragraph
    // loses both ends.
    eachPart(skip, skip + count, [&](const PackedParagraphs& part, int32_t at, int32_t n) {
        for (int32_t j = at; j < at + n;) {
            const bool firstOne = seen == 0;
            const bool lastOne = seen == count - 1;
            if (!firstOne && !lastOne) {
                const int32_t whole = std::min(at + n - j, count - 1 - seen);
                removed.append(part, j, whole);
                seen += whole;
                j += whole;
                continue;
            }
            removed.appendGlyphs(part, j, firstOne ? keptHead : 0,
                                 part.glyphCount(j) - (lastOne ? keptTail : 0));
            removed.endParagraph(part.indentOf(j), part.cellOf(j));
            ++seen;
            ++j;
        }
    });
    // Not before this point, since `parts` leads into these nodes and has been read up to here.
    destroy(taken);
    destroy(next);
    root_ = merge(merge(before, build(runs.take())), after);
    return removed;
}

// Forgets one slot's lines in the whole tree, children first so that update() sums values already
// reset.
void MemoryStory::remeasure(Node* node, int slot) {
    if (node == nullptr) {
        return;
    }
    remeasure(node->left, slot);
    remeasure(node->right, slot);
    node->lines[static_cast<std::size_t>(slot)] = kUnmeasured;
    update(node);
}

// Returns the slot that caches line counts for a width. A width without a slot takes the one used
// longest ago: with last uses 7 and 4, the second goes. A slot number therefore holds for its
// width only until a later call hands that slot on.
int MemoryStory::layoutSlot(int32_t columns) {
    // Keeps 0 free as the mark of a slot without a width.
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
    return linesOf(root_, slot, 0);
}

// An index at or past the end gives the total, and a negative one runs off the left edge of the
// tree and gives 0.
int32_t MemoryStory::displayLinesBefore(int32_t index, int slot) const {
    if (index >= paragraphCount()) {
        return displayLineCount(slot);
    }
    TextPos start = 0;
    int32_t lines = 0;
    int32_t within = index;
    const Node* n = nodeAt(within, start, slot, lines);
    if (n == nullptr) {
        return lines;
    }
    // nodeAt() counted up to the node; `index - within` is the story index of the node's first
    // paragraph.
    for (int32_t i = 0; i < within; ++i) {
        lines += paragraphLines(n, i, index - within + i, slot);
    }
    return lines;
}

MemoryStory::Located MemoryStory::atDisplayLine(int32_t line, int slot, int32_t& firstLine) const {
    if (line < 0 || line >= displayLineCount(slot)) {
        return {};
    }
    int32_t index = 0;
    TextPos start = 0;
    firstLine = 0;
    const Node* n = root_;
    while (n != nullptr) {
        const int32_t leftLines = linesOf(n->left, slot, index);
        const int32_t own = ownLines(n, slot, index + countOf(n->left));
        if (line < leftLines) {
            n = n->left;
        } else if (line < leftLines + own) {
            index += countOf(n->left);
            start += positionsOf(n->left);
            firstLine += leftLines;
            line -= leftLines;
            for (int32_t i = 0; i < n->paragraphs.count(); ++i) {
                const int32_t lines = paragraphLines(n, i, index + i, slot);
                if (line < lines) {
                    return located(index + i, start, n, i);
                }
                line -= lines;
                firstLine += lines;
                start += n->paragraphs.span(i);
            }
            return {};
        } else {
            line -= leftLines + own;
            firstLine += leftLines + own;
            index += countOf(n->left) + n->paragraphs.count();
            start += positionsOf(n->left) + n->paragraphs.positions();
            n = n->right;
        }
    }
    return {};
}

// Recomputes counts, positions and lines from the unpacked paragraphs and compares them with what
// the nodes store. Lines are wrapped afresh here, without the wrap cache, so a wrong cached count
// shows up. Equal priorities of parent and child are accepted, as merge() and build() can produce
// them.
bool MemoryStory::checkNode(const Node* node, int32_t& count, TextPos& positions,
                            std::array<int32_t, kLayoutSlots>& lines) const {
    count = 0;
    positions = 0;
    lines.fill(0);
    if (node == nullptr) {
        return true;
    }
    for (const Node* child : {node->left, node->right}) {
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
    const PackedParagraphs& own = node->paragraphs;
    if (own.empty()) {
        return false;
    }
    TextPos ownPositions = 0;
    std::array<int32_t, kLayoutSlots> ownLines{};
    for (int32_t i = 0; i < own.count(); ++i) {
        const Paragraph p = own.paragraph(i);
        if (p.glyphs.empty() || p.span != own.span(i) || own.positionsBefore(i) != ownPositions) {
            return false;
        }
        ownPositions += p.span;
        for (std::size_t s = 0; s < kLayoutSlots; ++s) {
            ownLines[s] += slotColumns_[s] == 0 ? 0 : wrapParagraph(p, slotColumns_[s], nullptr);
        }
    }
    if (ownPositions != own.positions()) {
        return false;
    }
    count = leftCount + rightCount + own.count();
    positions = leftPositions + rightPositions + ownPositions;
    // A count not yet asked for is unknown, and so is every sum it is part of.
    for (std::size_t s = 0; s < kLayoutSlots; ++s) {
        if (node->lines[s] != kUnmeasured && ownLines[s] != node->lines[s]) {
            return false;
        }
        lines[s] = leftLines[s] + rightLines[s] + ownLines[s];
        // A stored sum has to be unknown exactly when a part is: a node with 3 own lines and an
        // unmeasured left child must hold kUnmeasured, since a number there would hide the child
        // from linesOf().
        const bool partsKnown =
            node->lines[s] != kUnmeasured &&
            (node->left == nullptr || node->left->subtreeLines[s] != kUnmeasured) &&
            (node->right == nullptr || node->right->subtreeLines[s] != kUnmeasured);
        if (node->subtreeLines[s] != (partsKnown ? lines[s] : kUnmeasured)) {
            return false;
        }
    }
    return count == node->count && positions == node->positions;
}

// A missing root fails too, because a story has at least one paragraph.
bool MemoryStory::checkInvariant() const {
    int32_t count = 0;
    TextPos positions = 0;
    std::array<int32_t, kLayoutSlots> lines{};
    return root_ != nullptr && checkNode(root_, count, positions, lines);
}

} // namespace tavik
