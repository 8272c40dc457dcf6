// The backtracking matcher: runs a compiled pattern at one position of a set of lines, with an
// explicit stack of backtrack states and a bound on the work of a search.
#pragma once

#include "PatternLines.h"
#include "PatternProgram.h"
#include "document/Positions.h"

#include <cstdint>

namespace tavik {

class EditorOptions;
class Platform;

/// Whether letters are compared by their upper-case forms.
enum class CaseRule : int32_t { MatchCase = 0, IgnoreCase = 1 };

/// \c wins; otherwise ignorecase applies unless \C is present or smartcase finds an
/// upper-case letter in the pattern.
CaseRule caseRuleFor(const CompiledPattern& pattern, bool ignorecase, bool smartcase);
/// The same from the engine's option values.
CaseRule caseRuleFor(const CompiledPattern& pattern, const EditorOptions& options);

enum class MatchOutcome : int32_t {
    NoMatch = 0,
    Matched = 1,
    /// The step budget or the stack limit ran out: treated as no match, and the caller beeps.
    WorkLimit = 2,
    /// The backtrack stack could not grow.
    OutOfMemory = 3,
};

/// A span of text in MatchPos form; unset spans have line -1.
struct MatchSpan {
    MatchPos start{-1, -1};
    MatchPos end{-1, -1};
    bool isSet() const { return start.line >= 0; }
};

/// The outcome of one match attempt. Columns come out as byte columns (2 x column), a
/// position at a line's end as 2 x its length.
struct MatchResult {
    MatchOutcome outcome = MatchOutcome::NoMatch;
    /// The match as callers use it: from \zs (or the start) to \ze (or the end).
    MatchSpan match;
    /// From the start position to where the program ended, ignoring \zs and \ze.
    MatchSpan extent;
    /// Captures 1 to 9; index 0 repeats match.
    MatchSpan groups[10];
    bool matched() const { return outcome == MatchOutcome::Matched; }
};

/// Instructions one matcher may execute over all its attempts. A search makes one matcher and
/// tries it at each start, so a pathological pattern such as \(a*\)*b costs a bounded time
/// (tens of milliseconds) however long the text is, instead of exponential time.
inline constexpr uint32_t kMatchStepBudget = 4000000;
/// Backtrack entries one attempt may hold (16 bytes each).
inline constexpr uint32_t kMatchStackLimit = 1u << 20;

/// Runs one compiled pattern over one set of lines; reuses its stack between attempts.
class PatternMatcher {
public:
    PatternMatcher(const CompiledPattern& pattern, const PatternLines& lines, CaseRule rule,
                   Platform& platform, uint32_t stepBudget = kMatchStepBudget);

    /// Goes on over lines with a fresh budget, keeping the storage of the attempts before.
    void restart(const PatternLines& lines, uint32_t stepBudget = kMatchStepBudget);
    /// Tries the pattern at start (a byte column of -1 is the end of the line).
    [[nodiscard]] MatchResult matchAt(MatchPos start);
    /// Steps left of the budget; 0 means every further attempt reports WorkLimit.
    uint32_t stepsLeft() const { return steps_; }

private:
    struct Pos {
        int32_t line = -1;
        int32_t col = -1;
        friend bool operator==(Pos, Pos) = default;
    };
    // A branch state (pc >= 0) or the old value of a register (pc == kRestore).
    struct Entry {
        int32_t pc;
        int32_t reg;
        Pos pos;
    };

    bool run(Pos start, MatchResult& result);
    TextSpan line(int32_t n);
    bool same(WideChar a, WideChar b);
    bool setReg(uint32_t reg, Pos value);
    bool push(uint32_t pc, Pos pos);
    bool backtrack(uint32_t& pc, Pos& pos);
    bool backRef(uint32_t group, Pos& pos);
    void succeed(Pos start, Pos end, MatchResult& result) const;

    const CompiledPattern& pattern_;
    const PatternLines* lines_;
    Platform& platform_;
    bool ignoreCase_;
    uint32_t steps_;
    int32_t lineCount_ = 0;
    int32_t cachedLine_ = -1;
    TextSpan cachedText_;
    MatchOutcome abort_ = MatchOutcome::NoMatch;
    uint32_t counterBase_;
    uint32_t lookBase_;
    GrowArray<Pos> regs_;
    GrowArray<Entry> stack_;
};

/// One attempt with a matcher of its own and the full budget.
[[nodiscard]] MatchResult matchAt(const CompiledPattern& pattern, const PatternLines& lines,
                                  MatchPos start, CaseRule rule, Platform& platform);

} // namespace tavik
