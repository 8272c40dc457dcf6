// The command table: the properties the engine consults around every command, and the
// handler of each command id.
#pragma once

#include "CommandContext.h"

namespace tavik {

struct CommandProperties {
    CommandId id;
    /// "." repeats the command.
    bool repeatable;
    /// The command leaves the desired column alone.
    bool keepsDesiredColumn;
    /// The command and its INSERT text undo as one step.
    bool opensUndoGroup;
};

using CommandHandler = CommandOutcome (*)(CommandContext&);

/// The row of an id; the row of id 0 for an id outside the table.
const CommandProperties& commandProperties(CommandId id);
/// Null for an id outside the table or one without a handler.
CommandHandler commandHandler(CommandId id);

} // namespace tavik
