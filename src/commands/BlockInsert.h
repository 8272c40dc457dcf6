// Typing into every line of a block: I, A, c and C on a blockwise range prepare the record
// that INSERT mode hands back at Esc, when the typing is played on the block's other lines.
#pragma once

#include "CommandContext.h"
#include "InsertRecord.h"

#include <cstdint>

namespace tavik {

class RegisterStore;
class WindowEditor;

/// Records the block of the context's range for a copy of the typing at Esc, at column (-1
/// for each line's end); lines too short for it are filled when fillShort is set, otherwise
/// skipped. A block of one line needs no copy, and nothing is recorded.
void prepareBlockInsert(CommandContext& context, int32_t column, bool fillShort);

/// I on a blockwise range: INSERT mode at the block's left column on its first line, with the
/// typing copied to the lines that reach that column. False, with nothing done, for any other
/// range or none.
bool blockInsertEntry(CommandContext& context);
/// A on a blockwise range: INSERT mode just after the block's right column (or at the line
/// end when the block runs to the line ends), with shorter lines filled with blanks to it, the
/// first at once; outcome tells whether that filling failed. False, with nothing done, for
/// any other range or none.
bool blockAppendEntry(CommandContext& context, CommandOutcome& outcome);

/// At Esc: plays the typing count times on each of the block's other lines, at its column,
/// skipping lines the typing added; then the cursor goes back to the end of the first line's
/// typing. CannotAct when a line's repetitions were cut short at the budget of actions,
/// HostFailed when an edit failed, which ends the copy there.
CommandOutcome copyBlockInsert(WindowEditor& editor, RegisterStore& registers,
                               InsertRepeatRecord& typing, const BlockInsertRecord& record);

} // namespace tavik
