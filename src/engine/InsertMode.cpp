// The engine's side of entering and leaving INSERT mode: the mode, the parser and "." around
// what the INSERT session does.
#include "CommandEngine.h"
#include "commands/CommandContext.h"
#include "commands/InsertActions.h"
#include "commands/InsertedText.h"
#include "document/WindowEditor.h"

#include <algorithm>

namespace tavik {

void CommandEngine::beginInsert(WindowEditor& editor, InsertWhere placement, bool replace,
                                bool firstTime) {
    // Typing would go where the line did not open.
    if (failed(insert_.begin(editor, placement, replace, firstTime))) {
        beep();
        return;
    }
    mode_ = Mode::Insert;
}

void CommandEngine::playInsert(WindowEditor& editor, int32_t times, bool firstTime) {
    if (insert_.play(editor, registers_, times, firstTime) != CommandOutcome::Done) {
        beep();
    }
}

void CommandEngine::leaveInsert(KeyContext& context) {
    WindowEditor& editor = *context.editor;
    editor.setMark(u'^', context.story, context.cursor->cursor);
    mode_ = Mode::Normal;
    parser_.resetParser(false);
    if (insert_.playAtEnd(editor, registers_) != CommandOutcome::Done) {
        beep();
    }
    WideString typed;
    insertedText(insert_.record(), registers_, typed);
    registers_.keepText('.', typed.span());
    insert_.endTyping(editor);
    settleAfterInsert(editor);
}

void CommandEngine::restartInsert(KeyContext& context) {
    insert_.restart(*context.editor);
    // What "." repeats from now on is typing at the cursor: not the entering command, which
    // may have deleted text, nor its count.
    lastCommand_ = ParsedCommand{};
    lastCommand_.commandId = CommandId::Insert;
}

void CommandEngine::replayInsert(WindowEditor& editor, const CommandContext& request) {
    if (insert_.replay(editor, registers_, request.insertExtraCount,
                       request.blockInsert ? &request.blockRecord : nullptr) !=
        CommandOutcome::Done) {
        beep();
    }
    settleAfterInsert(editor);
}

void CommandEngine::endInsertTyping(WindowEditor& editor) {
    insert_.endTyping(editor);
}

void CommandEngine::settleAfterInsert(WindowEditor& editor) {
    CursorRecord& cursor = editor.cursorRecord();
    const LineCol left{cursor.cursor.line, std::max(cursor.cursor.col - 1, 0)};
    placeCursor(cursor, editor.cursorDocument().clampCursor(left, false, false));
    view_.desiredColumn = desiredAt(editor, cursor.cursor);
}

} // namespace tavik
