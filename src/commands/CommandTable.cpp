// The command table: one properties row per command id, and the handler of each id.
// To add a command: 1. give its id the flags in kProperties (the row's position is its id);
// 2. declare its handler in CommandHandlers.h and define it in the file of its family;
// 3. set the handler's slot in handlerTable() and add cases for it.
#include "CommandTable.h"
#include "CommandHandlers.h"

#include <array>
#include <cstddef>

namespace tavik {

namespace {

constexpr bool R = true;
constexpr bool K = true;
constexpr bool U = true;
constexpr bool _ = false;

constexpr std::array<CommandProperties, kCommandIdLimit> kProperties{{
    {CommandId::None, _, _, _},
    {CommandId::DeleteChar, R, _, U},
    {CommandId::DeleteCharBefore, R, _, U},
    {CommandId::Insert, R, _, U},
    {CommandId::Delete, R, _, U},
    {CommandId::Undo, _, _, _},
    {CommandId::Redo, _, _, _},
    {CommandId::Record, _, _, _},
    {CommandId::ReplaceChar, R, _, U},
    {CommandId::Yank, _, _, _},
    {CommandId::YankLines, _, _, _},
    {CommandId::NoActionU, R, _, U},
    {CommandId::InsertFirstNonBlank, R, _, U},
    {CommandId::OpenBelow, R, _, U},
    {CommandId::OpenAbove, R, _, U},
    {CommandId::ReplaceMode, R, _, U},
    {CommandId::PutAfter, R, _, U},
    {CommandId::PutBefore, R, _, U},
    {CommandId::Append, R, _, U},
    {CommandId::AppendLineEnd, R, _, U},
    {CommandId::SubstituteChar, R, _, U},
    {CommandId::SubstituteLine, R, _, U},
    {CommandId::DeleteToEnd, R, _, U},
    {CommandId::Join, R, _, U},
    {CommandId::NoActionK, R, _, _},
    {CommandId::NoAction, _, _, _},
    {CommandId::Change, R, _, U},
    {CommandId::ChangeToEnd, R, _, U},
    {CommandId::VisualChar, _, _, _},
    {CommandId::VisualLine, _, _, _},
    {CommandId::VisualBlock, _, _, _},
    {CommandId::VisualSwapEnds, _, _, _},
    {CommandId::ScrollTop, _, _, _},
    {CommandId::ScrollMiddle, _, _, _},
    {CommandId::ScrollBottom, _, _, _},
    {CommandId::ScrollLinesUp, _, K, _},
    {CommandId::ScrollLinesDown, _, K, _},
    {CommandId::SetMark, _, _, _},
    {CommandId::ExLine, _, _, U},
    {CommandId::UpperCase, R, _, U},
    {CommandId::LowerCase, R, _, U},
    {CommandId::ToggleCase, R, _, U},
    {CommandId::Format, R, _, U},
    {CommandId::ShiftRight, R, _, U},
    {CommandId::ShiftLeft, R, _, U},
    {CommandId::ExecuteRegister, _, _, U},
    {CommandId::PushJump, _, _, _},
    {CommandId::SplitWindow, _, _, _},
    {CommandId::NextWindow, _, _, _},
    {CommandId::WindowAbove, _, _, _},
    {CommandId::WindowBelow, _, _, _},
    {CommandId::FoldCreate, R, _, _},
    {CommandId::FoldDelete, _, _, _},
    {CommandId::FoldOpen, _, _, _},
    {CommandId::FoldClose, _, _, _},
    {CommandId::FoldToggle, _, _, _},
    {CommandId::FoldToggleAll, _, _, _},
    {CommandId::FoldCloseAll, _, _, _},
    {CommandId::FoldOpenAll, _, _, _},
    {CommandId::Reselect, _, _, _},
    {CommandId::RepeatSubstitute, R, _, U},
    {CommandId::GotoFile, _, _, _},
    {CommandId::SaveAndClose, _, _, _},
    {CommandId::AlternateDocument, _, _, _},
    {CommandId::CloseWindow, _, _, _},
    {CommandId::JumpOlder, _, _, _},
    {CommandId::JumpNewer, _, _, _},
    {CommandId::NoActionGS, _, _, _},
    {CommandId::NoActionCtrlT, _, _, _},
    {CommandId::InsertAtLastInsert, R, _, U},
    {CommandId::InsertColumnZero, R, _, U},
    {CommandId::PutBracketed, R, _, U},
    {CommandId::NextDocument, _, _, U},
    {CommandId::PreviousDocument, _, _, U},
    {CommandId::Increment, R, _, U},
    {CommandId::Decrement, R, _, U},
    {CommandId::Repeat, _, _, _},
}};

constexpr bool rowsHoldTheirIds() {
    for (std::size_t i = 0; i < kProperties.size(); ++i) {
        if (static_cast<std::size_t>(kProperties[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsHoldTheirIds(), "row i of the properties table must hold id i");

constexpr std::size_t slot(CommandId id) {
    return static_cast<std::size_t>(id);
}

constexpr std::array<CommandHandler, kCommandIdLimit> handlerTable() {
    std::array<CommandHandler, kCommandIdLimit> t{};
    t[slot(CommandId::DeleteChar)] = deleteCharCommand;
    t[slot(CommandId::DeleteCharBefore)] = deleteCharBeforeCommand;
    t[slot(CommandId::Delete)] = deleteCommand;
    t[slot(CommandId::DeleteToEnd)] = deleteToEndCommand;
    t[slot(CommandId::Yank)] = yankCommand;
    t[slot(CommandId::YankLines)] = yankLinesCommand;
    t[slot(CommandId::Change)] = changeCommand;
    t[slot(CommandId::ChangeToEnd)] = changeToEndCommand;
    t[slot(CommandId::SubstituteChar)] = substituteCharCommand;
    t[slot(CommandId::SubstituteLine)] = substituteLineCommand;
    t[slot(CommandId::ReplaceMode)] = replaceModeCommand;
    t[slot(CommandId::ReplaceChar)] = replaceCharCommand;
    t[slot(CommandId::Join)] = joinCommand;
    t[slot(CommandId::PutAfter)] = putAfterCommand;
    t[slot(CommandId::PutBefore)] = putBeforeCommand;
    t[slot(CommandId::PutBracketed)] = putBracketedCommand;
    t[slot(CommandId::UpperCase)] = upperCaseCommand;
    t[slot(CommandId::LowerCase)] = lowerCaseCommand;
    t[slot(CommandId::ToggleCase)] = toggleCaseCommand;
    t[slot(CommandId::ShiftRight)] = shiftRightCommand;
    t[slot(CommandId::ShiftLeft)] = shiftLeftCommand;
    t[slot(CommandId::Record)] = recordCommand;
    t[slot(CommandId::ExecuteRegister)] = executeRegisterCommand;
    t[slot(CommandId::Insert)] = insertCommand;
    t[slot(CommandId::Append)] = appendCommand;
    t[slot(CommandId::InsertFirstNonBlank)] = insertFirstNonBlankCommand;
    t[slot(CommandId::AppendLineEnd)] = appendLineEndCommand;
    t[slot(CommandId::OpenBelow)] = openBelowCommand;
    t[slot(CommandId::OpenAbove)] = openAboveCommand;
    t[slot(CommandId::InsertAtLastInsert)] = insertAtLastInsertCommand;
    t[slot(CommandId::InsertColumnZero)] = insertColumnZeroCommand;
    t[slot(CommandId::Undo)] = undoCommand;
    t[slot(CommandId::Redo)] = redoCommand;
    t[slot(CommandId::NoActionU)] = noActionCommand;
    t[slot(CommandId::NoActionK)] = leaveVisualCommand;
    t[slot(CommandId::NoAction)] = noActionCommand;
    t[slot(CommandId::VisualChar)] = visualCharCommand;
    t[slot(CommandId::VisualLine)] = visualLineCommand;
    t[slot(CommandId::VisualBlock)] = visualBlockCommand;
    t[slot(CommandId::VisualSwapEnds)] = visualSwapEndsCommand;
    t[slot(CommandId::ScrollTop)] = scrollTopCommand;
    t[slot(CommandId::ScrollMiddle)] = scrollMiddleCommand;
    t[slot(CommandId::ScrollBottom)] = scrollBottomCommand;
    t[slot(CommandId::ScrollLinesUp)] = scrollLinesUpCommand;
    t[slot(CommandId::ScrollLinesDown)] = scrollLinesDownCommand;
    t[slot(CommandId::SetMark)] = setMarkCommand;
    t[slot(CommandId::Format)] = formatCommand;
    t[slot(CommandId::PushJump)] = pushJumpCommand;
    t[slot(CommandId::JumpOlder)] = jumpOlderCommand;
    t[slot(CommandId::JumpNewer)] = jumpNewerCommand;
    t[slot(CommandId::SplitWindow)] = splitWindowCommand;
    t[slot(CommandId::NextWindow)] = otherWindowCommand;
    t[slot(CommandId::WindowAbove)] = otherWindowCommand;
    t[slot(CommandId::WindowBelow)] = otherWindowCommand;
    t[slot(CommandId::FoldCreate)] = foldCreateCommand;
    for (CommandId id : {CommandId::FoldDelete, CommandId::FoldOpen, CommandId::FoldClose,
                         CommandId::FoldToggle, CommandId::FoldToggleAll, CommandId::FoldCloseAll,
                         CommandId::FoldOpenAll, CommandId::GotoFile, CommandId::NoActionGS}) {
        t[slot(id)] = leaveVisualCommand;
    }
    t[slot(CommandId::Reselect)] = reselectCommand;
    t[slot(CommandId::SaveAndClose)] = saveAndCloseCommand;
    t[slot(CommandId::CloseWindow)] = closeWindowCommand;
    t[slot(CommandId::NoActionCtrlT)] = noActionCommand;
    t[slot(CommandId::Increment)] = incrementCommand;
    t[slot(CommandId::Decrement)] = decrementCommand;
    return t;
}

constexpr std::array<CommandHandler, kCommandIdLimit> kHandlers = handlerTable();

bool inTable(CommandId id) {
    auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kCommandIdLimit;
}

} // namespace

const CommandProperties& commandProperties(CommandId id) {
    return kProperties[inTable(id) ? slot(id) : 0];
}

CommandHandler commandHandler(CommandId id) {
    return inTable(id) ? kHandlers[slot(id)] : nullptr;
}

} // namespace tavik
