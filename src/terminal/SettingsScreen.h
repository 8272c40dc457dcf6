// The terminal's settings screen: every persistent setting with its value in the table's order,
// toggled one at a time, each change written to the store and applied at once.
#pragma once

#include "KeyDecoder.h"
#include "ScreenGrid.h"
#include "config/Settings.h"
#include "vocabulary/KeyStroke.h"

#include <cstdint>
#include <string>

namespace tavik {

class CommandEngine;
class SettingsFile;

/// The function key that opens the settings screen and closes it again.
inline constexpr uint32_t kSettingsKey = kVkF1 + 2;

class SettingsScreen {
public:
    bool isOpen() const { return open_; }
    /// Opens on the setting it was closed on, with the keys in the strip.
    void open();
    /// A key while open: Up or k and Down or j move, Space toggles the setting under the
    /// cursor through the engine, Esc or kSettingsKey closes; other keys do nothing. A failed
    /// write is said in the strip with file's reason, which it gives only once; without a
    /// file, with the store's error.
    void handleKey(KeyStroke key, CommandEngine& engine, SettingsFile* file);
    /// Fills grid with the settings from the top row on and the strip in the last row,
    /// scrolled so that the cursor's row shows.
    void compose(ScreenGrid& grid, const Settings& settings);

private:
    void toggle(CommandEngine& engine, SettingsFile* file);

    bool open_ = false;
    int32_t cursor_ = 0;
    int32_t top_ = 0;
    /// What the strip says instead of the keys, until the cursor moves.
    std::string message_;
};

} // namespace tavik
