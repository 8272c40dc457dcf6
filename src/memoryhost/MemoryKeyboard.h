// What the word processor itself does with a key the vi layer leaves to it: typing (over the
// following characters in overtype mode), deleting, moving the caret, and the clipboard and
// undo shortcuts.
#pragma once

#include "vocabulary/KeyStroke.h"

namespace tavik {

class MemoryDocument;
class MemoryWindow;

/// Acts on key in the window as the word processor would; false when it does nothing with it.
bool applyHostKey(MemoryDocument& document, MemoryWindow& window, KeyStroke key);
/// A key message that reached a pane's own procedure, with the modifiers (kShift, kCtrl,
/// kAlt) held: characters are typed, Ctrl with a letter and the caret keys act at key-down.
bool applyPaneKeyMessage(MemoryDocument& document, MemoryWindow& window, uint32_t message,
                         uintptr_t wParam, uint32_t modifiers);

} // namespace tavik
