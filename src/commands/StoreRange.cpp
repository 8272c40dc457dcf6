// The text of a characterwise, linewise or blockwise range, written into a register line by
// line.
#include "StoreRange.h"

#include "RangeParts.h"
#include "document/WindowEditor.h"

#include <string>

namespace tavik {
namespace {

constexpr WideChar kLineBreak[] = {u'\r', u'\n'};

// The part of each line the range covers, with a line break between lines (and after the last
// one of a linewise range).
std::u16string rangeText(const TextDocument& doc, MotionRange range, bool winWordWrap) {
    const BlockColumns block =
        range.kind == RangeKind::Blockwise ? blockColumns(doc, range, winWordWrap) : BlockColumns{};
    // Gathered first and handed over once: a register's text grows by exact reallocation, so
    // appending line by line would copy it again for every line.
    std::u16string text;
    for (uint32_t line = range.start.line; line <= range.end.line; ++line) {
        const LinePart part = linePart(doc, range, block, line);
        const TextSpan piece = doc.lineText(line).subspan(
            static_cast<uint32_t>(part.from), static_cast<uint32_t>(part.to - part.from));
        if (piece.length > 0) {
            text.append(piece.data, piece.length);
        }
        if (range.kind == RangeKind::Linewise || line != range.end.line) {
            text.append(kLineBreak, 2);
        }
    }
    return text;
}

} // namespace

bool usesHostClipboard(const Settings& settings, char name) {
    return settings.settingOn(SettingId::UseWordCopy) &&
           (name == '*' ||
            (name == kNoRegister && settings.settingOn(SettingId::DefaultWinClipboard)));
}

Status storeRange(RegisterStore& store, const TextDocument& doc, MotionRange range, char name,
                  const Settings& settings, RegisterUse use) {
    range = doc.orderRegion(range);
    if (name == '_' && use != RegisterUse::Scratch) {
        return kOk;
    }
    const RegisterWrite write{
        range.kind, use, range.kind == RangeKind::Linewise || range.start.line != range.end.line,
        use != RegisterUse::Scratch && usesHostClipboard(settings, name) &&
            range.kind != RangeKind::Blockwise};
    // A range of the host copies from one end to the other, never a column block, which goes
    // to the clipboard as text with its column mark instead.
    if (write.hostCopied) {
        WideString copied;
        if (auto s = doc.editor().hostCopy(doc.story(), range.start, range.end, copied);
            failed(s)) {
            return s;
        }
        store.rememberHostCopy(copied.span(), range.kind);
    }
    const std::u16string text = rangeText(doc, range, settings.settingOn(SettingId::WinWordWrap));
    store.storeText(name, TextSpan(text.data(), static_cast<uint32_t>(text.size())), write);
    return store.clipboardWriteFailed() ? kFail : kOk;
}

} // namespace tavik
