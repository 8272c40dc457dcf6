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

} // namespace tavik
