// Helpers of the pattern tests: lines held in a vector, compiling with the test platform, a
// first-match search over all start positions and the text of a matched span.
#pragma once

#include "motions/PatternCompiler.h"
#include "motions/PatternMatcher.h"
#include "platform/MemoryPlatform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

/// Lines for the matcher from one string with "\n" between lines.
class VectorLines final : public PatternLines {
public:
    explicit VectorLines(const std::u16string& text) {
        size_t start = 0;
        while (true) {
            size_t end = text.find(u'\n', start);
            lines_.push_back(text.substr(start, end == std::u16string::npos ? end : end - start));
            if (end == std::u16string::npos) {
                break;
            }
            start = end + 1;
        }
    }
    int32_t lineCount() const override { return static_cast<int32_t>(lines_.size()); }
    TextSpan lineText(int32_t line) const override {
        const std::u16string& s = lines_[static_cast<size_t>(line)];
        return TextSpan(s.data(), static_cast<uint32_t>(s.size()));
    }
    /// The text between two positions, with "\n" for each line end crossed.
    std::u16string textOf(MatchSpan span) const {
        std::u16string out;
        MatchPos at = span.start;
        while (at.line < span.end.line) {
            out += lines_[static_cast<size_t>(at.line)].substr(static_cast<size_t>(at.byteCol / 2));
            out += u'\n';
            at = MatchPos{at.line + 1, 0};
        }
        const std::u16string& last = lines_[static_cast<size_t>(at.line)];
        return out + last.substr(static_cast<size_t>(at.byteCol / 2),
                                 static_cast<size_t>((span.end.byteCol - at.byteCol) / 2));
    }

private:
    std::vector<std::u16string> lines_;
};

inline TextSpan spanOf(const std::u16string& s) {
    return TextSpan(s.data(), static_cast<uint32_t>(s.size()));
}

/// The first match trying every start from the first line on, as a forward search does; the
/// matcher's budget is shared by all starts.
inline MatchResult findFirst(const CompiledPattern& pattern, const VectorLines& lines,
                             CaseRule rule, Platform& platform,
                             uint32_t budget = kMatchStepBudget) {
    PatternMatcher matcher(pattern, lines, rule, platform, budget);
    MatchResult last;
    for (int32_t line = 0; line < lines.lineCount(); ++line) {
        const auto length = static_cast<int32_t>(lines.lineText(line).length);
        for (int32_t col = 0; col <= length; ++col) {
            last = matcher.matchAt(MatchPos{line, 2 * col});
            if (last.outcome != MatchOutcome::NoMatch) {
                return last;
            }
        }
    }
    return last;
}

} // namespace tavik
