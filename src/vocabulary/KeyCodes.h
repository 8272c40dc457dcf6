// The character and virtual-key codes that the parser and the command line recognise by name.
#pragma once

#include <cstdint>

namespace tavik {

/// Control characters as the keyboard delivers them (Ctrl+U is 21).
inline constexpr uint32_t kCtrlC = 3;
inline constexpr uint32_t kBackspace = 8;
inline constexpr uint32_t kTab = 9;
inline constexpr uint32_t kEnter = 13;
inline constexpr uint32_t kCtrlU = 21;
inline constexpr uint32_t kCtrlW = 23;
inline constexpr uint32_t kEsc = 27;
inline constexpr uint32_t kDel = 127;

/// Windows virtual-key codes.
inline constexpr uint32_t kVkPageUp = 33;
inline constexpr uint32_t kVkPageDown = 34;
inline constexpr uint32_t kVkEnd = 35;
inline constexpr uint32_t kVkHome = 36;
inline constexpr uint32_t kVkLeft = 37;
inline constexpr uint32_t kVkUp = 38;
inline constexpr uint32_t kVkRight = 39;
inline constexpr uint32_t kVkDown = 40;
inline constexpr uint32_t kVkInsert = 45;
inline constexpr uint32_t kVkDelete = 46;

/// The control character that Ctrl gives with an ASCII letter or one of "@[\]^_".
constexpr uint32_t ctrlChar(char c) {
    return static_cast<uint32_t>(c) & 0x1Fu;
}

} // namespace tavik
