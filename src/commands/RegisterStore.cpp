// Name resolution, writes and reads of the register slots, and the host copy record.
#include "RegisterStore.h"

#include <utility>

namespace tavik {
namespace {

constexpr uint32_t kFirstDigitSlot = 1;
constexpr uint32_t kFirstLetterSlot = 11;
constexpr uint32_t kSmallDeleteSlot = 37;
constexpr uint32_t kInsertedSlot = 38;
constexpr uint32_t kExLineSlot = 39;
constexpr uint32_t kSearchSlot = 40;
constexpr uint32_t kBlackHoleSlot = 41;
constexpr uint32_t kScratchSlot = 42;
static_assert(kScratchSlot == kRegisterSlotCount - 1, "the store's own slot is the last");

// The registers of one character each that have a slot of their own.
constexpr struct {
    char name;
    uint32_t slot;
} kSymbolSlots[] = {{'*', kClipboardSlot}, {'-', kSmallDeleteSlot}, {'.', kInsertedSlot},
                    {':', kExLineSlot},    {'/', kSearchSlot},      {'_', kBlackHoleSlot}};

bool hasOwnSlot(char name) {
    for (const auto& symbol : kSymbolSlots) {
        if (symbol.name == name) {
            return true;
        }
    }
    return (name >= '0' && name <= '9') || (name >= 'a' && name <= 'z') ||
           (name >= 'A' && name <= 'Z');
}

// The host's plain text ends a paragraph with a bare carriage return where its clipboard text
// has carriage return and line feed, so one stands for the other here.
bool startsWithHostText(TextSpan clipboard, TextSpan hostText) {
    uint32_t at = 0;
    for (uint32_t i = 0; i < hostText.length; ++i, ++at) {
        if (at >= clipboard.length || clipboard[at] != hostText[i]) {
            return false;
        }
        bool bareReturn =
            hostText[i] == u'\r' && (i + 1 == hostText.length || hostText[i + 1] != u'\n');
        if (bareReturn && at + 1 < clipboard.length && clipboard[at + 1] == u'\n') {
            ++at;
        }
    }
    return true;
}

bool holdsLineBreak(TextSpan text) {
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            return true;
        }
    }
    return false;
}

} // namespace

RegisterStore::RegisterStore(Platform& platform)
    : platform_(&platform), formats_(registerClipboardFormats(platform)) {}

RegisterSlot RegisterStore::resolveName(char name) const {
    for (const auto& symbol : kSymbolSlots) {
        if (symbol.name == name) {
            return {symbol.slot, false};
        }
    }
    if (name >= '0' && name <= '9') {
        return {kFirstDigitSlot + static_cast<uint32_t>(name - '0'), false};
    }
    if (name >= 'a' && name <= 'z') {
        return {kFirstLetterSlot + static_cast<uint32_t>(name - 'a'), false};
    }
    if (name >= 'A' && name <= 'Z') {
        return {kFirstLetterSlot + static_cast<uint32_t>(name - 'A'), true};
    }
    // No name, and every name without a slot of its own, is the unnamed register.
    return {unnamedIsClipboard_ ? kClipboardSlot : unnamed_, false};
}

void RegisterStore::putSlot(uint32_t slot, RangeKind kind, TextSpan text) {
    Register& reg = slots_[slot];
    reg.text.clear();
    reg.linedLength = 0;
    reg.kind = kind;
    appendText(slot, text);
    commitWrite(slot);
}

void RegisterStore::storeText(char name, TextSpan text, const RegisterWrite& write) {
    clipboardWriteFailed_ = false;
    const RangeKind kind = write.kind;
    if (write.use == RegisterUse::Scratch) {
        putSlot(kScratchSlot, kind, text);
        return;
    }
    const RegisterSlot named = resolveName(name);
    if (named.index == kBlackHoleSlot) {
        return;
    }
    // A name without a slot of its own ('"', '+') writes as no name does; so does one of the
    // registers only the editor writes.
    const bool unnamed =
        !hasOwnSlot(name) || (named.index >= kInsertedSlot && named.index <= kSearchSlot);
    const bool toClipboard = unnamed ? unnamedIsClipboard_ : named.index == kClipboardSlot;
    if (!unnamed && !(toClipboard && write.hostCopied)) {
        const uint32_t slot = beginWrite(name, kind);
        appendText(slot, text);
        commitWrite(slot);
    } else if (unnamed && toClipboard && !write.hostCopied) {
        putSlot(kClipboardSlot, kind, text);
    }
    const bool failedClipboard = clipboardWriteFailed_;
    uint32_t target = named.index;
    if (write.use == RegisterUse::Yank && unnamed) {
        target = kFirstDigitSlot;
        putSlot(target, kind, text);
    } else if (write.use != RegisterUse::Yank) {
        if (write.wholeLines || write.use == RegisterUse::JumpDelete) {
            for (uint32_t slot = kFirstDigitSlot + 9; slot > kFirstDigitSlot + 1; --slot) {
                std::swap(slots_[slot], slots_[slot - 1]);
            }
            putSlot(kFirstDigitSlot + 1, kind, text);
            target = unnamed ? kFirstDigitSlot + 1 : target;
        }
        if (!write.wholeLines && unnamed) {
            target = kSmallDeleteSlot;
            putSlot(target, kind, text);
        }
    }
    clipboardWriteFailed_ = failedClipboard;
    unnamed_ = target;
}

