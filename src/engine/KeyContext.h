// What the engine knows about the key being handled: where it came from and what the commands
// it runs ask of the host afterwards.
#pragma once

#include "document/Positions.h"
#include "vocabulary/KeyStroke.h"

#include <cstdint>

namespace tavik {

class CommandEngine;
class RegisterStore;
class WindowEditor;
struct CursorRecord;

struct KeyContext {
    CommandEngine* engine = nullptr;
    WindowEditor* editor = nullptr;
    uint32_t story = 1;
    CursorRecord* cursor = nullptr;
    KeyStroke key;
    /// The registers the command line reads and writes (Ctrl-R, Ctrl-Y); null for none.
    RegisterStore* registers = nullptr;
    /// A command moved the cursor or selection: write it back to the host.
    bool rewriteSelection = true;
    /// Every key processed so far only added to a NORMAL-mode command still being typed (an
    /// operator, a count, the f of fx), which leaves the document and the cursor alone.
    bool onlyPending = true;
    /// The key being processed came from a mapping or a register, not from the keyboard.
    bool keyFed = false;
    /// A command asks for the typed key to reach the host after all.
    bool passToHost = false;
    /// With passToHost in INSERT mode: whether REPLACE mode is on, for the host's overtype.
    bool passInReplaceMode = false;
};

} // namespace tavik
