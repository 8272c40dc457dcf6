// A paragraph's wrap kept across edits of it, wrapped again only about each edit.
#pragma once

#include "Paragraph.h"

#include <cstdint>
#include <vector>

namespace tavik {

/// Glyphs [from, to) of a paragraph are new; those after them moved by delta glyphs.
struct GlyphChange {
    uint32_t from = 0;
    uint32_t to = 0;
    int32_t delta = 0;
};

/// The line starts wrapParagraph gives, and for each line whether it is cut out of a word of
/// one-box letters: the line after such a line starts a line's width of boxes on, whatever
/// the letters are, so that a later wrap steps over a run of them without reading them.
struct KeptWrap {
    std::vector<uint32_t> starts;
    std::vector<uint8_t> cut;
};

/// The paragraph's whole wrap at columns.
void keepWrap(const Paragraph& paragraph, int32_t columns, KeptWrap& wrap);

/// After change, the wrap kept of the paragraph as it was becomes its wrap now: only the lines
/// from just before the change are wrapped, stepping over lines cut out of a long word, until
/// one starts where a line did before, moved by the change.
void rewrapKept(const Paragraph& paragraph, int32_t columns, KeptWrap& wrap, GlyphChange change);

} // namespace tavik