void RegisterStore::keepText(char name, TextSpan text) {
    putSlot(resolveName(name).index, RangeKind::Characterwise, text);
}

uint32_t RegisterStore::beginWrite(char name, RangeKind kind) {
    RegisterSlot target = resolveName(name);
    Register& reg = slots_[target.index];
    if (!target.append) {
        reg.text.clear();
        reg.linedLength = 0;
    }
    reg.kind = kind;
    return target.index;
}

void RegisterStore::appendText(uint32_t slot, TextSpan text) {
    if (text.length > 0) {
        slots_[slot].text.append(text);
    }
}

void RegisterStore::commitWrite(uint32_t slot) {
    Register& reg = slots_[slot];
    if (slot == kBlackHoleSlot) {
        reg.text.clear();
        reg.linedLength = 0;
        return;
    }
    buildRegisterLines(reg.text.span(), reg.linedLength, reg.lines);
    reg.linedLength = reg.text.length();
    clipboardWriteFailed_ =
        slot == kClipboardSlot && !writeClipboard(*platform_, formats_, reg.text.span(), reg.kind);
    reg.isSet = true;
}

const Register* RegisterStore::readRegister(char name) {
    uint32_t index = resolveName(name).index;
    if (index == kClipboardSlot) {
        refreshFromClipboard();
    } else if (index == kSearchSlot) {
        refreshFromSearch();
    }
    const Register& reg = slots_[index];
    return reg.isSet ? &reg : nullptr;
}

void RegisterStore::refreshFromClipboard() {
    Register& reg = slots_[kClipboardSlot];
    // A clipboard without text, or one that cannot be opened, reads as an empty text that keeps
    // the previous kind.
    (void)readClipboard(*platform_, formats_, reg.text, reg.kind);
    // The host's own copy carries no kind of ours; while the clipboard still holds it, the
    // kind is the one the copy was made with, as for the host's paste.
    if (holdsHostCopy(reg.text.span())) {
        reg.kind = hostCopyKind_;
    }
    buildRegisterLines(reg.text.span(), 0, reg.lines);
    reg.linedLength = reg.text.length();
    reg.isSet = true;
}

void RegisterStore::refreshFromSearch() {
    if (search_ == nullptr || !search_->hasLast || search_->last.patterns.empty()) {
        return;
    }
    const CompiledPattern& pattern = search_->last.patterns.back().pattern;
    putSlot(kSearchSlot, RangeKind::Characterwise, TextSpan(pattern.text, pattern.textLength));
}

void RegisterStore::rememberHostCopy(TextSpan text, RangeKind kind) {
    hostCopyText_.assign(text);
    hostCopyKind_ = kind;
    hasHostCopy_ = true;
}

bool RegisterStore::holdsHostCopy(TextSpan clipboard) const {
    return hasHostCopy_ && startsWithHostText(clipboard, hostCopyText_.span());
}

RangeKind RegisterStore::hostPasteKind() {
    WideString text;
    // Without text the clipboard holds no line break and is pasted characterwise.
    (void)readClipboardText(*platform_, text);
    if (holdsHostCopy(text.span())) {
        return hostCopyKind_;
    }
    return holdsLineBreak(text.span()) ? RangeKind::Linewise : RangeKind::Characterwise;
}

void buildRegisterLines(TextSpan text, uint32_t built, GrowArray<RegisterLine>& lines) {
    uint32_t start = 0;
    uint32_t from = 0;
    if (built == 0 || built > text.length || lines.empty()) {
        lines.clear();
    } else {
        // The last line is split again: it may be open, or end in a return the text now follows
        // with a line feed.
        const RegisterLine last = lines[lines.count() - 1];
        const bool open = last.end == built;
        if (open || text[last.end] == u'\r') {
            (void)lines.resize(lines.count() - 1);
            start = last.start;
            from = last.end;
        } else {
            start = built;
            from = built;
        }
    }
    for (uint32_t i = from; i < text.length; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            continue;
        }
        (void)lines.push(RegisterLine{start, i});
        if (text[i] == u'\r' && i + 1 < text.length && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.length || lines.empty()) {
        (void)lines.push(RegisterLine{start, text.length});
    }
}

} // namespace tavik
