// The backtracking matcher. Registers hold \zs, \ze, the captures, the repeat counters and the
// look-ahead slots; every change to one is undone through the stack, so a backtrack state is
// only a program and text position and a pop restores everything that happened after it.
#include "PatternMatcher.h"

#include "PatternClasses.h"
#include "foundation/CharClass.h"
#include "foundation/TextChars.h"
#include "platform/Platform.h"
#include "vocabulary/EditorOptions.h"

namespace tavik {

namespace {

// Both sentinels are negative because a branch state holds a program offset, so pc >= 0 alone
// tells a state to resume from an undo or dead entry.
constexpr int32_t kRestore = -1;
// A branch cut off by a completed look-ahead.
constexpr int32_t kDead = -2;

// Register layout: \zs, \ze, then start and end of groups 1..9; counters and look-ahead
// slots follow, two registers each.
constexpr uint32_t kRegMatchStart = 0;
constexpr uint32_t kRegMatchEnd = 1;
// Group g uses registers 2g and 2g + 1, so group 1 has 2 and 3, group 9 has 18 and 19, and the
// first free register is 20. Registers 0 and 1 would be group 0, which is why \zs and \ze fit
// there.
constexpr uint32_t kFixedRegs = 20;

uint32_t u16At(const uint8_t* p) {
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}
int32_t s16At(const uint8_t* p) {
    // The cast to 16 bits restores the sign of a backward jump: 0xFFFD becomes -3.
    return static_cast<int16_t>(u16At(p));
}

// Past the whole character at col, a surrogate pair or a letter with its combining marks, as
// vim's "." and classes take it.
int32_t pastChar(TextSpan text, int32_t col) {
    return static_cast<int32_t>(charEnd(text, static_cast<uint32_t>(col)));
}

} // namespace

CaseRule caseRuleFor(const CompiledPattern& pattern, bool ignorecase, bool smartcase) {
    // Smartcase only weakens ignorecase: with ignorecase off it changes nothing, and with both on
    // "foo" ignores case while "Foo" does not. \c is tested first, so it holds even beside \C.
    const bool ignore = pattern.forceIgnoreCase || (ignorecase && !pattern.forceMatchCase &&
                                                    !(smartcase && pattern.hasUpperCase));
    return ignore ? CaseRule::IgnoreCase : CaseRule::MatchCase;
}

CaseRule caseRuleFor(const CompiledPattern& pattern, const EditorOptions& options) {
    return caseRuleFor(pattern, options.optionValue(OptionId::Ignorecase),
                       options.optionValue(OptionId::Smartcase));
}

// The pattern, lines and platform are kept by reference or pointer and must outlive the matcher.
// The register bases depend only on the pattern's counts: with 2 counters, the counters start at
// 20 and the look-ahead slots at 24.
PatternMatcher::PatternMatcher(const CompiledPattern& pattern, const PatternLines& lines,
                               CaseRule rule, Platform& platform, uint32_t stepBudget)
    : pattern_(pattern), lines_(&lines), platform_(platform),
      ignoreCase_(rule == CaseRule::IgnoreCase), steps_(stepBudget), counterBase_(kFixedRegs),
      lookBase_(kFixedRegs + 2 * pattern.counterCount) {}

void PatternMatcher::restart(const PatternLines& lines, uint32_t stepBudget) {
    lines_ = &lines;
    steps_ = stepBudget;
    // A line number from the old lines could equal one in the new lines, so the cached text must
    // not be reused.
    cachedLine_ = -1;
}

// Keeps just one line, since a span from lineText is valid only until the next call. A span
// returned here must therefore not be used after asking for a different line.
TextSpan PatternMatcher::line(int32_t n) {
    if (n != cachedLine_) {
        cachedText_ = lines_->lineText(n);
        cachedLine_ = n;
    }
    return cachedText_;
}

bool PatternMatcher::same(WideChar a, WideChar b) {
    // Equal units are accepted without asking the platform for upper-case forms.
    return a == b || (ignoreCase_ && platform_.charUpper(a) == platform_.charUpper(b));
}

// Saves a state to resume from if the path taken now fails. On failure abort_ is set, which makes
// run() give up the attempt instead of backtracking.
bool PatternMatcher::push(uint32_t pc, Pos pos) {
    if (stack_.count() >= kMatchStackLimit) {
        abort_ = MatchOutcome::WorkLimit;
        return false;
    }
    if (stack_.push(Entry{static_cast<int32_t>(pc), 0, pos}) != 0) {
        abort_ = MatchOutcome::OutOfMemory;
        return false;
    }
    return true;
}

// Logs the old value before overwriting it. If a register goes from A to B to C after a branch,
// the stack holds A and then B above the branch, and popping writes B and then A, leaving the
// value the branch saw.
bool PatternMatcher::setReg(uint32_t reg, Pos value) {
    // With no state to return to, nothing needs the old value.
    if (!stack_.empty()) {
        if (stack_.count() >= kMatchStackLimit) {
            abort_ = MatchOutcome::WorkLimit;
            return false;
        }
        if (stack_.push(Entry{kRestore, static_cast<int32_t>(reg), regs_[reg]}) != 0) {
            abort_ = MatchOutcome::OutOfMemory;
            return false;
        }
    }
    regs_[reg] = value;
    return true;
}

// Pops newest first, undoing register writes on the way down, and stops at the first live branch
// state. Dead entries match neither test and are dropped. False means that no alternative is left.
bool PatternMatcher::backtrack(uint32_t& pc, Pos& pos) {
    while (!stack_.empty()) {
        const Entry e = stack_[stack_.count() - 1];
        stack_.resize(stack_.count() - 1);
        if (e.pc == kRestore) {
            regs_[static_cast<uint32_t>(e.reg)] = e.pos;
        } else if (e.pc >= 0) {
            pc = static_cast<uint32_t>(e.pc);
            pos = e.pos;
            return true;
        }
    }
    return false;
}

// The captured text again at pos; an unset or empty group matches the empty string.
bool PatternMatcher::backRef(uint32_t group, Pos& pos) {
    Pos from = regs_[2 * group];
    const Pos to = regs_[2 * group + 1];
    // The end can lie before the start when a repeated group has been entered again: its start is
    // already that of the new pass while its end is still that of the previous one.
    if (from.line < 0 || to.line < 0 || to.line < from.line ||
        (to.line == from.line && to.col < from.col)) {
        return true;
    }
    // Works on a copy, so pos moves only when the whole captured text has matched.
    Pos at = pos;
    while (!(from == to)) {
        if (steps_ == 0) {
            return false;
        }
        // Each compared unit or line end costs a step, so a long capture cannot do unbounded work
        // within a single instruction.
        --steps_;
        // The capture runs over a line end here, so the text must be at its own line end with
        // another line to follow. Both sides then go on at column 0.
        if (from.col >= static_cast<int32_t>(line(from.line).length)) {
            if (at.col != static_cast<int32_t>(line(at.line).length) || at.line + 1 >= lineCount_) {
                return false;
            }
            from = Pos{from.line + 1, 0};
            at = Pos{at.line + 1, 0};
            continue;
        }
        // The wanted unit is copied out before the text line is fetched, because fetching another
        // line may end the validity of the captured line's span.
        const WideChar want = line(from.line)[static_cast<uint32_t>(from.col)];
        const TextSpan text = line(at.line);
        if (at.col >= static_cast<int32_t>(text.length) ||
            !same(text[static_cast<uint32_t>(at.col)], want)) {
            return false;
        }
        ++from.col;
        ++at.col;
    }
    pos = at;
    return true;
}

void PatternMatcher::succeed(Pos start, Pos end, MatchResult& result) const {
    // Columns are counted in units here and in bytes outside, so column 3 comes out as 6.
    auto form = [](Pos p) { return MatchPos{p.line, 2 * p.col}; };
    result.outcome = MatchOutcome::Matched;
    result.extent = MatchSpan{form(start), form(end)};
    const Pos zs = regs_[kRegMatchStart];
    const Pos ze = regs_[kRegMatchEnd];
    // \zs and \ze replace the two ends independently: with only \zs set, the match runs from \zs
    // to the end of the extent.
    result.match = MatchSpan{form(zs.line >= 0 ? zs : start), form(ze.line >= 0 ? ze : end)};
    result.groups[0] = result.match;
    for (uint32_t g = 1; g <= 9; ++g) {
        const Pos s = regs_[2 * g];
        const Pos e = regs_[2 * g + 1];
        // A group that did not take part, or whose end was never reached, keeps the default unset
        // span.
        if (s.line >= 0 && e.line >= 0) {
            result.groups[g] = MatchSpan{form(s), form(e)};
        }
    }
}

// Starts with cleared registers and an empty stack, but steps_ carries over from earlier attempts.
// An invalid pattern or a line out of range gives NoMatch without using a step.
MatchResult PatternMatcher::matchAt(MatchPos start) {
    MatchResult result;
    if (!pattern_.valid || pattern_.program.empty()) {
        return result;
    }
    if (steps_ == 0) {
        result.outcome = MatchOutcome::WorkLimit;
        return result;
    }
    lineCount_ = lines_->lineCount();
    cachedLine_ = -1;
    if (start.line < 0 || start.line >= lineCount_) {
        return result;
    }
    const auto length = static_cast<int32_t>(line(start.line).length);
    // Halving rounds down, so byte column 7 means unit column 3. A column past the end of the line
    // is then moved back to the end.
    Pos pos{start.line, start.byteCol < 0 ? length : start.byteCol / 2};
    if (pos.col > length) {
        pos.col = length;
    }
    const uint32_t regCount = lookBase_ + 2 * pattern_.lookAheadCount;
    if (!regs_.resize(regCount) || !stack_.resize(0)) {
        result.outcome = MatchOutcome::OutOfMemory;
        return result;
    }
    for (Pos& r : regs_) {
        r = Pos{};
    }
    // NoMatch doubles as "not aborted": run() returns false both for an ordinary mismatch and for
    // an exhausted limit, and abort_ tells them apart.
    abort_ = MatchOutcome::NoMatch;
    if (!run(pos, result) && abort_ != MatchOutcome::NoMatch) {
        result.outcome = abort_;
    }
    return result;
}

// The interpreter loop: each instruction either advances pc (and maybe the text position) or
// fails, and a failure resumes from the newest branch state.
bool PatternMatcher::run(Pos start, MatchResult& result) {
    const uint8_t* code = pattern_.program.begin();
    uint32_t pc = 0;
    Pos pos = start;
    while (true) {
        if (steps_ == 0) {
            abort_ = MatchOutcome::WorkLimit;
            return false;
        }
        --steps_;
        const uint8_t* p = code + pc + 1;
        // Fetched again for each instruction, since the last one may have changed the line or, as
        // backRef() does, loaded another line into the cache.
        const TextSpan text = line(pos.line);
        const auto length = static_cast<int32_t>(text.length);
        const WideChar ch = pos.col < length ? text[static_cast<uint32_t>(pos.col)] : 0;
        // Kept apart from ch because a 0 in ch may also be a real unit of the text.
        const bool atEnd = pos.col >= length;
        bool ok = true;
        switch (static_cast<PatternOp>(code[pc])) {
        case PatternOp::Succeed:
            succeed(start, pos, result);
            return true;
        case PatternOp::Fail:
            ok = false;
            break;
        case PatternOp::Char:
            ok = !atEnd && same(ch, static_cast<WideChar>(u16At(p)));
            // Advancing even on a mismatch does no harm: a failed instruction either takes pc and
            // pos from a saved state or ends the run.
            ++pos.col;
            pc += 3;
            break;
        case PatternOp::Any:
            ok = !atEnd;
            pos.col = atEnd ? pos.col + 1 : pastChar(text, pos.col);
            pc += 1;
            break;
        case PatternOp::AnyOrLineEnd:
        case PatternOp::NewLine:
        case PatternOp::Class:
        case PatternOp::Set: {
            const auto op = static_cast<PatternOp>(code[pc]);
            bool lineEnd = op == PatternOp::AnyOrLineEnd || op == PatternOp::NewLine;
            if (op == PatternOp::Class) {
                lineEnd = p[1] != 0;
            } else if (op == PatternOp::Set) {
                lineEnd = setMatchesLineEnd(p);
            }
            if (atEnd) {
                ok = lineEnd && pos.line + 1 < lineCount_;
                pos = Pos{pos.line + 1, 0};
            } else {
                // NewLine appears in none of these tests, so it fails anywhere but at the end of a
                // line.
                ok = op == PatternOp::AnyOrLineEnd ||
                     (op == PatternOp::Class &&
                      classContains(static_cast<PatternClass>(p[0]), ch)) ||
                     (op == PatternOp::Set && setContains(p, ch, ignoreCase_, platform_));
                // Membership is tested on the first unit only, but the whole character is
                // consumed, combining marks included.
                pos.col = pastChar(text, pos.col);
            }
            pc += instructionSizeAt(code, pc);
            break;
        }
        case PatternOp::LineStart:
            ok = pos.col == 0;
            pc += 1;
            break;
        case PatternOp::LineEnd:
            ok = atEnd;
            pc += 1;
            break;
        case PatternOp::WordStart:
            ok = !atEnd && isWordChar(ch) &&
                 (pos.col == 0 || !isWordChar(text[static_cast<uint32_t>(pos.col - 1)]));
            pc += 1;
            break;
        case PatternOp::WordEnd:
            // The column is checked first, so that the unit before it exists when it is read.
            ok = pos.col > 0 && pos.col <= length &&
                 isWordChar(text[static_cast<uint32_t>(pos.col - 1)]) && (atEnd || !isWordChar(ch));
            pc += 1;
            break;
        case PatternOp::BackRef:
            ok = backRef(p[0], pos);
            pc += 2;
            break;
        case PatternOp::GroupStart:
            ok = setReg(2u * p[0], pos);
            pc += 2;
            break;
        case PatternOp::GroupEnd:
            ok = setReg(2u * p[0] + 1, pos);
            pc += 2;
            break;
        case PatternOp::MatchStart:
            ok = setReg(kRegMatchStart, pos);
            pc += 1;
            break;
        case PatternOp::MatchEnd:
            ok = setReg(kRegMatchEnd, pos);
            pc += 1;
            break;
        case PatternOp::SavePos: {
            const uint32_t reg = lookBase_ + 2 * u16At(p);
            // The depth register is written first so that its own undo entry lies below the
            // recorded depth and survives the cut.
            ok = setReg(reg + 1, Pos{}) && setReg(reg, pos);
            // Written directly, not through setReg(), whose own undo entry would make the recorded
            // depth one too small.
            regs_[reg + 1] = Pos{0, static_cast<int32_t>(stack_.count())};
            pc += 3;
            break;
        }
        case PatternOp::RestorePos: {
            const uint32_t reg = lookBase_ + 2 * u16At(p);
            // The left side of "\&" matched: it is not tried again in other ways.
            for (uint32_t i = static_cast<uint32_t>(regs_[reg + 1].col); i < stack_.count(); ++i) {
                // Only branch states are killed. The undo entries stay, so a later failure still
                // takes back captures set inside the look-ahead.
                if (stack_[i].pc >= 0) {
                    stack_[i].pc = kDead;
                }
            }
            pos = regs_[reg];
            pc += 3;
            break;
        }
        case PatternOp::Jump:
            // Offsets count from the opcode byte: at pc 12 an offset of -5 continues at 7.
            pc = static_cast<uint32_t>(static_cast<int32_t>(pc) + s16At(p));
            break;
        case PatternOp::SplitNext:
            ok = push(static_cast<uint32_t>(static_cast<int32_t>(pc) + s16At(p)), pos);
            pc += 3;
            break;
        case PatternOp::SplitTarget:
            ok = push(pc + 3, pos);
            pc = static_cast<uint32_t>(static_cast<int32_t>(pc) + s16At(p));
            break;
        case PatternOp::CounterSet:
            // The count is held in col of the counter's first register; the second holds where the
            // current pass began.
            ok = setReg(counterBase_ + 2 * u16At(p), Pos{0, 0});
            pc += 3;
            break;
        case PatternOp::CounterLoop: {
            const uint32_t reg = counterBase_ + 2 * u16At(p);
            const auto min = static_cast<int32_t>(u16At(p + 2));
            const uint32_t max = u16At(p + 4);
            const bool greedy = p[6] != 0;
            const auto exit = static_cast<uint32_t>(static_cast<int32_t>(pc) + s16At(p + 7));
            const uint32_t body = pc + 10;
            const int32_t count = regs_[reg].col;
            if (count < min) {
                ok = setReg(reg + 1, pos);
                pc = body;
            } else if (max != kRepeatInfinite && count >= static_cast<int32_t>(max)) {
                pc = exit;
            } else if (greedy) {
                // The exit state goes below the undo entry, so falling back to the exit also
                // restores the previous pass start.
                ok = push(exit, pos) && setReg(reg + 1, pos);
                pc = body;
            } else {
                // The pass start is recorded before the state, so resuming the body keeps it.
                ok = setReg(reg + 1, pos) && push(body, pos);
                pc = exit;
            }
            break;
        }
        case PatternOp::CounterIncrement: {
            const uint32_t reg = counterBase_ + 2 * u16At(p);
            const auto loop = static_cast<uint32_t>(static_cast<int32_t>(pc) + s16At(p + 2));
            // Min is read from the CounterLoop itself: it sits 3 bytes in, after the opcode and
            // the u16 counter number.
            const auto min = static_cast<int32_t>(u16At(code + loop + 3));
            const int32_t count = regs_[reg].col;
            // Below the minimum, empty passes do count, so a body that matches nothing with min 3
            // still reaches 3 and leaves.
            if (count >= min && regs_[reg + 1] == pos) {
                // An empty pass beyond the minimum is kept but ends the loop, as in Vim and
                // Perl: more passes would only repeat it.
                pc += 5;
                break;
            }
            ok = setReg(reg, Pos{0, count + 1});
            pc = loop;
            break;
        }
        }
        // An abort is checked before backtracking, so an exhausted limit ends the run even when
        // saved states remain.
        if (!ok && (abort_ != MatchOutcome::NoMatch || !backtrack(pc, pos))) {
            return false;
        }
    }
}

MatchResult matchAt(const CompiledPattern& pattern, const PatternLines& lines, MatchPos start,
                    CaseRule rule, Platform& platform) {
    // Each call gets a whole budget, so trying many starts this way does not bound their total
    // work; one shared matcher does.
    PatternMatcher matcher(pattern, lines, rule, platform);
    return matcher.matchAt(start);
}

} // namespace tavik
