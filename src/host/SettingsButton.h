// The "Tavik" command bar with its settings button, and the connection of a Click handler to
// that button, made once by each editor and each inspector watcher.
#pragma once

#include "CommandBars.h"

namespace tavik {

/// Makes sure the bar and its button exist in the collection; a bar found by name is reused
/// and a button already first on it is kept. The first failing call's status is returned.
Status createToolbar(CommandBars& bars);

/// One connection of a sink to the settings button, looked for once and given back when the
/// owner goes, so that the host no longer calls a sink that is gone.
class SettingsButton {
public:
    SettingsButton() = default;
    ~SettingsButton();
    SettingsButton(const SettingsButton&) = delete;
    SettingsButton& operator=(const SettingsButton&) = delete;

    /// Finds the button in the bars and connects the sink to its Click. Only the first call
    /// looks; later ones answer kOk with nothing done.
    Status connect(CommandBars& bars, CommandBarButtonEvents& sink);
    bool lookedFor() const { return lookedFor_; }
    bool connected() const { return connected_; }

private:
    HostRef<CommandBarButton> button_;
    uint32_t cookie_ = 0;
    bool lookedFor_ = false;
    bool connected_ = false;
};

} // namespace tavik
