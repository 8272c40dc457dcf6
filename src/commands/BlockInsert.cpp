#include "BlockInsert.h"
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "FillColumn.h"
#include "RangeParts.h"

#include <algorithm>

namespace tavik {

void prepareBlockInsert(CommandContext& context, int32_t column, bool fillShort) {
    const MotionRange& range = context.range;
    if (range.start.line == range.end.line) {
        return;
    }
    BlockInsertRecord& record = context.blockRecord;
    record.firstLine = range.start.line;
    record.lastLine = range.end.line;
    record.column = column;
    record.fillShort = fillShort;
    // No count, or 0, plays the typing once.
    record.count = context.count > 1 ? context.count : 1;
    record.linesAtStart = commandDocument(context).lineCount();
    context.blockInsert = true;
}

namespace {

bool isBlock(const CommandContext& context) {
    return context.hasRange && context.range.kind == RangeKind::Blockwise;
}

} // namespace

bool blockInsertEntry(CommandContext& context) {
    if (!isBlock(context)) {
        return false;
    }
    const LineCol topLeft =
        rangeTopLeft(commandDocument(context), context.range, winWordWrap(context));
    setCursor(context, topLeft);
    prepareBlockInsert(context, topLeft.col, false);
    requestInsert(context, InsertWhere::AtCursor, false);
    return true;
}

bool blockAppendEntry(CommandContext& context, CommandOutcome& outcome) {
    if (!isBlock(context)) {
        return false;
    }
    outcome = CommandOutcome::Done;
    TextDocument doc = commandDocument(context);
    const BlockColumns block = blockColumns(doc, context.range, winWordWrap(context));
    const uint32_t first = context.range.start.line;
    if (block.toLineEnd) {
        setCursor(context, doc.lineEnd(first));
        // The column -1 stands for each line's own end, however long the line is.
        prepareBlockInsert(context, -1, true);
    } else {
        // A short first line is filled at once, as vim does, whoever types: the word
        // processor's typing goes in at the line's end.
        const int32_t right = doc.columnOfCell(first, block.right);
        LineCol filled;
        if (failed(fillToColumn(doc, first, right, filled))) {
            outcome = CommandOutcome::HostFailed;
            // True even on failure, because the range was a block; outcome carries the error.
            return true;
        }
        // The cursor stays within what the filling reached, while the record below keeps the full
        // column for the other lines.
        setCursor(context, LineCol{first, std::min(right, filled.col)});
        prepareBlockInsert(context, right, true);
    }
    requestInsert(context, InsertWhere::AtCursor, false);
    return true;
}

} // namespace tavik
