// > and <: the host's paragraph indent of the range's lines moves one step; no characters are
// inserted or removed.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "motions/Motion.h"

namespace tavik {

namespace {

enum class ShiftWay { Right, Left };

// Both directions share this body and differ only in the call that moves the indent. Without a
// range nothing is marked or shifted, and the command still counts as done.
CommandOutcome shiftCommand(CommandContext& context, ShiftWay way) {
    context.count = 0;
    if (!context.hasRange) {
        return CommandOutcome::Done;
    }
    const MotionRange& range = context.range;
    TextDocument doc = commandDocument(context);
    // Marking comes first, and if it fails no line is shifted.
    if (failed(markChange(context, range.start, range.end))) {
        return CommandOutcome::HostFailed;
    }
    const auto last = static_cast<int32_t>(range.end.line);
    // Both calls take the first and last line inclusively, so a range within one line shifts that
    // line.
    if (failed(way == ShiftWay::Left ? doc.outdentLines(range.start.line, last)
                                     : doc.indentLines(range.start.line, last))) {
        return CommandOutcome::HostFailed;
    }
    // The cursor goes to the first line of the range, wherever it stood before.
    setCursor(context, LineCol{range.start.line, firstNonBlank(doc, range.start.line)});
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome shiftRightCommand(CommandContext& context) {
    return shiftCommand(context, ShiftWay::Right);
}

CommandOutcome shiftLeftCommand(CommandContext& context) {
    return shiftCommand(context, ShiftWay::Left);
}

} // namespace tavik
