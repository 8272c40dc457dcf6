// The commands that start, switch, leave and reshape a VISUAL selection.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"

#include <utility>

namespace tavik {

namespace {

/// v and V: the same kind again leaves VISUAL mode, another kind switches to it with the ends
/// kept, and outside VISUAL mode a selection starts at the cursor.
void startOrSwitchVisual(CommandContext& context, RangeKind kind) {
    context.count = 0;
    if (context.engine.mode() != Mode::Visual) {
        LineCol cursor = cursorOf(context);
        requestVisual(context, kind, cursor, cursor);
    } else if (context.visualKind == kind) {
        requestMode(context, Mode::Normal);
    } else {
        requestVisual(context, kind, context.visualStart, context.visualEnd);
    }
}

} // namespace

void visualCharCommand(CommandContext& context) {
    startOrSwitchVisual(context, RangeKind::Characterwise);
}

void visualLineCommand(CommandContext& context) {
    startOrSwitchVisual(context, RangeKind::Linewise);
}

// A block selection is made in the host only; the key cannot start one.
void visualBlockCommand(CommandContext& context) {
    context.count = 0;
    context.engine.beep();
}

void visualSwapEndsCommand(CommandContext& context) {
    context.count = 0;
    if (!context.hasRange) {
        return;
    }
    requestVisual(context, context.visualKind, context.visualEnd, context.visualStart);
    setCursor(context, context.visualEnd);
}

// The marks < and > follow the selection while VISUAL mode lasts and keep its ends after it;
// they also follow the edits made since.
void reselectCommand(CommandContext& context) {
    context.count = 0;
    int32_t story = 0;
    LineCol start;
    LineCol end;
    if (!context.editor.markLineCol(u'<', story, start) ||
        !context.editor.markLineCol(u'>', story, end)) {
        context.engine.beep();
        return;
    }
    // The selection gv leaves becomes the one the next gv takes.
    const RangeKind kind = context.editor.lastVisualKind();
    const ViewState& view = context.engine.viewState();
    context.editor.setMark(u'<', static_cast<uint32_t>(story), view.visualStart);
    context.editor.setMark(u'>', static_cast<uint32_t>(story), view.visualEnd);
    context.editor.setLastVisualKind(context.engine.visualKind());
    requestVisual(context, kind, start, end);
    setCursor(context, end);
}

} // namespace tavik
