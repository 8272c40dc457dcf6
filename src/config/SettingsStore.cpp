// The settings store's load and write over the registry-shaped platform calls.
#include "SettingsStore.h"

namespace tavik {

WideString storedSettingName(SettingId id) {
    WideString name;
    const auto i = static_cast<int32_t>(id);
    // Row i holds SettingId i, so the id indexes the table directly once it is known to be in
    // range.
    if (i >= 0 && i < kSettingCount && kSettingTable[i].valueName != nullptr) {
        name.assignAscii(AsciiSpan(kSettingTable[i].valueName));
    }
    return name;
}

int32_t loadSettings(Settings& settings, Platform& platform) {
    SettingsKey key = 0;
    if (const int32_t error = platform.regOpenSettingsKey(kKeyRead, false, key);
        error != kErrorSuccess) {
        return error;
    }
    for (const SettingRow& row : kSettingTable) {
        const WideString name = storedSettingName(row.index);
        uint8_t data[4] = {};
        uint32_t type = 0;
        // The query takes the buffer's capacity in size and hands back the stored length, so size
        // is set afresh for each row.
        uint32_t size = sizeof data;
        if (platform.regQueryValue(key, name.span(), type, data, size) == kErrorSuccess &&
            type == kRegDword && size == sizeof data) {
            // ORing the bytes makes their order irrelevant: 00 01 00 00 (256) turns the setting on
            // just as 01 00 00 00 does.
            settings.setSetting(row.index, (data[0] | data[1] | data[2] | data[3]) != 0);
        }
    }
    (void)platform.regCloseKey(key);
    // Rows that were missing or had the wrong form do not make the load fail.
    return kErrorSuccess;
}

int32_t writeSetting(Settings& settings, Platform& platform, SettingId id, bool value) {
    settings.setSetting(id, value);
    SettingsKey key = 0;
    if (const int32_t error = platform.regOpenSettingsKey(kKeyWrite, true, key);
        error != kErrorSuccess) {
        return error;
    }
    // REG_DWORD is little-endian.
    const uint8_t data[4] = {static_cast<uint8_t>(value ? 1 : 0), 0, 0, 0};
    const WideString name = storedSettingName(id);
    // The result is held until the key is closed, so the key is released on failure too and the
    // caller still gets the write's error.
    const int32_t error = platform.regSetValue(key, name.span(), kRegDword, data, sizeof data);
    (void)platform.regCloseKey(key);
    return error;
}

} // namespace tavik
