// c, C, s, S and R with a range: deleting text and entering INSERT mode in its place; on a
// block the typing is copied to every line of it at Esc.
#include "BlockInsert.h"
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"

namespace tavik {

namespace {

void deleteText(CommandContext& context, const MotionRange& range) {
    bool reachedEnd = false;
    deleteRangeText(commandDocument(context), range, winWordWrap(context), reachedEnd);
}

// The text of lines first to last goes, into no register, and INSERT mode begins on the
// emptied line.
void substituteLines(CommandContext& context, uint32_t first, uint32_t last) {
    deleteText(context, linesText(commandDocument(context),
                                  MotionRange{LineCol{first, 0}, LineCol{last, 0}}));
    setCursor(context, LineCol{first, 0});
    requestInsert(context, InsertWhere::AtCursor, false);
}

// S and R on a range: its lines, whatever the range's kind; the count has been used by it.
void substituteRangeLines(CommandContext& context) {
    context.count = 0;
    substituteLines(context, context.range.start.line, context.range.end.line);
}

// c on a block and C on a block: the block's columns (or the rest of each line) go and the
// typing lands at the block's left column on every line that reaches it.
void changeBlock(CommandContext& context, const MotionRange& range, LineCol topLeft) {
    storeCommandRange(context, range);
    markChange(context, range.start, range.end);
    deleteText(context, range);
    setCursor(context, topLeft);
    prepareBlockInsert(context, topLeft.col, false);
    requestInsert(context, InsertWhere::AtCursor, false);
}

void changeRange(CommandContext& context, const MotionRange& range) {
    context.count = 0;
    TextDocument doc = commandDocument(context);
    const LineCol topLeft = rangeTopLeft(doc, range, winWordWrap(context));
    if (range.kind == RangeKind::Blockwise) {
        changeBlock(context, range, topLeft);
        return;
    }
    storeCommandRange(context, range);
    markChange(context, range.start, range.end);
    // Whole lines keep their last line break, so that one empty line remains to type into.
    deleteText(context, range.kind == RangeKind::Linewise ? linesText(doc, range) : range);
    setCursor(context, topLeft);
    requestInsert(context, InsertWhere::AtCursor, false);
}

} // namespace

CommandOutcome changeCommand(CommandContext& context) {
    if (context.hasRange) {
        changeRange(context, context.range);
    }
    return CommandOutcome::Done;
}

CommandOutcome changeToEndCommand(CommandContext& context) {
    if (!context.hasRange) {
        // The count stays for INSERT mode, which types the text that many times.
        deleteToLineEnd(context, 1);
        requestInsert(context, InsertWhere::AtCursor, false);
        return CommandOutcome::Done;
    }
    TextDocument doc = commandDocument(context);
    const MotionRange& range = context.range;
    if (range.kind == RangeKind::Blockwise) {
        context.count = 0;
        const LineCol topLeft = rangeTopLeft(doc, range, winWordWrap(context));
        changeBlock(context, MotionRange{topLeft, LineCol{range.end.line, -1}, range.kind},
                    topLeft);
        return CommandOutcome::Done;
    }
    changeRange(context, wholeLines(doc, range));
    return CommandOutcome::Done;
}

CommandOutcome substituteCharCommand(CommandContext& context) {
    if (context.hasRange) {
        changeRange(context, context.range);
        return CommandOutcome::Done;
    }
    if (const CommandOutcome deleted = deleteCharCommand(context);
        deleted != CommandOutcome::Done) {
        return deleted;
    }
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

CommandOutcome substituteLineCommand(CommandContext& context) {
    if (context.hasRange) {
        substituteRangeLines(context);
        return CommandOutcome::Done;
    }
    const uint32_t line = cursorOf(context).line;
    substituteLines(context, line, line);
    return CommandOutcome::Done;
}

CommandOutcome replaceModeCommand(CommandContext& context) {
    if (context.hasRange) {
        substituteRangeLines(context);
        return CommandOutcome::Done;
    }
    requestInsert(context, InsertWhere::AtCursor, true);
    return CommandOutcome::Done;
}

} // namespace tavik
