// The engine's state changes: mode, messages, the key queue, and one key's way through the
// parser to the command it completes, with the incremental display of a search being typed.
#include "CommandEngine.h"
#include "document/WindowEditor.h"
#include "motions/Search.h"

#include <new>

namespace tavik {

namespace {

constexpr uint32_t kEsc = 27;
constexpr uint32_t kCtrlC = 3;

bool isSearchPrompt(WideChar prompt) {
    return prompt == u'/' || prompt == u'?';
}

void moveCursorTo(CursorRecord& cursor, LineCol lc) {
    cursor.cursor = lc;
    cursor.cursorCopy = lc;
}

SearchOptions searchOptionsOf(const EditorOptions& options) {
    SearchOptions out;
    out.ignorecase = options.optionValue(OptionId::Ignorecase);
    out.smartcase = options.optionValue(OptionId::Smartcase);
    out.wrapscan = options.optionValue(OptionId::Wrapscan);
    out.magic = options.optionValue(OptionId::Magic);
    return out;
}

/// The match of the search line as typed so far, searched from where the line was opened;
/// the cursor goes onto it, or back to the origin when there is none.
void showIncrementalMatch(const CommandParser& parser, ViewState& view, KeyContext& context) {
    TextDocument doc = context.editor->cursorDocument();
    LineCol target = parser.searchOrigin();
    SearchRecord record;
    const SearchParse parse =
        parseSearch(parser.commandLine().body(), parser.promptChar(), SearchOffsets::Allowed,
                    startLevelFor(view.search.options.magic), context.editor->platform(), record);
    if (parse.status == SearchParseStatus::Parsed) {
        SearchRequest request;
        request.start = parser.searchOrigin();
        request.options = view.search.options;
        request.columnBudget = kIncrementalScanColumns;
        if (const SearchResult found = searchDocument(record, doc, request); found.found) {
            target = found.matchStart;
            view.search.highlightStart = found.matchStart;
            view.search.highlightEnd = found.matchEnd;
        }
    }
    moveCursorTo(*context.cursor, target);
}

} // namespace

CommandEngine::CommandEngine(Settings& settings, Platform& platform)
    : registers_(platform), settings_(&settings), platform_(&platform) {
    registers_.setSearchSource(&view_.search);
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
        return insert_.state().replaceMode ? CaretShape::Replace : CaretShape::Thin;
    case Mode::Normal:
        return parser_.incsearchActive() ? CaretShape::Thin : CaretShape::Block;
    case Mode::Visual:
        return visualKind_ == RangeKind::Linewise && !parser_.incsearchActive() ? CaretShape::Block
                                                                                : CaretShape::Thin;
    }
    return CaretShape::Block;
}

void CommandEngine::showMessage(TextSpan text) {
    view_.statusMessage.assign(text);
}

void CommandEngine::showMessage(AsciiSpan text) {
    view_.statusMessage.assignAscii(text);
}

void CommandEngine::clearMessage() {
    view_.statusMessage.clear();
}

void CommandEngine::beep() {
    playBeep();
    dropFedKeys();
}

void CommandEngine::playBeep() {
    if (settings_->settingOn(SettingId::Beep)) {
        // A beep that cannot sound changes nothing else.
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
        (void)documentOptions(doc);
        parser_.resetParser(mode_ == Mode::Visual);
        view_.desiredColumn = desiredAt(*context.editor, context.cursor->cursor);
    }
    bool wasRecording = recording_;
    pendingKeys_.push_back(PendingKey{key, true, false});
    bool consumed = drainKeys(context, false);
    // A recording that silently lost a key would replay something else: the failure goes
    // to the allocation barrier like any other.
    if (wasRecording && recording_ && recordedKeys_.push(key) != 0) {
        throw std::bad_alloc();
    }
    return consumed;
}

