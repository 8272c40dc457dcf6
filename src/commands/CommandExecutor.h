// Running one command through the command table, and the operations every handler shares.
#pragma once

#include "CommandContext.h"
#include "foundation/Status.h"

namespace tavik {

/// Runs the command of context.args: once, or count times unless the handler consumes the
/// count, stopping at the first run that does not report Done; the requests are left in the
/// context, with NORMAL mode requested after a host failure.
CommandOutcome executeCommand(CommandContext& context);

/// Done after a step that succeeded, HostFailed after one that failed.
CommandOutcome outcomeOf(Status status);

/// Asks for a mode when the command returns.
void requestMode(CommandContext& context, Mode mode);
/// Asks for INSERT (or REPLACE) mode; the remaining count becomes the INSERT repeat count.
void requestInsert(CommandContext& context, InsertWhere where, bool replace);
/// Asks for VISUAL mode over the given kind and ends.
void requestVisual(CommandContext& context, RangeKind kind, LineCol start, LineCol end);
/// Moves the cursor and its copy; the cursor may no longer stand on a paragraph mark.
void setCursor(CommandContext& context, LineCol lc);
/// The cursor as the command found it.
LineCol cursorOf(const CommandContext& context);
/// The status message the command leaves.
void showMessage(CommandContext& context, AsciiSpan text);

} // namespace tavik
