// One paragraph of an in-memory story: its characters with their widths and tracked-deletion
// flags, its mark, and the attributes that live in the mark (indent, table cell).
#pragma once

#include "foundation/TextSpan.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tavik {

/// The code unit of an ordinary paragraph mark, and what Text gives for an end-of-cell mark.
inline constexpr WideChar kParagraphMark = 13;
inline constexpr WideChar kCellMark = 7;

/// One host character: a code unit occupying `width` positions (more than one for a field or
/// an inline object), possibly struck through as a tracked deletion.
struct Glyph {
    uint32_t width = 1;
    WideChar unit = 0;
    bool deleted = false;
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

/// Characters followed by exactly one mark glyph; the paragraph covers `span` positions.
struct Paragraph {
    std::vector<Glyph> glyphs;
    /// Indent steps; Indent and Outdent move it by one.
    int32_t indent = 0;
    /// The table cell the paragraph belongs to; 0 outside tables.
    int32_t cell = 0;
    /// Positions covered, the mark included; kept by refresh().
    int32_t span = 1;
    /// Every glyph is one position wide, so offsets and glyph indexes coincide.
    bool plain = true;

    /// Recomputes span and plain after the glyphs changed.
    void refresh();
    uint32_t characterCount() const { return static_cast<uint32_t>(glyphs.size()) - 1; }
    /// The index of the glyph whose positions include offset (0 <= offset < span).
    uint32_t glyphCovering(int32_t offset) const;
    /// The index of the first glyph starting at or after offset; glyphs.size() when none.
    uint32_t glyphFrom(int32_t offset) const;
    /// The offset at which glyph index starts; span for index glyphs.size().
    int32_t offsetOf(uint32_t index) const;
    /// The first glyph of the code point that glyph index belongs to: the word processor's
    /// caret and keys never part the halves of a surrogate pair.
    uint32_t codePointStart(uint32_t index) const;
    /// The glyph after the code point that starts at glyph index.
    uint32_t codePointEnd(uint32_t index) const;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

/// A paragraph of one-position characters ending with the given mark.
Paragraph makeParagraph(TextSpan characters, WideChar mark);

/// The boxes one indent step of a paragraph takes before its first character.
inline constexpr int32_t kIndentColumns = 4;
inline constexpr int32_t kTabColumns = 8;

/// The boxes before the first character of each of the paragraph's display lines: its indent,
/// leaving at least two of `columns` for the text.
int32_t indentBoxes(const Paragraph& paragraph, int32_t columns);
int32_t indentBoxes(int32_t indent, int32_t columns);

/// The boxes glyph i takes when it starts at box `column` of its display line, as a terminal
/// draws it: two for a wide character, none for a combining mark after a base or the second
/// half of a surrogate pair, a tab up to the next tab stop, one for anything else (a field and
/// the mark too).
int32_t glyphBoxes(const Paragraph& paragraph, uint32_t i, int32_t column);

/// Wraps the paragraph's characters into display lines of `columns` boxes, each line starting
/// after the indent boxes: greedy at word boundaries, spaces and tabs staying at the end of the
/// line they follow, a word longer than a line cut (never inside a character), the mark hanging
/// at the end of the last line. Fills the first glyph index of each line into starts when
/// given, and returns the number of lines.
int32_t wrapParagraph(const Paragraph& paragraph, int32_t columns, std::vector<uint32_t>* starts);
/// Wraps from glyph `from`, where a line starts, as wrapParagraph does: startLine takes the
/// first glyph of each line after it, false to stop there.
void wrapFrom(const Paragraph& paragraph, uint32_t from, int32_t columns,
              const std::function<bool(uint32_t)>& startLine);
/// The display lines of a paragraph of count one-position characters below U+0100 (its mark
/// aside) and `indent` indent steps, as wrapParagraph counts them.
int32_t wrapNarrow(const unsigned char* units, uint32_t count, int32_t indent, int32_t columns);

/// The display lines of a paragraph of count one-position characters, their code units two
/// bytes each in native order and followed by the mark's, as wrapParagraph counts them.
int32_t wrapWide(const char* units, uint32_t count, int32_t indent, int32_t columns);

/// Cuts text at its line breaks ("\r\n", "\r" or "\n") one piece at a time; n breaks give
/// n + 1 pieces.
class BreakSplitter {
public:
    explicit BreakSplitter(TextSpan text) : text_(text) {}
    /// The next piece; false when every piece was given.
    bool next(TextSpan& piece);

private:
    TextSpan text_;
    uint32_t at_ = 0;
    bool done_ = false;
};

/// Every piece of text between its line breaks (see BreakSplitter).
std::vector<TextSpan> splitAtBreaks(TextSpan text);
/// The same into pieces, emptied first and its storage kept for the next call.
void splitAtBreaks(TextSpan text, std::vector<TextSpan>& pieces);

} // namespace tavik
