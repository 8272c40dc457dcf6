// The registers that yank, delete and change fill and that put and "@" read: 37 slots, slot 0
// being the system clipboard, and the record of the host's last own copy.
#pragma once

#include "Clipboard.h"
#include "document/Positions.h"
#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>

namespace tavik {

/// No register was typed.
inline constexpr char kNoRegister = 0;
/// Slot 0 is register "*", slots 1 to 10 are "0" to "9", slots 11 to 36 are "a" to "z".
inline constexpr uint32_t kRegisterSlotCount = 37;
inline constexpr uint32_t kClipboardSlot = 0;

/// One line of a register's text, as offsets into it; the end excludes the line break.
struct RegisterLine {
    uint32_t start = 0;
    uint32_t end = 0;
};

/// One slot. Lines of text are separated by carriage return and line feed.
struct Register {
    WideString text;
    /// Rebuilt on every write; an empty text has one empty line.
    GrowArray<RegisterLine> lines;
    RangeKind kind = RangeKind::Characterwise;
    /// A register that was never written reads as absent.
    bool isSet = false;
};

/// Where a name resolves to, and whether a write through it appends.
struct RegisterSlot {
    uint32_t index = 0;
    bool append = false;
};

/// One store serves every window. Not thread-safe: all access happens on the host's UI thread.
class RegisterStore {
public:
    /// Registers the shared clipboard formats with the system.
    explicit RegisterStore(Platform& platform);
    RegisterStore(const RegisterStore&) = delete;
    RegisterStore& operator=(const RegisterStore&) = delete;

    /// Copied from the DefaultWinClipboard setting whenever it is loaded or changed.
    void setUnnamedIsClipboard(bool on) { unnamedIsClipboard_ = on; }
    bool unnamedIsClipboard() const { return unnamedIsClipboard_; }

    /// The slot a name reads and writes; an unknown name means the unnamed register.
    RegisterSlot resolveName(char name) const;

    /// Starts a write: empties the slot unless the name appends, and gives it the kind.
    uint32_t beginWrite(char name, RangeKind kind);
    /// Appends characters to a slot opened by beginWrite.
    void appendText(uint32_t slot, TextSpan text);
    /// Ends a write: rebuilds the line table, puts slot 0 on the clipboard and marks it set.
    void commitWrite(uint32_t slot);
    /// The last commitWrite was of slot 0 and its text did not reach the clipboard, which
    /// still holds what it held, so that reading "*" will not give the text back.
    bool clipboardWriteFailed() const { return clipboardWriteFailed_; }

    /// The register a name resolves to, slot 0 refreshed from the clipboard first; null when
    /// it was never written.
    const Register* readRegister(char name);

    /// A slot as it stands, without a clipboard refresh.
    const Register& slot(uint32_t index) const { return slots_[index]; }
    const ClipboardFormats& formats() const { return formats_; }

    /// Records what the host's own copy put on the clipboard, for the next host paste.
    void rememberHostCopy(TextSpan text, RangeKind kind);
    /// The kind to paste the clipboard as: the remembered one while the clipboard still holds
    /// the host's copy, otherwise linewise exactly when the text holds a line break.
    RangeKind hostPasteKind();

private:
    /// The clipboard text still begins with the host's own last copy.
    bool holdsHostCopy(TextSpan clipboard) const;
    void refreshFromClipboard();

    Platform* platform_;
    ClipboardFormats formats_;
    std::array<Register, kRegisterSlotCount> slots_;
    bool unnamedIsClipboard_ = false;
    WideString hostCopyText_;
    RangeKind hostCopyKind_ = RangeKind::Characterwise;
    bool hasHostCopy_ = false;
    bool clipboardWriteFailed_ = false;
};

/// Splits text into lines at carriage return, line feed or both; a break at the very end
/// starts no further line.
void buildRegisterLines(TextSpan text, GrowArray<RegisterLine>& lines);

} // namespace tavik
