// The terminal's word processor: opening, saving and closing documents, the keys and mouse
// reports it routes to the engine or the host, and the screen it composes.
#include "Workspace.h"
#include "SampleDocument.h"
#include "ScreenComposer.h"
#include "engine/KeyDescriptions.h"
#include "foundation/Utf8.h"
#include "host/PassThrough.h"
#include "memoryhost/MemoryKeyboard.h"
#include "memoryhost/MemoryLayout.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tavik {

// Malformed bytes are replaced rather than refused, so any path or message text gives a result and
// the decoder's status can be ignored.
std::u16string toUtf16(const std::string& text) {
    WideString wide;
    (void)decodeUtf8(text.data(), static_cast<uint32_t>(text.size()), wide, BadBytes::Replace);
    // An empty result may have no buffer at all, and a std::u16string must not be built from a
    // null pointer.
    return std::u16string(wide.data() == nullptr ? u"" : wide.data(), wide.length());
}

// The span borrows the string's characters. The string must stay alive and unmodified while the
// span is in use, so callers keep it in a named variable.
TextSpan spanOf(const std::u16string& text) {
    return TextSpan(text.data(), static_cast<uint32_t>(text.size()));
}

namespace {

std::string quotedName(const OpenDocument& document) {
    std::string name = "\"";
    name += encodeUtf8(spanOf(document.document->baseName()));
    name += '"';
    return name;
}

} // namespace

// One engine serves all documents; what belongs to a single window lives in its WindowEditor,
// which is passed to the engine with each key.
Workspace::Workspace() : app_(platform_) {
    engine_ = std::make_unique<CommandEngine>(settings_, platform_);
}

// Editors hold shared references to their window, document and application, so each is detached
// while all of these still exist.
Workspace::~Workspace() {
    for (auto& document : documents_) {
        document->editor->detachDocument();
    }
}

// Builds a document, its window and its editor, and makes it the active one. The returned
// reference stays valid as more documents open, because documents_ holds pointers to separately
// allocated entries; it ends when closeActive erases the entry.
OpenDocument& Workspace::open(TextSpan name, const std::function<void(MemoryDocument&)>& fill) {
    auto entry = std::make_unique<OpenDocument>();
    entry->document = app_.addDocument(name);
    // The text is in place before the engine first looks at the document.
    fill(*entry->document);
    // The digest of the freshly filled text is the baseline that hasUnsavedChanges compares with,
    // so it must be taken after fill and before any key can edit.
    entry->saved = fileTextDigest(*entry->document);
    entry->window = entry->document->newWindow();
    layoutPanes(*entry->window);
    entry->editor =
        std::make_unique<WindowEditor>(HostRef<HostWindow>::share(entry->window.get()),
                                       HostRef<HostApplication>::share(&app_), platform_);
    entry->editor->setFocusWindow(entry->window->paneWindow(1));
    entry->editor->attachDocument(HostRef<HostDocument>::share(entry->document.get()));
    documents_.push_back(std::move(entry));
    active_ = documents_.size() - 1;
    return *documents_.back();
}

// Opens a window on a file already read, or on a missing one as an empty document. The fill
// function runs inside open, so it may use file by reference, and the format it stores there is
// ready when it is copied into the entry below.
OpenDocument& Workspace::openFile(const std::string& path, LoadedFile file) {
    std::u16string name = toUtf16(path);
    OpenDocument& entry = open(spanOf(name), [&](MemoryDocument& document) {
        if (!file.undecoded) {
            (void)document.setStoryText(story::kMainText, spanOf(file.text));
            return;
        }
        // The story is filled a line at a time as the bytes are decoded.
        auto format = std::make_shared<FileFormat>();
        FileDecoder decoder(std::move(file.bytes), *format);
        // Declared outside the callback because the span handed out points into it; each line has
        // to survive until the story asks for the next.
        std::u16string line;
        (void)document.setStoryLines(story::kMainText, [&](TextSpan& out) {
            if (!decoder.next(line)) {
                return false;
            }
            out = spanOf(line);
            return true;
        });
        // Passed on only after the story has pulled every line, since the decoder works on this
        // format while it reads.
        file.format = std::move(format);
    });
    entry.path = path;
    entry.format = file.format;
    entry.stamp = file.stamp;
    attachFile(entry);
    // One message at most: a second window on the same file matters more than the file being new,
    // and that more than remarks on its bytes.
    if (const OpenDocument* other = sameFileAs(entry)) {
        showMessage("\"" + path + "\" is also open as " + quotedName(*other) +
                    ": each window keeps its own copy");
    } else if (file.outcome == LoadOutcome::Missing) {
        showMessage("\"" + path + "\" [New]");
    } else {
        warnAboutBytes(entry);
    }
    for (std::string& leftover : findLeftovers(path)) {
        leftovers_.push_back(std::move(leftover));
    }
    askAboutLeftover();
    return entry;
}

