// What the host's Case property makes of one character: the engine changes a range's case
// through it only where this agrees with its own mapping, and the in-memory host follows it.
#pragma once

#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

class Platform;

/// A character whose single-character mapping has a partner that maps back to it takes that
/// partner; any other (a sharp s, a dotless i, a final sigma) stays as it is.
WideChar hostCaseOf(Platform& platform, WideChar ch, int32_t caseType);

} // namespace tavik
