// u and Ctrl-R: one undo group back or forward; with viundo, u alternates undo and redo of the
// last change. The executor repeats both count times.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"

namespace tavik {

namespace {

bool toggled(const CommandContext& context) {
    return context.engine.options().optionValue(OptionId::Viundo) &&
           context.engine.viewState().undoToggle;
}

// A count larger than the history stops at its end instead of asking the host again and again.
void stopAtHistoryEnd(CommandContext& context) {
    if (!context.editor.lastWalkChanged()) {
        context.count = 0;
    }
}

} // namespace

void undoCommand(CommandContext& context) {
    setCursor(context, toggled(context) ? context.editor.redoGroup() : context.editor.undoGroup());
    bool& toggle = context.engine.viewState().undoToggle;
    toggle = !toggle;
    stopAtHistoryEnd(context);
}

void redoCommand(CommandContext& context) {
    setCursor(context, toggled(context) ? context.editor.undoGroup() : context.editor.redoGroup());
    stopAtHistoryEnd(context);
}

} // namespace tavik
