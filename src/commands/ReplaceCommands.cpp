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
CommandOutcome replaceRange(CommandContext& context, WideChar with) {
    context.count = 0;
    const MotionRange& range = context.range;
    TextDocument doc = commandDocument(context);
    const bool wrap = winWordWrap(context);
    if (failed(markChange(context, range.start, range.end))) {
        return CommandOutcome::HostFailed;
    }
    if (!isLineBreak(with) &&
        failed(mapRange(doc, range, wrap, [with](WideChar) { return with; }))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, rangeTopLeft(doc, range, wrap));
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome replaceCharCommand(CommandContext& context) {
    const WideChar with = context.args.charArg;
    if (context.hasRange) {
        return replaceRange(context, with);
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
        LineCol next;
        if (failed(doc.deleteRange(chars.start, chars.end)) ||
            failed(doc.breakLine(chars.start, next)) ||
            failed(markChange(context, chars.start, next))) {
            return CommandOutcome::HostFailed;
        }
        setCursor(context, next);
        return CommandOutcome::Done;
    }
    for (LineCol at = chars.start; at.col < chars.end.col; ++at.col) {
        LineCol after;
        if (failed(doc.replaceChar(at, with, after))) {
            return CommandOutcome::HostFailed;
        }
    }
    const LineCol last{chars.end.line, chars.end.col - 1};
    if (failed(markChange(context, chars.start, last))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, last);
    return CommandOutcome::Done;
}

} // namespace tavik
