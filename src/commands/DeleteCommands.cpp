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

Status deleteRangeText(const TextDocument& doc, const MotionRange& range, bool winWordWrap,
                       bool& reachedEnd, TextSpan marks) {
    reachedEnd = false;
    const MotionRange r = doc.orderRegion(range);
    switch (r.kind) {
    case RangeKind::Characterwise:
        return doc.deleteRange(r.start.col < 0 ? doc.lineEnd(r.start.line) : r.start,
                               r.end.col < 0 ? doc.lineEnd(r.end.line) : r.end, marks);
    case RangeKind::Linewise:
        if (r.end.line < doc.lineCount()) {
            return doc.deleteRange(LineCol{r.start.line, 0}, LineCol{r.end.line + 1, 0}, marks);
        }
        if (r.start.line > 1) {
            reachedEnd = true;
            return doc.deleteRange(doc.lineEnd(r.start.line - 1), doc.lineEnd(r.end.line), marks);
        }
        return doc.deleteRange(LineCol{1, 0}, doc.lineEnd(r.end.line), marks);
    case RangeKind::Blockwise: {
        const BlockColumns block = blockColumns(doc, r, winWordWrap);
        for (uint32_t line = r.start.line; line <= r.end.line; ++line) {
            const LinePart part = linePart(doc, r, block, line);
            if (auto s = doc.deleteRange(LineCol{line, part.from}, LineCol{line, part.to});
                failed(s)) {
                return s;
            }
        }
        return kOk;
    }
    }
    return kOk;
}

namespace {

// The register first, then the text and the marks; reachedEnd tells whether whole lines
// reached the end of the story. A register that cannot be written keeps the text. The ends of
// one deleted span both come to where the text went, so the marks are placed there with "."
// on one host range; a block's, deleted line by line, are placed before.
Status deleteIntoRegister(CommandContext& context, const MotionRange& range, bool& reachedEnd) {
    reachedEnd = false;
    if (auto s = storeCommandRange(context, range, RegisterUse::Delete); failed(s)) {
        return s;
    }
    if (range.kind != RangeKind::Blockwise) {
        return deleteRangeText(commandDocument(context), range, winWordWrap(context), reachedEnd,
                               u"[]"_ts);
    }
    if (auto s = markChange(context, range.start, range.end); failed(s)) {
        return s;
    }
    return deleteRangeText(commandDocument(context), range, winWordWrap(context), reachedEnd);
}

Status deleteIntoRegister(CommandContext& context, const MotionRange& range) {
    bool reachedEnd = false;
    return deleteIntoRegister(context, range, reachedEnd);
}

/// As vim, a deletion of more than two lines says how many went, or that every line did.
void reportFewerLines(CommandContext& context, bool everyLine, uint32_t linesBefore) {
    const uint32_t lines = commandDocument(context).lineCount();
    if (everyLine) {
        showMessage(context, AsciiSpan("--No lines in buffer--"));
    } else if (linesBefore > lines + 2) {
        showLineCount(context, linesBefore - lines, "fewer lines");
    }
}

// d on a range, and every command that acts as d.
CommandOutcome deleteRangeCommand(CommandContext& context, const MotionRange& range) {
    context.count = 0;
    TextDocument doc = commandDocument(context);
    const LineCol topLeft = rangeTopLeft(doc, range, winWordWrap(context));
    const uint32_t linesBefore = doc.lineCount();
    const MotionRange ordered = doc.orderRegion(range);
    const bool everyLine = ordered.kind == RangeKind::Linewise && ordered.start.line == 1 &&
                           ordered.end.line >= linesBefore;
    bool reachedEnd = false;
    if (failed(deleteIntoRegister(context, range, reachedEnd))) {
        return CommandOutcome::HostFailed;
    }
    reportFewerLines(context, everyLine, linesBefore);
    if (range.kind == RangeKind::Linewise) {
        const uint32_t line = reachedEnd ? std::max(range.start.line - 1, 1u) : range.start.line;
        setCursor(context, LineCol{line, firstNonBlank(doc, line)});
    } else {
        setCursor(context, topLeft);
    }
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

} // namespace

Status deleteToLineEnd(CommandContext& context, int32_t lines) {
    TextDocument doc = commandDocument(context);
    const LineCol cursor = cursorOf(context);
    const auto last = static_cast<uint32_t>(std::min<uint64_t>(
        uint64_t{cursor.line} + static_cast<uint64_t>(lines) - 1, doc.lineCount()));
    const MotionRange range{cursor, doc.lineEnd(last), RangeKind::Characterwise};
    if (!isBefore(range.start, range.end)) {
        return kOk;
    }
    return deleteIntoRegister(context, range);
}

CommandOutcome deleteCommand(CommandContext& context) {
    if (context.hasRange) {
        return deleteRangeCommand(context, context.range);
    }
    return CommandOutcome::Done;
}

CommandOutcome deleteCharCommand(CommandContext& context) {
    if (context.hasRange) {
        return deleteRangeCommand(context, context.range);
    }
    CursorChars chars;
    if (charsAtCursor(context, chars)) {
        if (failed(deleteIntoRegister(
                context, MotionRange{chars.start, chars.end, RangeKind::Characterwise}))) {
            return CommandOutcome::HostFailed;
        }
        // Back onto the line's last character when the deletion took it, also after "$".
        setCursor(context, cursorOf(context));
    }
    return CommandOutcome::Done;
}

CommandOutcome deleteCharBeforeCommand(CommandContext& context) {
    if (context.hasRange) {
        return deleteRangeCommand(context, context.range);
    }
    TextDocument doc = commandDocument(context);
    LineCol cursor = cursorOf(context);
    cursor.col = std::min(cursor.col, doc.lineLength(cursor.line));
    // The executor repeats X; at column 0 there is nothing left for the repetitions.
    if (cursor.col <= 0) {
        context.count = 0;
        return CommandOutcome::Done;
    }
    const LineCol before = doc.stepLeft(doc.charStart(cursor), 1);
    if (failed(
            deleteIntoRegister(context, MotionRange{before, cursor, RangeKind::Characterwise}))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, before);
    return CommandOutcome::Done;
}

CommandOutcome deleteToEndCommand(CommandContext& context) {
    if (!context.hasRange) {
        // As d$ with the count: the rest of the line and count - 1 more lines; the cursor then
        // stands on the new last character, also after "$".
        if (failed(deleteToLineEnd(context, takeCount(context)))) {
            return CommandOutcome::HostFailed;
        }
        setCursor(context, cursorOf(context));
        return CommandOutcome::Done;
    }
    const MotionRange& range = context.range;
    if (range.kind != RangeKind::Blockwise) {
        return deleteRangeCommand(context, wholeLines(commandDocument(context), range));
    }
    const LineCol topLeft = rangeTopLeft(commandDocument(context), range, winWordWrap(context));
    return deleteRangeCommand(context,
                              MotionRange{topLeft, LineCol{range.end.line, -1}, range.kind});
}

} // namespace tavik
