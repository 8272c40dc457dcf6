// The command table: the flags the engine reads around a command, and which ids have handlers.
#include "commands/CommandTable.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(CommandTable, RowsCarryTheirFlags) {
    const CommandProperties& x = commandProperties(CommandId::DeleteChar);
    EXPECT_TRUE(x.repeatable && x.opensUndoGroup && !x.keepsDesiredColumn);
    const CommandProperties& u = commandProperties(CommandId::Undo);
    EXPECT_FALSE(u.repeatable || u.opensUndoGroup || u.keepsDesiredColumn);
    const CommandProperties& k = commandProperties(CommandId::NoActionK);
    EXPECT_TRUE(k.repeatable && !k.opensUndoGroup);
    const CommandProperties& ctrlE = commandProperties(CommandId::ScrollLinesDown);
    EXPECT_TRUE(ctrlE.keepsDesiredColumn && !ctrlE.repeatable && !ctrlE.opensUndoGroup);
    const CommandProperties& ex = commandProperties(CommandId::ExLine);
    EXPECT_TRUE(ex.opensUndoGroup && !ex.repeatable);
}

TEST(CommandTable, AnIdOutsideTheTableHasRowZeroAndNoHandler) {
    EXPECT_EQ(commandProperties(static_cast<CommandId>(kCommandIdLimit)).id, CommandId::None);
    EXPECT_EQ(commandProperties(static_cast<CommandId>(-1)).id, CommandId::None);
    EXPECT_EQ(commandHandler(static_cast<CommandId>(kCommandIdLimit)), nullptr);
    EXPECT_EQ(commandHandler(static_cast<CommandId>(-1)), nullptr);
}

TEST(CommandTable, NoneAndRepeatHaveNoHandler) {
    EXPECT_EQ(commandHandler(CommandId::None), nullptr);
    EXPECT_EQ(commandHandler(CommandId::Repeat), nullptr);
    EXPECT_NE(commandHandler(CommandId::Increment), nullptr);
    EXPECT_NE(commandHandler(CommandId::VisualSwapEnds), nullptr);
}

} // namespace
} // namespace tavik
