// The text of a characterwise, linewise or blockwise range, written into a register line by
// line.
#include "StoreRange.h"

#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"

#include <algorithm>

namespace tavik {
namespace {

constexpr WideChar kLineBreak[] = {u'\r', u'\n'};

// The columns [from, to) of a line, each clamped to the line.
void appendLinePart(RegisterStore& store, uint32_t slot, const TextDocument& doc, uint32_t line,
                    int32_t from, int32_t to) {
    int32_t length = doc.lineLength(line);
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    store.appendText(slot, doc.lineText(line).subspan(static_cast<uint32_t>(from),
                                                      static_cast<uint32_t>(to - from)));
}

void appendBlock(RegisterStore& store, uint32_t slot, const TextDocument& doc, MotionRange range,
                 bool winWordWrap) {
    WindowEditor& editor = doc.editor();
    // An end at column -1 runs the block to the end of every line; the other end is its left.
    bool toLineEnd = range.start.col < 0 || range.end.col < 0;
    int32_t startColumn =
        range.start.col < 0 ? 0 : displayColumn(editor, doc.story(), range.start, winWordWrap);
    int32_t endColumn =
        range.end.col < 0 ? 0 : displayColumn(editor, doc.story(), range.end, winWordWrap);
    int32_t left = toLineEnd ? std::max(startColumn, endColumn) : std::min(startColumn, endColumn);
    int32_t right = std::max(startColumn, endColumn) + 1;
    for (uint32_t line = range.start.line; line <= range.end.line; ++line) {
        appendLinePart(store, slot, doc, line, left, toLineEnd ? doc.lineLength(line) : right);
        if (line != range.end.line) {
            store.appendText(slot, TextSpan(kLineBreak, 2));
        }
    }
}

} // namespace

bool usesHostClipboard(const Settings& settings, char name) {
    return settings.settingOn(SettingId::UseWordCopy) &&
           (name == '*' ||
            (name == kNoRegister && settings.settingOn(SettingId::DefaultWinClipboard)));
}

void storeRange(RegisterStore& store, const TextDocument& doc, MotionRange range, char name,
                const Settings& settings) {
    range = doc.orderRegion(range);
    if (usesHostClipboard(settings, name)) {
        WideString copied;
        if (succeeded(doc.editor().hostCopy(doc.story(), range.start, range.end, copied))) {
            store.rememberHostCopy(copied.span(), range.kind);
        }
        return;
    }
    uint32_t slot = store.beginWrite(name, range.kind);
    if (range.kind == RangeKind::Blockwise) {
        appendBlock(store, slot, doc, range, settings.settingOn(SettingId::WinWordWrap));
    } else {
        for (uint32_t line = range.start.line; line <= range.end.line; ++line) {
            int32_t from = line == range.start.line ? range.start.col : 0;
            int32_t to =
                line == range.end.line && range.end.col >= 0 ? range.end.col : doc.lineLength(line);
            appendLinePart(store, slot, doc, line, from, to);
            if (range.kind == RangeKind::Linewise || line != range.end.line) {
                store.appendText(slot, TextSpan(kLineBreak, 2));
            }
        }
    }
    store.commitWrite(slot);
}

} // namespace tavik
