// The handlers behind the command table, one per command or family of commands.
#pragma once

#include "CommandContext.h"

namespace tavik {

CommandOutcome visualCharCommand(CommandContext& context);
CommandOutcome visualLineCommand(CommandContext& context);
CommandOutcome visualBlockCommand(CommandContext& context);
CommandOutcome visualSwapEndsCommand(CommandContext& context);
CommandOutcome reselectCommand(CommandContext& context);

CommandOutcome scrollTopCommand(CommandContext& context);
CommandOutcome scrollMiddleCommand(CommandContext& context);
CommandOutcome scrollBottomCommand(CommandContext& context);
CommandOutcome scrollLinesUpCommand(CommandContext& context);
CommandOutcome scrollLinesDownCommand(CommandContext& context);

CommandOutcome setMarkCommand(CommandContext& context);
CommandOutcome splitWindowCommand(CommandContext& context);
CommandOutcome otherWindowCommand(CommandContext& context);
CommandOutcome closeWindowCommand(CommandContext& context);
CommandOutcome saveAndCloseCommand(CommandContext& context);
CommandOutcome nextDocumentCommand(CommandContext& context);
CommandOutcome alternateDocumentCommand(CommandContext& context);

CommandOutcome pushJumpCommand(CommandContext& context);
CommandOutcome jumpOlderCommand(CommandContext& context);
CommandOutcome jumpNewerCommand(CommandContext& context);

CommandOutcome deleteCharCommand(CommandContext& context);
CommandOutcome deleteCharBeforeCommand(CommandContext& context);
CommandOutcome deleteCommand(CommandContext& context);
CommandOutcome deleteToEndCommand(CommandContext& context);
CommandOutcome yankCommand(CommandContext& context);
CommandOutcome yankLinesCommand(CommandContext& context);
CommandOutcome changeCommand(CommandContext& context);
CommandOutcome changeToEndCommand(CommandContext& context);
CommandOutcome substituteCharCommand(CommandContext& context);
CommandOutcome substituteLineCommand(CommandContext& context);
/// R: REPLACE mode; with a range the lines' text is changed instead.
CommandOutcome replaceModeCommand(CommandContext& context);
CommandOutcome replaceCharCommand(CommandContext& context);
CommandOutcome joinCommand(CommandContext& context);
CommandOutcome putAfterCommand(CommandContext& context);
CommandOutcome putBeforeCommand(CommandContext& context);
CommandOutcome putBracketedCommand(CommandContext& context);
CommandOutcome upperCaseCommand(CommandContext& context);
CommandOutcome lowerCaseCommand(CommandContext& context);
CommandOutcome toggleCaseCommand(CommandContext& context);
CommandOutcome shiftRightCommand(CommandContext& context);
CommandOutcome shiftLeftCommand(CommandContext& context);

/// q: starts recording into the register named by the argument, or stops the recording.
CommandOutcome recordCommand(CommandContext& context);
/// @: the keys of the register named by the argument ("@@": the previous one), count times.
CommandOutcome executeRegisterCommand(CommandContext& context);

CommandOutcome insertCommand(CommandContext& context);
CommandOutcome appendCommand(CommandContext& context);
/// I: before the first non-blank; on a blockwise range, into every line of the block.
CommandOutcome insertFirstNonBlankCommand(CommandContext& context);
/// A: at the line's end; on a blockwise range, after the block on every line.
CommandOutcome appendLineEndCommand(CommandContext& context);
CommandOutcome openBelowCommand(CommandContext& context);
CommandOutcome openAboveCommand(CommandContext& context);
/// gi: where INSERT mode was last left; beeps with a range.
CommandOutcome insertAtLastInsertCommand(CommandContext& context);
/// gI: in column 0; beeps with a range.
CommandOutcome insertColumnZeroCommand(CommandContext& context);

CommandOutcome undoCommand(CommandContext& context);
CommandOutcome redoCommand(CommandContext& context);
CommandOutcome incrementCommand(CommandContext& context);
CommandOutcome decrementCommand(CommandContext& context);

/// Changes nothing.
CommandOutcome noActionCommand(CommandContext& context);
/// Changes nothing and ends a VISUAL selection.
CommandOutcome leaveVisualCommand(CommandContext& context);
/// zf: ends a VISUAL selection, and only when there is one.
CommandOutcome foldCreateCommand(CommandContext& context);
/// = and gq: only the marks [ and ] go to the range.
CommandOutcome formatCommand(CommandContext& context);

} // namespace tavik
