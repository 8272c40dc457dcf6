// The commands that only forward to the host's windows and documents, the mark command, and
// the commands that do nothing but end a VISUAL selection.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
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
    const StoryCache* cache = context.editor.storyCache(story::kMainText);
    if (cache != nullptr && cache->inMailMessage) {
        showMessage(context, AsciiSpan("Command not available in Outlook. Please use "
                                       "Ctrl-Return to send, or Ctrl-F4 to close window."));
        return CommandOutcome::Done;
    }
    context.editor.closeAllUndoGroups();
    // A document that was not saved stays open, so that nothing is lost.
    if (failed(context.editor.saveDocument())) {
        return CommandOutcome::HostFailed;
    }
    return outcomeOf(context.editor.closeDocument());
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
