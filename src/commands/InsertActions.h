// Applying what INSERT mode recorded to the document: one action of the INSERT-repeat record,
// and the opening of a line that o and O begin with. Typing, a count, "." and a block insert
// all go through here, so that a replay gives the text the typing gave.
#pragma once

#include "InsertRecord.h"
#include "RegisterStore.h"
#include "document/TextDocument.h"
#include "document/WindowEditor.h"

#include <string>

namespace tavik {

/// Applies one action at the cursor and gives the cursor afterwards. Up and Down keep the
/// column even beyond a shorter line; typing there first fills the line with blanks.
LineCol applyInsertAction(const TextDocument& doc, RegisterStore& registers, LineCol cursor,
                          InsertAction action);

/// Plays actions one after another as applyInsertAction would, but types each run of
/// characters and line breaks as one edit, so that a long repetition costs few host calls.
class ActionPlayer {
public:
    ActionPlayer(const TextDocument& doc, RegisterStore& registers, LineCol cursor)
        : doc_(doc), registers_(registers), at_(cursor) {}
    ActionPlayer(const ActionPlayer&) = delete;
    ActionPlayer& operator=(const ActionPlayer&) = delete;

    void apply(InsertAction action);
    void place(InsertWhere placement, bool firstTime);
    /// Types the pending run and gives the cursor after everything played.
    LineCol finish();

private:
    bool canExtend() const;
    bool atLineEnd() const;
    void extend(WideChar ch);
    void flush();

    TextDocument doc_;
    RegisterStore& registers_;
    LineCol at_;
    /// Text not typed yet, to go in at runStart_; at_ already stands after it.
    std::u16string run_;
    LineCol runStart_;
};

/// Plays the record times times (at least once) at the cursor of editor; the placement is
/// applied as the first time only for the first of them and only when firstTime is set. False
/// when the repetitions were cut short at the budget of actions one command may apply.
bool playInsertRecord(WindowEditor& editor, RegisterStore& registers, InsertRepeatRecord& record,
                      int32_t times, bool firstTime);

/// Puts the cursor where an action or a placement left it; it is then off any paragraph
/// mark it stood on.
void placeCursor(CursorRecord& cursor, LineCol lc);

/// Opens the line that typing begins on: o breaks the cursor line at its end; O breaks it at
/// column 0 the first time and, for later repetitions, at its end like o.
LineCol applyPlacement(const TextDocument& doc, LineCol cursor, InsertWhere placement,
                       bool firstTime);

} // namespace tavik
