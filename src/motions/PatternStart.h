// The first literal of a compiled pattern: a scan passes over the columns whose character
// cannot start a match without running the matcher there.
#pragma once

#include "PatternMatcher.h"
#include "PatternProgram.h"
#include "foundation/TextSpan.h"

#include <array>

namespace tavik {

class Platform;

class PatternStart {
public:
    PatternStart(const CompiledPattern& pattern, CaseRule rule, Platform& platform);

    /// Whether a match attempt at a column holding ch (0 at the line's end) may succeed.
    bool couldStart(WideChar ch) const {
        if (!hasFirst_) {
            return true;
        }
        if (ch < kQuickChars) {
            return quickStart_[ch];
        }
        return ch == first_ || (ignoreCase_ && charUpper(ch) == firstUpper_);
    }

private:
    static constexpr WideChar kQuickChars = 256;

    WideChar charUpper(WideChar ch) const;

    Platform& platform_;
    bool ignoreCase_;
    bool hasFirst_ = false;
    WideChar first_ = 0;
    WideChar firstUpper_ = 0;
    std::array<bool, kQuickChars> quickStart_{};
};

} // namespace tavik
