// The commands that only forward to the host's windows and documents, the document switches,
// the mark command, and the commands that do nothing but end a VISUAL selection.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "DocumentList.h"
#include "document/WindowEditor.h"

namespace tavik {

CommandOutcome setMarkCommand(CommandContext& context) {
    context.count = 0;
    const WideChar name = context.args.charArg;
    if (name >= 128 || !WindowEditor::isMarkName(name)) {
        return CommandOutcome::Done;
    }
    const auto story = static_cast<uint32_t>(context.editor.cursorRecord().story);
    return outcomeOf(context.editor.placeMark(name, story, cursorOf(context)));
}

CommandOutcome splitWindowCommand(CommandContext& context) {
    context.count = 0;
    return outcomeOf(context.editor.splitWindow());
}

namespace {

// Each pane keeps its own cursor; in VISUAL mode the selection goes along into the pane the
// user moves to, as vim's does into another window on the same buffer.
void followPane(CommandContext& context) {
    context.editor.followActivePane(context.services.mode != Mode::Visual);
}

} // namespace

CommandOutcome otherWindowCommand(CommandContext& context) {
    context.count = 0;
    if (failed(context.editor.activateOtherPane())) {
        return CommandOutcome::HostFailed;
    }
    followPane(context);
    return CommandOutcome::Done;
}

CommandOutcome closeWindowCommand(CommandContext& context) {
    context.count = 0;
    if (failed(context.editor.closePaneOrDocument())) {
        return CommandOutcome::HostFailed;
    }
    followPane(context);
    return CommandOutcome::Done;
}

// A mail message is sent or closed by the mail editor; closing it under it would lose the
// message.
CommandOutcome saveAndCloseCommand(CommandContext& context) {
    context.count = 0;
    if (inMailMessage(context.editor)) {
        showMessage(context, AsciiSpan(kMailRefusal));
        return CommandOutcome::Done;
    }
    context.editor.closeAllUndoGroups();
    // A document that was not saved stays open, so that nothing is lost.
    if (failed(context.editor.saveDocument())) {
        return CommandOutcome::HostFailed;
    }
    return outcomeOf(context.editor.closeDocument());
}

// gt and gT walk the document list as :bn and :bp do, one entry at a time.
CommandOutcome nextDocumentCommand(CommandContext& context) {
    context.count = 0;
    DocumentList* list = context.services.documents;
    const bool back = context.args.id == CommandId::PreviousDocument;
    return list != nullptr && list->switchBy(context.services, context.editor, back ? -1 : 1)
               ? CommandOutcome::Done
               : CommandOutcome::CannotAct;
}

// Ctrl-^: a count names the entry; without one, the document used before the current one.
CommandOutcome alternateDocumentCommand(CommandContext& context) {
    const int32_t count = context.args.count;
    context.count = 0;
    DocumentList* list = context.services.documents;
    if (list == nullptr || list->count() == 0 || count > static_cast<int32_t>(list->count())) {
        return CommandOutcome::CannotAct;
    }
    const int32_t index = count > 0 ? count - 1 : list->previous();
    return list->switchTo(context.services, context.editor, static_cast<uint32_t>(index))
               ? CommandOutcome::Done
               : CommandOutcome::CannotAct;
}

CommandOutcome noActionCommand(CommandContext& context) {
    context.count = 0;
    return CommandOutcome::Done;
}

CommandOutcome leaveVisualCommand(CommandContext& context) {
    context.count = 0;
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

CommandOutcome foldCreateCommand(CommandContext& context) {
    context.count = 0;
    if (context.hasRange) {
        requestMode(context, Mode::Normal);
    }
    return CommandOutcome::Done;
}

CommandOutcome formatCommand(CommandContext& context) {
    context.count = 0;
    if (!context.hasRange) {
        return CommandOutcome::Done;
    }
    if (failed(markChange(context, context.range.start, context.range.end))) {
        return CommandOutcome::HostFailed;
    }
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

} // namespace tavik
