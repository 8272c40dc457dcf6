// The command executor: builds the handler's view of the range and runs the handler once or
// count times; and the small operations every handler shares.
#include "CommandExecutor.h"
#include "CommandTable.h"
#include "document/TextDocument.h"
#include "document/WindowEditor.h"

#include <utility>

namespace tavik {

namespace {

MotionRange normalised(WindowEditor& editor, MotionRange range) {
    if (isBefore(range.end, range.start)) {
        std::swap(range.start, range.end);
    }
    if (range.kind == RangeKind::Linewise) {
        range.start.col = 0;
        range.end.col = editor.cursorDocument().lineLength(range.end.line);
    }
    return range;
}

} // namespace

CommandOutcome executeCommand(CommandContext& context) {
    const CommandArgs& args = context.args;
    CommandHandler handler = commandHandler(args.id);
    context.count = args.count;
    context.replaying = args.replaying;
    context.blockInsert = false;
    context.hasRange = args.hasSourceRange;
    if (args.hasSourceRange) {
        context.range = normalised(context.editor, args.sourceRange);
    }
    if (handler == nullptr) {
        return CommandOutcome::Done;
    }
    // A handler that takes the count as its own argument sets it to 0 on its first run.
    CommandOutcome outcome = CommandOutcome::Done;
    do {
        outcome = handler(context);
    } while (outcome == CommandOutcome::Done && context.count != 0 && --context.count != 0);
    // Neither typing nor a selection goes on over text that a failed step may have left half
    // changed.
    if (outcome == CommandOutcome::HostFailed) {
        requestMode(context, Mode::Normal);
    }
    return outcome;
}

CommandOutcome outcomeOf(Status status) {
    return succeeded(status) ? CommandOutcome::Done : CommandOutcome::HostFailed;
}

void requestMode(CommandContext& context, Mode mode) {
    context.modeChange = true;
    context.newMode = mode;
}

void requestInsert(CommandContext& context, InsertWhere where, bool replace) {
    requestMode(context, Mode::Insert);
    context.insertWhere = where;
    context.insertReplace = replace;
    context.insertExtraCount = context.count > 1 ? context.count - 1 : 0;
    context.count = 0;
}

void requestVisual(CommandContext& context, RangeKind kind, LineCol start, LineCol end) {
    requestMode(context, Mode::Visual);
    context.visualKind = kind;
    context.visualStart = start;
    context.visualEnd = end;
}

void setCursor(CommandContext& context, LineCol lc) {
    CursorRecord& cursor = context.editor.cursorRecord();
    cursor.cursor = lc;
    cursor.cursorCopy = lc;
    cursor.endOfLine = false;
}

LineCol cursorOf(const CommandContext& context) {
    return context.editor.cursorRecord().cursor;
}

void showMessage(CommandContext& context, AsciiSpan text) {
    context.services.view.statusMessage.assignAscii(text);
}

} // namespace tavik
