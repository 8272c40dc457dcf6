// r: characters replaced by the typed one, from the cursor or over a range; r Enter turns the
// characters into one line break.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"
#include "engine/CommandEngine.h"

#include <cstdint>

namespace tavik {

namespace {

bool isLineBreak(WideChar ch) {
    return ch == u'\r' || ch == u'\n';
}

// Every character of the range but the line breaks; a line break replaces nothing.
void replaceRange(CommandContext& context, WideChar with) {
    context.count = 0;
    const MotionRange& range = context.range;
    TextDocument doc = commandDocument(context);
    const bool wrap = winWordWrap(context);
    markChange(context, range.start, range.end);
    if (!isLineBreak(with)) {
        mapRange(doc, range, wrap, [with](WideChar) { return with; });
    }
    setCursor(context, rangeTopLeft(doc, range, wrap));
    requestMode(context, Mode::Normal);
}

} // namespace

void replaceCharCommand(CommandContext& context) {
    const WideChar with = context.args.charArg;
    if (context.hasRange) {
        replaceRange(context, with);
        return;
    }
    const int32_t count = takeCount(context);
    TextDocument doc = commandDocument(context);
    const LineCol cursor = cursorOf(context);
    const int32_t length = doc.lineLength(cursor.line);
    if (cursor.col >= length) {
        return;
    }
    if (int64_t{cursor.col} + count > length) {
        context.engine.beep();
        return;
    }
    const LineCol end{cursor.line, cursor.col + count};
    if (isLineBreak(with)) {
        (void)doc.deleteRange(cursor, end);
        const LineCol next = doc.breakLine(cursor);
        markChange(context, cursor, next);
        setCursor(context, next);
        return;
    }
    for (LineCol at = cursor; at.col < end.col; ++at.col) {
        (void)doc.replaceChar(at, with);
    }
    const LineCol last{cursor.line, end.col - 1};
    markChange(context, cursor, last);
    setCursor(context, last);
}

} // namespace tavik
