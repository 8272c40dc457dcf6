// Bracket expressions of the pattern language: parsing "[...]" into the operands of a Set
// instruction.
#pragma once

#include "PatternProgram.h"

#include <cstdint>

namespace tavik {

/// Where a bracket expression ended, or what was wrong with it.
struct BracketParse {
    PatternError error = PatternError::None;
    /// The index just after the closing "]".
    uint32_t end = 0;
    /// The offending fragment when error is set.
    uint32_t errorOffset = 0;
    uint32_t errorLength = 0;
};

/// Parses the bracket expression whose "[" is at text[open] and appends the Set operands to
/// out. withLineEnd is set for "\_["; "\n" inside the brackets sets it too.
[[nodiscard]] BracketParse parseBracket(TextSpan text, uint32_t open, bool withLineEnd,
                                        const PatternLimits& limits, GrowArray<uint8_t>& out);

} // namespace tavik
