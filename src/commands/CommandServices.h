// What a command handler may use of the engine besides its window: the registers, the view
// state, the options and settings, the platform, and what it may read of the engine's state.
#pragma once

#include "RegisterStore.h"
#include "config/Settings.h"
#include "motions/ViewState.h"
#include "platform/Platform.h"
#include "vocabulary/EditorOptions.h"
#include "vocabulary/Mode.h"

#include <cstdint>

namespace tavik {

class DocumentList;

struct CommandServices {
    RegisterStore& registers;
    /// The engine-wide view state; its status message is the message a command shows.
    ViewState& view;
    const EditorOptions& options;
    const Settings& settings;
    Platform& platform;
    /// The engine's mode and VISUAL kind when the command began.
    Mode mode = Mode::Normal;
    RangeKind visualKind = RangeKind::Characterwise;
    /// q is recording keys into a register.
    bool recording = false;
    /// The keys executed registers may still feed during this drain.
    uint32_t macroKeysLeft = 0;
    /// The documents the editors have been active in; null where no engine keeps one.
    DocumentList* documents = nullptr;
};

} // namespace tavik
