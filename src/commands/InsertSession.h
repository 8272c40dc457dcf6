// INSERT mode's state from the command that enters it to Esc: where typing began, REPLACE,
// the record of the typing, the repetitions and the block copy waiting for Esc, and the replays
// of the record that a count, "." and a block insert make.
#pragma once

#include "CommandContext.h"
#include "InsertRecord.h"
#include "InsertState.h"
#include "document/Positions.h"
#include "foundation/Status.h"

#include <cstdint>

namespace tavik {

class RegisterStore;
class TextDocument;
class WindowEditor;

/// The whole character at lc that typing over it in REPLACE mode replaces; empty at the line's
/// end.
WideString overwrittenAt(const TextDocument& doc, LineCol lc);
/// After an action typed in REPLACE mode: what it overwrote goes on the state's stack, or
/// anything else than typing, breaking and restoring empties it.
void noteReplacing(InsertState& state, InsertAction action, WideString overwritten);

class InsertSession {
public:
    InsertState& state() { return state_; }
    const InsertState& state() const { return state_; }
    InsertRepeatRecord& record() { return record_; }

    /// A command's INSERT request takes effect: mark "[" at the cursor, the record cleared
    /// with the placement stored, the placement applied. A failed status when the line to
    /// type on could not be opened.
    [[nodiscard]] Status begin(WindowEditor& editor, InsertWhere placement, bool replace,
                               bool firstTime);
    /// What Esc is to play besides the typing: extraCount more repetitions, and the copy to
    /// a block's other lines (block null for none; its count becomes blockCount).
    void expectAtEnd(int32_t extraCount, const BlockInsertRecord* block, int32_t blockCount);
    /// Plays the record times times (at least once); the placement is applied as the first
    /// time only for the first of them and only when firstTime is set. CannotAct when the
    /// repetitions were cut short at the budget of actions, HostFailed at a failed step.
    CommandOutcome play(WindowEditor& editor, RegisterStore& registers, int32_t times,
                        bool firstTime);
    /// Esc: the repetitions and the block copy expected at the end, reported as play does.
    CommandOutcome playAtEnd(WindowEditor& editor, RegisterStore& registers);
    /// "." of a command that enters INSERT mode: its typing played at once, extraCount more
    /// times, and copied to the block's lines (block null for none); reported as play does.
    CommandOutcome replay(WindowEditor& editor, RegisterStore& registers, int32_t extraCount,
                          const BlockInsertRecord* block);
    /// The host's cursor moved elsewhere during INSERT mode: typing begins afresh there, with
    /// nothing expected at the end.
    void restart(WindowEditor& editor);
    /// What leaving INSERT mode by any way ends: the repetitions, REPLACE mode and the host's
    /// overtype, the entering command's undo group.
    void endTyping(WindowEditor& editor);
    /// After an allocation failure: nothing pending, nothing playing, REPLACE off.
    void abandon();

private:
    InsertState state_;
    InsertRepeatRecord record_;
    int32_t extraCount_ = 0;
    bool pendingBlock_ = false;
    BlockInsertRecord block_;
};

} // namespace tavik
