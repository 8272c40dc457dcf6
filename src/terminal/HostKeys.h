// Which keys the front end leaves to the word processor without the engine seeing them.
#pragma once

#include "vocabulary/KeyStroke.h"

namespace tavik {

class Settings;

/// Whether a key goes straight to the host by the pass-through settings (Ctrl with a letter,
/// function keys), without the engine seeing it.
bool passesToHost(const Settings& settings, KeyStroke key);

} // namespace tavik
