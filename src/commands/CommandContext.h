// What a command handler receives: the parsed command, the services and window it acts in, its
// remaining count and range; what it reports; and what it asks of the engine when it returns.
#pragma once

#include "CommandServices.h"
#include "InsertRecord.h"
#include "document/Positions.h"
#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"
#include "vocabulary/CommandId.h"
#include "vocabulary/KeyStroke.h"
#include "vocabulary/Mode.h"
#include "vocabulary/MotionId.h"

#include <cstdint>

namespace tavik {

class WindowEditor;

/// What a handler reports. Only the executor's caller beeps, once, for anything but Done.
enum class [[nodiscard]] CommandOutcome : int32_t{
    Done = 0,
    /// The command cannot act here (no register, no room, nothing to jump to...).
    CannotAct = 1,
    /// A host call failed; the step was abandoned.
    HostFailed = 2,
};

/// A request about macro recording, carried out when the handler returns.
enum class RecordRequest : int32_t { None = 0, Start = 1, Stop = 2 };

/// The parsed command as a handler reads it.
struct CommandArgs {
    CommandId id = CommandId::None;
    /// As typed; 0 when no count was typed.
    int32_t count = 0;
    /// The key after r, m, q or @, or the variant letter of a two-key command.
    WideChar charArg = 0;
    /// The second half when charArg is the first of a surrogate pair.
    WideChar charArgLow = 0;
    /// The line of the ":" command.
    TextSpan exText;
    bool hasSourceRange = false;
    MotionRange sourceRange;
    /// The range is a VISUAL selection or a text object: a yank leaves the cursor at its start.
    bool cursorToStart = false;
    /// The register typed after ", 0 when none.
    uint8_t registerName = 0;
    /// The motion that gave the range; None for a selection and for commands without one.
    MotionId motionId = MotionId::None;
    /// "." runs the command again and replays its INSERT text.
    bool replaying = false;
};

struct CommandContext {
    CommandContext(const CommandArgs& a, CommandServices& s, WindowEditor& w)
        : args(a), services(s), editor(w) {}

    const CommandArgs& args;
    CommandServices& services;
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
    /// Start or stop recording keys; recordRegister names the register to start with.
    RecordRequest record = RecordRequest::None;
    uint8_t recordRegister = 0;
    /// Keys to run before any still queued (an executed register), macroTimes over.
    GrowArray<KeyStroke> macroKeys;
    uint32_t macroTimes = 0;
    /// Mappings apply to the keys; not to the typing of register "." again.
    bool macroRemap = true;
};

} // namespace tavik
