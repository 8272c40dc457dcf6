// Entering and leaving INSERT mode, and playing the INSERT-repeat record again: the count
// repetitions at Esc, "." and the copy of a block insert.
#include "InsertSession.h"
#include "BlockInsert.h"
#include "InsertActions.h"
#include "document/TextDocument.h"
#include "document/WindowEditor.h"
#include "foundation/TextChars.h"

namespace tavik {

Status InsertSession::begin(WindowEditor& editor, InsertWhere placement, bool replace,
                            bool firstTime) {
    CursorRecord& cursor = editor.cursorRecord();
    editor.setMark(u'[', static_cast<uint32_t>(cursor.story), cursor.cursor);
    record_.entries.clear();
    record_.placement = placement;
    state_.replaceMode = replace;
    state_.placement = placement;
    state_.justEntered = true;
    state_.beyondEnd = LineCol{0, 0};
    state_.awaitingRegister = false;
    state_.beepRequested = false;
    state_.resetRepeat = false;
    state_.completing = false;
    state_.overwritten.clear();
    LineCol at = cursor.cursor;
    const TextDocument doc = editor.cursorDocument();
    const Status opened = applyPlacement(doc, placement, firstTime, at);
    // A block's append may begin beyond a short line's end: the cursor waits at the end, and
    // the typing goes to the column, as after Up or Down.
    if (const LineCol end = doc.lineEnd(at.line); at.col > end.col) {
        state_.beyondEnd = at;
        at = end;
    }
    placeCursor(cursor, at);
    return opened;
}

void InsertSession::expectAtEnd(int32_t extraCount, const BlockInsertRecord* block,
                                int32_t blockCount) {
    extraCount_ = extraCount;
    pendingBlock_ = block != nullptr;
    if (block != nullptr) {
        block_ = *block;
        // The block is held by value, so the caller's record need not outlive the call, and only
        // this copy gets the new count.
        block_.count = blockCount;
    }
}

CommandOutcome InsertSession::play(WindowEditor& editor, RegisterStore& registers, int32_t times,
                                   bool firstTime) {
    return playInsertRecord(editor, registers, record_, times, firstTime);
}

CommandOutcome InsertSession::playAtEnd(WindowEditor& editor, RegisterStore& registers) {
    CommandOutcome outcome = CommandOutcome::Done;
    if (extraCount_ > 0) {
        outcome = play(editor, registers, extraCount_, false);
    }
    // The copy to the block goes on over repetitions cut at the budget, not over a failed step.
    if (pendingBlock_ && outcome != CommandOutcome::HostFailed) {
        const CommandOutcome copied = copyBlockInsert(editor, registers, record_, block_);
        // A copy that succeeds does not hide an earlier result: repetitions that gave CannotAct
        // followed by a copy that gave Done still report CannotAct.
        outcome = copied != CommandOutcome::Done ? copied : outcome;
    }
    return outcome;
}

CommandOutcome InsertSession::replay(WindowEditor& editor, RegisterStore& registers,
                                     int32_t extraCount, const BlockInsertRecord* block) {
    CursorRecord& cursor = editor.cursorRecord();
    const auto story = static_cast<uint32_t>(cursor.story);
    editor.setMark(u'[', story, cursor.cursor);
    // Nothing has been typed here, so the first pass counts too: an extraCount of 2 plays the
    // record three times, where playAtEnd plays it twice after the user's own typing.
    CommandOutcome outcome = play(editor, registers, extraCount + 1, true);
    // cursor is a reference, so "^" takes the position after the repetitions and "]" below the one
    // after the block copy.
    editor.setMark(u'^', story, cursor.cursor);
    if (block != nullptr && outcome != CommandOutcome::HostFailed) {
        const CommandOutcome copied = copyBlockInsert(editor, registers, record_, *block);
        outcome = copied != CommandOutcome::Done ? copied : outcome;
    }
    editor.setMark(u']', story, cursor.cursor);
    return outcome;
}

void InsertSession::restart(WindowEditor& editor) {
    record_.entries.clear();
    record_.placement = InsertWhere::AtCursor;
    state_.placement = InsertWhere::AtCursor;
    state_.justEntered = true;
    state_.beyondEnd = LineCol{0, 0};
    state_.awaitingRegister = false;
    state_.beepRequested = false;
    state_.completing = false;
    state_.overwritten.clear();
    extraCount_ = 0;
    pendingBlock_ = false;
    CursorRecord& cursor = editor.cursorRecord();
    editor.setMark(u'[', static_cast<uint32_t>(cursor.story), cursor.cursor);
    // The typing before the move and the typing after it undo as two steps.
    (void)editor.endUndoGroup();
    editor.beginUndoGroup();
}

void InsertSession::endTyping(WindowEditor& editor) {
    extraCount_ = 0;
    pendingBlock_ = false;
    state_.replaceMode = false;
    state_.awaitingRegister = false;
    state_.completing = false;
    state_.overwritten.clear();
    // The host overwrites while REPLACE mode lasts; it must not go on doing so afterwards.
    editor.setOvertype(false);
    (void)editor.endUndoGroup();
}

WideString overwrittenAt(const TextDocument& doc, LineCol lc) {
    WideString text;
    if (lc.col >= doc.lineLength(lc.line)) {
        return text;
    }
    const LineCol start = doc.charStart(lc);
    const LineCol end = doc.stepRight(start, 1);
    for (int32_t col = start.col; col < end.col; ++col) {
        text.appendChar(doc.charAt(LineCol{lc.line, col}));
    }
    return text;
}

void noteReplacing(InsertState& state, InsertAction action, WideString overwritten) {
    if (!state.replaceMode) {
        return;
    }
    switch (action.type) {
    case InsertActionType::OverwriteChar:
        // The second half of a typed pair joins the first, which took the character's place.
        if (action.ch < 0xDC00 || action.ch > 0xDFFF) {
            state.overwritten.push_back(std::move(overwritten));
        }
        break;
    case InsertActionType::BreakLine:
        state.overwritten.emplace_back();
        break;
    case InsertActionType::Backspace:
    case InsertActionType::RestoreChar:
    case InsertActionType::RestoreUnit:
        break;
    default:
        // Moved or edited otherwise, the replacing begins afresh where the cursor is.
        state.overwritten.clear();
        break;
    }
}

void InsertSession::abandon() {
    // A record interrupted while it played would otherwise record nothing ever again.
    record_.replaying = false;
    extraCount_ = 0;
    pendingBlock_ = false;
    state_.replaceMode = false;
    state_.awaitingRegister = false;
    state_.completing = false;
    state_.candidates.clear();
    state_.overwritten.clear();
}

} // namespace tavik
