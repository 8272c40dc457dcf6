// The ":set" command: reading, changing and listing the options, for the ex line and the
// startup file alike.
#pragma once

#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "vocabulary/EditorOptions.h"

namespace tavik {

/// What ":set" writes: the engine's values, the current document's copy (none at start-up),
/// the suspension of the search highlighting, and the message it shows.
struct OptionTargets {
    EditorOptions& shared;
    EditorOptions* document = nullptr;
    bool& highlightSuspended;
    WideString& message;
};

/// Runs ":set" with its argument: each blank-separated item in turn, stopping at the first
/// that fails, whose message ("Unknown option", "Invalid argument") replaces any shown value.
/// Returns whether every item was understood.
bool setCommand(OptionTargets& targets, TextSpan argument);

/// The listing ":set" and ":set all" show: "---Options---  " and every option's value.
void listOptions(const EditorOptions& options, WideString& out);

} // namespace tavik
