// The engine's state while INSERT mode lasts: REPLACE, where typing began, a pending register
// name after Ctrl-R, and keyword completion.
#pragma once

#include "InsertRecord.h"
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
    /// After Up or Down into a shorter line: the column typing goes to, beyond the line's end,
    /// while the cursor stands at the end. Line 0 when typing goes to the cursor.
    LineCol beyondEnd{0, 0};
    /// REPLACE mode: the character each key typed since the replacing began overwrote, the
    /// last on top; empty where it went past the line's end or broke the line. Backspace
    /// gives them back and stops when none is left.
    std::vector<WideString> overwritten;
    /// Ctrl-R was typed; the next key names a register.
    bool awaitingRegister = false;
    /// Read by the key loop after insertKey.
    bool beepRequested = false;
    bool resetRepeat = false;
    bool completing = false;
    std::vector<WideString> candidates;
    int32_t candidateIndex = 0;
};

/// The first key after INSERT mode began: typing starts at the cursor.
inline void noteInsertStart(InsertState& state, LineCol cursor) {
    if (state.justEntered) {
        state.insertStart = MatchPos{static_cast<int32_t>(cursor.line) - 1, cursor.col * 2};
        state.justEntered = false;
    }
}

} // namespace tavik
