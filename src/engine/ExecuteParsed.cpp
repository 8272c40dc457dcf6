// Executing one parsed command: running its motion, turning the outcome or the VISUAL
// selection into a range, and placing the cursor with the desired-column rule.
#include "CommandEngine.h"
#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"
#include "foundation/CharClass.h"
#include "motions/Motion.h"

namespace tavik {

void CommandEngine::executeParsed(const ParsedCommand& command, bool, KeyContext& context) {
    WindowEditor& editor = *context.editor;
    CursorRecord& cursor = *context.cursor;
    TextDocument doc = editor.cursorDocument();
    if (command.commandId != CommandId::None) {
        clearMessage();
    }
    if (command.motionId == MotionId::None) {
        // Commands arrive with the command table; a command without a motion acts on its own.
        return;
    }
    MotionArgs args;
    args.motionId = command.motionId;
    args.count = command.motionCount;
    args.motionChar = command.motionChar;
    args.text = command.textSpan();
    args.changeWordMode = command.commandId == CommandId::Change &&
                          doc.isInsideLine(cursor.cursor) && !isBlankChar(doc.charAt(cursor.cursor));
    args.regionLines = command.regionLines;
    args.regionColumns = command.regionColumns;
    args.inVisual = mode_ == Mode::Visual;
    args.visualKind = static_cast<int32_t>(visualKind_);
    args.winWordWrap = settings_->settingOn(SettingId::WinWordWrap);
    LineCol anchor = mode_ == Mode::Visual ? view_.visualStart : cursor.cursor;
    MotionResult result = runMotion(doc, view_, anchor, cursor.cursor, args);
    if (result.hasMessage) {
        showMessage(result.message.span());
    }
    if (result.failed) {
        if (!result.silentFailure) {
            beep();
        }
        return;
    }
    if (command.commandId == CommandId::None) {
        applyPureMotion(result, context);
    }
}

void CommandEngine::applyPureMotion(const MotionResult& result, KeyContext& context) {
    WindowEditor& editor = *context.editor;
    CursorRecord& cursor = *context.cursor;
    TextDocument doc = editor.cursorDocument();
    if (!result.keepColumn) {
        view_.desiredColumn = result.columnToEnd
                                  ? DesiredColumn{0, true}
                                  : DesiredColumn{displayColumnOf(editor, result.position), false};
    }
    bool hasTarget = result.cursorTarget != LineCol{0, 0};
    LineCol target = hasTarget ? result.cursorTarget : result.position;
    if (mode_ == Mode::Visual) {
        LineCol end = result.clampToLine ? doc.clampCursor(target, true, false) : result.position;
        bool inclusive = result.motionType == MotionType::Inclusive;
        // The selection's end is exclusive: an inclusive motion takes in the character reached.
        if (inclusive && visualKind_ != RangeKind::Linewise && end.col < doc.lineLength(end.line)) {
            end = doc.nextPos(end);
        }
        if (result.anchorFromResult) {
            view_.visualStart = result.anchor;
        }
        if (result.makeLinewise) {
            visualKind_ = RangeKind::Linewise;
        } else if (result.makeCharacterwise) {
            visualKind_ = RangeKind::Characterwise;
        }
        view_.visualEnd = end;
        cursor.cursor = end;
        cursor.cursorCopy = end;
        return;
    }
    if (result.clampToLine) {
        cursor.cursor = doc.clampCursor(target, false, false);
        cursor.endOfLine = false;
    } else {
        cursor.cursor = result.position;
        cursor.endOfLine = true;
    }
    cursor.cursorCopy = cursor.cursor;
}

} // namespace tavik
