// The jump-list commands: Ctrl-] records the cursor, Ctrl-O and Tab walk the list.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"
#include "motions/JumpList.h"

namespace tavik {

namespace {

/// Walks count entries (one without a count) older (direction -1) or newer (1).
void walkCommand(CommandContext& context, int32_t direction) {
    const int32_t steps = (context.args.count > 0 ? context.args.count : 1) * direction;
    context.count = 0;
    LineCol target;
    if (walkJumps(context.engine.viewState(), context.editor.cursorDocument(), cursorOf(context),
                  steps, target)) {
        setCursor(context, target);
    } else {
        context.engine.beep();
    }
    requestMode(context, Mode::Normal);
}

} // namespace

void pushJumpCommand(CommandContext& context) {
    context.count = 0;
    addJump(context.engine.viewState(), context.editor.cursorDocument(), cursorOf(context), true);
    requestMode(context, Mode::Normal);
}

void jumpOlderCommand(CommandContext& context) {
    walkCommand(context, -1);
}

void jumpNewerCommand(CommandContext& context) {
    walkCommand(context, 1);
}

} // namespace tavik
