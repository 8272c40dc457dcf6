// What must hold after every key a session types: caches that agree with the host, the cursor
// inside the story and, in NORMAL mode, on a character of its line, a mode of the engine's own,
// a sound parser, no undo group left open outside INSERT mode and a confirm question, and no
// half of a surrogate pair alone in the text.
#pragma once

#include "session/MemorySession.h"

#include <string>

namespace tavik {

/// The first of those that does not hold, or an empty string. While a pair is being typed as
/// two keys (pairPending) its first half stands alone for a moment.
std::string sessionProblem(MemorySession& session, bool pairPending = false);

} // namespace tavik
