// The glyphs of an in-memory paragraph: positions, code points, wrapping and breaks.
#include "Paragraph.h"

#include "foundation/TextChars.h"

namespace tavik {

void Paragraph::refresh() {
    int64_t total = 0;
    for (const Glyph& g : glyphs) {
        total += g.width;
    }
    span = static_cast<int32_t>(total);
    plain = total == static_cast<int64_t>(glyphs.size());
}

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

int32_t wrapParagraph(const Paragraph& paragraph, int32_t columns, std::vector<uint32_t>* starts) {
    if (columns < 1) {
        columns = 1;
    }
    const uint32_t width = static_cast<uint32_t>(columns);
    const uint32_t n = paragraph.characterCount();
    auto isSpace = [&](uint32_t i) { return paragraph.glyphs[i].unit == u' '; };
    int32_t lines = 1;
    if (starts != nullptr) {
        starts->assign(1, 0);
    }
    auto startLine = [&](uint32_t at) {
        ++lines;
        if (starts != nullptr) {
            starts->push_back(at);
        }
    };
    uint32_t column = 0;
    uint32_t i = 0;
    while (i < n) {
        uint32_t wordEnd = i;
        while (wordEnd < n && !isSpace(wordEnd)) {
            ++wordEnd;
        }
        uint32_t word = wordEnd - i;
        if (word > 0 && column + word > width) {
            if (column > 0) {
                startLine(i);
                column = 0;
            } else {
                i += width;
                startLine(i);
            }
            continue;
        }
        column += word;
        i = wordEnd;
        while (i < n && isSpace(i)) {
            ++i;
            ++column;
        }
    }
    return lines;
}

std::vector<TextSpan> splitAtBreaks(TextSpan text) {
    std::vector<TextSpan> pieces;
    uint32_t begin = 0;
    for (uint32_t i = 0; i < text.length; ++i) {
        WideChar ch = text[i];
        if (ch != u'\r' && ch != u'\n') {
            continue;
        }
        pieces.push_back(text.subspan(begin, i - begin));
        if (ch == u'\r' && i + 1 < text.length && text[i + 1] == u'\n') {
            ++i;
        }
        begin = i + 1;
    }
    pieces.push_back(text.subspan(begin, text.length - begin));
    return pieces;
}

} // namespace tavik
