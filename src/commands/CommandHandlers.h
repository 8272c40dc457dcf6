// The handlers behind the command table, one per command or family of commands.
#pragma once

#include "CommandContext.h"

namespace tavik {

void visualCharCommand(CommandContext& context);
void visualLineCommand(CommandContext& context);
void visualBlockCommand(CommandContext& context);
void visualSwapEndsCommand(CommandContext& context);
void reselectCommand(CommandContext& context);

void scrollTopCommand(CommandContext& context);
void scrollMiddleCommand(CommandContext& context);
void scrollBottomCommand(CommandContext& context);
void scrollLinesUpCommand(CommandContext& context);
void scrollLinesDownCommand(CommandContext& context);

void setMarkCommand(CommandContext& context);
void splitWindowCommand(CommandContext& context);
void otherWindowCommand(CommandContext& context);
void closeWindowCommand(CommandContext& context);
void saveAndCloseCommand(CommandContext& context);

void pushJumpCommand(CommandContext& context);
void jumpOlderCommand(CommandContext& context);
void jumpNewerCommand(CommandContext& context);

void deleteCharCommand(CommandContext& context);
void deleteCharBeforeCommand(CommandContext& context);
void deleteCommand(CommandContext& context);
void deleteToEndCommand(CommandContext& context);
void yankCommand(CommandContext& context);
void yankLinesCommand(CommandContext& context);
void changeCommand(CommandContext& context);
void changeToEndCommand(CommandContext& context);
void substituteCharCommand(CommandContext& context);
void substituteLineCommand(CommandContext& context);
/// R: REPLACE mode; with a range the lines' text is changed instead.
void replaceModeCommand(CommandContext& context);
void replaceCharCommand(CommandContext& context);
void joinCommand(CommandContext& context);
void putAfterCommand(CommandContext& context);
void putBeforeCommand(CommandContext& context);
void putBracketedCommand(CommandContext& context);
void upperCaseCommand(CommandContext& context);
void lowerCaseCommand(CommandContext& context);
void toggleCaseCommand(CommandContext& context);
void shiftRightCommand(CommandContext& context);
void shiftLeftCommand(CommandContext& context);

/// q: starts recording into the register named by the argument, or stops the recording.
void recordCommand(CommandContext& context);
/// @: the keys of the register named by the argument ("@@": the previous one), count times.
void executeRegisterCommand(CommandContext& context);

void insertCommand(CommandContext& context);
void appendCommand(CommandContext& context);
/// I: before the first non-blank; on a blockwise range, into every line of the block.
void insertFirstNonBlankCommand(CommandContext& context);
/// A: at the line's end; on a blockwise range, after the block on every line.
void appendLineEndCommand(CommandContext& context);
void openBelowCommand(CommandContext& context);
void openAboveCommand(CommandContext& context);
/// gi: where INSERT mode was last left; beeps with a range.
void insertAtLastInsertCommand(CommandContext& context);
/// gI: in column 0; beeps with a range.
void insertColumnZeroCommand(CommandContext& context);

void undoCommand(CommandContext& context);
void redoCommand(CommandContext& context);
void incrementCommand(CommandContext& context);
void decrementCommand(CommandContext& context);

/// Changes nothing.
void noActionCommand(CommandContext& context);
/// Changes nothing and ends a VISUAL selection.
void leaveVisualCommand(CommandContext& context);
/// zf: ends a VISUAL selection, and only when there is one.
void foldCreateCommand(CommandContext& context);
/// = and gq: only the marks [ and ] go to the range.
void formatCommand(CommandContext& context);

} // namespace tavik
