// Applying what INSERT mode recorded to the document: one action of the INSERT-repeat record,
// and the opening of a line that o and O begin with. Typing, a count, "." and a block insert
// all go through here, so that a replay gives the text the typing gave.
#pragma once

#include "CommandContext.h"
#include "InsertRecord.h"
#include "RegisterStore.h"
#include "document/TextDocument.h"
#include "document/WindowEditor.h"

#include <string>

namespace tavik {

/// Applies one action at the cursor and moves the cursor on. Up and Down keep the column even
/// beyond a shorter line; typing there first fills the line with blanks. On failure the cursor
/// is where the last step that succeeded left it.
Status applyInsertAction(const TextDocument& doc, RegisterStore& registers, InsertAction action,
                         LineCol& cursor);

/// Plays actions one after another as applyInsertAction would, but types each run of
/// characters and line breaks as one edit, so that a long repetition costs few host calls.
class ActionPlayer {
public:
    ActionPlayer(const TextDocument& doc, RegisterStore& registers, LineCol cursor)
        : doc_(doc), registers_(registers), at_(cursor) {}
    ActionPlayer(const ActionPlayer&) = delete;
    ActionPlayer& operator=(const ActionPlayer&) = delete;

    Status apply(InsertAction action);
    Status place(InsertWhere placement, bool firstTime);
    /// Types the pending run.
    Status finish();
    /// After everything played, or where the first failure left the typing.
    LineCol cursor() const { return at_; }

private:
    bool canExtend() const;
    bool atLineEnd() const;
    void extend(WideChar ch);
    /// The text of a register as typeRegister types it.
    void extendWithRegister(WideChar name);
    Status flush();

    TextDocument doc_;
    RegisterStore& registers_;
    LineCol at_;
    /// Text not typed yet, to go in at runStart_; at_ already stands after it.
    std::u16string run_;
    LineCol runStart_;
};

/// Plays the record times times (at least once) at the cursor of editor; the placement is
/// applied as the first time only for the first of them and only when firstTime is set.
/// CannotAct when the repetitions were cut short at the budget of actions one command may
/// apply, HostFailed when an edit failed, which ends the playing there.
CommandOutcome playInsertRecord(WindowEditor& editor, RegisterStore& registers,
                                InsertRepeatRecord& record, int32_t times, bool firstTime);

/// Puts the cursor where an action or a placement left it; it is then off any paragraph
/// mark it stood on.
void placeCursor(CursorRecord& cursor, LineCol lc);

/// Opens the line that typing begins on and moves the cursor there: o breaks the cursor line
/// at its end; O breaks it at column 0 the first time and, for later repetitions, at its end
/// like o.
Status applyPlacement(const TextDocument& doc, InsertWhere placement, bool firstTime,
                      LineCol& cursor);

} // namespace tavik
