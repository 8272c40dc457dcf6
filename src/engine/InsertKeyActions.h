// Which keys of INSERT mode stand for which recorded action: the keys that edit or move the
// same way whether the engine or the host types them.
#pragma once

#include "commands/InsertRecord.h"
#include "vocabulary/KeyStroke.h"

namespace tavik {

/// Backspace, Enter, Delete and the cursor keys without modifiers; None for any other key.
InsertActionType editingKeyAction(KeyStroke key);

/// A character that typing inserts: Tab without Shift, or a printable character; neither
/// with Ctrl or Alt held.
bool isTypedCharacter(KeyStroke key);

/// What the host does with a key that INSERT mode leaves to it, as the record holds it:
/// typing (overwriting in REPLACE mode), editing and moving; None for any other key.
InsertAction hostKeyAction(KeyStroke key, bool replace);

} // namespace tavik
