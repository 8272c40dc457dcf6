// Read-only questions about the characters of a story range: its text, its characters, the
// paragraphs, tracked deletions and table cells it touches.
#pragma once

#include "MemoryStory.h"

#include <string>
#include <vector>

namespace tavik {

/// The positions [start, end) of one character, a run of deletions, a paragraph or a cell.
struct PositionSpan {
    TextPos start = 0;
    TextPos end = 0;
    friend bool operator==(const PositionSpan&, const PositionSpan&) = default;
};

/// Walks the glyphs of a story in order, paragraph marks included.
class GlyphWalk {
public:
    /// From the first glyph starting at or after pos.
    static GlyphWalk from(const MemoryStory& story, TextPos pos);
    /// From the glyph whose positions include pos.
    static GlyphWalk covering(const MemoryStory& story, TextPos pos);

    bool valid() const { return cursor_.valid(); }
    const Glyph& glyph() const { return cursor_.paragraph().glyphs[index_]; }
    const Paragraph& paragraph() const { return cursor_.paragraph(); }
    int32_t paragraphIndex() const { return cursor_.index(); }
    uint32_t glyphIndex() const { return index_; }
    TextPos start() const { return start_; }
    TextPos end() const { return start_ + static_cast<TextPos>(glyph().width); }
    void next();

private:
    GlyphWalk(const MemoryStory& story, int32_t paragraph, TextPos paragraphStart, uint32_t index);

    MemoryStory::Cursor cursor_;
    uint32_t index_ = 0;
    TextPos start_ = 0;
};

/// The characters a range stands for: those starting in [start, end), or for a collapsed range
/// the one covering its position. Calls fn(walk) for each; fn returns false to stop.
template <typename Fn>
void forEachCharacter(const MemoryStory& story, TextPos start, TextPos end, Fn&& fn) {
    if (start == end) {
        GlyphWalk walk = GlyphWalk::covering(story, start);
        if (walk.valid()) {
            fn(walk);
        }
        return;
    }
    for (GlyphWalk walk = GlyphWalk::from(story, start); walk.valid() && walk.start() < end;
         walk.next()) {
        if (!fn(walk)) {
            return;
        }
    }
}

/// The code units of the characters starting in [start, end), marks as 13 or 7.
std::u16string textBetween(const MemoryStory& story, TextPos start, TextPos end);

/// The characters of a range (see forEachCharacter), each as its positions.
std::vector<PositionSpan> charactersOf(const MemoryStory& story, TextPos start, TextPos end);
int32_t characterCountOf(const MemoryStory& story, TextPos start, TextPos end);

/// The 0-based indexes of the first and last paragraph a range touches.
void paragraphsTouched(const MemoryStory& story, TextPos start, TextPos end, int32_t& first,
                       int32_t& last);

/// Maximal runs of deleted characters that share a character with the range.
std::vector<PositionSpan> deletionRunsOf(const MemoryStory& story, TextPos start, TextPos end);

/// The table cells the range touches, each covering its paragraphs and end-of-cell mark.
std::vector<PositionSpan> cellsOf(const MemoryStory& story, TextPos start, TextPos end);

} // namespace tavik
