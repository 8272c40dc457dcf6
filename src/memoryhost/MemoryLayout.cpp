// Display lines of a story: paragraphs wrapped by wrapParagraph, boxes walked glyph by glyph.
#include "MemoryLayout.h"

#include <algorithm>

namespace tavik {

// The width is clamped to at least 1 exactly as layoutSlot clamps it, so the line counts kept in
// the slot and the wraps done here use the same width. Slots are shared by the layouts of a story,
// and asking for further widths can give this one to another width.
StoryLayout::StoryLayout(MemoryStory& story, int32_t columns)
    : story_(story), slot_(story.layoutSlot(columns)), columns_(columns < 1 ? 1 : columns) {}

LayoutLine StoryLayout::describe(int32_t paragraph, TextPos paragraphStart, const Paragraph& p,
                                 int32_t firstLine, uint32_t within,
                                 const std::vector<uint32_t>& starts) const {
    LayoutLine line;
    line.index = firstLine + static_cast<int32_t>(within);
    line.paragraph = paragraph;
    line.paragraphStart = paragraphStart;
    line.firstGlyph = starts[within];
    // With starts {0, 10, 20} and 25 glyphs, within 1 gives 10 glyphs from glyph 10, and within 2
    // gives the last 5, the paragraph's mark among them.
    line.endsParagraph = within + 1 == starts.size();
    uint32_t next =
        line.endsParagraph ? static_cast<uint32_t>(p.glyphs.size()) : starts[within + 1];
    line.glyphCount = next - line.firstGlyph;
    line.start = paragraphStart + p.offsetOf(line.firstGlyph);
    return line;
}

LayoutLine StoryLayout::line(int32_t index) const {
    int32_t firstLine = 0;
    MemoryStory::Located at = story_.atDisplayLine(index, slot_, firstLine);
    if (!at) {
        return {};
    }
    const std::vector<uint32_t>& starts = story_.lineStarts(at.index, *at.paragraph, columns_);
    return describe(at.index, at.start, *at.paragraph, firstLine,
                    static_cast<uint32_t>(index - firstLine), starts);
}

LayoutLine StoryLayout::lineOf(TextPos pos, int32_t& column, int32_t* boxes) const {
    if (pos < 0 || pos >= story_.length()) {
        return {};
    }
    if (LayoutLine line = lineOfInPrefix(pos, column, boxes)) {
        return line;
    }
    MemoryStory::Located at = story_.atPosition(pos);
    const Paragraph& p = *at.paragraph;
    return lineIn(at.index, at.start, p, story_.lineStarts(at.index, p, columns_),
                  p.glyphCovering(pos - at.start), column, boxes);
}

LayoutLine StoryLayout::lineOfInPrefix(TextPos pos, int32_t& column, int32_t* boxes) const {
    // The caret a bulk edit leaves near the start of the long paragraph it made is placed
    // without unpacking or wrapping the rest: the lines up to the glyph's depend on the glyphs
    // before them alone, and its line ends within a few lines' width of glyphs of it but for
    // a long run of blanks or marks, which the check of the next line's start catches.
    const MemoryStory::GlyphPlace at = story_.glyphFrom(pos);
    const PackedParagraphs& run = *at.run;
    const uint32_t count = run.glyphCount(at.within);
    const uint32_t reach = at.glyph + 2 * static_cast<uint32_t>(columns_) + 16;
    if (story_.laidOut(at.paragraph) || reach > count / 4 ||
        run.span(at.within) != static_cast<int32_t>(count)) {
        return {};
    }
    Paragraph prefix;
    prefix.glyphs = run.glyphs(at.within, 0, reach);
    prefix.glyphs.push_back(Glyph{1, kParagraphMark, false});
    prefix.indent = run.indentOf(at.within);
    prefix.cell = run.cellOf(at.within);
    prefix.span = static_cast<int32_t>(prefix.glyphs.size());
    std::vector<uint32_t> starts;
    (void)wrapParagraph(prefix, columns_, &starts);
    const auto after = std::upper_bound(starts.begin(), starts.end(), at.glyph);
    if (after == starts.end() || *after + 2 >= reach) {
        return {};
    }
    return lineIn(at.paragraph, at.paragraphStart, prefix, starts, at.glyph, column, boxes);
}

LayoutLine StoryLayout::lineIn(int32_t index, TextPos paragraphStart, const Paragraph& p,
                               const std::vector<uint32_t>& starts, uint32_t glyph, int32_t& column,
                               int32_t* boxes) const {
    auto after = std::upper_bound(starts.begin(), starts.end(), glyph);
    uint32_t within = static_cast<uint32_t>(after - starts.begin()) - 1;
    // A glyph of no boxes is drawn with the character before it.
    int32_t box = indentBoxes(p, columns_);
    int32_t base = box;
    int32_t baseBoxes = 1;
    for (uint32_t g = starts[within]; g <= glyph; ++g) {
        const int32_t own = glyphBoxes(p, g, box);
        if (own > 0) {
            base = box;
            baseBoxes = own;
        }
        box += own;
    }
    column = base;
    if (boxes != nullptr) {
        *boxes = baseBoxes;
    }
    return describe(index, paragraphStart, p, story_.displayLinesBefore(index, slot_), within,
                    starts);
}

TextPos StoryLayout::positionAt(const LayoutLine& line, int32_t column) const {
    const MemoryStory::Located held = story_.atIndex(line.paragraph);
    const Paragraph& p = *held.paragraph;
    int32_t box = indentBoxes(p, columns_);
    uint32_t last = line.firstGlyph;
    for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        const int32_t own = glyphBoxes(p, g, box);
        if (own == 0) {
            continue;
        }
        last = g;
        if (column < box + own) {
            break;
        }
        box += own;
    }
    return line.paragraphStart + p.offsetOf(last);
}

int32_t StoryLayout::endColumn(const LayoutLine& line) const {
    const MemoryStory::Located held = story_.atIndex(line.paragraph);
    const Paragraph& p = *held.paragraph;
    int32_t box = indentBoxes(p, columns_);
    uint32_t end = line.firstGlyph + line.glyphCount - (line.endsParagraph ? 1 : 0);
    for (uint32_t g = line.firstGlyph; g < end; ++g) {
        box += glyphBoxes(p, g, box);
    }
    return box;
}

TextPos StoryLayout::endOf(const LayoutLine& line) const {
    const MemoryStory::Located held = story_.atIndex(line.paragraph);
    const Paragraph& p = *held.paragraph;
    if (line.endsParagraph) {
        return line.paragraphStart + p.span - 1;
    }
    return line.paragraphStart + p.offsetOf(line.firstGlyph + line.glyphCount);
}

} // namespace tavik
