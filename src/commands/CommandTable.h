// The command table: the properties the engine consults around every command, and the
// handler of each command id.
#pragma once

#include "CommandContext.h"

namespace tavik {

using CommandHandler = CommandOutcome (*)(CommandContext&);

struct CommandProperties {
    CommandId id;
    /// Null when nothing runs here: "." is the engine's own, and the rest do nothing yet.
    CommandHandler handler;
    /// "." repeats the command.
    bool repeatable;
    /// The command leaves the desired column alone.
    bool keepsDesiredColumn;
    /// The command and its INSERT text undo as one step.
    bool opensUndoGroup;
};

/// The row of an id; the row of id 0 for an id outside the table.
const CommandProperties& commandProperties(CommandId id);
/// Null for an id outside the table or one without a handler.
CommandHandler commandHandler(CommandId id);

} // namespace tavik
