// > and <: the host's paragraph indent of the range's lines moves one step; no characters are
// inserted or removed.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "motions/Motion.h"

namespace tavik {

namespace {

void shiftCommand(CommandContext& context, bool outwards) {
    context.count = 0;
    if (!context.hasRange) {
        return;
    }
    const MotionRange& range = context.range;
    TextDocument doc = commandDocument(context);
    markChange(context, range.start, range.end);
    const auto last = static_cast<int32_t>(range.end.line);
    const LineCol cursor = cursorOf(context);
    if (outwards) {
        (void)doc.outdentLines(range.start.line, last, cursor);
    } else {
        (void)doc.indentLines(range.start.line, last, cursor);
    }
    setCursor(context, LineCol{range.start.line, firstNonBlank(doc, range.start.line)});
    requestMode(context, Mode::Normal);
}

} // namespace

CommandOutcome shiftRightCommand(CommandContext& context) {
    shiftCommand(context, false);
    return CommandOutcome::Done;
}

CommandOutcome shiftLeftCommand(CommandContext& context) {
    shiftCommand(context, true);
    return CommandOutcome::Done;
}

} // namespace tavik
