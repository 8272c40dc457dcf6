// Entering and leaving INSERT mode, and playing the INSERT-repeat record again: the count
// repetitions at Esc, "." and the copy of a block insert.
#include "CommandEngine.h"
#include "commands/BlockInsert.h"
#include "commands/CommandContext.h"
#include "commands/InsertActions.h"
#include "document/WindowEditor.h"

#include <algorithm>

namespace tavik {

void CommandEngine::beginInsert(WindowEditor& editor, InsertWhere placement, bool replace,
                                bool firstTime) {
    CursorRecord& cursor = editor.cursorRecord();
    editor.setMark(u'[', static_cast<uint32_t>(cursor.story), cursor.cursor);
    insertRepeat_.entries.clear();
    insertRepeat_.placement = placement;
    insertState_.replaceMode = replace;
    insertState_.placement = placement;
    insertState_.justEntered = true;
    insertState_.beyondEnd = LineCol{0, 0};
    insertState_.awaitingRegister = false;
    insertState_.beepRequested = false;
    insertState_.resetRepeat = false;
    insertState_.completing = false;
    LineCol at = cursor.cursor;
    const Status opened = applyPlacement(editor.cursorDocument(), placement, firstTime, at);
    placeCursor(cursor, at);
    // Typing would go where the line did not open.
    if (failed(opened)) {
        beep();
        return;
    }
    mode_ = Mode::Insert;
}

void CommandEngine::playInsert(WindowEditor& editor, int32_t times, bool firstTime) {
    if (playInsertRecord(editor, registers_, insertRepeat_, times, firstTime) !=
        CommandOutcome::Done) {
        beep();
    }
}

void CommandEngine::leaveInsert(KeyContext& context) {
    WindowEditor& editor = *context.editor;
    editor.setMark(u'^', context.story, context.cursor->cursor);
    mode_ = Mode::Normal;
    parser_.resetParser(false);
    if (insertExtraCount_ > 0) {
        playInsert(editor, insertExtraCount_, false);
    }
    if (pendingBlockInsert_) {
        if (copyBlockInsert(editor, registers_, insertRepeat_, blockInsert_) !=
            CommandOutcome::Done) {
            beep();
        }
    }
    endInsertTyping(editor);
    settleAfterInsert(editor);
}

void CommandEngine::restartInsert(KeyContext& context) {
    WindowEditor& editor = *context.editor;
    insertRepeat_.entries.clear();
    insertRepeat_.placement = InsertWhere::AtCursor;
    insertState_.placement = InsertWhere::AtCursor;
    insertState_.justEntered = true;
    insertState_.beyondEnd = LineCol{0, 0};
    insertState_.awaitingRegister = false;
    insertState_.beepRequested = false;
    insertState_.completing = false;
    insertExtraCount_ = 0;
    pendingBlockInsert_ = false;
    editor.setMark(u'[', context.story, context.cursor->cursor);
    // What "." repeats from now on is typing at the cursor: not the entering command, which
    // may have deleted text, nor its count.
    lastCommand_ = ParsedCommand{};
    lastCommand_.commandId = CommandId::Insert;
    // The typing before the move and the typing after it undo as two steps.
    (void)editor.endUndoGroup();
    editor.beginUndoGroup();
}

void CommandEngine::replayInsert(WindowEditor& editor, const CommandContext& request) {
    CursorRecord& cursor = editor.cursorRecord();
    const auto story = static_cast<uint32_t>(cursor.story);
    editor.setMark(u'[', story, cursor.cursor);
    playInsert(editor, request.insertExtraCount + 1, true);
    editor.setMark(u'^', story, cursor.cursor);
    if (request.blockInsert) {
        if (copyBlockInsert(editor, registers_, insertRepeat_, request.blockRecord) !=
            CommandOutcome::Done) {
            beep();
        }
    }
    editor.setMark(u']', story, cursor.cursor);
    settleAfterInsert(editor);
}

void CommandEngine::endInsertTyping(WindowEditor& editor) {
    insertExtraCount_ = 0;
    pendingBlockInsert_ = false;
    insertState_.replaceMode = false;
    insertState_.awaitingRegister = false;
    insertState_.completing = false;
    // The host overwrites while REPLACE mode lasts; it must not go on doing so afterwards.
    editor.setOvertype(false);
    (void)editor.endUndoGroup();
}

void CommandEngine::settleAfterInsert(WindowEditor& editor) {
    CursorRecord& cursor = editor.cursorRecord();
    const LineCol left{cursor.cursor.line, std::max(cursor.cursor.col - 1, 0)};
    placeCursor(cursor, editor.cursorDocument().clampCursor(left, false, false));
    view_.desiredColumn = DesiredColumn{displayColumnOf(editor, cursor.cursor), false};
}

} // namespace tavik
