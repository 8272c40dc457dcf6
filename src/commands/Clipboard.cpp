// Register "*" on the system clipboard: the text, the register kind and the column mark.
#include "Clipboard.h"

#include <cstring>

namespace tavik {
namespace {

constexpr WideChar kCarriageReturn = u'\r';
constexpr WideChar kLineFeed = u'\n';

// Reads the text of an open clipboard up to its terminating zero.
bool copyOpenClipboardText(Platform& platform, WideString& text) {
    GrowArray<uint8_t> bytes;
    if (!platform.isClipboardFormatAvailable(kClipboardUnicodeText) ||
        !platform.getClipboardData(kClipboardUnicodeText, bytes)) {
        return false;
    }
    // Written in place: appending one unit at a time measures the text again at every unit.
    uint32_t units = bytes.count() / sizeof(WideChar);
    text.clear();
    text.reserve(units);
    WideChar* out = text.mutableData();
    uint32_t n = 0;
    for (; n < units; ++n) {
        std::memcpy(&out[n], bytes.begin() + n * sizeof(WideChar), sizeof(WideChar));
        if (out[n] == 0) {
            break;
        }
    }
    text.setLength(n);
    return true;
}

// The kind stored by an editor that shares the format; any other content is not trusted.
bool storedKind(Platform& platform, uint32_t format, RangeKind& kind) {
    GrowArray<uint8_t> bytes;
    if (!platform.isClipboardFormatAvailable(format) || !platform.getClipboardData(format, bytes) ||
        bytes.count() < 4) {
        return false;
    }
    uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                     static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    if (value > static_cast<uint32_t>(RangeKind::Blockwise)) {
        return false;
    }
    kind = static_cast<RangeKind>(value);
    return true;
}

// The text, the column mark of a block and the kind, onto the open and emptied clipboard.
bool putOnClipboard(Platform& platform, const ClipboardFormats& formats, TextSpan text,
                    RangeKind kind) {
    GrowArray<uint8_t> bytes;
    if (!bytes.resize((text.length + 1) * sizeof(WideChar))) {
        return false;
    }
    std::memcpy(bytes.begin(), text.data, text.length * sizeof(WideChar));
    bytes[text.length * 2] = 0;
    bytes[text.length * 2 + 1] = 0;
    if (!platform.setClipboardData(kClipboardUnicodeText, bytes.begin(), bytes.count())) {
        return false;
    }
    if (kind == RangeKind::Blockwise &&
        !platform.setClipboardData(formats.columnSelect, nullptr, 0)) {
        return false;
    }
    uint32_t value = static_cast<uint32_t>(kind);
    const uint8_t kindBytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16),
                                  static_cast<uint8_t>(value >> 24)};
    return platform.setClipboardData(formats.registerKind, kindBytes, sizeof kindBytes);
}

} // namespace

ClipboardFormats registerClipboardFormats(Platform& platform) {
    ClipboardFormats formats;
    formats.registerKind = platform.registerClipboardFormat(u"VimClipboard2"_ts);
    formats.columnSelect = platform.registerClipboardFormat(u"MSDEVColumnSelect"_ts);
    return formats;
}

bool writeClipboard(Platform& platform, const ClipboardFormats& formats, TextSpan text,
                    RangeKind kind) {
    if (!formats.registered() || !platform.openClipboard(0)) {
        return false;
    }
    const bool written = platform.emptyClipboard() &&
                         (text.length == 0 || putOnClipboard(platform, formats, text, kind));
    // What was put on it stays there whether or not closing succeeds.
    (void)platform.closeClipboard();
    return written;
}

bool readClipboard(Platform& platform, const ClipboardFormats& formats, WideString& text,
                   RangeKind& kind) {
    text.clear();
    if (!formats.registered() || !platform.isClipboardFormatAvailable(kClipboardUnicodeText) ||
        !platform.openClipboard(0)) {
        return false;
    }
    bool read = copyOpenClipboardText(platform, text);
    if (read && !storedKind(platform, formats.registerKind, kind)) {
        if (platform.isClipboardFormatAvailable(formats.columnSelect)) {
            kind = RangeKind::Blockwise;
        } else {
            kind = countClipboardLines(text.span()) > 1 ? RangeKind::Linewise
                                                        : RangeKind::Characterwise;
        }
    }
    // What was read stays read whether or not closing succeeds.
    (void)platform.closeClipboard();
    return read;
}

bool readClipboardText(Platform& platform, WideString& text) {
    text.clear();
    if (!platform.isClipboardFormatAvailable(kClipboardUnicodeText) || !platform.openClipboard(0)) {
        return false;
    }
    bool read = copyOpenClipboardText(platform, text);
    // What was read stays read whether or not closing succeeds.
    (void)platform.closeClipboard();
    return read;
}

uint32_t countClipboardLines(TextSpan text) {
    uint32_t lines = 0;
    bool atLineStart = true;
    for (uint32_t i = 0; i < text.length; ++i) {
        if (atLineStart) {
            ++lines;
            atLineStart = false;
        }
        if (text[i] == kCarriageReturn) {
            if (i + 1 < text.length && text[i + 1] == kLineFeed) {
                ++i;
            }
            atLineStart = true;
        }
    }
    return lines;
}

} // namespace tavik
