// The commands that scroll the window: the cursor line to the top, middle or bottom, and the
// view by lines with the cursor kept on screen.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"
#include "motions/Motion.h"

namespace tavik {

namespace {

/// The variant letter (z Enter, z. and z-) also moves the cursor to the first non-blank.
void scrollCursorLine(CommandContext& context, ScreenRow row) {
    context.count = 0;
    LineCol cursor = cursorOf(context);
    const auto story = static_cast<uint32_t>(context.editor.cursorRecord().story);
    scrollCursorTo(context.editor, row, story, cursor);
    if (context.args.charArg != 0) {
        setCursor(context, LineCol{cursor.line,
                                   firstNonBlank(context.editor.cursorDocument(), cursor.line)});
    }
}

void scrollView(CommandContext& context, VerticalDirection direction) {
    const auto lines = static_cast<uint32_t>(context.count > 0 ? context.count : 1);
    context.count = 0;
    const int32_t column = aimedColumn(context.services.view.desiredColumn, context.editor,
                                       context.services.settings.settingOn(SettingId::WinWordWrap));
    setCursor(context, scrollOneLine(context.editor, direction, lines, cursorOf(context), column));
}

} // namespace

CommandOutcome scrollTopCommand(CommandContext& context) {
    scrollCursorLine(context, ScreenRow::Top);
    return CommandOutcome::Done;
}

CommandOutcome scrollMiddleCommand(CommandContext& context) {
    scrollCursorLine(context, ScreenRow::Middle);
    return CommandOutcome::Done;
}

CommandOutcome scrollBottomCommand(CommandContext& context) {
    scrollCursorLine(context, ScreenRow::Bottom);
    return CommandOutcome::Done;
}

CommandOutcome scrollLinesUpCommand(CommandContext& context) {
    scrollView(context, VerticalDirection::Up);
    return CommandOutcome::Done;
}

CommandOutcome scrollLinesDownCommand(CommandContext& context) {
    scrollView(context, VerticalDirection::Down);
    return CommandOutcome::Done;
}

} // namespace tavik
