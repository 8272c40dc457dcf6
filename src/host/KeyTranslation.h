// Keyboard messages turned into the engine's keys: what a WM_KEYDOWN, WM_CHAR, WM_SYSKEYDOWN
// or WM_SYSCHAR means with the key state and the keyboard layout of the moment.
#pragma once

#include "platform/Platform.h"
#include "vocabulary/KeyStroke.h"

#include <cstdint>

namespace tavik {

/// What a keyboard message is to the engine.
enum class KeyOutcome : int32_t {
    /// Not a key for the engine: the host handles the message.
    NotAKey = 0,
    Key = 1,
    /// A control character whose key already reached the engine at key-down: swallowed.
    Swallow = 2,
};

struct KeyTranslation {
    KeyOutcome outcome = KeyOutcome::NotAKey;
    KeyStroke key;
};

/// Shift, Ctrl and Alt as the thread's key state has them now.
uint32_t currentModifiers(WindowSystem& windows);

/// The key a message carries; the modifiers are read from the current key state.
KeyTranslation translateKeyMessage(WindowSystem& windows, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam);

} // namespace tavik
