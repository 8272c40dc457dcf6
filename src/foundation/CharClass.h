// Wide-character classification for word and keyword scanning, independent of the process
// locale (which the host owns and may leave at "C").
#pragma once

#include "TextSpan.h"

namespace tavik {

/// White space by the wide-character classification; the character 0 counts as blank too.
bool isBlankChar(WideChar ch);
/// A letter or digit by the wide-character classification, or "_".
bool isWordChar(WideChar ch);

/// Where Ctrl-W stops when it deletes back from index: over blanks, then over one run of word
/// characters or of other non-blank ones; never below floor.
uint32_t wordEraseStart(TextSpan text, uint32_t index, uint32_t floor);

} // namespace tavik
