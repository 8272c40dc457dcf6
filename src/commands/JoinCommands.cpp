// J and gJ: joining lines, with the white space at the join made one blank (J) or kept (gJ).
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "foundation/CharClass.h"
#include "motions/Motion.h"

#include <algorithm>

namespace tavik {

Status joinLines(const TextDocument& doc, uint32_t line, bool withSpace, int32_t& column) {
    column = -1;
    if (line >= doc.lineCount()) {
        return kOk;
    }
    if (!withSpace) {
        const int32_t length = doc.lineLength(line);
        if (auto s = doc.joinWithNext(line); failed(s)) {
            return s;
        }
        column = length;
        return kOk;
    }
    const int32_t leading = firstNonBlank(doc, line + 1);
    if (auto s = doc.deleteRange(LineCol{line + 1, 0}, LineCol{line + 1, leading}); failed(s)) {
        return s;
    }
    const int32_t length = doc.lineLength(line);
    int32_t kept = length;
    while (kept > 0 && isBlankChar(doc.charAt(LineCol{line, kept - 1}))) {
        --kept;
    }
    if (auto s = doc.deleteRange(LineCol{line, kept}, LineCol{line, length}); failed(s)) {
        return s;
    }
    // A blank between two texts; joining with an empty side adds none.
    const bool blankPut = kept > 0 && doc.lineLength(line + 1) > 0;
    if (blankPut) {
        const WideChar blank = u' ';
        LineCol after;
        if (auto s = doc.insertText(LineCol{line, kept}, &blank, 1, after); failed(s)) {
            return s;
        }
    }
    if (auto s = doc.joinWithNext(line); failed(s)) {
        return s;
    }
    // The cursor goes where the line ended: on the blank put there, or after the blank that
    // stands for the white space the line ended with, as vim leaves it.
    column = blankPut && kept < length ? kept + 1 : kept;
    return kOk;
}

CommandOutcome joinCommand(CommandContext& context) {
    const bool withSpace = context.args.charArg != u'x';
    TextDocument doc = commandDocument(context);
    int32_t column = -1;
    if (!context.hasRange) {
        const LineCol cursor = cursorOf(context);
        if (failed(joinLines(doc, cursor.line, withSpace, column))) {
            return CommandOutcome::HostFailed;
        }
        if (column < 0) {
            // The executor repeats J; with nothing left to join the repetitions stop.
            context.count = 0;
            return CommandOutcome::Done;
        }
        setCursor(context, LineCol{cursor.line, column});
        return CommandOutcome::Done;
    }
    context.count = 0;
    const MotionRange& range = context.range;
    const uint32_t joins = std::max(range.end.line - range.start.line, 1u);
    LineCol cursor{range.start.line, std::max(range.start.col, 0)};
    for (uint32_t i = 0; i < joins; ++i) {
        if (failed(joinLines(doc, range.start.line, withSpace, column))) {
            return CommandOutcome::HostFailed;
        }
        if (column < 0) {
            break;
        }
        cursor.col = column;
    }
    setCursor(context, cursor);
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

} // namespace tavik
