// u and Ctrl-R: one undo group back or forward; with viundo, u alternates undo and redo of the
// last change. The executor repeats both count times.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"

namespace tavik {

namespace {

bool toggled(const CommandContext& context) {
    return context.services.options.optionValue(OptionId::Viundo) &&
           context.services.view.undoToggle;
}

// A count larger than the history stops at its end instead of asking the host again and again.
void stopAtHistoryEnd(CommandContext& context) {
    if (!context.editor.lastWalkChanged()) {
        context.count = 0;
    }
}

} // namespace

CommandOutcome undoCommand(CommandContext& context) {
    setCursor(context, toggled(context) ? context.editor.redoGroup() : context.editor.undoGroup());
    bool& toggle = context.services.view.undoToggle;
    toggle = !toggle;
    stopAtHistoryEnd(context);
    return CommandOutcome::Done;
}

CommandOutcome redoCommand(CommandContext& context) {
    setCursor(context, toggled(context) ? context.editor.undoGroup() : context.editor.redoGroup());
    stopAtHistoryEnd(context);
    return CommandOutcome::Done;
}

} // namespace tavik
