// The names of keys inside angle brackets (<Esc>, <Left>), in the order the parser tries them.
// Adding a row: 1. place it in trial order (a shorter name before a longer one it begins is fine:
// a match not followed by ">" is skipped); 2. give it a character or a virtual key, never both;
// 3. a second name for a virtual key goes below the first, which is the one rendered.
#pragma once

#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

/// One named key: exactly one of character and virtualKey is non-zero.
struct KeyName {
    const char* name;
    WideChar character;
    uint32_t virtualKey;
};

/// Every key name, in trial order; the order decides both parsing and rendering.
inline constexpr KeyName kKeyNameTable[] = {
    {"F1", 0, 112},    {"F2", 0, 113},    {"F3", 0, 114},    {"F4", 0, 115},
    {"F5", 0, 116},    {"F6", 0, 117},    {"F7", 0, 118},    {"F8", 0, 119},
    {"F9", 0, 120},    {"F10", 0, 121},   {"F11", 0, 122},   {"F12", 0, 123},
    {"Up", 0, 38},     {"Down", 0, 40},   {"Left", 0, 37},   {"Right", 0, 39},
    {"Home", 0, 36},   {"End", 0, 35},    {"PageUp", 0, 33}, {"PageDown", 0, 34},
    {"Delete", 0, 46}, {"Insert", 0, 45}, {"BS", 8, 0},      {"Backspace", 8, 0},
    {"CR", 13, 0},     {"Return", 13, 0}, {"Enter", 13, 0},  {"Space", 32, 0},
    {"Bslash", 92, 0}, {"Bar", 124, 0},   {"Esc", 27, 0},    {"Escape", 27, 0},
    {"lt", 60, 0},     {"gt", 62, 0},     {"Tab", 9, 0},     {"LF", 10, 0},
};

} // namespace tavik
