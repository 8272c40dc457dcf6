// Reading the persistent settings from the per-user store and writing one back, through the
// platform's registry-shaped calls.
#pragma once

#include "Settings.h"
#include "foundation/WideString.h"
#include "platform/Platform.h"

#include <cstdint>

namespace tavik {

/// Reads every stored value into settings: a REG_DWORD of four bytes sets its entry (any
/// number but 0 is on); a missing value, another type or another size leaves the entry. A
/// store that cannot be opened keeps the defaults. Returns kErrorSuccess or why the key
/// could not be read (kErrorFileNotFound when nothing was ever stored).
int32_t loadSettings(Settings& settings, Platform& platform);

/// Stores the value in settings, then in the store as the number 0 or 1; the entry keeps the
/// value also when the store refuses it. Returns kErrorSuccess or the store's error.
int32_t writeSetting(Settings& settings, Platform& platform, SettingId id, bool value);

/// The name a setting is stored under, as wide text; empty for the key's unnamed value.
WideString storedSettingName(SettingId id);

} // namespace tavik
