// The system clipboard as register "*" sees it: the two registered formats shared with other
// editors, and the reading and writing of a register's text and kind.
#pragma once

#include "document/Positions.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "platform/Platform.h"

#include <cstdint>

namespace tavik {

/// The numbers the system gave the shared formats; 0 while a format is not registered.
struct ClipboardFormats {
    /// "VimClipboard2": exactly 4 bytes, the register kind as a little-endian int32.
    uint32_t registerKind = 0;
    /// "MSDEVColumnSelect": no data; its presence marks the text as a column block.
    uint32_t columnSelect = 0;

    bool registered() const { return registerKind != 0 && columnSelect != 0; }
};

/// Registers both formats with the system; call once, when the register store is created.
ClipboardFormats registerClipboardFormats(Platform& platform);

/// Empties the clipboard and, for a non-empty text, puts the text, its kind and for a block
/// the column mark on it. False when the formats are missing, the clipboard cannot be opened
/// or a step fails; a failed step may leave it partly filled, which readers cope with.
[[nodiscard]] bool writeClipboard(Platform& platform, const ClipboardFormats& formats,
                                  TextSpan text, RangeKind kind);

/// Replaces text by the clipboard's UTF-16 text and sets kind from the formats present; false,
/// with text emptied and kind untouched, when there is no text to read.
bool readClipboard(Platform& platform, const ClipboardFormats& formats, WideString& text,
                   RangeKind& kind);

/// Replaces text by the clipboard's UTF-16 text alone; false, with text emptied, when there is
/// none.
bool readClipboardText(Platform& platform, WideString& text);

/// The lines other programs' clipboard text is taken to have: a carriage return, with the line
/// feed after it, ends a line, and a bare line feed does not.
uint32_t countClipboardLines(TextSpan text);

} // namespace tavik
