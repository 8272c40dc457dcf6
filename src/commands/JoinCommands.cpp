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
    // A count names the lines joined, so 3J makes three one and J and 2J both join two; a
    // selection or range joins its lines, at least two.
    const LineCol cursor = context.hasRange ? context.range.start : cursorOf(context);
    const uint32_t joins = context.hasRange
                               ? std::max(context.range.end.line - context.range.start.line, 1u)
                               : static_cast<uint32_t>(std::max(context.count - 1, 1));
    context.count = 0;
    int32_t last = context.hasRange ? std::max(cursor.col, 0) : -1;
    for (uint32_t i = 0; i < joins; ++i) {
        int32_t column = -1;
        if (failed(joinLines(doc, cursor.line, withSpace, column))) {
            return CommandOutcome::HostFailed;
        }
        if (column < 0) {
            break;
        }
        last = column;
    }
    if (last >= 0) {
        setCursor(context, LineCol{cursor.line, last});
    }
    if (context.hasRange) {
        requestMode(context, Mode::Normal);
    }
    return CommandOutcome::Done;
}

} // namespace tavik
