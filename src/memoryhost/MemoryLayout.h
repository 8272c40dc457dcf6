// Display lines of a story wrapped at a fixed number of character boxes: finding a line by
// index or by position in logarithmic time, and positions on a line by box column, each
// character taking the boxes a terminal gives it.
#pragma once

#include "MemoryStory.h"

#include <cstdint>
#include <vector>

namespace tavik {

/// One display line: boxes [firstGlyph, firstGlyph + glyphCount) of one paragraph; the last
/// display line of a paragraph ends with its mark.
struct LayoutLine {
    int32_t index = -1;
    int32_t paragraph = -1;
    TextPos paragraphStart = 0;
    /// Position of the line's first character.
    TextPos start = 0;
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    bool endsParagraph = false;
    explicit operator bool() const { return index >= 0; }
};

/// A story seen at one wrap width; valid until the story is edited.
class StoryLayout {
public:
    StoryLayout(MemoryStory& story, int32_t columns);

    int32_t lineCount() const { return story_.displayLineCount(slot_); }
    int32_t columns() const { return columns_; }
    LayoutLine line(int32_t index) const;
    /// The line holding the character whose positions include pos, and that character's first
    /// box column on it (its base's for a combining mark or a pair's second half) and its
    /// boxes when wanted; pos must lie inside the story.
    LayoutLine lineOf(TextPos pos, int32_t& column, int32_t* boxes = nullptr) const;
    /// The position of the character covering box `column`: the first character in the indent,
    /// the line's last one beyond it.
    TextPos positionAt(const LayoutLine& line, int32_t column) const;
    /// The box column after the line's last character, its mark excluded.
    int32_t endColumn(const LayoutLine& line) const;
    /// The position after the line's last character: its mark on a paragraph's last line.
    TextPos endOf(const LayoutLine& line) const;

private:
    /// lineOf for glyph `glyph` of paragraph index, whose glyphs are p (all of them, or as
    /// many as lay out the glyph's line and start the next) and whose line starts are starts.
    LayoutLine lineIn(int32_t index, TextPos paragraphStart, const Paragraph& p,
                      const std::vector<uint32_t>& starts, uint32_t glyph, int32_t& column,
                      int32_t* boxes) const;
    /// lineOf from the glyphs of pos's paragraph up to a little past pos alone, when it is a
    /// long one of one-position glyphs not laid out and pos lies near its start; a line that
    /// is null otherwise.
    LayoutLine lineOfInPrefix(TextPos pos, int32_t& column, int32_t* boxes) const;
    LayoutLine describe(int32_t paragraph, TextPos paragraphStart, const Paragraph& p,
                        int32_t firstLine, uint32_t within,
                        const std::vector<uint32_t>& starts) const;

    const MemoryStory& story_;
    int slot_ = 0;
    int32_t columns_ = 1;
};

} // namespace tavik