bool CommandEngine::drainKeys(KeyContext& context, bool timedOut) {
    draining_ = true;
    macroKeysFed_ = 0;
    mappingExpansions_ = 0;
    const bool consumed = runQueuedKeys(context, timedOut);
    // In NORMAL mode the cursor stands on a character, whatever put it past the last one: a
    // click or typing in the host, a motion to the story's end, a key that failed after either.
    if (mode_ == Mode::Normal && !parser_.commandLineOpen()) {
        CursorRecord& cursor = *context.cursor;
        cursor.cursor = context.editor->cursorDocument().clampCursor(cursor.cursor, false, false);
        cursor.cursorCopy = cursor.cursor;
    }
    draining_ = false;
    return consumed;
}

bool CommandEngine::runQueuedKeys(KeyContext& context, bool timedOut) {
    bool consumed = false;
    bool first = true;
    bool grouped = false;
    WindowEditor& editor = *context.editor;
    // Several queued keys undo as one step; the group opens before the first of them runs.
    if (pendingKeys_.size() > 1) {
        editor.beginUndoGroup();
        grouped = true;
    }
    while (!pendingKeys_.empty()) {
        const MappingOutcome outcome = lookupMapping(timedOut);
        if (outcome == MappingOutcome::Waiting) {
            consumed = true;
            break;
        }
        if (outcome == MappingOutcome::Matched) {
            // A mapping's keys undo as one step, as the keys of a register do.
            consumed = true;
            if (!grouped) {
                editor.beginUndoGroup();
                grouped = true;
            }
            first = false;
            continue;
        }
        KeyStroke key = pendingKeys_.front().key;
        context.keyFed = pendingKeys_.front().fed;
        pendingKeys_.pop_front();
        consumed = processKey(key, context) || consumed;
        if (first && !grouped && !pendingKeys_.empty()) {
            editor.beginUndoGroup();
            grouped = true;
        }
        first = false;
    }
    if (grouped) {
        editor.endUndoGroup();
    }
    return consumed;
}

void CommandEngine::pushKeysFront(const GrowArray<KeyStroke>& keys, bool remapAllowed) {
    for (uint32_t i = keys.count(); i > 0; --i) {
        pendingKeys_.push_front(PendingKey{keys[i - 1], remapAllowed, true});
    }
}

