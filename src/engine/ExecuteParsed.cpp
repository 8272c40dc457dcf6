// Executing one parsed command: running its motion, turning the outcome or the VISUAL
// selection into a range, running the command inside its undo group, and placing the cursor
// with the desired-column rule.
#include "CommandEngine.h"
#include "commands/CommandExecutor.h"
#include "commands/CommandTable.h"
#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"
#include "foundation/CharClass.h"
#include "motions/Motion.h"

#include <algorithm>
#include <utility>

namespace tavik {

namespace {

/// The command as "." repeats it after it acted on a selection: with a region motion that
/// covers as many lines and columns from the cursor.
ParsedCommand withRegion(const CommandEngine& engine, WindowEditor& editor,
                         const ParsedCommand& command, MotionRange selection) {
    ParsedCommand record = command;
    LineCol first = selection.start;
    LineCol last = selection.end;
    // The selection may run backwards, with its start after its end, so the ends are put in text
    // order before anything is measured.
    if (isBefore(last, first)) {
        std::swap(first, last);
    }
    record.regionLines = static_cast<int32_t>(last.line - first.line);
    // Display columns are compared, and the result is negative when the later end lies further
    // left: from column 10 down to column 3 gives -7. The characterwise case keeps that sign,
    // while the blockwise case stores the width 7.
    const int32_t columns =
        engine.displayColumnOf(editor, last) - engine.displayColumnOf(editor, first);
    switch (selection.kind) {
    case RangeKind::Characterwise:
        record.motionId = MotionId::RegionCharacterwise;
        record.regionColumns = columns;
        break;
    case RangeKind::Linewise:
        record.motionId = MotionId::RegionLinewise;
        record.regionColumns = 0;
        break;
    case RangeKind::Blockwise:
        record.motionId = MotionId::RegionBlockwise;
        // A col of -1 at either end is passed on as -1, which cannot be confused with a real width
        // because those are made non-negative.
        record.regionColumns =
            first.col == -1 || last.col == -1 ? -1 : (columns < 0 ? -columns : columns);
        break;
    }
    return record;
}

} // namespace

void CommandEngine::executeParsed(const ParsedCommand& command, bool repeating,
                                  KeyContext& context) {
    WindowEditor& editor = *context.editor;
    CursorRecord& cursor = *context.cursor;
    TextDocument doc = editor.cursorDocument();
    if (command.commandId != CommandId::None) {
        clearMessage();
    }
    if (command.motionId == MotionId::None) {
        if (command.commandId == CommandId::None) {
            return;
        }
        if (mode_ != Mode::Visual) {
            runCommand(command, command, nullptr, false, repeating, context);
            return;
        }
        // The selection is the range; "." later acts on a region of the same size.
        MotionRange selection = visualRegion(doc);
        runCommand(command, withRegion(*this, editor, command, selection), &selection, true,
                   repeating, context);
        return;
    }
    MotionArgs args;
    args.motionId = command.motionId;
    args.count = command.motionCount;
    args.motionChar = command.motionChar;
    args.motionCharLow = command.motionCharLow;
    args.text = command.textSpan();
    args.changeWordMode = command.commandId == CommandId::Change &&
                          doc.isInsideLine(cursor.cursor) &&
                          !isBlankChar(doc.charAt(cursor.cursor));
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
        // A failure that reported itself still ends the macro that ran into it.
        if (result.silentFailure) {
            dropFedKeys();
        } else {
            beep();
        }
        return;
    }
    if (command.commandId == CommandId::None) {
        applyPureMotion(result, context);
        return;
    }
    MotionRange range = commandRange(doc, result, command.forceType, command.forcedKind);
    runCommand(command, command, &range, result.anchorFromResult, repeating, context);
}

void CommandEngine::runCommand(const ParsedCommand& command, const ParsedCommand& record,
                               const MotionRange* range, bool cursorToStart, bool repeating,
                               KeyContext& context) {
    WindowEditor& editor = *context.editor;
    CursorRecord& cursor = *context.cursor;
    const CommandId id = command.commandId;
    const CommandProperties& properties = commandProperties(id);
    if (id != CommandId::Undo && id != CommandId::Redo) {
        view_.undoToggle = false;
    }
    // :u and :red undo and redo as u and Ctrl-R, which open no group of their own.
    const bool grouped = properties.opensUndoGroup &&
                         !(id == CommandId::ExLine && exLineWalksHistory(command.textSpan()));
    if (grouped) {
        editor.beginUndoGroup();
    }
    CommandArgs args;
    args.id = id;
    args.count = command.commandCount;
    args.charArg = command.commandChar;
    args.charArgLow = command.commandCharLow;
    args.exText = command.textSpan();
    args.hasSourceRange = range != nullptr;
    if (range != nullptr) {
        args.sourceRange = *range;
    }
    args.cursorToStart = cursorToStart;
    args.registerName = command.registerName;
    args.motionId = command.motionId;
    args.replaying = repeating;
    CommandServices services{registers_, view_, options_, *settings_, *platform_};
    services.documents = &documents_;
    services.mode = mode_;
    services.visualKind = visualKind_;
    services.recording = recording_;
    services.macroKeysLeft = kMaxMacroKeys - macroKeysFed_;
    CommandContext commandContext(args, services, editor);
    commandContext.visualKind = visualKind_;
    commandContext.visualStart = view_.visualStart;
    commandContext.visualEnd = view_.visualEnd;
    const bool exCommand = id == CommandId::ExLine || id == CommandId::RepeatSubstitute;
    const CommandOutcome outcome =
        exCommand ? runExCommand(commandContext, context) : executeCommand(commandContext);
    applyRequests(commandContext);
    if (outcome != CommandOutcome::Done) {
        beep();
    }
    // A command that enters INSERT mode undoes together with the text typed there, and one
    // that asks together with its answers.
    if (grouped && mode_ != Mode::Insert && !questionAsked(editor)) {
        (void)editor.endUndoGroup();
    }
    runExHistory(context);
    if (properties.repeatable) {
        lastCommand_ = record;
    }
    if (!cursor.endOfLine) {
        cursor.cursor = editor.cursorDocument().clampCursor(cursor.cursor, mode_ == Mode::Visual,
                                                            mode_ == Mode::Insert);
        cursor.cursorCopy = cursor.cursor;
    }
    if (!properties.keepsDesiredColumn) {
        view_.desiredColumn = desiredAt(editor, cursor.cursor);
    }
}