// Installs what the document's save() runs. The handler keeps a plain pointer to the entry, which
// is sound because entries do not move when documents_ grows. It can return only a status, so the
// reason for a failure travels to saveActive through saveError_.
void Workspace::attachFile(OpenDocument& entry) {
    OpenDocument* self = &entry;
    entry.document->setSaveHandler([this, self](MemoryDocument& document) {
        // Taken before writing, because a save by rename puts a different file at the path.
        // Windows that read the old file still match this stamp, though they may not match the new
        // one.
        const FileStamp before = currentStamp(self->path);
        bool lossy = false;
        saveError_ = saveFile(self->path, savedBytes(*self, lossy), self->stamp);
        if (!saveError_.empty()) {
            return kFail;
        }
        // Another window of the same file no longer has its text on disk.
        for (auto& other : documents_) {
            // Both stamps are tried, and then the path, because sameFile holds only for existing
            // files: two windows opened on the same missing path are recognised by name alone.
            if (other.get() != self &&
                (sameFile(other->stamp, before) || sameFile(other->stamp, self->stamp) ||
                 other->path == self->path)) {
                other->overwritten = true;
            }
        }
        self->saved = fileTextDigest(document);
        // No real change count is expected to equal this value, so the next hasUnsavedChanges
        // compares digests afresh instead of using its remembered answer.
        self->changesSeen = UINT64_MAX;
        self->overwritten = false;
        return kOk;
    });
}

// Finds the first other window on the same file, by stamp or by path, or null. A document without
// a path never matches.
const OpenDocument* Workspace::sameFileAs(const OpenDocument& document) const {
    for (const auto& other : documents_) {
        if (other.get() != &document && !document.path.empty() &&
            (sameFile(other->stamp, document.stamp) || other->path == document.path)) {
            return other.get();
        }
    }
    return nullptr;
}

// Asks about the first queued leftover unless a different question is waiting for its answer; the
// queue is then left as it is.
void Workspace::askAboutLeftover() {
    // Opening a leftover asks about the next one again, after what the opening said.
    if ((prompt_ != Prompt::None && prompt_ != Prompt::Leftover) || leftovers_.empty()) {
        return;
    }
    prompt_ = Prompt::Leftover;
    showMessage("An interrupted save left \"" + leftovers_.front() +
                "\": o opens it, d deletes it, Esc keeps it");
}

// Runs only as the answer to Prompt::Leftover, which is set only when leftovers_ is not empty, so
// front() is valid. Any key other than o and d keeps the file on disk and just drops it from the
// queue.
void Workspace::answerLeftover(KeyStroke key) {
    std::string leftover = leftovers_.front();
    // Removed before anything else, because openFile asks about the front of the queue and must
    // find the next leftover there, not this one.
    leftovers_.erase(leftovers_.begin());
    if (isChar(key, 'd') || isChar(key, 'D')) {
        showMessage(::unlink(leftover.c_str()) == 0
                        ? "\"" + leftover + "\" deleted"
                        : "\"" + leftover + "\" not deleted: " + std::strerror(errno));
    } else if (isChar(key, 'o') || isChar(key, 'O')) {
        LoadedFile file = readTextFile(leftover);
        // A leftover that has vanished since it was found gives Missing and is reported, rather
        // than opened as a new empty document.
        if (file.outcome == LoadOutcome::Loaded) {
            openFile(leftover, std::move(file));
            showMessage("\"" + leftover + "\" opened");
        } else {
            showMessage("\"" + leftover + "\" not opened: " + file.error);
        }
    } else {
        showMessage("\"" + leftover + "\" kept");
    }
    // With A and B queued, opening A already asks about B inside openFile, but the "opened"
    // message follows it. Asking again here makes the question about B the last thing said.
    askAboutLeftover();
}

