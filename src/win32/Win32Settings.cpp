// The settings store over the registry: the key under HKEY_CURRENT_USER that the platform was
// given, opened or created with the rights asked for, and its values read and written as they
// are.
#include "Win32Handles.h"
#include "Win32Platform.h"

namespace tavik {

int32_t Win32Platform::regOpenSettingsKey(uint32_t access, bool create, SettingsKey& out) {
    out = 0;
    const std::wstring path =
        terminated(TextSpan(settingsKey_.data(), static_cast<uint32_t>(settingsKey_.size())));
    HKEY key = nullptr;
    const LSTATUS status =
        create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr)
               : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &key);
    if (status == ERROR_SUCCESS) {
        out = handleValue(key);
    }
    return status;
}

int32_t Win32Platform::regQueryValue(SettingsKey key, TextSpan name, uint32_t& type, uint8_t* data,
                                     uint32_t& size) {
    DWORD valueType = 0;
    DWORD valueSize = size;
    const LSTATUS status = RegQueryValueExW(asHandle<HKEY>(key), terminated(name).c_str(), nullptr,
                                            &valueType, data, &valueSize);
    type = valueType;
    size = valueSize;
    return status;
}

int32_t Win32Platform::regSetValue(SettingsKey key, TextSpan name, uint32_t type,
                                   const uint8_t* data, uint32_t size) {
    return RegSetValueExW(asHandle<HKEY>(key), terminated(name).c_str(), 0, type, data, size);
}

int32_t Win32Platform::regCloseKey(SettingsKey key) {
    return RegCloseKey(asHandle<HKEY>(key));
}

} // namespace tavik
