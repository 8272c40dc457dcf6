// The paragraph last laid out, unpacked and wrapped, kept across the edits of it.
#pragma once

#include "KeptWrap.h"
#include "PackedParagraphs.h"
#include "Paragraph.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {

/// The glyphs and the line starts (see wrapParagraph) at one width of the paragraph of a
/// story last laid out, kept across edits that say which of its glyphs they changed: typing
/// into a long paragraph unpacks nothing and wraps again only the lines about the edit. An
/// edit that puts in many glyphs for those it keeps leaves them to be unpacked when next
/// asked for, so that a paragraph joined onto again and again is unpacked once, not at each
/// join.
class WrapMemo {
public:
    /// Paragraph index, unpacked, when it is the one held, which is paragraph within of run;
    /// null otherwise.
    std::shared_ptr<const Paragraph> held(int32_t index, const PackedParagraphs& run,
                                          int32_t within);
    /// Paragraph index is the one held, its glyphs unpacked.
    bool holds(int32_t index) const { return index == paragraph_ && !stale_; }
    /// The line starts of paragraph index, whose glyphs are p, at columns; the paragraph is
    /// the one held from then on.
    const std::vector<uint32_t>& starts(int32_t index, const Paragraph& p, int32_t columns);
    /// The display lines of paragraph index at columns when it is the one held and its glyphs
    /// are at hand; -1 otherwise.
    int32_t lineCount(int32_t index, int32_t columns);
    /// Paragraphs [first, first + count) were replaced by the made paragraphs of run from at
    /// on: the first keptHead glyphs of the first and the last keptTail of the last are as
    /// they were.
    void replaced(int32_t first, int32_t count, const PackedParagraphs& run, int32_t at,
                  int32_t made, uint32_t keptHead, uint32_t keptTail);
    /// Whether the held paragraph is among [first, first + count): when it is not, an edit
    /// of them is taken by moved, with no need of the paragraphs made.
    bool among(int32_t first, int32_t count) const {
        return paragraph_ >= first && paragraph_ < first + count;
    }
    /// Paragraphs [first, first + count), the held one not among them, were replaced by made.
    void moved(int32_t first, int32_t count, int32_t made) {
        if (paragraph_ >= first + count) {
            paragraph_ += made - count;
        }
    }
    /// The same for all of with's paragraphs.
    void replaced(int32_t first, int32_t count, const PackedParagraphs& with, uint32_t keptHead,
                  uint32_t keptTail) {
        replaced(first, count, with, 0, with.count(), keptHead, keptTail);
    }
    /// Paragraph index's indent changed: its wrap is no longer known.
    void reindented(int32_t index);
    void forget();

private:
    /// Takes the edit of the held paragraph, now run's paragraph i, into its glyphs and its
    /// pending change: all but its first keptHead glyphs and its last keptTail are new.
    void patch(const PackedParagraphs& run, int32_t i, uint32_t keptHead, uint32_t keptTail);

    int32_t paragraph_ = -1;
    std::shared_ptr<Paragraph> glyphs_;
    /// The held paragraph's glyphs wait to be unpacked (glyphs_ is null); its glyph count and
    /// indent are known all the same.
    bool stale_ = false;
    uint32_t count_ = 0;
    int32_t indent_ = 0;
    /// wrap_ is the wrap at columns_, but for the pending change when there is one.
    bool wrapped_ = false;
    int32_t columns_ = 0;
    bool pending_ = false;
    GlyphChange change_;
    KeptWrap wrap_;
};

} // namespace tavik
