// The engine's modes. The numbers are part of the engine's state as other parts read it.
#pragma once

#include <cstdint>

namespace tavik {

/// REPLACE is INSERT with the replace flag; the command line and operator-pending are states
/// of the parser, not modes.
enum class Mode : int32_t { Normal = 0, Insert = 1, Visual = 2 };

/// The caret the host is to draw: thin, half-height (REPLACE) or a block.
enum class CaretShape : int32_t { Thin = 1, Replace = 2, Block = 3 };

} // namespace tavik
