// What must hold after every key a session types: caches that agree with the host, the cursor
// inside the story and, in NORMAL mode, on a character of its line, a mode of the engine's own,
// a sound parser and no undo group left open outside INSERT mode.
#pragma once

#include "session/MemorySession.h"

#include <string>

namespace tavik {

/// The first of those that does not hold, or an empty string.
std::string sessionProblem(MemorySession& session);

} // namespace tavik
