// The terminal's store of the persistent settings: a text file of "Name=0|1" lines that the
// in-memory platform's settings key is loaded from and saved to.
#pragma once

#include "config/SettingTable.h"
#include "platform/MemoryPlatform.h"

#include <string>

namespace tavik {

/// Where the file lives: $XDG_CONFIG_HOME/tavik/settings, else $HOME/.config/tavik/settings;
/// empty when neither variable is set (the settings then last for the run only). An empty
/// variable counts as unset.
std::string settingsFilePath(const char* xdgConfigHome, const char* home);

/// The name the file gives the setting that has no name in the registry (F1 to F12 pass to
/// the word processor).
inline constexpr const char* kFunctionKeysName = "FunctionKeys";

/// The name the file and the settings screen give a setting: its value name, or
/// kFunctionKeysName for the unnamed value.
inline const char* settingFileName(const SettingRow& row) {
    return row.valueName != nullptr ? row.valueName : kFunctionKeysName;
}

/// Reads the lines of a settings file into the platform's settings key. A line is skipped
/// when it is not "Name=0" or "Name=1" with a setting's name (blank lines and "#" comments
/// are no fault); a later line of the same name wins. Returns how many lines were skipped
/// and the number of the first in firstSkipped.
uint32_t parseSettingsFile(const std::string& bytes, MemoryPlatform& platform,
                           uint32_t& firstSkipped);

/// The file's text for the stored values: a comment saying what it holds, then one line for
/// each value stored, in the settings' order.
std::string settingsFileBytes(const MemoryPlatform::StoredValues& values);

/// The file attached to a platform: loaded once, saved atomically after every written value.
class SettingsFile {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    /// Loads the file into the platform and saves there from now on. A missing or unreadable
    /// file keeps the defaults. Returns what the user should hear (skipped lines, a file that
    /// could not be read), or an empty string.
    std::string attach(MemoryPlatform& platform);
    /// The first failure to save, told once; empty otherwise.
    std::string takeFailure();

private:
    int32_t save(const MemoryPlatform::StoredValues& values);

    std::string path_;
    std::string failure_;
    bool failureTold_ = false;
};

} // namespace tavik
