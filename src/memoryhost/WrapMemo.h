// The display lines of the paragraph last wrapped, kept across the edits of it.
#pragma once

#include "Paragraph.h"

#include <cstdint>
#include <vector>

namespace tavik {

/// The line starts (see wrapParagraph) of the paragraph of a story last wrapped at one width,
/// kept across edits that say which of its glyphs they changed: typing into a long paragraph
/// wraps again only the lines about the edit.
class WrapMemo {
public:
    /// The line starts of paragraph index, whose glyphs are p, at columns.
    const std::vector<uint32_t>& starts(int32_t index, const Paragraph& p, int32_t columns);
    /// Paragraphs [first, first + count) were replaced by `made` others; change, when given,
    /// tells what became of the glyphs of a lone paragraph replaced by one.
    void replaced(int32_t first, int32_t count, int32_t made, const GlyphChange* change);
    void forget() { paragraph_ = -1; }

private:
    int32_t paragraph_ = -1;
    int32_t columns_ = 0;
    bool pending_ = false;
    GlyphChange change_;
    std::vector<uint32_t> starts_;
};

} // namespace tavik
