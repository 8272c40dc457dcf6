// User-perceived characters of UTF-16 text, found from the combining-mark table, and the wide
// characters from theirs.
#include "TextChars.h"
#include "CombiningRanges.h"
#include "WideRanges.h"

#include <algorithm>
#include <span>

namespace tavik {

namespace {

/// The units the code point at i takes: 2 for a whole surrogate pair, else 1.
uint32_t unitsAt(TextSpan text, uint32_t i) {
    return isHighSurrogate(text[i]) && i + 1 < text.length && isLowSurrogate(text[i + 1]) ? 2 : 1;
}

bool inRanges(std::span<const CodePointRange> ranges, char32_t cp) {
    auto range = std::lower_bound(ranges.begin(), ranges.end(), cp,
                                  [](const CodePointRange& r, char32_t c) { return r.last < c; });
    return range != ranges.end() && range->first <= cp;
}

} // namespace

uint32_t codePointStart(TextSpan text, uint32_t i) {
    return i > 0 && isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1]) ? i - 1 : i;
}

// Marks start at U+0300: the ASCII and Latin-1 bulk of any text is answered at once.
bool isCombiningMark(char32_t cp) {
    return cp >= 0x300 && inRanges(kCombiningRanges, cp);
}

// Wide characters start at U+1100, so the same holds for them.
bool isWideChar(char32_t cp) {
    return cp >= 0x1100 && inRanges(kWideRanges, cp);
}

char32_t codePointAt(TextSpan text, uint32_t i) {
    if (unitsAt(text, i) == 2) {
        return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) +
               (static_cast<char32_t>(text[i + 1]) - 0xDC00);
    }
    return text[i];
}

uint32_t charEnd(TextSpan text, uint32_t i) {
    if (i >= text.length) {
        return text.length;
    }
    uint32_t end = charStart(text, i);
    end += unitsAt(text, end);
    while (end < text.length && isCombiningMark(codePointAt(text, end))) {
        end += unitsAt(text, end);
    }
    return end;
}

uint32_t charStart(TextSpan text, uint32_t i) {
    if (i >= text.length) {
        return i;
    }
    uint32_t start = codePointStart(text, i);
    while (start > 0 && isCombiningMark(codePointAt(text, start))) {
        start = codePointStart(text, start - 1);
    }
    return start;
}

int32_t charCells(TextSpan text, uint32_t i, int32_t column) {
    if (text[i] == u'\t') {
        return kTabStop - column % kTabStop;
    }
    // A mark with no base before it stands for itself in one cell.
    return isWideChar(codePointAt(text, i)) ? 2 : 1;
}

} // namespace tavik
