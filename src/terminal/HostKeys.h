// What the word processor itself does with a key the vi layer leaves to it: typing, deleting,
// moving the caret, and the clipboard and undo shortcuts.
#pragma once

#include "engine/KeyStroke.h"

namespace tavik {

class MemoryDocument;
class MemoryWindow;
class Settings;

/// Whether a key goes straight to the host by the pass-through settings (Ctrl with a letter,
/// function keys), without the engine seeing it.
bool passesToHost(const Settings& settings, KeyStroke key);

/// Acts on key in the window as the word processor would; false when it does nothing with it.
bool applyHostKey(MemoryDocument& document, MemoryWindow& window, KeyStroke key);

} // namespace tavik
