// Lines read in bulk: one text read over many paragraphs, split on the paragraph marks here,
// which a scan through the story serves its lines from.
#include "TextDocument.h"
#include "WindowEditor.h"

#include <algorithm>

namespace tavik {

namespace {

// Positions read in one call; a few hundred ordinary lines.
constexpr int32_t kBulkSpan = 1 << 16;
constexpr WideChar kParagraphMark = 13;
constexpr WideChar kCellMark = 7;

} // namespace

bool TextDocument::bulkLine(const StoryCache& c, uint32_t n, TextSpan& out) const {
    if (!c.bulkValid || n < c.bulkFirst || n - c.bulkFirst + 1 >= c.bulkStarts.count()) {
        return false;
    }
    const uint32_t i = n - c.bulkFirst;
    const uint32_t from = c.bulkStarts[i];
    out = c.bulkText.span().subspan(from, c.bulkStarts[i + 1] - 1 - from);
    return true;
}

bool TextDocument::readAhead(StoryCache& c, uint32_t n) const {
    c.bulkValid = false;
    PosSpan first = lineBounds(n);
    if (!c.storyLengthKnown || first.end <= first.start) {
        return false;
    }
    const TextPos end = std::min(c.storyLength, first.start + kBulkSpan);
    HostRef<HostRange> range;
    if (failed(scratchRangeOf(c, range)) || failed(range->setRange(first.start, end)) ||
        failed(range->text(c.bulkText))) {
        return false;
    }
    // Only text with one unit per position can be split here; a field or a cell mark leaves
    // the lines to be read one by one, with the character map's rules.
    const TextSpan text = c.bulkText.span();
    if (text.length != static_cast<uint32_t>(end - first.start)) {
        return false;
    }
    c.bulkStarts.clear();
    if (c.bulkStarts.push(0) != 0) {
        return false;
    }
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] == kCellMark) {
            return false;
        }
        if (text[i] == kParagraphMark && c.bulkStarts.push(i + 1) != 0) {
            return false;
        }
    }
    const uint32_t lines = c.bulkStarts.count() - 1;
    if (lines == 0 || static_cast<TextPos>(c.bulkStarts[1]) != first.end - first.start) {
        return false;
    }
    for (uint32_t i = 1; i < lines; ++i) {
        const uint32_t line = n + i;
        LineEntry row{first.start + static_cast<TextPos>(c.bulkStarts[i]),
                      static_cast<int32_t>(c.bulkStarts[i + 1] - c.bulkStarts[i])};
        if (line == c.lineTable.count() + 1) {
            if (c.lineTable.push(row) != 0) {
                return false;
            }
        } else if (rowOf(c, line) == nullptr) {
            keepFarRow(c, line, row);
        }
    }
    dropCoveredFarRows(c);
    c.bulkFirst = n;
    c.bulkValid = true;
    return true;
}

} // namespace tavik
