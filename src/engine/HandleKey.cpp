// The entry point for keys: preparing the window's view of the document, handing the key to
// the engine and writing the cursor back to the host.
#include "CommandEngine.h"
#include "document/HostSelection.h"
#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"

namespace tavik {

int32_t CommandEngine::displayColumnOf(WindowEditor& editor, LineCol lc) const {
    return displayColumn(editor, static_cast<uint32_t>(editor.cursorRecord().story), lc,
                         settings_->settingOn(SettingId::WinWordWrap));
}

DesiredColumn CommandEngine::desiredAt(WindowEditor& editor, LineCol lc) const {
    return desiredColumnAt(static_cast<uint32_t>(editor.cursorRecord().story), lc,
                           mode_ != Mode::Insert);
}

bool CommandEngine::takeKey(WindowEditor& editor, KeyStroke key) {
    if (waitingForKey_) {
        dismissOutput();
        return true;
    }
    const auto hostTypes = [&] { return leavesKeyToHost(key) && !holdsForMapping(key); };
    bool hostMoved = false;
    // A key the host types needs no look at the selection, unless the user moved it since.
    if (userMovedSelection_ || !hostTypes()) {
        userMovedSelection_ = false;
        hostMoved = followHostSelection(editor, key, true);
    }
    // Following the selection may have left INSERT mode.
    if (hostTypes()) {
        recordHostKey(editor, key);
        return false;
    }
    documentShown(editor);
    registers_.setUnnamedIsClipboard(settings_->settingOn(SettingId::DefaultWinClipboard));
    CursorRecord& cursor = editor.cursorRecord();
    TextDocument doc = editor.cursorDocument();
    if (cursor.cursor.line > doc.lineCount()) {
        return false;
    }
    KeyContext context{this, &editor, static_cast<uint32_t>(cursor.story), &cursor, key};
    context.registers = &registers_;
    // Caps Lock never changes a command: the case of a letter follows Shift alone.
    if (settings_->settingOn(SettingId::IgnoreCapslock) && key.kind == KeyKind::Char &&
        !isTypingText()) {
        auto ch = static_cast<WideChar>(key.code);
        key.code =
            (key.modifiers & kShift) != 0 ? platform_->charUpper(ch) : platform_->charLower(ch);
        context.key = key;
    }
    bool consumed = keyIn(key, context);
    documents_.keepCursor(editor.storyCache(story::kMainText)->document.get(), cursor.cursor);
    // The host's selection stays as placed while a command is only being typed.
    if (consumed && context.rewriteSelection && (hostMoved || !context.onlyPending)) {
        writeBack(editor);
    }
    if (options_.optionValue(OptionId::Timeout)) {
        // Without the timer a pending mapping waits for the next key, as with timeout off.
        (void)platform_->setTimer(
            editor.focusWindow(), kMappingTimerId,
            static_cast<uint32_t>(options_.optionNumber(OptionId::Timeoutlen)));
    }
    if (!consumed) {
        forgetForHostKey(editor, key);
    }
    if (mode_ == Mode::Insert && context.passToHost) {
        // The host acts on the key at the cursor, overwriting as REPLACE mode does.
        if (key.kind == KeyKind::Char) {
            editor.setOvertype(context.passInReplaceMode);
        }
        editor.setMark(u'.', context.story, cursor.cursor);
        handToHost(editor, false);
    }
    if (mode_ == Mode::Insert && settings_->settingOn(SettingId::WordLikeInsertMode)) {
        editor.setOvertype(insert_.state().replaceMode);
    }
    return consumed && !context.passToHost;
}

void CommandEngine::documentShown(WindowEditor& editor) {
    const std::optional<LineCol> restore =
        documents_.enter(editor.storyCache(story::kMainText)->document.get());
    if (!restore) {
        return;
    }
    editor.validateCaches();
    (void)editor.syncCursor();
    // The selection of the document left behind does not come along.
    if (mode_ == Mode::Visual) {
        mode_ = Mode::Normal;
    }
    CursorRecord& cursor = editor.cursorRecord();
    cursor.cursor = editor.cursorDocument().clampCursor(*restore, false, false);
    cursor.cursorCopy = cursor.cursor;
    view_.desiredColumn = desiredAt(editor, cursor.cursor);
    writeBack(editor);
}

void CommandEngine::decidePendingKeys(WindowEditor& editor) {
    KeyContext context{this, &editor, static_cast<uint32_t>(editor.cursorRecord().story),
                       &editor.cursorRecord(), KeyStroke{}};
    context.registers = &registers_;
    if (!pendingKeys_.empty()) {
        (void)drainKeys(context, true);
    }
    writeBack(editor);
}

SelectionRequest CommandEngine::selectionRequest(WindowEditor& editor) const {
    SelectionRequest request;
    request.cursor = editor.cursorRecord().cursor;
    if (mode_ == Mode::Visual) {
        request.visual = true;
        const MotionRange region = visualRegion(editor.cursorDocument());
        request.visualStart = region.start;
        request.visualEnd = region.end;
        request.visualKind = visualKind_;
    }
    if (parser_.incsearchActive()) {
        request.highlightStart = view_.search.highlightStart;
        request.highlightEnd = view_.search.highlightEnd;
    } else if (question_ != nullptr) {
        // The match a substitute asks about is selected in the document.
        const MotionRange asked = question_->asked();
        request.highlightStart = asked.start;
        request.highlightEnd = asked.end;
    }
    request.collapse = caretShape() == CaretShape::Thin ||
                       !settings_->settingOn(SettingId::EmulateViCaret) || mode_ == Mode::Insert;
    return request;
}

void CommandEngine::writeBack(WindowEditor& editor) {
    // A selection the host refuses stays where the host has it; the next key reads it there.
    lastCaret_ = writeHostSelection(editor, selectionRequest(editor));
}

} // namespace tavik