OpenDocument& Workspace::openSample() {
    OpenDocument& entry = open(u"Tavik sample"_ts, buildSampleDocument);
    // The path stays empty, which is what makes saveActive refuse and requestQuit offer to discard
    // instead of save.
    entry.sample = true;
    return entry;
}

void Workspace::resize(int32_t columns, int32_t rows) {
    // At least one cell each way, so layouts never work with a zero or negative size.
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    // Inactive documents are laid out too, so switching to one needs no further layout.
    for (auto& document : documents_) {
        layoutPanes(*document->window);
    }
}

void Workspace::layoutPanes(MemoryWindow& window) {
    std::vector<int32_t> heights = paneHeights(rows_, window.paneCount());
    for (int32_t index = 1; index <= window.paneCount(); ++index) {
        // Panes are numbered from 1, the heights from 0.
        window.setPaneViewSize(index, columns_, heights[static_cast<size_t>(index) - 1]);
    }
}

// The platform's keyboard focus and the editor's focus window are set together; the engine
// measures in the latter, so they must name the same pane.
void Workspace::focusActivePane() {
    OpenDocument& document = active();
    MemoryWindow& window = *document.window;
    WindowHandle pane = window.paneWindow(window.activePaneIndex());
    platform_.setFocus(pane);
    document.editor->setFocusWindow(pane);
}

// Compares text rather than counting edits: typing a letter and deleting it again moves the change
// count but gives the saved digest, so nothing is unsaved. The digest is recomputed only when the
// count has moved, which matters because compose asks on every redraw. A document whose file
// another window has overwritten counts as unsaved even if its text is untouched.
bool Workspace::hasUnsavedChanges(const OpenDocument& document) const {
    const uint64_t changes = document.document->changeCount();
    if (changes != document.changesSeen) {
        document.unsavedSeen = fileTextDigest(*document.document) != document.saved;
        document.changesSeen = changes;
    }
    return document.overwritten || document.unsavedSeen;
}

void Workspace::showMessage(const std::string& text) {
    std::u16string wide = toUtf16(text);
    engine_->showMessage(spanOf(wide));
}

// saveActive works on the active document, so this one is made active first and remains so. False
// can also mean that a question was asked; answerPrompt then finishes the save.
bool Workspace::save(OpenDocument& document) {
    for (size_t index = 0; index < documents_.size(); ++index) {
        if (documents_[index].get() == &document) {
            active_ = index;
        }
    }
    return saveActive(false, false, false) == SaveOutcome::Saved;
}

// Saves, or stops at the first open question and returns Asked with prompt_ set. The questions
// come in a fixed order: changed on disk, read-only, lossy. For a file both changed and read-only,
// the first y calls this again with (close, true, false), which asks about read-only, and the
// second y with (close, true, true). Closing is left to the caller.
Workspace::SaveOutcome Workspace::saveActive(bool closeAfter, bool changedAnswered,
                                             bool readOnlyAnswered) {
    OpenDocument& document = active();
    if (document.path.empty()) {
        showMessage(document.sample
                        ? "The sample document has no file; start tavik with a FILE to save"
                        : quotedName(document) + " has no file; :w FILE gives it one");
        return SaveOutcome::Failed;
    }
    const std::string name = "\"" + document.path + "\"";
    // Remembered so that answerPrompt can still close the document when the save is completed some
    // keys later.
    closeAfterSave_ = closeAfter;
    if (!changedAnswered && changedOnDisk(document.path, document.stamp)) {
        prompt_ = Prompt::OverwriteChanged;
        // Only a file that existed when read can have been deleted; one that has appeared since
        // then counts as changed.
        bool gone = document.stamp.exists && !currentStamp(document.path).exists;
        showMessage(name + (gone ? " was deleted since it was read; save it? (y/n)"
                                 : " changed on disk since it was read; overwrite it? (y/n)"));
        return SaveOutcome::Asked;
    }
    if (!readOnlyAnswered && isReadOnly(document.path)) {
        prompt_ = Prompt::OverwriteReadOnly;
        showMessage(name + " is read-only; overwrite it? (y/n)");
        return SaveOutcome::Asked;
    }
    if (!lossyAnswered_ && askBeforeLossySave(document)) {
        return SaveOutcome::Asked;
    }
    document.editor->closeAllUndoGroups();
    // Cleared so that a failure before the save handler runs is not explained with the reason of
    // an earlier save.
    saveError_.clear();
    if (failed(document.document->save())) {
        showMessage("Not saved: " +
                    (saveError_.empty() ? std::string("the host refused") : saveError_));
        return SaveOutcome::Failed;
    }
    showMessage(name + " written");
    return SaveOutcome::Saved;
}

