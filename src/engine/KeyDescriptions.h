// What each key does in a mode, in words, for listings: read from the rows of the key tables.
#pragma once

#include "foundation/WideString.h"
#include "vocabulary/Mode.h"

#include <vector>

namespace tavik {

struct KeyDescription {
    /// The keys in key notation, as the renderer writes them ("x", "<C-W>s", "g$").
    WideString keys;
    /// One line of ASCII.
    const char* description;
};

/// The keys that do something when typed first in mode, and what they do: the keys that begin
/// a command or motion, then the keys after a prefix, each in table order. None for INSERT mode.
std::vector<KeyDescription> keyDescriptions(Mode mode);

} // namespace tavik
