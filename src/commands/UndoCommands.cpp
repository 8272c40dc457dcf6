// u and Ctrl-R: one undo group back or forward; with viundo, u alternates undo and redo of the
// last change. The executor repeats both count times.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"

namespace tavik {

namespace {

bool toggled(CommandContext& context) {
    return context.engine.options().optionValue(OptionId::Viundo) &&
           context.engine.viewState().undoToggle;
}

} // namespace

void undoCommand(CommandContext& context) {
    setCursor(context, toggled(context) ? context.editor.redoGroup() : context.editor.undoGroup());
    bool& toggle = context.engine.viewState().undoToggle;
    toggle = !toggle;
}

void redoCommand(CommandContext& context) {
    setCursor(context, toggled(context) ? context.editor.undoGroup() : context.editor.redoGroup());
}

} // namespace tavik
