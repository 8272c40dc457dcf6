#include "BlockInsert.h"
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "RangeParts.h"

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

bool blockAppendEntry(CommandContext& context) {
    if (!isBlock(context)) {
        return false;
    }
    TextDocument doc = commandDocument(context);
    const BlockColumns block = blockColumns(doc, context.range, winWordWrap(context));
    const uint32_t first = context.range.start.line;
    if (block.toLineEnd) {
        setCursor(context, doc.lineEnd(first));
        prepareBlockInsert(context, -1, true);
    } else {
        // Typing beyond a short line's end fills it first, as on the other lines.
        // A column counted in positions may fall inside a character, which stays whole, as on
        // the other lines.
        const int32_t right = block.inCharacters ? doc.columnOfChar(first, block.right)
                                                 : doc.charStart(LineCol{first, block.right}).col;
        setCursor(context, LineCol{first, right});
        prepareBlockInsert(context, right, true);
    }
    requestInsert(context, InsertWhere::AtCursor, false);
    return true;
}

} // namespace tavik
