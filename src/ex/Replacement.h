// The replacement text of a substitute: where it ends in the typed argument, and the text it
// makes for one match, with "&", the groups, line breaks and the case conversions.
#pragma once

#include "motions/PatternLines.h"
#include "motions/PatternMatcher.h"

#include <cstdint>
#include <string>

namespace tavik {

class Platform;

/// One match as the replacement reads it: the groups of the result over the matched lines.
struct ReplacementMatch {
    const MatchResult& result;
    const PatternLines& lines;
};

struct ReplacementScan {
    /// Where the replacement ends: the index of its closing delimiter, or the text's length.
    uint32_t end = 0;
    /// The line breaks in the expanded text.
    uint32_t lineBreaks = 0;
};

/// Reads the replacement up to its first unescaped delimiter (0 for none). With a match it
/// appends the expanded text to out; without one it only finds where the replacement ends.
/// magic decides whether "&" or "\&" stands for the whole match.
ReplacementScan expandReplacement(TextSpan replacement, WideChar delimiter,
                                  const ReplacementMatch* match, bool magic, Platform& platform,
                                  std::u16string& out);

/// The text of a span of lines, a line break between lines.
void appendSpanText(const PatternLines& lines, MatchSpan span, std::u16string& out);

} // namespace tavik
