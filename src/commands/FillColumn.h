// Filling a line that is too short with blank space, so that typing, a block put or a block
// append can reach a column beyond its end.
#pragma once

#include "document/TextDocument.h"

namespace tavik {

/// Appends blank space to line until its width reaches column: on an empty line as many tabs
/// as fit at the display's tab stop and then blanks, on a line with text blanks only. end is the
/// line's end afterwards.
Status fillToColumn(const TextDocument& doc, uint32_t line, int32_t column, LineCol& end);

} // namespace tavik