void CommandEngine::applyRequests(const CommandContext& request) {
    if (request.record == RecordRequest::Stop) {
        stopRecording();
    } else if (request.record == RecordRequest::Start) {
        startRecording(request.recordRegister);
    }
    if (request.macroTimes > 0 &&
        !pushMacroKeys(request.macroKeys, request.macroTimes, request.macroRemap)) {
        beep();
    }
    if (request.modeChange) {
        applyModeRequest(request);
    }
}

// Any requested mode other than Normal and Visual is handled as an insertion, either replayed at
// once or begun for typing.
void CommandEngine::applyModeRequest(const CommandContext& request) {
    if (request.newMode == Mode::Normal) {
        mode_ = Mode::Normal;
        insert_.state().replaceMode = false;
    } else if (request.newMode == Mode::Visual) {
        enterVisual(request.visualKind, request.visualStart, request.visualEnd);
    } else if (request.replaying) {
        // "." does not wait for keys: the recorded typing is played at once.
        replayInsert(request.editor, request);
    } else {
        beginInsert(request.editor, request.insertWhere, request.insertReplace, true);
        // What to do when the insertion ends is noted after beginInsert has started it. A count of
        // 0 is raised to 1, while 3 stays 3; the block record is passed only for a block insert.
        insert_.expectAtEnd(request.insertExtraCount,
                            request.blockInsert ? &request.blockRecord : nullptr,
                            std::max(request.args.count, 1));
    }
}

void CommandEngine::applyPureMotion(const MotionResult& result, KeyContext& context) {
    WindowEditor& editor = *context.editor;
    CursorRecord& cursor = *context.cursor;
    TextDocument doc = editor.cursorDocument();
    if (!result.keepColumn) {
        view_.desiredColumn =
            result.columnToEnd ? DesiredColumn{0, true} : desiredAt(editor, result.position);
    }
    bool hasTarget = result.cursorTarget != LineCol{0, 0};
    LineCol target = hasTarget ? result.cursorTarget : result.position;
    // gn in NORMAL mode selects the match it found.
    if (mode_ != Mode::Visual && result.anchorFromResult) {
        enterVisual(RangeKind::Characterwise, result.anchor, result.anchor);
    }
    if (mode_ == Mode::Visual) {
        LineCol end = result.clampToLine ? doc.clampCursor(target, true, false) : result.position;
        bool inclusive = result.motionType == MotionType::Inclusive;
        // The selection's end is exclusive: an inclusive motion takes in the character reached.
        // A block holds both its corners already, as an inclusive selection holds its end.
        if (inclusive && visualKind_ == RangeKind::Characterwise && !inclusiveSelection() &&
            end.col < doc.lineLength(end.line)) {
            end = doc.nextPos(end);
        }
        // "$" takes in the line break too, as the inclusive end at the line's end does.
        if (result.columnToEnd && visualKind_ == RangeKind::Characterwise && inclusiveSelection()) {
            end = doc.lineEnd(end.line);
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

bool CommandEngine::inclusiveSelection() const {
    return sameText(options_.optionString(OptionId::Selection), AsciiSpan("inclusive"));
}

LastVisual CommandEngine::visualShape() const {
    // After $ a block runs to the end of every line, as j and k after it keep it.
    return LastVisual{visualKind_,
                      visualKind_ == RangeKind::Blockwise && view_.desiredColumn.endOfLine};
}

MotionRange CommandEngine::visualRegion(const TextDocument& doc) const {
    MotionRange region{view_.visualStart, view_.visualEnd, visualKind_};
    if (visualShape().toLineEnd) {
        region.end.col = -1;
    }
    if (visualKind_ != RangeKind::Characterwise || !inclusiveSelection()) {
        return region;
    }
    LineCol& later = isBefore(region.end, region.start) ? region.start : region.end;
    // At a line's end the character is the line break.
    later = doc.nextPos(later);
    return region;
}

} // namespace tavik
