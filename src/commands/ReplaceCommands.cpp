// r: characters replaced by the typed one, from the cursor or over a range; r Enter turns the
// characters into one line break.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"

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

CommandOutcome replaceCharCommand(CommandContext& context) {
    const WideChar with = context.args.charArg;
    if (context.hasRange) {
        replaceRange(context, with);
        return CommandOutcome::Done;
    }
    CursorChars chars;
    if (!charsAtCursor(context, chars)) {
        return CommandOutcome::Done;
    }
    if (!chars.whole) {
        return CommandOutcome::CannotAct;
    }
    TextDocument doc = commandDocument(context);
    if (isLineBreak(with)) {
        (void)doc.deleteRange(chars.start, chars.end);
        const LineCol next = doc.breakLine(chars.start);
        markChange(context, chars.start, next);
        setCursor(context, next);
        return CommandOutcome::Done;
    }
    for (LineCol at = chars.start; at.col < chars.end.col; ++at.col) {
        (void)doc.replaceChar(at, with);
    }
    const LineCol last{chars.end.line, chars.end.col - 1};
    markChange(context, chars.start, last);
    setCursor(context, last);
    return CommandOutcome::Done;
}

} // namespace tavik
