// The configuring commands as rows of the ex command line: each row's handler hands the line's
// argument and "!" to the command shared with the startup file.
#pragma once

#include "ConfigCommands.h"
#include "ExCommands.h"

namespace tavik {

/// Runs a configuring command on the engine's options and mappings; its own message is shown
/// instead of an ex error.
template <ConfigHandler handler> ExError exConfig(ExCall& call) {
    ExServices& ex = call.ex;
    ViewState& view = ex.services.view;
    ConfigTargets targets{*ex.options,   ex.documentOptions, view.highlightSuspended,
                          view.mappings, view.statusMessage, ex.printed,
                          ex.versionText};
    ConfigCall config{targets, call.argument, call.bang};
    (void)handler(config);
    return ExError::None;
}

} // namespace tavik
