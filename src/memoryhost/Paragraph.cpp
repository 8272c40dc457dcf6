// The characters of an in-memory paragraph: positions, code points, the boxes they take and
// their wrapping into display lines.
#include "Paragraph.h"
#include "foundation/TextChars.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace tavik {

// The sum is kept in 64 bits and narrowed once. With widths of at least one, it equals the glyph
// count exactly when each width is 1.
void Paragraph::refresh() {
    int64_t total = 0;
    for (const Glyph& g : glyphs) {
        total += g.width;
    }
    span = static_cast<int32_t>(total);
    plain = total == static_cast<int64_t>(glyphs.size());
}

// Widths 1, 5, 1 put offsets 1 to 5 in glyph 1 and offset 6 in glyph 2. The plain shortcut returns
// the offset unchecked, so callers must keep it below span.
uint32_t Paragraph::glyphCovering(int32_t offset) const {
    if (plain) {
        return static_cast<uint32_t>(offset);
    }
    int64_t at = 0;
    for (uint32_t i = 0; i < glyphs.size(); ++i) {
        at += glyphs[i].width;
        if (offset < at) {
            return i;
        }
    }
    return static_cast<uint32_t>(glyphs.size()) - 1;
}

// Unlike glyphCovering, an offset inside a wide glyph moves on to the next: with widths 1, 5, 1,
// offset 2 gives glyph 2 and offset 7 gives 3, the glyph count.
uint32_t Paragraph::glyphFrom(int32_t offset) const {
    if (plain) {
        return offset < 0 ? 0 : static_cast<uint32_t>(offset);
    }
    int64_t at = 0;
    uint32_t i = 0;
    while (i < glyphs.size() && at < offset) {
        at += glyphs[i].width;
        ++i;
    }
    return i;
}

int32_t Paragraph::offsetOf(uint32_t index) const {
    if (plain) {
        return static_cast<int32_t>(index);
    }
    int64_t at = 0;
    for (uint32_t i = 0; i < index && i < glyphs.size(); ++i) {
        at += glyphs[i].width;
    }
    return static_cast<int32_t>(at);
}

// An unpaired surrogate half counts as a code point of its own, so the index is returned
// unchanged.
uint32_t Paragraph::codePointStart(uint32_t index) const {
    const bool second = index > 0 && index < glyphs.size() && isLowSurrogate(glyphs[index].unit) &&
                        isHighSurrogate(glyphs[index - 1].unit);
    return second ? index - 1 : index;
}

uint32_t Paragraph::codePointEnd(uint32_t index) const {
    const bool pair = index + 1 < glyphs.size() && isHighSurrogate(glyphs[index].unit) &&
                      isLowSurrogate(glyphs[index + 1].unit);
    return index + (pair ? 2 : 1);
}

// New glyphs default to width 1 and plain defaults to true, so setting span is enough and refresh
// is not needed. Empty characters give the mark alone, with span 1.
Paragraph makeParagraph(TextSpan characters, WideChar mark) {
    Paragraph p;
    p.glyphs.resize(characters.length + 1);
    for (uint32_t i = 0; i < characters.length; ++i) {
        p.glyphs[i].unit = characters[i];
    }
    p.glyphs.back().unit = mark;
    p.span = static_cast<int32_t>(p.glyphs.size());
    return p;
}

int32_t indentBoxes(int32_t indent, int32_t columns) {
    const int64_t boxes = static_cast<int64_t>(std::max(indent, 0)) * kIndentColumns;
    // Two boxes stay for the text, so that a wide character fits beside any indent.
    return static_cast<int32_t>(std::clamp<int64_t>(boxes, 0, std::max(columns - 2, 0)));
}

int32_t indentBoxes(const Paragraph& paragraph, int32_t columns) {
    return indentBoxes(paragraph.indent, columns);
}

namespace {

// glyphBoxes over glyphs of one position each but glyph i when `odd`: units gives the code unit
// of glyph k, the last of `glyphs` being the mark.
template <typename Units>
int32_t boxesOf(Units&& units, uint32_t glyphs, uint32_t i, int32_t column, bool odd) {
    if (odd || i + 1 == glyphs) {
        return 1;
    }
    const WideChar unit = units(i);
    if (unit == u'\t') {
        return kTabColumns - column % kTabColumns;
    }
    // Below U+0300 nothing is wide or a mark: the bulk of most text is answered here.
    if (unit < 0x300) {
        return 1;
    }
    char32_t cp = unit;
    const WideChar next = units(i + 1);
    if (isHighSurrogate(unit) && isLowSurrogate(next)) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
    } else if (isLowSurrogate(unit) && i > 0 && isHighSurrogate(units(i - 1))) {
        return 0;
    }
    if (isCombiningMark(cp)) {
        return i > 0 ? 0 : 1;
    }
    return isWideChar(cp) ? 2 : 1;
}

} // namespace

int32_t glyphBoxes(const Paragraph& paragraph, uint32_t i, int32_t column) {
    return boxesOf([&](uint32_t k) { return paragraph.glyphs[k].unit; },
                   static_cast<uint32_t>(paragraph.glyphs.size()), i, column,
                   paragraph.glyphs[i].width > 1);
}

