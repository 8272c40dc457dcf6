// The jump-list commands: Ctrl-] records the cursor, Ctrl-O and Tab walk the list.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"
#include "motions/JumpList.h"

namespace tavik {

namespace {

/// Walks count entries (one without a count) older (direction -1) or newer (1).
CommandOutcome walkCommand(CommandContext& context, int32_t direction) {
    const int32_t steps = (context.args.count > 0 ? context.args.count : 1) * direction;
    context.count = 0;
    LineCol target;
    requestMode(context, Mode::Normal);
    if (!walkJumps(context.services.view, context.editor.cursorDocument(), cursorOf(context), steps,
                   target)) {
        return CommandOutcome::CannotAct;
    }
    setCursor(context, target);
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome pushJumpCommand(CommandContext& context) {
    context.count = 0;
    addJump(context.services.view, context.editor.cursorDocument(), cursorOf(context), true);
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

CommandOutcome jumpOlderCommand(CommandContext& context) {
    return walkCommand(context, -1);
}

CommandOutcome jumpNewerCommand(CommandContext& context) {
    return walkCommand(context, 1);
}

} // namespace tavik
