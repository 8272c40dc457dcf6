// The paragraphs of one story, packed a few dozen to a node of an implicit treap (fixed seed)
// whose nodes sum their subtree's paragraphs, positions and display lines, so that every lookup
// and edit is logarithmic and a paragraph costs little more than its text.
#pragma once

#include "PackedParagraphs.h"
#include "Paragraph.h"
#include "WrapMemo.h"
#include "document/Host.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {

class MemoryStory {
    struct Node;

public:
    /// Display-line counts are kept for this many wrap widths at once (least recently used go).
    static constexpr int kLayoutSlots = 4;

    /// Where a paragraph sits; paragraph is null when there is no such paragraph. The
    /// paragraph is unpacked for the caller and stays valid while the Located lives.
    struct Located {
        int32_t index = -1;
        TextPos start = 0;
        std::shared_ptr<const Paragraph> paragraph;
        explicit operator bool() const { return paragraph != nullptr; }
    };

    /// An in-order walk over paragraphs from a starting index.
    class Cursor {
    public:
        bool valid() const { return !path_.empty(); }
        const Paragraph& paragraph() const;
        int32_t index() const { return index_; }
        TextPos start() const { return start_; }
        void next();

    private:
        friend class MemoryStory;
        void unpack();
        const MemoryStory* story_ = nullptr;
        std::vector<const Node*> path_;
        /// The paragraph's place in the node at the end of path_.
        int32_t within_ = 0;
        int32_t index_ = 0;
        TextPos start_ = 0;
        std::shared_ptr<const Paragraph> paragraph_;
    };

    /// A story of one empty paragraph.
    MemoryStory();
    ~MemoryStory();
    MemoryStory(const MemoryStory&) = delete;
    MemoryStory& operator=(const MemoryStory&) = delete;

    /// Replaces every paragraph by those of the runs; no runs give one empty paragraph.
    void assign(std::vector<PackedParagraphs> runs);
    int32_t paragraphCount() const;
    /// Positions of the whole story, the final mark included.
    TextPos length() const;

    /// The 0-based index-th paragraph.
    Located atIndex(int32_t index) const;
    /// The paragraph covering pos; the last one for pos equal to the length.
    Located atPosition(TextPos pos) const;
    Cursor cursorAt(int32_t index) const;
    /// The index of the paragraph atPosition finds, and where a paragraph starts, nothing
    /// unpacked; -1 and 0 outside the story.
    int32_t indexAt(TextPos pos) const;
    TextPos startOf(int32_t index) const;
    /// Appends the code units of the glyphs starting in [start, end), marks as 13 or 7.
    void appendUnits(TextPos start, TextPos end, std::u16string& out) const;

    /// A glyph's place: its paragraph, its index there and its position, and the run holding
    /// the paragraph with its place in it; valid until the story changes.
    struct GlyphPlace {
        int32_t paragraph = 0;
        uint32_t glyph = 0;
        TextPos start = 0;
        const PackedParagraphs* run = nullptr;
        int32_t within = 0;
        TextPos paragraphStart = 0;
    };
    /// The run holding paragraph index, and the paragraph's place in it; valid until the story
    /// changes.
    const PackedParagraphs& runOf(int32_t index, int32_t& within) const;
    /// The first glyph starting at or after pos (0 <= pos < length()), read where it is packed.
    GlyphPlace glyphFrom(TextPos pos) const;
    /// The same, read in near's run when pos lies in it (pos at or after near).
    GlyphPlace glyphFrom(TextPos pos, const GlyphPlace& near) const;

    /// Takes out count paragraphs from first on, puts `with` in their place and returns the
    /// paragraphs taken out. The caller keeps at least one paragraph in the story. Of the
    /// glyphs of the first and the last paragraph, the first keptHead and the last keptTail
    /// are as they were: those given back are without them (see PackedParagraphs::trimmed).
    PackedParagraphs replace(int32_t first, int32_t count, PackedParagraphs with,
                             uint32_t keptHead = 0, uint32_t keptTail = 0);

    /// Puts one-position characters in the place of the glyphs from glyph first of paragraph
    /// index up to glyph last of paragraph lastIndex (its mark not among them), which become
    /// one paragraph with lastIndex's attributes: where they are packed unless that is not in
    /// one node within a run's limits.
    void replaceGlyphs(int32_t index, uint32_t first, int32_t lastIndex, uint32_t last,
                       TextSpan characters);
    /// Moves paragraph index's indent by step where it is packed; false, changing nothing, when
    /// it would go below 0.
    bool moveIndent(int32_t index, int32_t step);

    /// The display line starts of paragraph index, whose glyphs are p, at a wrap width: the
    /// paragraph is held unpacked and wrapped from then on, across the edits of it.
    const std::vector<uint32_t>& lineStarts(int32_t index, const Paragraph& p,
                                            int32_t columns) const {
        return wrap_.starts(index, p, columns);
    }

    /// Paragraph index is held unpacked and wrapped (see lineStarts).
    bool laidOut(int32_t index) const { return wrap_.holds(index); }

