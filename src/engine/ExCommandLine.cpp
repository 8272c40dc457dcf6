// Command 38: the ":" line runs as an ex command inside the command's undo group; what the
// ex layer asks of the engine is carried out when it returns. A command that asks (the confirm
// flag of :s) keeps the group open, and the keys that follow answer it.
#include "CommandEngine.h"
#include "commands/CommandExecutor.h"
#include "document/WindowEditor.h"
#include "ex/ExLine.h"

#include <utility>

namespace tavik {

namespace {

/// What :normal asks of the engine, for the window of the key that ran the line.
class EngineKeys final : public NormalKeys {
public:
    EngineKeys(CommandEngine& engine, KeyContext& context) : engine_(engine), context_(context) {}
    bool runKeys(TextSpan keys, bool remap) override {
        return engine_.runNormalKeys(keys, remap, context_);
    }

private:
    CommandEngine& engine_;
    KeyContext& context_;
};

} // namespace

CommandOutcome CommandEngine::runExCommand(CommandContext& context, KeyContext& keys) {
    ExServices ex(context.services, context.editor, substitute_);
    EngineKeys normalKeys(*this, keys);
    ex.normalKeys = &normalKeys;
    ex.options = &options_;
    ex.documentOptions =
        &documentOptions(context.editor.storyCache(story::kMainText)->document.get()).copy();
    ex.versionText = versionText_.span();
    if (context.args.id == CommandId::ExLine) {
        registers_.keepText(':', context.args.exText);
    }
    const ExError error = context.args.id == CommandId::RepeatSubstitute
                              ? repeatSubstituteOnLine(ex, context.args.count)
                              : runExLine(ex, context.args.exText);
    applyExResults(ex, error);
    // A ":" typed in VISUAL mode ended the selection; its ends stay for '< and '>.
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

void CommandEngine::applyExResults(ExServices& ex, ExError error) {
    for (const WideString& line : ex.printed) {
        printLine(line.span());
    }
    // A failing ex command says why instead of beeping.
    if (const AsciiSpan message = exErrorMessage(error); message.length != 0) {
        showMessage(message);
    } else if (!ex.notice.empty()) {
        showMessage(ex.notice.span());
    }
    if (ex.clearHighlight) {
        // The option stays as the user set it; the next search shows the matches again.
        view_.highlightSuspended = true;
    }
    exHistory_ = ex.history;
    if (ex.pending != nullptr) {
        question_ = std::move(ex.pending);
        questionEditor_ = &ex.editor;
    }
    if (question_ != nullptr) {
        showMessage(question_->question());
    }
}

void CommandEngine::answerQuestion(KeyStroke key, KeyContext& context) {
    WindowEditor& editor = *context.editor;
    CommandServices services{registers_, view_, options_, *settings_, *platform_};
    services.documents = &documents_;
    services.mode = mode_;
    ExServices ex(services, editor, substitute_);
    EngineKeys normalKeys(*this, context);
    ex.normalKeys = &normalKeys;
    clearMessage();
    // The question stays this engine's own until it is answered, whoever else asks.
    std::unique_ptr<ExPending> asking = std::move(question_);
    const ExError error = asking->answer(ex, key);
    if (asking->waiting()) {
        question_ = std::move(asking);
    }
    applyExResults(ex, error);
    if (question_ == nullptr) {
        // The whole line, with every answer, is one undo step.
        (void)editor.endUndoGroup();
        runExHistory(context);
    }
    CursorRecord& cursor = *context.cursor;
    cursor.cursor = editor.cursorDocument().clampCursor(cursor.cursor, false, false);
    cursor.cursorCopy = cursor.cursor;
    view_.desiredColumn = desiredAt(editor, cursor.cursor);
}

void CommandEngine::dropQuestion(WindowEditor& editor) {
    if (!questionAsked(editor)) {
        return;
    }
    question_.reset();
    exHistory_ = HistoryRequest::None;
    clearMessage();
    (void)editor.endUndoGroup();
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
