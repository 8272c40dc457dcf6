// Name resolution, writes and reads of the register slots, and the host copy record.
#include "RegisterStore.h"

namespace tavik {
namespace {

constexpr uint32_t kFirstDigitSlot = 1;
constexpr uint32_t kFirstLetterSlot = 11;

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
    if (name == '*') {
        return {kClipboardSlot, false};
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
    return {unnamedIsClipboard_ ? kClipboardSlot : kFirstDigitSlot, false};
}

uint32_t RegisterStore::beginWrite(char name, RangeKind kind) {
    RegisterSlot target = resolveName(name);
    Register& reg = slots_[target.index];
    if (!target.append) {
        reg.text.clear();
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
    buildRegisterLines(reg.text.span(), reg.lines);
    clipboardWriteFailed_ =
        slot == kClipboardSlot && !writeClipboard(*platform_, formats_, reg.text.span(), reg.kind);
    reg.isSet = true;
}

const Register* RegisterStore::readRegister(char name) {
    uint32_t index = resolveName(name).index;
    if (index == kClipboardSlot) {
        refreshFromClipboard();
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
    buildRegisterLines(reg.text.span(), reg.lines);
    reg.isSet = true;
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

void buildRegisterLines(TextSpan text, GrowArray<RegisterLine>& lines) {
    lines.clear();
    uint32_t start = 0;
    for (uint32_t i = 0; i < text.length; ++i) {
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
