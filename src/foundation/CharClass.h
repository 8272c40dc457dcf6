// Wide-character classification for word and keyword scanning, from built-in Unicode tables:
// the process locale belongs to the host and may be "C".
#pragma once

#include "TextSpan.h"

namespace tavik {

/// White space as glibc's C.UTF-8 classifies it; the character 0 counts as blank too.
bool isBlankChar(WideChar ch);
/// A letter or digit as glibc's C.UTF-8 classifies it, or "_". A surrogate is neither.
bool isWordChar(WideChar ch);

/// Where Ctrl-W stops when it deletes back from index: over blanks, then over one run of word
/// characters or of other non-blank ones; never below floor.
uint32_t wordEraseStart(TextSpan text, uint32_t index, uint32_t floor);

} // namespace tavik
