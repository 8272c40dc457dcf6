// Wrapping a kept paragraph again about an edit: the lines before it stand, lines cut out of a
// long word are stepped over, and the lines after it are those kept once one starts where a
// kept one did.
#include "KeptWrap.h"

#include <algorithm>

namespace tavik {

namespace {

// A character that a word cut across lines takes one box for and that ends no word.
bool oneBoxLetter(const Paragraph& paragraph, uint32_t glyph) {
    if (glyph >= paragraph.characterCount()) {
        return false;
    }
    const WideChar unit = paragraph.glyphs[glyph].unit;
    return unit < 0x300 && unit != u' ' && unit != u'\t';
}

// The letters a line cut out of a word holds: the boxes after the indent.
uint32_t cutWidth(const Paragraph& paragraph, int32_t columns) {
    columns = std::max(columns, 1);
    return static_cast<uint32_t>(columns - indentBoxes(paragraph, columns));
}

// A line from start whose letters and the letter after them are all one-box letters is cut
// out of a word, the next line starting `width` on: that is all its wrapping reads.
bool cutOutOfWord(const Paragraph& paragraph, uint32_t start, uint32_t width) {
    for (uint32_t g = start; g <= start + width; ++g) {
        if (!oneBoxLetter(paragraph, g)) {
            return false;
        }
    }
    return true;
}

} // namespace

void keepWrap(const Paragraph& paragraph, int32_t columns, KeptWrap& wrap) {
    (void)wrapParagraph(paragraph, columns, &wrap.starts);
    const uint32_t width = cutWidth(paragraph, columns);
    wrap.cut.assign(wrap.starts.size(), 0);
    for (size_t k = 0; k + 1 < wrap.starts.size(); ++k) {
        wrap.cut[k] = wrap.starts[k + 1] - wrap.starts[k] == width &&
                      cutOutOfWord(paragraph, wrap.starts[k], width);
    }
}

void rewrapKept(const Paragraph& paragraph, int32_t columns, KeptWrap& wrap, GlyphChange change) {
    std::vector<uint32_t>& starts = wrap.starts;
    std::vector<uint8_t>& cut = wrap.cut;
    // Where a line ends depends on the characters from the one before its start to the one
    // after the start of the line after next: all but the last two lines starting two or more
    // characters before the change keep their ends.
    const uint32_t firstChanged = change.from;
    const auto reaching = static_cast<size_t>(
        std::upper_bound(starts.begin(), starts.end(), firstChanged >= 2 ? firstChanged - 2 : 0) -
        starts.begin());
    const size_t restart = reaching >= 2 ? reaching - 2 : 0;
    const auto kept = static_cast<std::ptrdiff_t>(restart) + 1;
    const std::vector<uint32_t> old(starts.begin() + kept, starts.end());
    const std::vector<uint8_t> oldCut(cut.begin() + kept, cut.end());
    starts.resize(restart + 1);
    // Each line's flag is pushed once the line ends.
    cut.resize(restart);
    const uint32_t width = cutWidth(paragraph, columns);
    const int64_t oldChangeEnd = static_cast<int64_t>(change.to) - change.delta;
    size_t next = 0;
    bool again = true;
    while (again) {
        again = false;
        wrapFrom(paragraph, starts.back(), columns, [&](uint32_t at) {
            const uint32_t from = starts.back();
            cut.push_back(at - from == width && cutOutOfWord(paragraph, from, width));
            if (at < change.to + 1) {
                starts.push_back(at);
                return true;
            }
            const int64_t before = static_cast<int64_t>(at) - change.delta;
            while (next < old.size() && old[next] < before) {
                ++next;
            }
            // A line starting where one started before, moved, goes on as it did.
            if (next < old.size() && old[next] == before) {
                for (size_t k = next; k < old.size(); ++k) {
                    starts.push_back(static_cast<uint32_t>(old[k] + change.delta));
                    cut.push_back(oldCut[k]);
                }
                return false;
            }
            starts.push_back(at);
            // Inside a kept run of lines cut out of one word, past the change, each line is
            // cut a line's width on.
            if (next == 0 || old[next - 1] < oldChangeEnd || !oldCut[next - 1]) {
                return true;
            }
            size_t last = next - 1;
            while (last + 1 < old.size() && oldCut[last + 1]) {
                ++last;
            }
            const int64_t limit = old[last] + change.delta;
            if (at > limit) {
                return true;
            }
            const auto lines = static_cast<size_t>((limit - at) / width + 1);
            cut.resize(cut.size() + lines, 1);
            starts.resize(starts.size() + lines);
            for (size_t k = starts.size() - lines; k < starts.size(); ++k) {
                starts[k] = starts[k - 1] + width;
            }
            again = true;
            return false;
        });
    }
    if (cut.size() < starts.size()) {
        cut.push_back(0);
    }
}

} // namespace tavik
