// The pattern compiler: from pattern text to a CompiledPattern program.
#pragma once

#include "PatternProgram.h"

namespace tavik {

class Platform;

/// Compiles a pattern from text (cut to 511 units) up to its first unescaped delimiter (0 for
/// none) or its end, starting at the given magic level. The platform tells upper-case letters
/// apart for smartcase. Returns PatternError::None or the error also stored in out.
[[nodiscard]] PatternError compilePattern(TextSpan text, MagicLevel level, WideChar delimiter,
                                          Platform& platform, CompiledPattern& out,
                                          const PatternLimits& limits = PatternLimits{});

} // namespace tavik
