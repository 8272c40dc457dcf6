// User-perceived characters of UTF-16 text: a base character (one code unit, or a surrogate
// pair) with the combining marks that follow it, taken as one as vim takes them; and how many
// terminal cells a code point takes.
#pragma once

#include "TextSpan.h"

#include <cstdint>

namespace tavik {

/// The first and the second half of a surrogate pair.
inline bool isHighSurrogate(WideChar unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

inline bool isLowSurrogate(WideChar unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// A mark of Unicode's categories Mn, Mc or Me; it belongs to the character before it.
bool isCombiningMark(char32_t cp);

/// A character a terminal draws in two cells: East Asian Wide or Fullwidth, or an emoji
/// presentation.
bool isWideChar(char32_t cp);

/// The code point whose first unit is at i: a surrogate pair decoded, a lone surrogate as
/// itself. i must be below the length.
char32_t codePointAt(TextSpan text, uint32_t i);

/// The first unit of the code point that unit i belongs to: the first half of a pair for its
/// second. i must be below the length.
uint32_t codePointStart(TextSpan text, uint32_t i);

/// The index just past the character that unit i belongs to; the length when i is not below
/// it. A mark at index 0 has no base and is a character of its own.
uint32_t charEnd(TextSpan text, uint32_t i);

/// The first unit of the character that unit i belongs to; i itself when i is not below the
/// length.
uint32_t charStart(TextSpan text, uint32_t i);

/// Tab stops stand every this many cells, in the terminal and in vim's columns.
inline constexpr int32_t kTabStop = 8;

/// The display cells the character starting at unit i takes from cell `column` on: a tab up
/// to the next stop, a wide character two, anything else one; its combining marks are drawn
/// over it and take none. i must be below the length.
int32_t charCells(TextSpan text, uint32_t i, int32_t column);

} // namespace tavik
