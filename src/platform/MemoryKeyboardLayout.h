// The keyboard layouts of the in-memory platform: which character each key gives with Shift,
// Ctrl and AltGr, and its scan code, as the system's translation calls report them.
#pragma once

#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

/// A United States layout, and a German one whose AltGr (Ctrl+Alt) types characters.
enum class KeyboardLayout { UnitedStates, German };

/// One key of a layout; a character 0 means the key types nothing in that state.
struct LayoutKey {
    uint32_t vk;
    uint32_t scanCode;
    WideChar base;
    WideChar shifted;
    WideChar altGr;
    const char* description;
};

/// The key of a virtual-key code in the layout, or null.
const LayoutKey* findLayoutKey(KeyboardLayout layout, uint32_t vk);
/// The key that types the character, with shift telling whether Shift is needed; null when
/// the layout types it with neither Shift nor no modifier.
const LayoutKey* keyForCharacter(KeyboardLayout layout, WideChar ch, bool& shift);
/// The character the key gives with the key state (256 bytes, bit 0x80 down, bit 1 toggled),
/// 0 when it gives none.
WideChar layoutCharacter(const LayoutKey& key, const uint8_t* state);

} // namespace tavik
