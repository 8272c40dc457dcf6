// The registers that yank, delete and change fill and that put and "@" read, kept as vim keeps
// them, slot 0 being the system clipboard; and the record of the host's last own copy.
#pragma once

#include "Clipboard.h"
#include "document/Positions.h"
#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "motions/ViewState.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>

namespace tavik {

/// No register was typed.
inline constexpr char kNoRegister = 0;
/// Slot 0 is register "*", slots 1 to 10 are "0" to "9", slots 11 to 36 are "a" to "z", then
/// "-", ".", ":", "/", the black hole "_" (never kept) and one slot of the store's own.
inline constexpr uint32_t kRegisterSlotCount = 43;
inline constexpr uint32_t kClipboardSlot = 0;

/// What a write through storeText is, which decides the registers it fills besides the named.
enum class RegisterUse {
    /// "0 when no register is named.
    Yank,
    /// "1 (the older ones moving up to "9) for a line or more, "- for less without a name.
    Delete,
    /// A delete over one of the motions vim takes as jumps for "1 (%, (, ), `, /, ?, n, N, {,
    /// }, * and #): "1 also within a line, and "- too for less than a line without a name.
    JumpDelete,
    /// The store's own slot only, for text moved within the document (:copy, :move).
    Scratch,
};

/// One line of a register's text, as offsets into it; the end excludes the line break.
struct RegisterLine {
    uint32_t start = 0;
    uint32_t end = 0;
};

/// One slot. Lines of text are separated by carriage return and line feed.
struct Register {
    WideString text;
    /// Built on every write; an empty text has one empty line.
    GrowArray<RegisterLine> lines;
    /// The text's length when its lines were built, 0 when they are to be built anew: a write
    /// that appends builds only the lines from the last one on, so that appending line after
    /// line costs each line once.
    uint32_t linedLength = 0;
    RangeKind kind = RangeKind::Characterwise;
    /// A register that was never written reads as absent.
    bool isSet = false;
};

/// A yank's or a delete's text as storeText takes it.
struct RegisterWrite {
    RangeKind kind = RangeKind::Characterwise;
    RegisterUse use = RegisterUse::Yank;
    /// The text spans a line or more, so that a delete of it goes to "1.
    bool wholeLines = false;
    /// The host's own copy already put the text on the clipboard.
    bool hostCopied = false;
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

    /// The slot a name reads and writes; an unknown name means the unnamed register, which is
    /// the register last written (the clipboard while DefaultWinClipboard is on).
    RegisterSlot resolveName(char name) const;

    /// A yank's or a delete's text through name (none for the unnamed register): "_ keeps
    /// nothing; the named register takes it, and use decides which numbered or small delete
    /// register also does; the unnamed register then refers to what was written.
    /// clipboardWriteFailed() tells whether the text reached the clipboard.
    void storeText(char name, TextSpan text, const RegisterWrite& write);
    /// The text of the store's own slot, as the last Scratch write left it.
    const Register& scratch() const { return slots_[kRegisterSlotCount - 1]; }
    /// Sets a register that only the editor writes: "." (the last inserted text) or ":" (the
    /// last ex line).
    void keepText(char name, TextSpan text);
    /// The last search, which "/" reads; null for none.
    void setSearchSource(const SearchState* search) { search_ = search; }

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
    void refreshFromSearch();
    /// Writes a whole slot at once.
    void putSlot(uint32_t slot, RangeKind kind, TextSpan text);

    Platform* platform_;
    ClipboardFormats formats_;
    std::array<Register, kRegisterSlotCount> slots_;
    bool unnamedIsClipboard_ = false;
    /// The slot the unnamed register refers to while it is not the clipboard.
    uint32_t unnamed_ = 1;
    const SearchState* search_ = nullptr;
    WideString hostCopyText_;
    RangeKind hostCopyKind_ = RangeKind::Characterwise;
    bool hasHostCopy_ = false;
    bool clipboardWriteFailed_ = false;
};

/// Splits text into lines at carriage return, line feed or both; a break at the very end
/// starts no further line. Lines already holds those of the first `built` units (none when 0),
/// which text keeps as they were.
void buildRegisterLines(TextSpan text, uint32_t built, GrowArray<RegisterLine>& lines);

} // namespace tavik
