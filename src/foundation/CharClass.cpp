#include "CharClass.h"
#include "CharClassRanges.h"
#include "TextChars.h"

#include <algorithm>
#include <span>

namespace tavik {

namespace {

bool inRanges(std::span<const CharRange> ranges, WideChar ch) {
    // Finds the first range that ends at or after ch, so checking its start settles membership;
    // the ranges must be sorted and disjoint.
    auto range = std::lower_bound(ranges.begin(), ranges.end(), ch,
                                  [](const CharRange& r, WideChar c) { return r.last < c; });
    return range != ranges.end() && range->first <= ch;
}

} // namespace

// ASCII, the bulk of any text, is answered without searching the tables.

bool isBlankChar(WideChar ch) {
    if (ch < 128) {
        return ch == 0 || ch == ' ' || (ch >= 9 && ch <= 13);
    }
    return inRanges(kBlankRanges, ch);
}

bool isWordChar(WideChar ch) {
    if (ch < 128) {
        return ch == '_' || (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') ||
               (ch >= 'A' && ch <= 'Z');
    }
    return inRanges(kWordRanges, ch);
}

// Whole characters are taken: a combining mark goes with its letter, in its letter's class.
uint32_t wordEraseStart(TextSpan text, uint32_t index, uint32_t floor) {
    while (index > floor && isBlankChar(text[index - 1])) {
        --index;
    }
    if (index > floor) {
        const bool word = isWordChar(text[charStart(text, index - 1)]);
        while (index > floor) {
            const uint32_t start = charStart(text, index - 1);
            if (start < floor || isBlankChar(text[start]) || isWordChar(text[start]) != word) {
                break;
            }
            index = start;
        }
    }
    return index;
}

} // namespace tavik
