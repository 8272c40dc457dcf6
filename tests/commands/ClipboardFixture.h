// A register store over an in-memory clipboard, with helpers that write and inspect the
// clipboard as other programs do.
#pragma once

#include "commands/RegisterStore.h"
#include "platform/MemoryPlatform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

/// The bytes of a clipboard format, or nothing when it is absent.
struct FormatData {
    bool present = false;
    std::vector<uint8_t> bytes;
};

FormatData clipboardFormat(MemoryPlatform& platform, uint32_t format);
uint32_t formatNumber(MemoryPlatform& platform, const char16_t* name);
/// Puts text and, for each given format, its bytes on the clipboard, as another editor would.
void putClipboard(MemoryPlatform& platform, const std::u16string& text,
                  const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& formats);
/// The register's text, or "<absent>".
std::u16string textOf(const Register* reg);

} // namespace tavik