namespace {

// The wrapping of both kinds of characters from character `from`, where a line starts:
// `units` gives the code unit of character i, `boxes` the boxes it takes at a column, and
// `startLine` takes the first character of each line after the first, false to stop there.
// Each line starts at the indent, so that a line start is all the wrapping of the lines after
// it depends on, besides the characters from the one before it on.
template <typename Units, typename Boxes, typename StartLine>
void wrapCharacters(uint32_t n, uint32_t from, int32_t indentSteps, int32_t columns, Units&& units,
                    Boxes&& boxes, StartLine&& startLine) {
    columns = std::max(columns, 1);
    const int32_t indent = indentBoxes(indentSteps, columns);
    // A blank under a combining mark is drawn, so it wraps as a letter does; below U+0300
    // nothing is a mark, which answers most blanks at once.
    auto isSpace = [&](uint32_t i) {
        const WideChar unit = units(i);
        if (unit != u' ' && unit != u'\t') {
            return false;
        }
        return i + 1 >= n || units(i + 1) < 0x300 || boxes(i + 1, 0) != 0;
    };
    int32_t column = indent;
    uint32_t i = from;
    while (i < n) {
        // The word is measured only as far as the line takes it, so a long one costs a line.
        uint32_t wordEnd = i;
        int32_t end = column;
        while (wordEnd < n && !isSpace(wordEnd)) {
            const int32_t own = boxes(wordEnd, end);
            if (own > 0 && end + own > columns) {
                break;
            }
            end += own;
            ++wordEnd;
        }
        if (wordEnd < n && !isSpace(wordEnd)) {
            if (column > indent) {
                if (!startLine(i)) {
                    return;
                }
                column = indent;
                continue;
            }
            if (wordEnd == i) {
                // A character wider than the line stands alone, its marks with it.
                end += boxes(wordEnd, end);
                ++wordEnd;
                while (wordEnd < n && boxes(wordEnd, end) == 0) {
                    ++wordEnd;
                }
            }
            if (wordEnd < n && !isSpace(wordEnd)) {
                i = wordEnd;
                if (!startLine(i)) {
                    return;
                }
                continue;
            }
        }
        column = end;
        i = wordEnd;
        while (i < n && isSpace(i)) {
            column += boxes(i, column);
            ++i;
        }
    }
}

template <typename StartLine>
void wrapGlyphs(const Paragraph& paragraph, uint32_t from, int32_t columns, StartLine&& startLine) {
    wrapCharacters(
        paragraph.characterCount(), from, paragraph.indent, columns,
        [&](uint32_t i) { return paragraph.glyphs[i].unit; },
        [&](uint32_t i, int32_t column) { return glyphBoxes(paragraph, i, column); }, startLine);
}

} // namespace

int32_t wrapParagraph(const Paragraph& paragraph, int32_t columns, std::vector<uint32_t>* starts) {
    int32_t lines = 1;
    if (starts != nullptr) {
        starts->assign(1, 0);
    }
    wrapGlyphs(paragraph, 0, columns, [&](uint32_t at) {
        ++lines;
        if (starts != nullptr) {
            starts->push_back(at);
        }
        return true;
    });
    return lines;
}

void wrapFrom(const Paragraph& paragraph, uint32_t from, int32_t columns,
              const std::function<bool(uint32_t)>& startLine) {
    wrapGlyphs(paragraph, from, columns, startLine);
}

int32_t wrapNarrow(const unsigned char* units, uint32_t count, int32_t indent, int32_t columns) {
    // Below U+0300 every character takes one box, a tab up to the next tab stop: without tabs,
    // characters that fit make one line.
    if (static_cast<int64_t>(count) <= std::max(columns, 1) - indentBoxes(indent, columns) &&
        std::memchr(units, '\t', count) == nullptr) {
        return 1;
    }
    int32_t lines = 1;
    wrapCharacters(
        count, 0, indent, columns, [&](uint32_t i) { return units[i]; },
        [&](uint32_t i, int32_t column) {
            return units[i] == '\t' ? kTabColumns - column % kTabColumns : 1;
        },
        [&](uint32_t) {
            ++lines;
            return true;
        });
    return lines;
}

int32_t wrapWide(const char* units, uint32_t count, int32_t indent, int32_t columns) {
    auto unit = [&](uint32_t i) {
        WideChar u = 0;
        std::memcpy(&u, units + 2 * static_cast<size_t>(i), sizeof u);
        return u;
    };
    int32_t lines = 1;
    wrapCharacters(
        count, 0, indent, columns, unit,
        [&](uint32_t i, int32_t column) { return boxesOf(unit, count + 1, i, column, false); },
        [&](uint32_t) {
            ++lines;
            return true;
        });
    return lines;
}

bool BreakSplitter::next(TextSpan& piece) {
    if (done_) {
        return false;
    }
    uint32_t end = at_;
    while (end < text_.length && text_[end] != u'\r' && text_[end] != u'\n') {
        ++end;
    }
    piece = text_.subspan(at_, end - at_);
    done_ = end == text_.length;
    const bool pair = end + 1 < text_.length && text_[end] == u'\r' && text_[end + 1] == u'\n';
    at_ = end + (pair ? 2 : 1);
    return true;
}

std::vector<TextSpan> splitAtBreaks(TextSpan text) {
    std::vector<TextSpan> pieces;
    splitAtBreaks(text, pieces);
    return pieces;
}

void splitAtBreaks(TextSpan text, std::vector<TextSpan>& pieces) {
    pieces.clear();
    BreakSplitter splitter(text);
    for (TextSpan piece; splitter.next(piece);) {
        pieces.push_back(piece);
    }
}

} // namespace tavik
