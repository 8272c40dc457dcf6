// INSERT mode with the WordLikeInsertMode setting: the host types, so that its own typing aids
// apply, and the engine records what the host does for the count, "." and block inserts.
#include "CommandEngine.h"
#include "InsertKeyActions.h"
#include "commands/InsertSession.h"
#include "document/WindowEditor.h"
#include "foundation/TextChars.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {

namespace {

/// The keys that stay with the engine while the host types.
constexpr uint32_t kEngineChars[] = {kEsc, kCtrlC, kCtrlW, kCtrlU, ctrlChar('R')};

/// What the host, about to type at its selection in REPLACE mode, overwrites there: one code
/// point, as the host's overtype takes one per typed character, leaving any marks after it.
WideString hostOverwrites(WindowEditor& editor) {
    int32_t story = 0;
    TextPos pos = 0;
    LineCol at;
    WideString text;
    if (!editor.selectionStart(story, pos)) {
        return text;
    }
    const TextDocument doc = editor.document(static_cast<uint32_t>(story));
    if (succeeded(doc.lineColOf(pos, at)) && doc.isInsideLine(at)) {
        const TextSpan line = doc.lineText(at.line);
        const auto col = static_cast<uint32_t>(at.col);
        text.append(line.subspan(col, codePointAt(line, col) > 0xFFFF ? 2 : 1));
    }
    return text;
}

} // namespace

bool CommandEngine::leavesKeyToHost(KeyStroke key) const {
    if (mode_ != Mode::Insert || !settings_->settingOn(SettingId::WordLikeInsertMode) ||
        insert_.state().awaitingRegister || isVirtualKey(key, kVkInsert)) {
        return false;
    }
    // Backspace in REPLACE mode gives back what was overwritten, which the host cannot know.
    if (insert_.state().replaceMode && isChar(key, kBackspace)) {
        return false;
    }
    for (uint32_t code : kEngineChars) {
        if (isChar(key, code)) {
            return false;
        }
    }
    return true;
}

void CommandEngine::recordHostKey(WindowEditor& editor, KeyStroke key) {
    if (recording_) {
        (void)recordedKeys_.push(key);
    }
    noteHostKey(editor, key);
}

void CommandEngine::noteHostKey(WindowEditor& editor, KeyStroke key) {
    noteInsertStart(insert_.state(), editor.cursorRecord().cursor);
    InsertState& state = insert_.state();
    const InsertAction action = hostKeyAction(key, state.replaceMode);
    if (action.type != InsertActionType::None) {
        appendAction(insert_.record(), action);
    }
    // What changed since the last key is not this key's doing.
    editor.validateCaches();
    if (action.type != InsertActionType::None) {
        noteReplacing(state, action,
                      state.replaceMode && action.type == InsertActionType::OverwriteChar
                          ? hostOverwrites(editor)
                          : WideString());
    }
    // A typed character inserts its units, or an AutoCorrect's replacement of other length.
    const int32_t typed =
        action.type == InsertActionType::InsertChar ? (key.code > 0xFFFF ? 2 : 1) : 0;
    handToHost(editor, action.type != InsertActionType::None, typed);
}

void CommandEngine::handToHost(WindowEditor& editor, bool atSelection, int32_t typedUnits) {
    // Typing and editing change the story where the selection is; any other key of the
    // host's own (undo, for one) may change it anywhere.
    // The host's own selection, read now: a click since the last key may have moved it.
    int32_t story = 0;
    TextPos pos = 0;
    if (atSelection && editor.selectionStart(story, pos)) {
        editor.expectHostEdit(static_cast<uint32_t>(story), pos, typedUnits);
    } else {
        editor.invalidateCaches();
    }
}

void CommandEngine::forgetForHostKey(WindowEditor& editor, KeyStroke key) {
    // Moving the selection and copying change no text.
    const bool moves =
        key.kind == KeyKind::VirtualKey && key.code >= kVkPageUp && key.code <= kVkDown;
    if (moves || isChar(key, kCtrlC)) {
        return;
    }
    dropQuestion(editor);
    // Typing, cut and paste change the story at the selection; undo, redo and the host's other
    // commands may change it anywhere, also by text of the same length, which validation would
    // not notice.
    const bool atSelection = hostKeyAction(key, false).type != InsertActionType::None ||
                             isChar(key, ctrlChar('X')) || isChar(key, ctrlChar('V'));
    handToHost(editor, atSelection);
}

bool CommandEngine::followHostSelection(WindowEditor& editor, KeyStroke key, bool inInsert) {
    editor.validateCaches();
    CursorRecord& cursor = editor.cursorRecord();
    const CursorRecord before = cursor;
    if (!editor.syncCursor()) {
        return false;
    }
    dropQuestion(editor);
    // A sync after the host moved the selection reads it again although it stayed; INSERT
    // mode begins afresh only where the selection really went elsewhere.
    const bool moved = cursor.story != before.story ||
                       cursor.selectionStartPos != before.selectionStartPos ||
                       cursor.selectionEndPos != before.selectionEndPos;
    if (mode_ != Mode::Insert || (inInsert && moved)) {
        KeyContext adopt{this, &editor, static_cast<uint32_t>(cursor.story), &cursor, key};
        adoptSelection(adopt);
    }
    return true;
}

} // namespace tavik