// Writes each document with unsaved changes to a rescue file and returns one line of report for
// each. A failure is reported and the loop goes on, so one bad location does not cost the other
// texts.
std::vector<std::string> Workspace::rescueUnsaved() {
    std::vector<std::string> report;
    for (const auto& document : documents_) {
        if (!hasUnsavedChanges(*document)) {
            continue;
        }
        const std::string path = document->path.empty() ? "tavik-sample" : document->path;
        RescueCopy written;
        // The bytes a save would have written, line ends and all.
        bool lossy = false;
        // The lossy flag is ignored here: nobody can be asked at this point, and a copy with some
        // loss is better than none.
        std::string error = writeRescueFile(path, savedBytes(*document, lossy), written);
        report.push_back(error.empty() ? "unsaved changes to \"" + path + "\" kept in " +
                                             rescueLocation(written)
                                       : "unsaved changes to \"" + path + "\" lost: " + error);
    }
    return report;
}

// Offers a key in a fixed order: settings screen, open question, on/off chord, settings key, then
// engine or host. Requests the key gave rise to are carried out last, since they may close the
// document.
void Workspace::handleKey(KeyStroke key) {
    if (finished()) {
        return;
    }
    // The settings screen covers the documents and takes every key until it closes.
    if (settingsScreen_.isOpen()) {
        settingsScreen_.handleKey(key, *engine_, settingsFile_);
        return;
    }
    if (prompt_ != Prompt::None) {
        answerPrompt(key);
        return;
    }
    // Keys arrive in the pane with the keyboard focus, and the engine measures in it.
    focusActivePane();
    OpenDocument& document = active();
    if (isOnOffChord(key)) {
        onOff_.toggle(*engine_);
        return;
    }
    // Past the engine whatever the settings say: were the function keys given to the engine,
    // the screen would be the only way back to the setting that passes them.
    if (isVirtualKey(key, kSettingsKey)) {
        settingsScreen_.open();
        return;
    }
    // The output area takes the next key whatever it is; switched off, the host takes all.
    bool toEngine = onOff_.enabled() &&
                    (engine_->waitingForKey() || !passesToHost(settings_, key, engine_->mode()));
    const bool search = toEngine && searchKey(key);
    // The typed keys and the beep count are taken before the key is handled, because handling it
    // can change both. The pattern is copied, as the span refers to the parser's own storage.
    const TextSpan typed = engine_->parser().typedKeys();
    const std::u16string pattern(typed.data, typed.length);
    const uint32_t beeps = platform_.beepCount();
    // The host gets a key in two ways: past an engine that never saw it, or after the engine saw
    // it and declined. hostKey must know which, so that the engine is told about the key just
    // once.
    if (!toEngine) {
        hostKey(key, true);
    } else if (!engine_->handleKey(*document.editor, key)) {
        hostKey(key, false);
    }
    if (search) {
        sayWhenNotFound(pattern, beeps);
    }
    carryOutRequests();
    dropClosedDocument();
    // A split or a closed pane shares the rows out again.
    if (!finished()) {
        layoutPanes(*active().window);
    }
}

