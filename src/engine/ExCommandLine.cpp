// Command 38: the ":" line runs as an ex command inside the command's undo group; what the
// ex layer asks of the engine is carried out when it returns.
#include "CommandEngine.h"
#include "commands/CommandExecutor.h"
#include "document/WindowEditor.h"
#include "ex/ExLine.h"

#include <utility>

namespace tavik {

CommandOutcome CommandEngine::runExCommand(CommandContext& context) {
    ExServices ex(context.services, context.editor);
    ex.options = &options_;
    ex.documentOptions =
        &documentOptions(context.editor.storyCache(story::kMainText)->document.get()).copy();
    ex.versionText = versionText_.span();
    const ExError error = runExLine(ex, context.args.exText);
    for (const WideString& line : ex.printed) {
        printLine(line.span());
    }
    // A failing ex command says why instead of beeping.
    if (const AsciiSpan message = exErrorMessage(error); message.length != 0) {
        showMessage(message);
    }
    if (ex.clearHighlight) {
        // The option stays as the user set it; the next search shows the matches again.
        view_.highlightSuspended = true;
    }
    exHistory_ = ex.history;
    // A ":" typed in VISUAL mode ended the selection; its ends stay for '< and '>.
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

void CommandEngine::runExHistory(KeyContext& context) {
    const HistoryRequest request = std::exchange(exHistory_, HistoryRequest::None);
    if (request == HistoryRequest::None) {
        return;
    }
    // Exactly as u and Ctrl-R, after the line's own undo group has closed.
    ParsedCommand command;
    command.commandId = request == HistoryRequest::Undo ? CommandId::Undo : CommandId::Redo;
    runCommand(command, command, nullptr, false, false, context);
}

} // namespace tavik
