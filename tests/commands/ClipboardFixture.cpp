/*
 * Reads and fills the in-memory clipboard without going through the register store, so tests can
 * inspect what the store wrote or hand it data it did not produce. When the clipboard cannot be
 * opened, a format reads as absent and the extra formats are not written.
 */
#include "ClipboardFixture.h"

#include <cstring>

namespace tavik {

FormatData clipboardFormat(MemoryPlatform& platform, uint32_t format) {
    FormatData data;
    GrowArray<uint8_t> bytes;
    if (platform.openClipboard(0)) {
        data.present =
            platform.isClipboardFormatAvailable(format) && platform.getClipboardData(format, bytes);
        (void)platform.closeClipboard();
    }
    data.bytes.assign(bytes.begin(), bytes.end());
    return data;
}

uint32_t formatNumber(MemoryPlatform& platform, const char16_t* name) {
    return platform.registerClipboardFormat(TextSpan::fromTerminated(name));
}

void putClipboard(MemoryPlatform& platform, const std::u16string& text,
                  const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& formats) {
    platform.putForeignText(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    if (!platform.openClipboard(0)) {
        return;
    }
    // A format with an empty byte list is still set, which is how a test places a mark that
    // carries no data.
    for (const auto& [format, bytes] : formats) {
        (void)platform.setClipboardData(format, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    (void)platform.closeClipboard();
}

std::u16string textOf(const Register* reg) {
    if (reg == nullptr) {
        return u"<absent>";
    }
    return std::u16string(reg->text.span().data, reg->text.span().length);
}

} // namespace tavik