    /// The slot holding display-line counts for a wrap width, computing them when new.
    int layoutSlot(int32_t columns);
    int32_t displayLineCount(int slot) const;
    /// Display lines of the paragraphs before index.
    int32_t displayLinesBefore(int32_t index, int slot) const;
    /// The paragraph holding display line `line` (0-based) and the index of its first line.
    Located atDisplayLine(int32_t line, int slot, int32_t& firstLine) const;

    /// The digest of the story as shown (see PackedParagraphs::shownDigest), worked out again
    /// only for the runs edited since it was last asked for.
    UnitDigest shownDigest() const;

    /// Heap order and subtree sums hold everywhere; for tests.
    bool checkInvariant() const;

private:
    struct Node {
        PackedParagraphs paragraphs;
        uint32_t priority = 0;
        Node* left = nullptr;
        Node* right = nullptr;
        int32_t count = 1;
        TextPos positions = 0;
        // Display lines of each slot, kUnmeasured until asked for after an edit.
        mutable std::array<int32_t, kLayoutSlots> lines{};
        mutable std::array<int32_t, kLayoutSlots> subtreeLines{};
        // The digests of the node's own paragraphs and of its subtree, when known.
        mutable UnitDigest ownDigest;
        mutable UnitDigest digest;
        mutable bool ownDigestKnown = false;
        mutable bool digestKnown = false;
    };

    /// The node holding paragraph index, index made relative to it, and the positions and
    /// display lines (of slot, when not negative) before the node.
    const Node* nodeAt(int32_t& index, TextPos& start, int slot, int32_t& linesBefore) const;
    /// The node holding the paragraph covering pos (0 <= pos < length()), with that
    /// paragraph's index in the story and in the node, and its start.
    const Node* nodeCovering(TextPos pos, int32_t& index, int32_t& within, TextPos& start) const;
    /// The node holding paragraph index and the paragraph's place in it.
    const Node* nodeOf(int32_t index, int32_t& within) const;
    Located located(int32_t index, TextPos start, const Node* node, int32_t within) const;
    Node* makeNode(PackedParagraphs paragraphs);
    /// The display lines of paragraph `within` of the node, paragraph index of the story.
    int32_t paragraphLines(const Node* node, int32_t within, int32_t index, int slot) const;
    /// The display lines of the node's own paragraphs and of its subtree, counted when unknown;
    /// first is the index of the first paragraph they hold.
    int32_t ownLines(const Node* node, int slot, int32_t first) const;
    int32_t linesOf(const Node* node, int slot, int32_t first) const;
    static void update(Node* node);
    /// Splits after the first count paragraphs; count falls between nodes.
    static void split(Node* node, int32_t count, Node*& left, Node*& right);
    static Node* merge(Node* left, Node* right);
    Node* build(std::vector<PackedParagraphs> runs);
    void forgetRecent();
    /// The paragraphs of every node of a subtree, in order.
    static void collect(const Node* node, std::vector<const PackedParagraphs*>& out);
    static const Node* leftmost(const Node* node);
    /// replace over whole nodes, taken out and packed again around the new paragraphs; a lone
    /// new paragraph too long to share a run takes with's storage, leaving it empty.
    PackedParagraphs replaceNodes(int32_t first, int32_t count, PackedParagraphs& with,
                                  uint32_t keptHead, uint32_t keptTail);
    /// Replaces paragraphs within one node that stays within a run's limits, keeping the
    /// display lines of the others; false, changing nothing, when they do not.
    bool replaceInNode(Node* node, int32_t first, int32_t count, const PackedParagraphs& with,
                       PackedParagraphs& removed);
    /// A replaceGlyphs edit: the paragraphs after the first that it joins into it, the glyphs
    /// it starts and ends at, and the characters.
    struct GlyphPatch {
        int32_t joined = 0;
        uint32_t first = 0;
        uint32_t last = 0;
        TextSpan characters;
    };
    static bool replaceGlyphs(Node* node, int32_t index, const GlyphPatch& patch, TextPos& grown);
    static bool moveIndent(Node* node, int32_t index, int32_t step);
    /// After an edit below node that joined paragraphs into others: what it shapes is counted
    /// again.
    static void touched(Node* node, TextPos grown, int32_t joined);
    static const UnitDigest& digestOf(const Node* node);
    static void appendUnits(const Node* node, TextPos base, TextPos start, TextPos end,
                            std::u16string& out);
    static void destroy(Node* node);
    void remeasure(Node* node, int slot);
    bool checkNode(const Node* node, int32_t& count, TextPos& positions,
                   std::array<int32_t, kLayoutSlots>& lines) const;
    uint32_t nextPriority();

    Node* root_ = nullptr;
    /// Paragraphs unpacked lately, by index; emptied by every change.
    mutable std::array<Located, 4> recent_{};
    mutable uint32_t nextRecent_ = 0;
    mutable WrapMemo wrap_;
    uint32_t seed_ = 0x9E3779B9u;
    std::array<int32_t, kLayoutSlots> slotColumns_{};
    std::array<uint64_t, kLayoutSlots> slotUse_{};
    uint64_t useClock_ = 0;
};

} // namespace tavik
