#include "CommandEngine.h"
#include "document/WindowEditor.h"

namespace tavik {

namespace {

constexpr uint32_t kEsc = 27;
constexpr uint32_t kCtrlC = 3;

} // namespace

CommandEngine::CommandEngine(Settings& settings, Platform& platform)
    : settings_(&settings), platform_(&platform) {
    parser_.resetParser(false);
}

bool CommandEngine::isTypingText() const {
    return mode_ == Mode::Insert || parser_.commandLineOpen();
}

bool CommandEngine::statusVisible() const {
    return parser_.commandLineOpen() || !view_.statusMessage.empty();
}

CaretShape CommandEngine::caretShape() const {
    switch (mode_) {
    case Mode::Insert:
        return replaceMode_ ? CaretShape::Replace : CaretShape::Thin;
    case Mode::Normal:
        return parser_.incsearchActive() ? CaretShape::Thin : CaretShape::Block;
    case Mode::Visual:
        return visualKind_ == RangeKind::Linewise && !parser_.incsearchActive()
                   ? CaretShape::Block
                   : CaretShape::Thin;
    }
    return CaretShape::Block;
}

void CommandEngine::showMessage(TextSpan text) { view_.statusMessage.assign(text); }

void CommandEngine::showMessage(AsciiSpan text) { view_.statusMessage.assignAscii(text); }

void CommandEngine::clearMessage() { view_.statusMessage.clear(); }

void CommandEngine::beep() {
    if (settings_->settingOn(SettingId::Beep)) {
        (void)platform_->messageBeep(kBeepDefault);
    }
}

void CommandEngine::printLine(TextSpan text) {
    outputLines_.emplace_back(text);
    showMessage(AsciiSpan("Press any key to continue"));
    waitingForKey_ = true;
}

void CommandEngine::dismissOutput() {
    outputLines_.clear();
    clearMessage();
    waitingForKey_ = false;
}

void CommandEngine::enterVisual(RangeKind kind, LineCol start, LineCol end) {
    mode_ = Mode::Visual;
    visualKind_ = kind;
    view_.visualStart = start;
    view_.visualEnd = end;
}

bool CommandEngine::keyIn(KeyStroke key, KeyContext& context) {
    HostDocument* doc = context.editor->storyCache(story::kMainText)->document.get();
    if (doc != lastKeyDocument_) {
        // A half-typed command does not follow the user into another document.
        lastKeyDocument_ = doc;
        parser_.resetParser(mode_ == Mode::Visual);
        view_.desiredColumn = DesiredColumn{
            displayColumnOf(*context.editor, context.cursor->cursor), false};
    }
    bool wasRecording = recording_;
    if (pendingKeys_.push(PendingKey{key, true}) != 0) {
        return true;
    }
    bool consumed = drainKeys(context, false);
    if (wasRecording && recording_) {
        (void)recordedKeys_.push(key);
    }
    return consumed;
}

bool CommandEngine::drainKeys(KeyContext& context, bool timedOut) {
    draining_ = true;
    bool consumed = false;
    bool first = true;
    bool grouped = false;
    WindowEditor& editor = *context.editor;
    // Several queued keys undo as one step; the group opens before the first of them runs.
    if (pendingKeys_.count() > 1) {
        editor.beginUndoGroup();
        grouped = true;
    }
    while (!pendingKeys_.empty()) {
        if (lookupMapping(timedOut) == MappingOutcome::Waiting) {
            consumed = true;
            break;
        }
        KeyStroke key = pendingKeys_[0].key;
        pendingKeys_.eraseRange(0, 1);
        consumed = processKey(key, first, context) || consumed;
        if (first && !grouped && !pendingKeys_.empty()) {
            editor.beginUndoGroup();
            grouped = true;
        }
        first = false;
    }
    if (grouped) {
        editor.endUndoGroup();
    }
    draining_ = false;
    return consumed;
}

void CommandEngine::pushKeysFront(const GrowArray<KeyStroke>& keys, bool remapAllowed) {
    for (uint32_t i = keys.count(); i > 0; --i) {
        if (pendingKeys_.insertAt(0, PendingKey{keys[i - 1], remapAllowed}) != 0) {
            return;
        }
    }
}

bool CommandEngine::processKey(KeyStroke key, bool, KeyContext& context) {
    WindowEditor& editor = *context.editor;
    CursorRecord& cursor = *context.cursor;
    uint32_t story = static_cast<uint32_t>(cursor.story);
    if (mode_ == Mode::Visual) {
        editor.setMark(u'<', story, view_.visualStart);
        editor.setMark(u'>', story, view_.visualEnd);
    } else if (mode_ == Mode::Insert) {
        editor.setMark(u']', story, cursor.cursor);
    }
    parser_.setIncsearchOption(options_.optionValue(OptionId::Incsearch));
    bool consumed = true;
    if (isChar(key, kEsc) || isChar(key, kCtrlC)) {
        if (mode_ == Mode::Normal && !parser_.commandLineOpen()) {
            beep();
            clearMessage();
        } else {
            mode_ = Mode::Normal;
        }
        parser_.resetParser(false);
    } else if (mode_ == Mode::Normal || mode_ == Mode::Visual) {
        consumed = parser_.parserStep(key, recording_, context);
        if (parser_.isComplete()) {
            ParsedCommand command = parser_.finishCommand();
            bool repeating = command.commandId == CommandId::Repeat;
            if (repeating) {
                command = lastCommand_;
            }
            executeParsed(command, repeating, context);
            parser_.resetParser(mode_ == Mode::Visual);
        }
    }
    if (parser_.commandLineOpen()) {
        clearMessage();
    }
    return consumed;
}

void CommandEngine::adoptSelection(KeyContext& context) {
    if (!draining_) {
        pendingKeys_.clear();
    }
    CursorRecord& cursor = *context.cursor;
    if (cursor.selectionStartPos == cursor.selectionEndPos) {
        mode_ = Mode::Normal;
        parser_.resetParser(false);
        return;
    }
    HostRef<HostSelection> selection;
    int32_t type = 0;
    bool block = succeeded(context.editor->window()->selection(selection)) &&
                 succeeded(selection->type(type)) && type == kSelectionBlock;
    enterVisual(block ? RangeKind::Blockwise : RangeKind::Characterwise, cursor.selectionStart,
                cursor.cursor);
    parser_.resetParser(true);
}

} // namespace tavik
