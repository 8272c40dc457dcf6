// The commands that start, switch, leave and reshape a VISUAL selection.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"

#include <utility>

namespace tavik {

namespace {

/// v, V and Ctrl-V: the same kind again leaves VISUAL mode, another kind switches to it with the
/// ends kept, and outside VISUAL mode a selection starts at the cursor.
void startOrSwitchVisual(CommandContext& context, RangeKind kind) {
    context.count = 0;
    if (context.services.mode != Mode::Visual) {
        LineCol cursor = cursorOf(context);
        requestVisual(context, kind, cursor, cursor);
    } else if (context.visualKind == kind) {
        requestMode(context, Mode::Normal);
    } else {
        requestVisual(context, kind, context.visualStart, context.visualEnd);
    }
}

} // namespace

CommandOutcome visualCharCommand(CommandContext& context) {
    startOrSwitchVisual(context, RangeKind::Characterwise);
    return CommandOutcome::Done;
}

CommandOutcome visualLineCommand(CommandContext& context) {
    startOrSwitchVisual(context, RangeKind::Linewise);
    return CommandOutcome::Done;
}

CommandOutcome visualBlockCommand(CommandContext& context) {
    startOrSwitchVisual(context, RangeKind::Blockwise);
    return CommandOutcome::Done;
}

CommandOutcome visualSwapEndsCommand(CommandContext& context) {
    context.count = 0;
    if (!context.hasRange) {
        return CommandOutcome::Done;
    }
    requestVisual(context, context.visualKind, context.visualEnd, context.visualStart);
    setCursor(context, context.visualEnd);
    return CommandOutcome::Done;
}

// The marks < and > follow the selection while VISUAL mode lasts and keep its ends after it;
// they also follow the edits made since.
CommandOutcome reselectCommand(CommandContext& context) {
    context.count = 0;
    int32_t story = 0;
    LineCol start;
    LineCol end;
    if (!context.editor.markLineCol(u'<', story, start) ||
        !context.editor.markLineCol(u'>', story, end)) {
        return CommandOutcome::CannotAct;
    }
    // The selection gv leaves becomes the one the next gv takes.
    const LastVisual last = context.editor.lastVisual();
    ViewState& view = context.services.view;
    if (failed(context.editor.placeMark(u'<', static_cast<uint32_t>(story), view.visualStart)) ||
        failed(context.editor.placeMark(u'>', static_cast<uint32_t>(story), view.visualEnd))) {
        return CommandOutcome::HostFailed;
    }
    const bool visual = context.services.mode == Mode::Visual;
    context.editor.setLastVisual(
        LastVisual{context.services.visualKind,
                   visual && context.services.visualKind == RangeKind::Blockwise &&
                       view.desiredColumn.endOfLine});
    requestVisual(context, last.kind, start, end);
    setCursor(context, end);
    // A block made with $ runs to every line's end again.
    view.desiredColumn = last.toLineEnd ? DesiredColumn{0, true}
                                        : desiredColumnAt(static_cast<uint32_t>(story), end, true);
    return CommandOutcome::Done;
}

} // namespace tavik
