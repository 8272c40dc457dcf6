// The command table's lookups for ids outside it.
#include "commands/CommandTable.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(CommandTable, AnIdOutsideTheTableHasRowZeroAndNoHandler) {
    EXPECT_EQ(commandProperties(static_cast<CommandId>(kCommandIdLimit)).id, CommandId::None);
    EXPECT_EQ(commandProperties(static_cast<CommandId>(-1)).id, CommandId::None);
    EXPECT_EQ(commandHandler(static_cast<CommandId>(kCommandIdLimit)), nullptr);
    EXPECT_EQ(commandHandler(static_cast<CommandId>(-1)), nullptr);
}

} // namespace
} // namespace tavik