// The word processor's help key lists what the terminal adds, then the engine's NORMAL mode
// keys with their descriptions in one column, in the output area that listings use.
void Workspace::listKeys() {
    static constexpr const char16_t* kLines[] = {
        u"F1  this list of the terminal's keys",
        u"F2  save to the file",
        u"F3  the settings: j/k move, Space toggles and saves, Esc closes",
        u"F6  the next open document",
        u"F10 close the document",
        u"Ctrl-C Ctrl-X Ctrl-V Ctrl-Z: the word processor's copy, cut, paste and undo",
    };
    for (const char16_t* line : kLines) {
        engine_->printLine(
            TextSpan(line, static_cast<uint32_t>(std::char_traits<char16_t>::length(line))));
    }
    const std::vector<KeyDescription> keys = keyDescriptions(Mode::Normal);
    // The longest key name has to be known before the first line is printed. If it has 6
    // characters, descriptions start at column 8, so a name of 2 gets 6 spaces.
    uint32_t width = 0;
    for (const KeyDescription& key : keys) {
        width = std::max(width, key.keys.length());
    }
    engine_->printLine(u"In NORMAL mode:"_ts);
    for (const KeyDescription& key : keys) {
        WideString line(key.keys.span());
        for (uint32_t column = key.keys.length(); column < width + 2; ++column) {
            line.appendChar(u' ');
        }
        line.appendAscii(key.description);
        engine_->printLine(line.span());
    }
}

// Returns whether the key was one of the terminal's own. The result of a save is not needed, since
// saveActive shows its own message or question.
bool Workspace::frontEndKey(KeyStroke key) {
    if (isVirtualKey(key, kHelpKey)) {
        listKeys();
    } else if (isVirtualKey(key, kSaveKey)) {
        (void)save(active());
    } else if (isVirtualKey(key, kQuitKey)) {
        requestQuit();
    } else if (isVirtualKey(key, kNextDocumentKey)) {
        // Wraps round: with 3 documents open, index 2 is followed by 0.
        active_ = (active_ + 1) % documents_.size();
        showDocumentName();
    } else {
        return false;
    }
    return true;
}

void Workspace::hostKey(KeyStroke key, bool pastEngine) {
    // Returning at once also matters for the quit key, which may have closed the active document.
    if (frontEndKey(key)) {
        return;
    }
    OpenDocument& document = active();
    // A key the engine left is announced by handleKey itself.
    if (pastEngine) {
        // The engine is told before the key takes effect, and follows the new selection afterwards
        // only if the host did something with the key.
        engine_->hostTakesKey(*document.editor, key);
    }
    if (applyHostKey(*document.document, *document.window, key)) {
        engine_->followHostKey(*document.editor);
    }
}

// Closes the active document, asking first if it has unsaved changes. The program ends only
// through closeActive, when no document is left.
void Workspace::requestQuit() {
    OpenDocument& document = active();
    if (!hasUnsavedChanges(document)) {
        closeActive();
        return;
    }
    // The meaning of y differs by prompt: without a file it throws the changes away, with one it
    // saves them. Hence two prompt values.
    if (document.path.empty()) {
        prompt_ = Prompt::DiscardSample;
        showMessage(document.sample
                        ? "Discard your changes to the sample document? (y/n)"
                        : "Discard your changes to " + quotedName(document) + "? (y/n)");
    } else {
        prompt_ = Prompt::SaveChanges;
        showMessage("Save changes to \"" + document.path + "\"? (y/n, Esc cancels)");
    }
}

