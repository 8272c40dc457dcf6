// The substitute's work loop, which can stop at a match to ask and go on with the answer, and
// the search of one line that :s and :g share; internal to the ex layer.
#pragma once

#include "ExAddress.h"
#include "ExLine.h"
#include "motions/PatternMatcher.h"
#include "motions/PatternProgram.h"
#include "motions/PatternStart.h"

#include <cstdint>
#include <optional>

namespace tavik {

struct SubstituteRequest {
    CompiledPattern pattern;
    WideString replacement;
    ExRange range;
    SubstituteFlags flags;
    /// The magic option, which decides what "&" in the replacement means.
    bool magic = true;
};

/// The case rule of a substitute's flags: i ignores case without smartcase, I matches case.
CaseRule substituteCaseRule(const CompiledPattern& pattern, SubstituteFlags flags,
                            const SearchOptions& options);

/// The searches of one pattern in lines, one at a time, as :s and :g make them.
class LineMatcher {
public:
    LineMatcher(const CompiledPattern& pattern, CaseRule rule, Platform& platform)
        : pattern_(&pattern), rule_(rule), start_(pattern, rule, platform) {}

    /// The first match that starts on line (1-based) at or after col; the step budget is the
    /// line's own.
    bool find(TextDocument doc, uint32_t line, int32_t col, MatchResult& out) const;

private:
    const CompiledPattern* pattern_;
    CaseRule rule_;
    PatternStart start_;
    /// Kept from line to line, so that its stacks are allocated once for a run over many.
    mutable std::optional<PatternMatcher> matcher_;
};

/// The count of substitutions as a notice, when there were enough to tell; of matches, with
/// the n flag, always.
void reportSubstitutions(ExServices& ex, uint32_t substitutions, uint32_t lines, bool countOnly);

/// Runs the request over its range. With the confirm flag it stops at the first match and
/// leaves itself in services.pending to ask.
ExError runSubstitute(ExServices& ex, SubstituteRequest request);

} // namespace tavik
