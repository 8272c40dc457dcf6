// y and Y: copying a range or whole lines into the register, and saying so when the copy
// spans more than two lines.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"

#include <algorithm>
#include <cstdint>

namespace tavik {

namespace {

CommandOutcome yankRange(CommandContext& context, const MotionRange& range) {
    if (failed(storeCommandRange(context, range, RegisterUse::Yank)) ||
        failed(markChange(context, range.start, range.end))) {
        return CommandOutcome::HostFailed;
    }
    requestMode(context, Mode::Normal);
    const uint32_t lines = range.end.line - range.start.line + 1;
    if (lines > 2) {
        showLineCount(context, lines, "lines yanked");
    }
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome yankCommand(CommandContext& context) {
    context.count = 0;
    if (!context.hasRange) {
        return CommandOutcome::Done;
    }
    const MotionRange& range = context.range;
    const LineCol cursor = cursorOf(context);
    const bool linewise = range.kind == RangeKind::Linewise;
    // A copy that begins before the cursor leaves it at the copy's start; whole lines keep
    // the cursor's column.
    if (context.args.cursorToStart || (!linewise && isBefore(range.start, cursor))) {
        setCursor(context, rangeTopLeft(commandDocument(context), range, winWordWrap(context)));
    } else if (linewise && range.start.line < cursor.line) {
        setCursor(context, LineCol{range.start.line, cursor.col});
    }
    return yankRange(context, range);
}

CommandOutcome yankLinesCommand(CommandContext& context) {
    if (context.hasRange) {
        context.count = 0;
        setCursor(context,
                  rangeTopLeft(commandDocument(context), context.range, winWordWrap(context)));
        return yankRange(context, context.range);
    }
    const int32_t count = takeCount(context);
    TextDocument doc = commandDocument(context);
    const uint32_t first = cursorOf(context).line;
    const auto last = static_cast<uint32_t>(
        std::min<uint64_t>(uint64_t{first} + static_cast<uint64_t>(count) - 1, doc.lineCount()));
    return yankRange(context,
                     MotionRange{LineCol{first, 0}, doc.lineEnd(last), RangeKind::Linewise});
}

} // namespace tavik
