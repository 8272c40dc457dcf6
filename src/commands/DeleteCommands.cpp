// x, X, d and D: deleting characters, ranges and the rest of a line, with the deleted text in
// the register.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"
#include "motions/Motion.h"

#include <algorithm>
#include <cstdint>

namespace tavik {

void deleteRangeText(const TextDocument& doc, const MotionRange& range, bool winWordWrap,
                     bool& reachedEnd) {
    reachedEnd = false;
    const MotionRange r = doc.orderRegion(range);
    switch (r.kind) {
    case RangeKind::Characterwise:
        (void)doc.deleteRange(r.start.col < 0 ? doc.lineEnd(r.start.line) : r.start,
                              r.end.col < 0 ? doc.lineEnd(r.end.line) : r.end);
        return;
    case RangeKind::Linewise:
        if (r.end.line < doc.lineCount()) {
            (void)doc.deleteRange(LineCol{r.start.line, 0}, LineCol{r.end.line + 1, 0});
        } else if (r.start.line > 1) {
            (void)doc.deleteRange(doc.lineEnd(r.start.line - 1), doc.lineEnd(r.end.line));
            reachedEnd = true;
        } else {
            (void)doc.deleteRange(LineCol{1, 0}, doc.lineEnd(r.end.line));
        }
        return;
    case RangeKind::Blockwise: {
        const BlockColumns block = blockColumns(doc, r, winWordWrap);
        for (uint32_t line = r.start.line; line <= r.end.line; ++line) {
            const LinePart part = linePart(doc, r, block, line);
            (void)doc.deleteRange(LineCol{line, part.from}, LineCol{line, part.to});
        }
        return;
    }
    }
}

namespace {

// The register first, then the marks, then the text; true when whole lines reached the end of
// the story.
bool deleteIntoRegister(CommandContext& context, const MotionRange& range) {
    storeCommandRange(context, range);
    markChange(context, range.start, range.end);
    bool reachedEnd = false;
    deleteRangeText(commandDocument(context), range, winWordWrap(context), reachedEnd);
    return reachedEnd;
}

// d on a range, and every command that acts as d.
void deleteRangeCommand(CommandContext& context, const MotionRange& range) {
    context.count = 0;
    TextDocument doc = commandDocument(context);
    const LineCol topLeft = rangeTopLeft(doc, range, winWordWrap(context));
    const bool reachedEnd = deleteIntoRegister(context, range);
    if (range.kind == RangeKind::Linewise) {
        const uint32_t line = reachedEnd ? std::max(range.start.line - 1, 1u) : range.start.line;
        setCursor(context, LineCol{line, firstNonBlank(doc, line)});
    } else {
        setCursor(context, topLeft);
    }
    requestMode(context, Mode::Normal);
}

} // namespace

void deleteToLineEnd(CommandContext& context, int32_t lines) {
    TextDocument doc = commandDocument(context);
    const LineCol cursor = cursorOf(context);
    const auto last = static_cast<uint32_t>(std::min<uint64_t>(
        uint64_t{cursor.line} + static_cast<uint64_t>(lines) - 1, doc.lineCount()));
    const MotionRange range{cursor, doc.lineEnd(last), RangeKind::Characterwise};
    if (isBefore(range.start, range.end)) {
        (void)deleteIntoRegister(context, range);
    }
}

CommandOutcome deleteCommand(CommandContext& context) {
    if (context.hasRange) {
        deleteRangeCommand(context, context.range);
    }
    return CommandOutcome::Done;
}

CommandOutcome deleteCharCommand(CommandContext& context) {
    if (context.hasRange) {
        deleteRangeCommand(context, context.range);
        return CommandOutcome::Done;
    }
    CursorChars chars;
    if (charsAtCursor(context, chars)) {
        (void)deleteIntoRegister(context,
                                 MotionRange{chars.start, chars.end, RangeKind::Characterwise});
        // Back onto the line's last character when the deletion took it, also after "$".
        setCursor(context, cursorOf(context));
    }
    return CommandOutcome::Done;
}

CommandOutcome deleteCharBeforeCommand(CommandContext& context) {
    if (context.hasRange) {
        deleteRangeCommand(context, context.range);
        return CommandOutcome::Done;
    }
    TextDocument doc = commandDocument(context);
    LineCol cursor = cursorOf(context);
    cursor.col = std::min(cursor.col, doc.lineLength(cursor.line));
    // The executor repeats X; at column 0 there is nothing left for the repetitions.
    if (cursor.col <= 0) {
        context.count = 0;
        return CommandOutcome::Done;
    }
    const LineCol before{cursor.line, cursor.col - 1};
    (void)deleteIntoRegister(context, MotionRange{before, cursor, RangeKind::Characterwise});
    setCursor(context, before);
    return CommandOutcome::Done;
}

CommandOutcome deleteToEndCommand(CommandContext& context) {
    if (!context.hasRange) {
        // As d$ with the count: the rest of the line and count - 1 more lines; the cursor then
        // stands on the new last character, also after "$".
        deleteToLineEnd(context, takeCount(context));
        setCursor(context, cursorOf(context));
        return CommandOutcome::Done;
    }
    const MotionRange& range = context.range;
    if (range.kind != RangeKind::Blockwise) {
        deleteRangeCommand(context, wholeLines(commandDocument(context), range));
        return CommandOutcome::Done;
    }
    const LineCol topLeft = rangeTopLeft(commandDocument(context), range, winWordWrap(context));
    deleteRangeCommand(context, MotionRange{topLeft, LineCol{range.end.line, -1}, range.kind});
    return CommandOutcome::Done;
}

} // namespace tavik