bool CommandEngine::processKey(KeyStroke key, KeyContext& context) {
    const bool onlyPending = context.onlyPending;
    context.onlyPending = false;
    // The question belongs to its window; keys typed in another window act there as usual.
    if (questionAsked(*context.editor)) {
        answerQuestion(key, context);
        return true;
    }
    WindowEditor& editor = *context.editor;
    CursorRecord& cursor = *context.cursor;
    uint32_t story = static_cast<uint32_t>(cursor.story);
    const bool wasVisual = mode_ == Mode::Visual;
    // Taken before the key: the command that ends the selection sets the desired column anew.
    const LastVisual shown = visualShape();
    if (mode_ == Mode::Visual) {
        editor.setMark(u'<', story, view_.visualStart);
        editor.setMark(u'>', story, view_.visualEnd);
    } else if (mode_ == Mode::Insert) {
        editor.setMark(u']', story, cursor.cursor);
    }
    parser_.setIncsearchOption(options_.optionValue(OptionId::Incsearch));
    view_.search.options = searchOptionsOf(options_);
    view_.search.highlightStart = LineCol{0, 0};
    view_.search.highlightEnd = LineCol{0, 0};
    // While a search line is shown incrementally the cursor stands on the match; every way of
    // leaving the line puts it back where the line was opened.
    const bool incsearching = options_.optionValue(OptionId::Incsearch) &&
                              parser_.commandLineOpen() && isSearchPrompt(parser_.promptChar());
    const LineCol searchOrigin = parser_.searchOrigin();
    bool consumed = true;
    if (isChar(key, kEsc) || isChar(key, kCtrlC)) {
        if (mode_ == Mode::Normal && !parser_.commandLineOpen()) {
            playBeep();
            clearMessage();
        } else if (mode_ == Mode::Insert) {
            leaveInsert(context);
        } else {
            mode_ = Mode::Normal;
        }
        if (incsearching) {
            moveCursorTo(cursor, searchOrigin);
        }
        parser_.resetParser(false);
    } else if (mode_ == Mode::Normal || mode_ == Mode::Visual) {
        consumed = parser_.parserStep(key, recording_, context);
        if (parser_.isComplete()) {
            ParsedCommand command = parser_.finishCommand();
            bool repeating = command.commandId == CommandId::Repeat;
            if (repeating) {
                command = repeatedCommand(command.commandCount);
            }
            if (incsearching) {
                moveCursorTo(cursor, searchOrigin);
            }
            executeParsed(command, repeating, context);
            if (command.motionId >= MotionId::Search && command.motionId <= MotionId::HashSearch) {
                // A search shows its matches again after :noh.
                view_.highlightSuspended = false;
            }
            parser_.resetParser(mode_ == Mode::Visual);
        } else if (parser_.incsearchActive()) {
            showIncrementalMatch(parser_, view_, context);
        } else if (incsearching) {
            moveCursorTo(cursor, searchOrigin);
        } else if (mode_ == Mode::Normal && !parser_.commandLineOpen()) {
            context.onlyPending = onlyPending;
        }
    } else {
        if (!context.keyFed && leavesKeyToHost(key)) {
            // A typed key held for an INSERT mapping that did not take it.
            hostTypesHeldKey(key, context);
        } else {
            insertKey(key, context);
        }
        if (insert_.state().beepRequested) {
            insert_.state().beepRequested = false;
            beep();
        }
        if (insert_.state().resetRepeat) {
            insert_.state().resetRepeat = false;
            insert_.record().entries.clear();
        }
        view_.desiredColumn = desiredAt(editor, cursor.cursor);
    }
    if (parser_.commandLineOpen()) {
        clearMessage();
    }
    if (wasVisual && mode_ != Mode::Visual) {
        editor.setLastVisual(shown);
    }
    return consumed;
}

void CommandEngine::adoptSelection(KeyContext& context) {
    if (!draining_) {
        pendingKeys_.clear();
    }
    CursorRecord& cursor = *context.cursor;
    if (cursor.selectionStartPos == cursor.selectionEndPos) {
        if (mode_ == Mode::Insert) {
            // A click during INSERT mode: typing begins afresh there.
            restartInsert(context);
            context.editor->setMark(u']', context.story, cursor.cursor);
            return;
        }
        if (mode_ == Mode::Visual) {
            context.editor->setLastVisual(visualShape());
        }
        mode_ = Mode::Normal;
        parser_.resetParser(false);
        // The host's caret may stand after the line's last character, where NORMAL mode's
        // cursor cannot.
        cursor.cursor = context.editor->cursorDocument().clampCursor(cursor.cursor, false, false);
        cursor.cursorCopy = cursor.cursor;
        return;
    }
    if (mode_ == Mode::Insert) {
        endInsertTyping(*context.editor);
    }
    HostRef<HostSelection> selection;
    int32_t type = 0;
    bool block = succeeded(context.editor->selection(selection)) &&
                 succeeded(selection->type(type)) && type == kSelectionBlock;
    // The host's selection ends after its last character, where an inclusive one's cursor
    // stands on it.
    if (!block && inclusiveSelection() && isBefore(cursor.selectionStart, cursor.cursor)) {
        cursor.cursor = context.editor->cursorDocument().prevPos(cursor.cursor);
        cursor.cursorCopy = cursor.cursor;
    }
    enterVisual(block ? RangeKind::Blockwise : RangeKind::Characterwise, cursor.selectionStart,
                cursor.cursor);
    parser_.resetParser(true);
}

} // namespace tavik
