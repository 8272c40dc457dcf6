// One key as the engine receives it, with its modifiers, and the two comparisons the engine
// makes on keys.
#pragma once

#include <cstdint>

namespace tavik {

/// What a key is; the numbers travel between the keyboard hook and the engine, so they are fixed.
enum class KeyKind : int32_t { None = 0, Char = 1, VirtualKey = 2 };

/// Modifier bits of KeyStroke::modifiers; no other bit is ever set.
inline constexpr uint32_t kShift = 1;
inline constexpr uint32_t kCtrl = 2;
inline constexpr uint32_t kAlt = 4;

/// A character (after the keyboard layout) or a key that types nothing, with the modifiers held.
/// Ctrl+A arrives as the character 1 with Ctrl still set: for a character, Shift and Ctrl are
/// only informational, and Alt is the one modifier that makes it a different key.
struct KeyStroke {
    /// A UTF-16 code unit (low 16 bits) for a character, a Windows virtual-key code otherwise.
    uint32_t code = 0;
    KeyKind kind = KeyKind::None;
    uint32_t modifiers = 0;
    friend constexpr bool operator==(KeyStroke, KeyStroke) = default;
};

/// The character c, whatever modifiers are held.
constexpr bool isChar(KeyStroke key, uint32_t c) {
    return key.kind == KeyKind::Char && key.code == c;
}

/// The virtual key vk with no modifier at all.
constexpr bool isVirtualKey(KeyStroke key, uint32_t vk) {
    return key.kind == KeyKind::VirtualKey && key.code == vk && key.modifiers == 0;
}

} // namespace tavik
