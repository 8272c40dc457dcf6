// What a command handler receives: the parsed command, the engine and window it acts in, its
// remaining count and range, and the mode it asks for when it returns.
#pragma once

#include "InsertRecord.h"
#include "document/Positions.h"
#include "engine/CommandId.h"
#include "engine/Mode.h"
#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

class CommandEngine;
class WindowEditor;

/// The parsed command as a handler reads it.
struct CommandArgs {
    CommandId id = CommandId::None;
    /// As typed; 0 when no count was typed.
    int32_t count = 0;
    /// The key after r, m, q or @, or the variant letter of a two-key command.
    WideChar charArg = 0;
    /// The line of the ":" command.
    TextSpan exText;
    bool hasSourceRange = false;
    MotionRange sourceRange;
    /// The range is a VISUAL selection or a text object: a yank leaves the cursor at its start.
    bool cursorToStart = false;
    /// The register typed after ", 0 when none.
    uint8_t registerName = 0;
    /// "." runs the command again and replays its INSERT text.
    bool replaying = false;
};

struct CommandContext {
    CommandContext(const CommandArgs& a, CommandEngine& e, WindowEditor& w)
        : args(a), engine(e), editor(w) {}

    const CommandArgs& args;
    CommandEngine& engine;
    WindowEditor& editor;
    /// The repetitions still to run; a handler that uses the count itself sets it to 0.
    int32_t count = 0;
    /// The source range ordered, with whole lines for a linewise kind.
    bool hasRange = false;
    MotionRange range;
    bool replaying = false;
    bool blockInsert = false;

    // The requests, read by the engine when the executor returns.
    bool modeChange = false;
    Mode newMode = Mode::Normal;
    InsertWhere insertWhere = InsertWhere::AtCursor;
    bool insertReplace = false;
    int32_t insertExtraCount = 0;
    /// With blockInsert: the block lines the typing is copied to at Esc.
    BlockInsertRecord blockRecord;
    /// The selection on entry; a VISUAL request carries the kind and ends to select.
    RangeKind visualKind = RangeKind::Characterwise;
    LineCol visualStart;
    LineCol visualEnd;
};

} // namespace tavik
