// The command table: one row per command id with its handler and flags. To add a command:
// 1. declare its handler in CommandHandlers.h and define it in the file of its family;
// 2. give its id a row in kProperties at the id's position, with the handler and the flags;
// 3. add cases for it.
#include "CommandTable.h"
#include "CommandHandlers.h"

#include <array>
#include <cstddef>

namespace tavik {

namespace {

// Maps a command id to its handler and flags by using the id as the index into one constant table.
// A compile-time check ties each row to its position, so lookups need no search. commandHandler
// and commandProperties first test that the id lies in the table and then read the row;
// executeCommand takes its handler from here. Nothing is changed at run time.
constexpr bool R = true;
constexpr bool K = true;
constexpr bool U = true;
// The four names only keep the rows narrow. R, K and U are the same value, so the column decides
// which flag is set: R belongs in the first flag column, K in the second and U in the third, and a
// letter in the wrong column still compiles.
constexpr bool _ = false;

// A null handler makes executeCommand return Done without running anything, as for None, ExLine,
// RepeatSubstitute and Repeat. Several ids may share a handler, as NextDocument and
// PreviousDocument do; the handler can still tell them apart by context.args.id.
constexpr std::array<CommandProperties, kCommandIdLimit> kProperties{{
    {CommandId::None, nullptr, _, _, _},
    {CommandId::DeleteChar, deleteCharCommand, R, _, U},
    {CommandId::DeleteCharBefore, deleteCharBeforeCommand, R, _, U},
    {CommandId::Insert, insertCommand, R, _, U},
    {CommandId::Delete, deleteCommand, R, _, U},
    {CommandId::Undo, undoCommand, _, _, _},
    {CommandId::Redo, redoCommand, _, _, _},
    {CommandId::Record, recordCommand, _, K, _},
    {CommandId::ReplaceChar, replaceCharCommand, R, _, U},
    {CommandId::Yank, yankCommand, _, _, _},
    {CommandId::YankLines, yankLinesCommand, _, _, _},
    {CommandId::NoActionU, noActionCommand, R, _, U},
    {CommandId::InsertFirstNonBlank, insertFirstNonBlankCommand, R, _, U},
    {CommandId::OpenBelow, openBelowCommand, R, _, U},
    {CommandId::OpenAbove, openAboveCommand, R, _, U},
    {CommandId::ReplaceMode, replaceModeCommand, R, _, U},
    {CommandId::PutAfter, putAfterCommand, R, _, U},
    {CommandId::PutBefore, putBeforeCommand, R, _, U},
    {CommandId::Append, appendCommand, R, _, U},
    {CommandId::AppendLineEnd, appendLineEndCommand, R, _, U},
    {CommandId::SubstituteChar, substituteCharCommand, R, _, U},
    {CommandId::SubstituteLine, substituteLineCommand, R, _, U},
    {CommandId::DeleteToEnd, deleteToEndCommand, R, _, U},
    {CommandId::Join, joinCommand, R, _, U},
    {CommandId::NoActionK, leaveVisualCommand, R, _, _},
    {CommandId::NoAction, noActionCommand, _, _, _},
    {CommandId::Change, changeCommand, R, _, U},
    {CommandId::ChangeToEnd, changeToEndCommand, R, _, U},
    {CommandId::VisualChar, visualCharCommand, _, _, _},
    {CommandId::VisualLine, visualLineCommand, _, _, _},
    {CommandId::VisualBlock, visualBlockCommand, _, K, _},
    {CommandId::VisualSwapEnds, visualSwapEndsCommand, _, _, _},
    {CommandId::ScrollTop, scrollTopCommand, _, _, _},
    {CommandId::ScrollMiddle, scrollMiddleCommand, _, _, _},
    {CommandId::ScrollBottom, scrollBottomCommand, _, _, _},
    {CommandId::ScrollLinesUp, scrollLinesUpCommand, _, K, _},
    {CommandId::ScrollLinesDown, scrollLinesDownCommand, _, K, _},
    {CommandId::SetMark, setMarkCommand, _, _, _},
    {CommandId::ExLine, nullptr, _, _, U},
    {CommandId::UpperCase, upperCaseCommand, R, _, U},
    {CommandId::LowerCase, lowerCaseCommand, R, _, U},
    {CommandId::ToggleCase, toggleCaseCommand, R, _, U},
    {CommandId::Format, formatCommand, R, _, U},
    {CommandId::ShiftRight, shiftRightCommand, R, _, U},
    {CommandId::ShiftLeft, shiftLeftCommand, R, _, U},
    {CommandId::ExecuteRegister, executeRegisterCommand, _, K, U},
    {CommandId::PushJump, pushJumpCommand, _, _, _},
    {CommandId::SplitWindow, splitWindowCommand, _, _, _},
    {CommandId::NextWindow, otherWindowCommand, _, _, _},
    {CommandId::WindowAbove, otherWindowCommand, _, _, _},
    {CommandId::WindowBelow, otherWindowCommand, _, _, _},
    {CommandId::FoldCreate, foldCreateCommand, R, _, _},
    {CommandId::FoldDelete, leaveVisualCommand, _, _, _},
    {CommandId::FoldOpen, leaveVisualCommand, _, _, _},
    {CommandId::FoldClose, leaveVisualCommand, _, _, _},
    {CommandId::FoldToggle, leaveVisualCommand, _, _, _},
    {CommandId::FoldToggleAll, leaveVisualCommand, _, _, _},
    {CommandId::FoldCloseAll, leaveVisualCommand, _, _, _},
    {CommandId::FoldOpenAll, leaveVisualCommand, _, _, _},
    {CommandId::Reselect, reselectCommand, _, K, _},
    {CommandId::RepeatSubstitute, nullptr, R, _, U},
    {CommandId::GotoFile, leaveVisualCommand, _, _, _},
    {CommandId::SaveAndClose, saveAndCloseCommand, _, _, _},
    {CommandId::AlternateDocument, alternateDocumentCommand, _, _, _},
    {CommandId::CloseWindow, closeWindowCommand, _, _, _},
    {CommandId::JumpOlder, jumpOlderCommand, _, _, _},
    {CommandId::JumpNewer, jumpNewerCommand, _, _, _},
    {CommandId::NoActionGS, leaveVisualCommand, _, _, _},
    {CommandId::NoActionCtrlT, noActionCommand, _, _, _},
    {CommandId::InsertAtLastInsert, insertAtLastInsertCommand, R, _, U},
    {CommandId::InsertColumnZero, insertColumnZeroCommand, R, _, U},
    {CommandId::PutBracketed, putBracketedCommand, R, _, U},
    {CommandId::NextDocument, nextDocumentCommand, _, _, _},
    {CommandId::PreviousDocument, nextDocumentCommand, _, _, _},
    {CommandId::Increment, incrementCommand, R, _, U},
    {CommandId::Decrement, decrementCommand, R, _, U},
    {CommandId::Repeat, nullptr, _, _, _},
}};

// Runs in the compiler. Swapping the rows of Insert (3) and Delete (4) puts id 4 in row 3, and the
// check returns false there. A row left out in the middle moves the later ones up by one and fails
// in the same way, and so does an id given twice, since one of its rows stands at the wrong index.
constexpr bool rowsHoldTheirIds() {
    for (std::size_t i = 0; i < kProperties.size(); ++i) {
        if (static_cast<std::size_t>(kProperties[i].id) != i) {
            return false;
        }
    }
    return true;
}
// The lookups below rely on this: without it a misplaced row would quietly run another command's
// handler.
static_assert(rowsHoldTheirIds(), "row i of the properties table must hold id i");

// Does no range check, and a negative id would turn into a huge index, so callers ask inTable
// first.
constexpr std::size_t slot(CommandId id) {
    return static_cast<std::size_t>(id);
}

bool inTable(CommandId id) {
    // Compared as a signed number, so that a negative id is caught by the lower bound;
    // kCommandIdLimit itself is already outside.
    auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kCommandIdLimit;
}

} // namespace

// An id outside the table gets row 0, that of None, with no handler and no flag set, so callers
// need no check of their own. The reference is to constant static data and stays valid for the
// whole run.
const CommandProperties& commandProperties(CommandId id) {
    return kProperties[inTable(id) ? slot(id) : 0];
}

// Null means two things that callers cannot tell apart: an id outside the table, or a row without
// a handler.
CommandHandler commandHandler(CommandId id) {
    return inTable(id) ? kProperties[slot(id)].handler : nullptr;
}

} // namespace tavik