void Workspace::answerPrompt(KeyStroke key) {
    Prompt prompt = prompt_;
    // Cleared before the answer is acted on, because acting may ask the next question and set
    // prompt_ again.
    prompt_ = Prompt::None;
    engine_->clearMessage();
    bool yes = isChar(key, 'y') || isChar(key, 'Y');
    bool no = isChar(key, 'n') || isChar(key, 'N');
    bool savePrompt = prompt == Prompt::OverwriteChanged || prompt == Prompt::OverwriteReadOnly ||
                      prompt == Prompt::OverwriteLossy;
    if (prompt == Prompt::FileName) {
        answerFileName(key);
    } else if (prompt == Prompt::Leftover) {
        answerLeftover(key);
    } else if (prompt == Prompt::SaveChanges && yes) {
        if (saveActive(true, false, false) == SaveOutcome::Saved) {
            closeActive();
        }
    } else if (savePrompt && yes) {
        // Read-only is asked after changed-on-disk, so a yes to the read-only or the lossy
        // question means that both earlier ones are settled.
        bool readOnlyAnswered = prompt != Prompt::OverwriteChanged;
        // Holds for this one call only; left set, it would silence the question for later saves.
        lossyAnswered_ = prompt == Prompt::OverwriteLossy;
        SaveOutcome outcome = saveActive(closeAfterSave_, true, readOnlyAnswered);
        lossyAnswered_ = false;
        if (outcome == SaveOutcome::Saved && closeAfterSave_) {
            closeActive();
        }
    } else if (savePrompt) {
        // Anything but y, Esc included, abandons the save and leaves the document open.
        showMessage("Not saved");
    } else if ((prompt == Prompt::SaveChanges && no) || (prompt == Prompt::DiscardSample && yes)) {
        closeActive();
    }
    carryOutRequests();
}

// Closes without asking, so callers settle unsaved changes first. The editor lets go of the
// document before it is closed and its entry erased.
void Workspace::closeActive() {
    OpenDocument& document = active();
    document.editor->closeAllUndoGroups();
    document.editor->detachDocument();
    (void)document.document->close();
    documents_.erase(documents_.begin() + static_cast<std::ptrdiff_t>(active_));
    // Erasing moves the next document into this index, which makes it the active one. Only when
    // the last in the list was closed does the index point past the end, and then the first takes
    // over.
    if (active_ >= documents_.size()) {
        active_ = 0;
    }
    if (documents_.empty()) {
        (void)app_.quit();
    }
}

// The document list as the strip shows it on F6: the name, its place among the open documents,
// and another window that holds the same file.
void Workspace::showDocumentName() {
    // Positions are shown from 1, as in "a.txt" (1 of 3; the same file as 2).
    std::string text = quotedName(active()) + " (" + std::to_string(active_ + 1) + " of " +
                       std::to_string(documents_.size());
    if (const OpenDocument* other = sameFileAs(active())) {
        for (size_t index = 0; index < documents_.size(); ++index) {
            if (documents_[index].get() == other) {
                text += "; the same file as " + std::to_string(index + 1);
            }
        }
    }
    showMessage(text + ")");
}

int32_t Workspace::paneTop(int32_t index) {
    std::vector<int32_t> heights = paneHeights(rows_, active().window->paneCount());
    int32_t top = 0;
    for (int32_t before = 1; before < index; ++before) {
        // Each pane is followed by one strip row: with heights 10 and 5, pane 1 starts at row 0
        // and pane 2 at row 11.
        top += heights[static_cast<size_t>(before) - 1] + 1;
    }
    return top;
}

Workspace::PaneRow Workspace::paneRowAt(int32_t row) {
    MemoryWindow& window = *active().window;
    // Searching from the bottom, the first pane that starts at or above the row contains it. With
    // heights 10 and 5, row 10 is above pane 2's top at 11, so it falls to pane 1 with within 10,
    // which is its strip. A negative row matches no pane.
    for (int32_t index = window.paneCount(); index >= 1; --index) {
        int32_t top = paneTop(index);
        if (row >= top) {
            int32_t within = row - top;
            bool onStrip = within >= window.pane(index)->view().metrics().rows;
            return PaneRow{index, within, onStrip || row >= rows_};
        }
    }
    return PaneRow{};
}

// Takes a row counted from the top of the active pane and turns it into a text position, laying
// the story out at the pane's width so that lines wrap as displayed.
TextPos Workspace::positionAtCell(int32_t row, int32_t column) {
    MemoryWindow& window = *active().window;
    PaneView& view = window.activePaneModel().view();
    StoryLayout layout(*window.documentModel()->text().story(view.selection().story()),
                       view.metrics().columns);
    row = std::clamp(row, 0, view.metrics().rows - 1);
    int32_t index = std::min(view.topLine() + row, layout.lineCount() - 1);
    return layout.positionAt(layout.line(index), column);
}

