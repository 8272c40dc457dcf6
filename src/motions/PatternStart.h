// The first literal of a compiled pattern: a scan passes over the columns whose character
// cannot start a match without running the matcher there.
#pragma once

#include "PatternMatcher.h"
#include "PatternProgram.h"
#include "foundation/TextSpan.h"

#include <array>
#include <cstdint>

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
            uint8_t& known = quickStart_[ch];
            if (known == kUnknown) {
                known = startsWith(ch) ? kStarts : kStartsNot;
            }
            return known == kStarts;
        }
        return startsWith(ch);
    }

private:
    static constexpr WideChar kQuickChars = 256;
    static constexpr uint8_t kUnknown = 0;
    static constexpr uint8_t kStarts = 1;
    static constexpr uint8_t kStartsNot = 2;

    bool startsWith(WideChar ch) const {
        return ch == first_ || (ignoreCase_ && charUpper(ch) == firstUpper_);
    }
    WideChar charUpper(WideChar ch) const;

    Platform& platform_;
    bool ignoreCase_;
    bool hasFirst_ = false;
    WideChar first_ = 0;
    WideChar firstUpper_ = 0;
    // Case mapping per column is most of a scan's time: the common characters are mapped once
    // each, when first met, so that a pattern used on one line (each of :g's) maps only the
    // characters there.
    mutable std::array<uint8_t, kQuickChars> quickStart_{};
};

} // namespace tavik
