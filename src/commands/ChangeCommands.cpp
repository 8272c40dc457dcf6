// c, C, s, S and R with a range: deleting text and entering INSERT mode in its place; on a
// block the typing is copied to every line of it at Esc.
#include "BlockInsert.h"
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"

namespace tavik {

namespace {

Status deleteText(CommandContext& context, const MotionRange& range) {
    bool reachedEnd = false;
    return deleteRangeText(commandDocument(context), range, winWordWrap(context), reachedEnd);
}

// The text of lines first to last goes, into no register, and INSERT mode begins on the
// emptied line.
CommandOutcome substituteLines(CommandContext& context, uint32_t first, uint32_t last) {
    if (failed(deleteText(context, linesText(commandDocument(context),
                                             MotionRange{LineCol{first, 0}, LineCol{last, 0}})))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, LineCol{first, 0});
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

// S and R on a range: its lines, whatever the range's kind; the count has been used by it.
CommandOutcome substituteRangeLines(CommandContext& context) {
    context.count = 0;
    return substituteLines(context, context.range.start.line, context.range.end.line);
}

// The register, the marks and the text, in that order; a register that cannot be written
// keeps the text.
Status changeSteps(CommandContext& context, const MotionRange& stored, const MotionRange& deleted) {
    if (auto s = storeCommandRange(context, stored, RegisterUse::Delete); failed(s)) {
        return s;
    }
    if (auto s = markChange(context, stored.start, stored.end); failed(s)) {
        return s;
    }
    return deleteText(context, deleted);
}

// c on a block and C on a block: the block's columns (or the rest of each line) go and the
// typing lands at the block's left column on every line that reaches it.
CommandOutcome changeBlock(CommandContext& context, const MotionRange& range, LineCol topLeft) {
    if (failed(changeSteps(context, range, range))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, topLeft);
    prepareBlockInsert(context, topLeft.col, false);
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

CommandOutcome changeRange(CommandContext& context, const MotionRange& range) {
    context.count = 0;
    TextDocument doc = commandDocument(context);
    const LineCol topLeft = rangeTopLeft(doc, range, winWordWrap(context));
    if (range.kind == RangeKind::Blockwise) {
        return changeBlock(context, range, topLeft);
    }
    // Whole lines keep their last line break, so that one empty line remains to type into.
    if (failed(changeSteps(context, range,
                           range.kind == RangeKind::Linewise ? linesText(doc, range) : range))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, topLeft);
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome changeCommand(CommandContext& context) {
    if (context.hasRange) {
        return changeRange(context, context.range);
    }
    return CommandOutcome::Done;
}

CommandOutcome changeToEndCommand(CommandContext& context) {
    if (!context.hasRange) {
        // The count stays for INSERT mode, which types the text that many times.
        if (failed(deleteToLineEnd(context, 1))) {
            return CommandOutcome::HostFailed;
        }
        requestInsert(context, InsertWhere::AtCursor, false);
        return CommandOutcome::Done;
    }
    TextDocument doc = commandDocument(context);
    const MotionRange& range = context.range;
    if (range.kind == RangeKind::Blockwise) {
        context.count = 0;
        const LineCol topLeft = rangeTopLeft(doc, range, winWordWrap(context));
        return changeBlock(context, MotionRange{topLeft, LineCol{range.end.line, -1}, range.kind},
                           topLeft);
    }
    return changeRange(context, wholeLines(doc, range));
}

CommandOutcome substituteCharCommand(CommandContext& context) {
    if (context.hasRange) {
        return changeRange(context, context.range);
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
        return substituteRangeLines(context);
    }
    const uint32_t line = cursorOf(context).line;
    return substituteLines(context, line, line);
}

CommandOutcome replaceModeCommand(CommandContext& context) {
    if (context.hasRange) {
        return substituteRangeLines(context);
    }
    requestInsert(context, InsertWhere::AtCursor, true);
    return CommandOutcome::Done;
}

} // namespace tavik
