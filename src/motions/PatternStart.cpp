#include "PatternStart.h"

#include "platform/Platform.h"

namespace tavik {

namespace {

/// Past the tests and records that consume nothing and always go on to the next instruction,
/// so that "\<foo", as "*" searches, skips columns like "foo".
uint32_t firstConsumingInstruction(const GrowArray<uint8_t>& code) {
    uint32_t pc = 0;
    while (pc < code.count()) {
        switch (static_cast<PatternOp>(code[pc])) {
        case PatternOp::LineStart:
        case PatternOp::WordStart:
        case PatternOp::WordEnd:
        case PatternOp::GroupStart:
        case PatternOp::MatchStart:
            pc += instructionSizeAt(code.begin(), pc);
            break;
        default:
            return pc;
        }
    }
    return pc;
}

} // namespace

PatternStart::PatternStart(const CompiledPattern& pattern, CaseRule rule, Platform& platform)
    : platform_(platform), ignoreCase_(rule == CaseRule::IgnoreCase) {
    const GrowArray<uint8_t>& code = pattern.program;
    const uint32_t pc = firstConsumingInstruction(code);
    if (pc + 3 > code.count() || code[pc] != static_cast<uint8_t>(PatternOp::Char)) {
        return;
    }
    hasFirst_ = true;
    first_ = static_cast<WideChar>(code[pc + 1] | (code[pc + 2] << 8));
    firstUpper_ = charUpper(first_);
    // The end of a line starts nothing.
    quickStart_[0] = kStartsNot;
}

WideChar PatternStart::charUpper(WideChar ch) const {
    return platform_.charUpper(ch);
}

} // namespace tavik
