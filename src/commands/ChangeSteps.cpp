// The small steps every change command takes: the count, the marks, the register.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "StoreRange.h"
#include "document/WindowEditor.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace tavik {

// Reads the count, range, register and cursor of the running command out of its CommandContext, so
// that handlers share one way of using them. The count is the one piece of state changed here:
// taking it clears it, which ends the repeat loop in executeCommand. A range goes to its register
// before the edit, because the text is read from the document.
TextDocument commandDocument(CommandContext& context) {
    return context.editor.cursorDocument();
}

bool winWordWrap(const CommandContext& context) {
    return context.services.settings.settingOn(SettingId::WinWordWrap);
}

int32_t takeCount(CommandContext& context) {
    const int32_t count = context.count > 1 ? context.count : 1;
    // A second call in the same run would return 1, so a handler keeps the result: a count of 3
    // gives 3 and leaves 0.
    context.count = 0;
    return count;
}

bool charsAtCursor(CommandContext& context, CursorChars& out) {
    const int32_t count = takeCount(context);
    const LineCol cursor = context.editor.cursorRecord().cursor;
    const TextDocument doc = commandDocument(context);
    const int32_t length = doc.lineLength(cursor.line);
    // The count is already consumed here, and out is left as it was.
    if (cursor.col >= length) {
        return false;
    }
    // Whole characters: the last of them starts before the line's end.
    out.start = doc.charStart(cursor);
    out.end = doc.stepRight(out.start, count);
    // With 4 units in the line and the cursor at column 2, a count of 2 steps once to 3 and is
    // whole; a count of 3 steps to 4 and is not.
    out.whole = count <= 1 || doc.stepRight(out.start, count - 1).col < length;
    return true;
}

Status markChange(CommandContext& context, LineCol first, LineCol last) {
    const auto story = static_cast<uint32_t>(context.editor.cursorRecord().story);
    if (first == last) {
        return context.editor.placeMarks(u"[]"_ts, story, first);
    }
    // When this fails, "]" is not attempted and keeps its old place.
    if (auto s = context.editor.placeMark(u'[', story, first); failed(s)) {
        return s;
    }
    return context.editor.placeMark(u']', story, last);
}

namespace {

/// The motions whose deletes vim puts in "1 even within a line.
constexpr struct {
    MotionId id;
    // For the reader of the table only; isJumpDelete compares ids.
    const char* description;
} kJumpDeleteMotions[] = {
    {MotionId::MatchPair, "%"},
    {MotionId::SentenceBackward, "("},
    {MotionId::SentenceForward, ")"},
    {MotionId::MarkExact, "` to a mark"},
    {MotionId::Search, "/ and ?"},
    {MotionId::SearchNext, "n"},
    {MotionId::SearchPrevious, "N"},
    {MotionId::StarSearch, "* and g*, a search as / is"},
    {MotionId::HashSearch, "# and g#, a search as ? is"},
    {MotionId::ParagraphBackward, "{"},
    {MotionId::ParagraphForward, "}"},
};

bool isJumpDelete(MotionId id) {
    return std::any_of(std::begin(kJumpDeleteMotions), std::end(kJumpDeleteMotions),
                       [id](const auto& row) { return row.id == id; });
}

} // namespace

Status storeCommandRange(CommandContext& context, const MotionRange& range, RegisterUse use) {
    // A VISUAL selection carries MotionId::None, so its delete stays a plain Delete, and yanks
    // keep their use.
    if (use == RegisterUse::Delete && isJumpDelete(context.args.motionId)) {
        use = RegisterUse::JumpDelete;
    }
    return storeRange(context.services.registers, commandDocument(context), range,
                      static_cast<char>(context.args.registerName), context.services.settings, use);
}

MotionRange wholeLines(const TextDocument& doc, const MotionRange& range) {
    return MotionRange{LineCol{range.start.line, 0}, doc.lineEnd(range.end.line),
                       RangeKind::Linewise};
}

// Same ends as wholeLines; the kind alone makes deleteRangeText spare the last line break.
MotionRange linesText(const TextDocument& doc, const MotionRange& range) {
    return MotionRange{LineCol{range.start.line, 0}, doc.lineEnd(range.end.line),
                       RangeKind::Characterwise};
}

void showLineCount(CommandContext& context, uint32_t lines, const char* what) {
    // A longer text is cut to 63 characters, still terminated.
    char text[64];
    (void)std::snprintf(text, sizeof text, "%*u %s", 0, lines, what);
    showMessage(context, AsciiSpan(text));
}

} // namespace tavik