void Workspace::handleMouse(const MouseEvent& mouse) {
    if (finished() || prompt_ != Prompt::None || settingsScreen_.isOpen()) {
        return;
    }
    OpenDocument& document = active();
    MemoryWindow& window = *document.window;
    PaneRow at = paneRowAt(mouse.row);
    bool inText = at.pane > 0 && !at.onStrip;
    // Handled before the position test, so a drag ends even when the button is released on a strip
    // or outside the text.
    if (mouse.action == MouseAction::Release) {
        dragAnchor_ = -1;
        return;
    }
    // A drag counts wherever the pointer is, provided a press in the text began it; everything
    // else must happen over text.
    if (mouse.action == MouseAction::Drag ? dragAnchor_ < 0 : !inText) {
        return;
    }
    if (engine_->waitingForKey()) {
        engine_->dismissOutput();
    }
    int32_t story = window.activePaneModel().view().selection().story();
    switch (mouse.action) {
    case MouseAction::WheelUp:
    case MouseAction::WheelDown: {
        // The wheel scrolls the pane under the pointer, which need not have the focus.
        bool up = mouse.action == MouseAction::WheelUp;
        // The first argument scrolls down and the second up, three lines at a time. The selection
        // does not change, so the engine need not follow.
        window.pane(at.pane)->view().smallScroll(up ? 0 : 3, up ? 3 : 0);
        return;
    }
    case MouseAction::Press:
        // A click in another pane gives it the focus first.
        if (at.pane != window.activePaneIndex()) {
            (void)window.pane(at.pane)->activate();
            focusActivePane();
            // Read again, because the newly active pane may show a different story.
            story = window.activePaneModel().view().selection().story();
        }
        dragAnchor_ = positionAtCell(at.row, mouse.column);
        (void)document.document->select(story, dragAnchor_, dragAnchor_);
        break;
    case MouseAction::Drag: {
        // A drag stays in the pane where it began.
        TextPos pos = positionAtCell(mouse.row - paneTop(window.activePaneIndex()), mouse.column);
        TextPos start = std::min(pos, dragAnchor_);
        TextPos end = std::max(pos, dragAnchor_);
        // A drag selects the characters under both ends.
        const MemoryStory& text = *document.document->text().story(story);
        MemoryStory::Located located = text.atPosition(end);
        // The end moves past the whole glyph under it. With single-unit glyphs, dragging between 3
        // and 5 in either direction selects 3 up to 6. The limit keeps the end from passing the
        // story's last position, and the max below keeps it from falling before the start.
        end = std::min(text.length() - 1,
                       located.start +
                           located.paragraph->offsetOf(
                               located.paragraph->glyphCovering(end - located.start) + 1));
        (void)document.document->select(story, start, std::max(end, start));
        break;
    }
    case MouseAction::Release:
        return;
    }
    engine_->followHostClick(*active().editor);
}

// How long to wait for another key before fireMappingTimeout is due, or -1 when no keys are
// pending or no timer runs.
int32_t Workspace::mappingWait() const {
    if (finished() || engine_->pendingKeyCount() == 0) {
        return -1;
    }
    const OpenDocument& document = *documents_[active_];
    uint32_t period = platform_.timerPeriod(document.editor->focusWindow(), kMappingTimerId);
    return period == 0 ? -1 : static_cast<int32_t>(period);
}

void Workspace::fireMappingTimeout() {
    // Checked again because the pending keys may have been resolved since the wait was computed.
    if (!finished() && engine_->pendingKeyCount() > 0) {
        engine_->handleMappingTimeout(*active().editor);
    }
}

void Workspace::compose(ScreenGrid& grid) {
    // A new grid is made only when the size differs; otherwise the caller's grid is reused.
    if (grid.rows() != rows_ || grid.columns() != columns_) {
        grid = ScreenGrid(rows_, columns_);
    }
    if (finished()) {
        return;
    }
    if (settingsScreen_.isOpen()) {
        settingsScreen_.compose(grid, settings_);
        return;
    }
    OpenDocument& document = active();
    composeScreen(grid, *document.window, *engine_, *document.editor, document.document->baseName(),
                  hasUnsavedChanges(document));
}

} // namespace tavik
