/*
 * Gathers completion candidates in one pass, top to bottom, over the lines around the cursor. Each
 * line is cut into runs of word characters, and a run is kept if it lies away from the cursor,
 * extends the prefix and has not been met before. Nothing is kept between calls.
 */
#include "KeywordCompletion.h"
#include "foundation/CharClass.h"

#include <algorithm>

namespace tavik {

namespace {

constexpr uint32_t kLinesAbove = 15;
constexpr uint32_t kLinesBelow = 10;

bool sameText(TextSpan a, TextSpan b) {
    return a.length == b.length && std::equal(a.data, a.data + a.length, b.data);
}

// The strict length test drops the prefix itself: for foo, food passes and foo does not.
bool startsWith(TextSpan word, TextSpan prefix) {
    return word.length > prefix.length &&
           std::equal(prefix.data, prefix.data + prefix.length, word.data);
}

bool alreadyMet(const std::vector<WideString>& words, TextSpan word) {
    return std::any_of(words.begin(), words.end(),
                       [&](const WideString& met) { return sameText(met.span(), word); });
}

} // namespace

Completions collectCompletions(const TextDocument& doc, LineCol cursor, TextSpan prefix) {
    Completions out;
    const uint32_t first = cursor.line > kLinesAbove ? cursor.line - kLinesAbove : 1;
    const uint32_t last = std::min(cursor.line + kLinesBelow, doc.lineCount());
    for (uint32_t line = first; line <= last; ++line) {
        // A copy: lineText is valid only until the next call that may load another line.
        const WideString copy(doc.lineText(line));
        // The copy counts its length on each call: taken once, a long line reads in one pass.
        const TextSpan text = copy.span();
        uint32_t at = 0;
        while (at < text.length) {
            if (!isWordChar(text[at])) {
                ++at;
                continue;
            }
            const uint32_t start = at;
            while (at < text.length && isWordChar(text[at])) {
                ++at;
            }
            const auto startCol = static_cast<int32_t>(start);
            // Both ends count, so a word in columns 4 to 6 is also skipped with the cursor at 7,
            // just after it.
            const bool atCursor = line == cursor.line && startCol <= cursor.col &&
                                  static_cast<int32_t>(at) >= cursor.col;
            const TextSpan word = text.subspan(start, at - start);
            if (atCursor || !startsWith(word, prefix) || alreadyMet(out.words, word)) {
                continue;
            }
            out.words.emplace_back(word);
            // Lines are read in order, so the words counted here form the front of the list.
            if (isBefore(LineCol{line, startCol}, cursor)) {
                ++out.beforeCursor;
            }
        }
    }
    return out;
}

} // namespace tavik
