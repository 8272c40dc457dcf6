// The engine's state while INSERT mode lasts: REPLACE, where typing began, a pending register
// name after Ctrl-R, and keyword completion.
#pragma once

#include "commands/InsertRecord.h"
#include "document/Positions.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <vector>

namespace tavik {

struct InsertState {
    bool replaceMode = false;
    InsertWhere placement = InsertWhere::AtCursor;
    /// The insert start has not been taken from the cursor yet.
    bool justEntered = false;
    /// Where typing began, for Ctrl-U.
    MatchPos insertStart;
    /// Ctrl-R was typed; the next key names a register.
    bool awaitingRegister = false;
    /// Read by the key loop after insertKey.
    bool beepRequested = false;
    bool resetRepeat = false;
    bool completing = false;
    std::vector<WideString> candidates;
    int32_t candidateIndex = 0;
};

} // namespace tavik
