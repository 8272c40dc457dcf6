// The three-plane table through which keys are turned into motion ids, command ids and parser
// handlers.
#pragma once

#include "vocabulary/KeyStroke.h"

#include <cstdint>

namespace tavik {

/// The planes of a KeyTable: characters, bare virtual keys and Ctrl+virtual keys.
enum class KeyPlane : uint32_t { Char = 0, VirtualKey = 1, CtrlVirtualKey = 2 };

/// A key as a table addresses it: a plane and a code within it.
struct TableKey {
    KeyPlane plane = KeyPlane::Char;
    uint8_t code = 0;
    friend constexpr bool operator==(TableKey, TableKey) = default;
};

/// The key that a table address stands for, without the modifiers a character may carry.
constexpr KeyStroke strokeOf(TableKey key) {
    switch (key.plane) {
    case KeyPlane::Char:
        return {key.code, KeyKind::Char, 0};
    case KeyPlane::VirtualKey:
        return {key.code, KeyKind::VirtualKey, 0};
    case KeyPlane::CtrlVirtualKey:
        return {key.code, KeyKind::VirtualKey, kCtrl};
    }
    return {};
}

/// 256 entries of T per plane; a zero T means no entry. Filled in constexpr code, so a table
/// costs no constructor at load time.
template <typename T> class KeyTable {
public:
    /// Binds key to value.
    constexpr void set(TableKey key, T value) {
        entries_[static_cast<uint32_t>(key.plane)][key.code] = value;
    }

    /// The entry for key, or zero. Alt keys have none; a character's Shift and Ctrl do not
    /// select a plane, a virtual key's Shift does (Shift+Left has no entry).
    constexpr T lookup(KeyStroke key) const {
        if ((key.modifiers & kAlt) != 0 || key.code > 255) {
            return T{};
        }
        if (key.kind == KeyKind::Char) {
            return entries_[static_cast<uint32_t>(KeyPlane::Char)][key.code];
        }
        if (key.kind == KeyKind::VirtualKey && key.modifiers == 0) {
            return entries_[static_cast<uint32_t>(KeyPlane::VirtualKey)][key.code];
        }
        if (key.kind == KeyKind::VirtualKey && key.modifiers == kCtrl) {
            return entries_[static_cast<uint32_t>(KeyPlane::CtrlVirtualKey)][key.code];
        }
        return T{};
    }

private:
    T entries_[3][256] = {};
};

} // namespace tavik
