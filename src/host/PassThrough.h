// The keys the user leaves to the word processor (the PassCtrl* settings, the function keys,
// Esc in NORMAL mode) and the chord that switches the whole add-in off and on: one set of
// rules for every front end.
#pragma once

#include "config/Settings.h"
#include "foundation/TextSpan.h"
#include "vocabulary/KeyStroke.h"
#include "vocabulary/Mode.h"

#include <cstdint>

namespace tavik {

class CommandEngine;

/// The setting that decides whether the key goes to the host, or -1 when none does. Esc is
/// governed only in NORMAL mode.
int32_t governingSetting(KeyStroke key, Mode mode);

/// Whether the key goes to the host, past the engine, by the pass-through settings.
bool passesToHost(const Settings& settings, KeyStroke key, Mode mode);

/// Ctrl+Shift+Alt+V: the virtual key V with the three modifiers as the keyboard hook sees it,
/// or the control character of V with Ctrl and Alt, which is all a terminal can report of it.
bool isOnOffChord(KeyStroke key);

/// The on/off state of the whole add-in. While it is off every key reaches the host and the
/// status line says how to switch it on again.
class OnOffSwitch {
public:
    bool enabled() const { return enabled_; }
    /// Switches on or off and shows or clears the disabled message.
    void setEnabled(bool on, CommandEngine& engine);
    void toggle(CommandEngine& engine) { setEnabled(!enabled_, engine); }

private:
    bool enabled_ = true;
};

} // namespace tavik
