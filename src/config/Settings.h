// The current values of the persistent settings, starting at their defaults, and the lookup of
// a setting by its stored name.
#pragma once

#include "SettingId.h"
#include "SettingTable.h"
#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

/// One boolean per setting. The constructor is constexpr, so a Settings that lives for the
/// whole module is initialised at load time without running code.
class Settings {
public:
    constexpr Settings() {
        for (const SettingRow& row : kSettingTable) {
            on_[static_cast<int32_t>(row.index)] = row.defaultOn;
        }
    }

    /// The current value; false for an id outside the table.
    constexpr bool settingOn(SettingId id) const { return isKnown(id) && on_[indexOf(id)]; }

    /// Stores value; an id outside the table is ignored.
    constexpr void setSetting(SettingId id, bool value) {
        if (isKnown(id)) {
            on_[indexOf(id)] = value;
        }
    }

private:
    static constexpr bool isKnown(SettingId id) {
        return indexOf(id) >= 0 && indexOf(id) < kSettingCount;
    }
    static constexpr int32_t indexOf(SettingId id) { return static_cast<int32_t>(id); }

    bool on_[kSettingCount] = {};
};

/// The index of the setting stored under name (case-sensitive), or -1. "FunctionKeys" names
/// PassFunctionKeys, whose stored form is the unnamed value.
int32_t findSetting(AsciiSpan name);

} // namespace tavik
