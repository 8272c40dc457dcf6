// J and gJ: joining lines, with the white space at the join made one blank (J) or kept (gJ).
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "foundation/CharClass.h"
#include "motions/Motion.h"

#include <algorithm>

namespace tavik {

int32_t joinLines(const TextDocument& doc, uint32_t line, bool withSpace) {
    if (line >= doc.lineCount()) {
        return -1;
    }
    if (!withSpace) {
        const int32_t column = doc.lineLength(line);
        doc.joinWithNext(line);
        return column;
    }
    const int32_t leading = firstNonBlank(doc, line + 1);
    (void)doc.deleteRange(LineCol{line + 1, 0}, LineCol{line + 1, leading});
    const int32_t length = doc.lineLength(line);
    int32_t kept = length;
    while (kept > 0 && isBlankChar(doc.charAt(LineCol{line, kept - 1}))) {
        --kept;
    }
    (void)doc.deleteRange(LineCol{line, kept}, LineCol{line, length});
    // A blank between two texts; joining with an empty side adds none.
    const bool blankPut = kept > 0 && doc.lineLength(line + 1) > 0;
    if (blankPut) {
        const WideChar blank = u' ';
        (void)doc.insertText(LineCol{line, kept}, &blank, 1);
    }
    doc.joinWithNext(line);
    // The cursor goes where the line ended: on the blank put there, or after the blank that
    // stands for the white space the line ended with, as vim leaves it.
    return blankPut && kept < length ? kept + 1 : kept;
}

CommandOutcome joinCommand(CommandContext& context) {
    const bool withSpace = context.args.charArg != u'x';
    TextDocument doc = commandDocument(context);
    if (!context.hasRange) {
        const LineCol cursor = cursorOf(context);
        const int32_t column = joinLines(doc, cursor.line, withSpace);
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
        const int32_t column = joinLines(doc, range.start.line, withSpace);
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
