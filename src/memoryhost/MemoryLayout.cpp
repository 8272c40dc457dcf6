// Display lines of a story: paragraphs wrapped by wrapParagraph, boxes walked glyph by glyph.
#include "MemoryLayout.h"

#include <algorithm>

namespace tavik {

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
    MemoryStory::Located at = story_.atPosition(pos);
    const Paragraph& p = *at.paragraph;
    uint32_t glyph = p.glyphCovering(pos - at.start);
    const std::vector<uint32_t>& starts = story_.lineStarts(at.index, p, columns_);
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
    return describe(at.index, at.start, p, story_.displayLinesBefore(at.index, slot_), within,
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
