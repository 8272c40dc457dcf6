/*
 * Keeps a window's story caches and cursor record in step with a host that can change text and
 * selection on its own. Attaching a document hands it to all the caches. After that, host
 * selections are read as offsets, converted to line and column through a story's cache, and stored
 * in the cursor record. A selection once read is marked as still on its story's cache, and taking
 * the selection object clears that mark, because its holder may move it. Edits left to the host
 * are announced first, so that the next validation can keep the rows before them. The pane, save,
 * copy and paste operations drop or adjust this shared state around their host calls.
 */
#include "WindowEditor.h"

#include <algorithm>

namespace tavik {

WindowEditor::WindowEditor(HostRef<HostWindow> window, HostRef<HostApplication> application,
                           Platform& platform)
    : window_(std::move(window)), application_(std::move(application)), platform_(&platform) {
    // A cache's index is its story number, which storyCache and the loops over stories rely on.
    for (uint32_t i = 0; i < caches_.size(); ++i) {
        caches_[i].storyNumber = static_cast<int32_t>(i);
    }
}

// The undo groups are closed here while the window and application references still exist, since
// members are destroyed only after this body.
WindowEditor::~WindowEditor() {
    detachDocument();
}

StoryCache* WindowEditor::storyCache(uint32_t story) {
    return story < caches_.size() ? &caches_[story] : nullptr;
}

// The host is asked about mail before anything is reset. If doc is null or either call fails, the
// caches are marked as not mail.
void WindowEditor::attachDocument(HostRef<HostDocument> doc) {
    bool mail = false;
    HostRef<HostRange> content;
    int32_t answer = 0;
    if (doc && succeeded(doc->content(content)) &&
        succeeded(content->information(kInfoInWordMail, answer))) {
        mail = answer != 0;
    }
    // These belong to the document attached before and must not be used with the new one.
    bookmarks_.reset();
    groupMarker_.reset();
    spareMarkRanges_.clear();
    for (StoryCache& cache : caches_) {
        resetStoryCache(cache);
        cache.document = doc;
        cache.inMailMessage = mail;
    }
}

// Closing the groups comes first, while the bookmarks, the group marker and the caches' document
// are still held.
void WindowEditor::detachDocument() {
    closeAllUndoGroups();
    bookmarks_.reset();
    groupMarker_.reset();
    spareMarkRanges_.clear();
    for (StoryCache& cache : caches_) {
        resetStoryCache(cache);
        cache.document.reset();
    }
}

// The redo reaches go too: they are offsets that hold only while no other edit comes between undo
// and redo.
void WindowEditor::invalidateCaches() {
    forgetRedoReaches();
    for (StoryCache& cache : caches_) {
        resetStoryCache(cache);
    }
}

void WindowEditor::validateCaches() {
    for (uint32_t story = 0; story < caches_.size(); ++story) {
        // Only the story named by expectHostEdit gets its start offset and typed length; the
        // others are validated with -1, meaning no edit was announced.
        bool edited = hostEdit_.expected && hostEdit_.story == story;
        // Read before validating, which may clear the flag. Only a cache that was filled and then
        // lost its contents shows a change; one that was already empty says nothing.
        const bool held = caches_[story].initialised;
        validateStoryCache(caches_[story], edited ? hostEdit_.from : -1,
                           edited ? hostEdit_.typedUnits : 0);
        // A change behind the engine's back may have been the host's own undo or redo.
        if (held && !caches_[story].initialised) {
            forgetRedoReaches();
        }
    }
    // An announcement covers one validation only. Left standing, it would excuse a later,
    // unrelated change.
    hostEdit_.expected = false;
}

void WindowEditor::expectHostEdit(uint32_t story, TextPos from, int32_t typedUnits) {
    // The host may also reshape the paragraph before (list numbering, automatic formats when
    // a line ends), so the expected change takes in the line above: from its mark, which the
    // rows before it end before.
    TextDocument doc = document(story);
    LineCol at;
    TextPos start = 0;
    if (failed(doc.lineColOf(from, at)) || at.line < 2) {
        start = 0;
    } else {
        start = doc.lineBounds(at.line).start - 1;
    }
    hostEdit_ = HostEdit{true, story, start, typedUnits};
    forgetRedoReaches();
}

// Taking the selection clears the noted place even if the fetch then fails, so a caller that wants
// its reading remembered must call noteSelectionRead afterwards.
Status WindowEditor::selection(HostRef<HostSelection>& out) {
    if (!window_) {
        return kFail;
    }
    // Whoever takes the selection may move it.
    forgetSelectionPlace();
    if (!holdingSelection_) {
        return window_->selection(out);
    }
    if (!heldSelection_) {
        if (auto s = window_->selection(heldSelection_); failed(s)) {
            return s;
        }
    }
    out = heldSelection_;
    return kOk;
}

// A story number outside the caches is ignored. Only one flag is set and the others are left
// alone: readSelection and syncCursorFrom go through selection() first, which has cleared them
// all.
void WindowEditor::noteSelectionRead(int32_t story, PosSpan span) {
    if (StoryCache* cache = story >= 0 ? storyCache(static_cast<uint32_t>(story)) : nullptr;
        cache != nullptr) {
        cache->selectionStill = true;
        cache->selectionSpan = span;
    }
}

void WindowEditor::forgetSelectionPlace() {
    for (StoryCache& cache : caches_) {
        cache.selectionStill = false;
    }
}

// The held object is dropped at both ends of a key, so each key fetches afresh and nothing is kept
// from a pane that was active earlier.
void WindowEditor::holdSelection(bool hold) {
    holdingSelection_ = hold;
    heldSelection_.reset();
    forgetSelectionPlace();
}

namespace {

// When a read skips the end, end stays 0 and must not be used.
struct SelectionRead {
    int32_t story = 0;
    TextPos start = 0;
    TextPos end = 0;
};

/// The end is read only when wanted: each read is a call. A selection known to lie where it
/// was last read, or where an engine delete left it, is not read again.
Status readSelection(WindowEditor& editor, SelectionRead& out, bool withEnd = true) {
    for (uint32_t story = 0; story < story::kCount; ++story) {
        if (const StoryCache* cache = editor.storyCache(story); cache->selectionStill) {
            out = SelectionRead{static_cast<int32_t>(story), cache->selectionSpan.start,
                                cache->selectionSpan.end};
            return kOk;
        }
    }
    HostRef<HostSelection> selection;
    if (auto s = editor.selection(selection); failed(s)) {
        return s;
    }
    if (auto s = selection->storyType(out.story); failed(s)) {
        return s;
    }
    if (auto s = selection->start(out.start); failed(s)) {
        return s;
    }
    // Without its end the span is incomplete, so it is not noted and the next read asks the host
    // again.
    if (!withEnd) {
        return kOk;
    }
    if (auto s = selection->end(out.end); failed(s)) {
        return s;
    }
    editor.noteSelectionRead(out.story, PosSpan{out.start, out.end});
    return kOk;
}

} // namespace

// False means either that the read failed or that nothing changed; callers cannot tell the two
// apart.
bool WindowEditor::syncCursor() {
    SelectionRead sel;
    if (failed(readSelection(*this, sel)) || sel.story < 0) {
        return false;
    }
    return takeSelectionRead(sel.story, sel.start, sel.end);
}

// Story and start must come from the selection as it stands now: they are paired with an end read
// here, and the resulting span is noted as its place.
bool WindowEditor::syncCursorFrom(int32_t story, TextPos start) {
    HostRef<HostSelection> selection;
    TextPos end = 0;
    if (story < 0 || failed(this->selection(selection)) || failed(selection->end(end))) {
        return false;
    }
    noteSelectionRead(story, PosSpan{start, end});
    return takeSelectionRead(story, start, end);
}

bool WindowEditor::takeSelectionRead(int32_t storyNumber, TextPos startPos, TextPos endPos) {
    const SelectionRead sel{storyNumber, startPos, endPos};
    auto story = static_cast<uint32_t>(sel.story);
    TextDocument doc = document(story);
    // After the host typed, the selection is most likely still on the cursor's line.
    const uint32_t near = sel.story == cursor_.story ? cursor_.cursor.line : 0;
    LineCol end;
    bool endConverted = doc.hasCache() && succeeded(doc.lineColNear(sel.end, near, end));
    // The story is compared too: the same offsets in another story are another place.
    bool samePlace = sel.start == cursor_.selectionStartPos && sel.end == cursor_.selectionEndPos &&
                     sel.story == cursor_.story;
    // This keeps the engine's own block caret from moving the cursor. Say the cursor is at column
    // 4 and the caret covers that character, so the selection ends at column 5, where caretPlaced
    // is. Reading the same offsets again returns here; going on would put the cursor at column 5.
    // If the same offset now converts to another line or column, the text around it changed and
    // the record is taken anew.
    if (samePlace && (!endConverted || end == cursor_.caretPlaced)) {
        return false;
    }
    // Both conversions are done before the first write, so a failure leaves the whole record as it
    // was.
    LineCol start;
    if (!doc.hasCache() || failed(doc.lineColNear(sel.start, near, start))) {
        return false;
    }
    cursor_.story = sel.story;
    // The cursor follows the selection's end, and its start only when the end could not be
    // converted. caretPlaced is not touched here.
    cursor_.cursor = endConverted ? end : start;
    cursor_.selectionStart = start;
    cursor_.cursorCopy = cursor_.cursor;
    cursor_.endOfLine = false;
    cursor_.selectionStartPos = sel.start;
    cursor_.selectionEndPos = sel.end;
    return true;
}

// Skips the call for the end, and leaves story and pos unchanged on failure.
bool WindowEditor::selectionStart(int32_t& story, TextPos& pos) {
    SelectionRead sel;
    if (failed(readSelection(*this, sel, false)) || sel.story < 0) {
        return false;
    }
    story = sel.story;
    pos = sel.start;
    return true;
}

bool WindowEditor::cursorLineCol(StoryCursor& out) {
    int32_t story = 0;
    TextPos pos = 0;
    LineCol lc;
    if (!selectionStart(story, pos) ||
        failed(document(static_cast<uint32_t>(story)).lineColOf(pos, lc))) {
        return false;
    }
    out = StoryCursor{story, lc};
    return true;
}

Status WindowEditor::windowDocument(HostRef<HostDocument>& out) {
    // The document attached is the one the window shows for as long as it is attached.
    if (const HostRef<HostDocument>& attached = caches_[story::kMainText].document; attached) {
        out = attached;
        return kOk;
    }
    if (!window_) {
        return kFail;
    }
    return window_->document(out);
}

// Without an application object there is nothing to quit, and that counts as success. The count is
// taken after the close, so 0 means the last document is gone.
Status WindowEditor::quitWhenNoDocumentLeft() {
    if (!application_) {
        return kOk;
    }
    HostRef<HostDocuments> documents;
    int32_t count = 0;
    if (auto s = application_->documents(documents); failed(s)) {
        return s;
    }
    if (auto s = documents->count(count); failed(s)) {
        return s;
    }
    return count < 1 ? application_->quit() : kOk;
}

Status WindowEditor::saveDocument() {
    closeAllUndoGroups();
    HostRef<HostDocument> doc;
    if (auto s = windowDocument(doc); failed(s)) {
        return s;
    }
    return doc->save();
}

// If the host's close fails, the caches and bookmarks stay usable, but the undo groups have
// already been closed.
Status WindowEditor::closeDocument() {
    closeAllUndoGroups();
    HostRef<HostDocument> doc;
    if (auto s = windowDocument(doc); failed(s)) {
        return s;
    }
    if (auto s = doc->close(); failed(s)) {
        return s;
    }
    // Nothing of the closed text may be read again from the caches.
    invalidateCaches();
    bookmarks_.reset();
    return quitWhenNoDocumentLeft();
}

// The held selection belongs to the active pane, which may be about to close, so it is dropped
// before anything else.
Status WindowEditor::closePaneOrDocument() {
    heldSelection_.reset();
    forgetSelectionPlace();
    HostRef<HostPanes> panes;
    int32_t count = 0;
    if (!window_) {
        return kFail;
    }
    if (auto s = window_->panes(panes); failed(s)) {
        return s;
    }
    if (auto s = panes->count(count); failed(s)) {
        return s;
    }
    // With two or more panes only the active one closes. With one, the document closes, and the
    // application may quit with it.
    if (count < 2) {
        return closeDocument();
    }
    HostRef<HostPane> active;
    if (auto s = window_->activePane(active); failed(s)) {
        return s;
    }
    return active->close();
}

Status WindowEditor::splitWindow() {
    heldSelection_.reset();
    forgetSelectionPlace();
    return window_ ? window_->setSplit(true) : kFail;
}

Status WindowEditor::activateOtherPane() {
    heldSelection_.reset();
    forgetSelectionPlace();
    HostRef<HostPanes> panes;
    HostRef<HostPane> active;
    int32_t count = 0;
    if (!window_) {
        return kFail;
    }
    if (auto s = window_->panes(panes); failed(s)) {
        return s;
    }
    // Returns the error if the count failed, and success if there is just one pane.
    if (auto s = panes->count(count); failed(s) || count < 2) {
        return s;
    }
    if (auto s = window_->activePane(active); failed(s)) {
        return s;
    }
    // The host numbers panes from 1. The first pane that is not the active one is chosen, so with
    // two panes repeated calls alternate between them.
    for (int32_t i = 1; i <= count; ++i) {
        HostRef<HostPane> pane;
        if (auto s = panes->item(i, pane); failed(s)) {
            return s;
        }
        if (!(pane == active)) {
            return pane->activate();
        }
    }
    return kOk;
}

void WindowEditor::followActivePane(bool takeCursor) {
    heldSelection_.reset();
    forgetSelectionPlace();
    // When no window has the focus, the former pane is kept for geometry.
    if (WindowHandle focus = platform_->getFocus(); focus != 0) {
        focusWindow_ = focus;
    }
    SelectionRead sel;
    if (!takeCursor || failed(readSelection(*this, sel)) || sel.story < 0) {
        return;
    }
    // The caches must be checked against the host before the offsets are converted, or stale rows
    // could give a wrong line.
    validateCaches();
    TextDocument doc = document(static_cast<uint32_t>(sel.story));
    LineCol start;
    LineCol end;
    if (!doc.hasCache() || failed(doc.lineColOf(sel.start, start)) ||
        failed(doc.lineColOf(sel.end, end))) {
        return;
    }
    // The pane's selection is the cursor the engine left there: a block cursor starts at it.
    cursor_.story = sel.story;
    // Unlike takeSelectionRead, this takes the start as the cursor. For a caret over 40 to 41 the
    // cursor goes to 40 and caretPlaced to 41's place, so the next sync finds the selection
    // unchanged.
    cursor_.cursor = start;
    cursor_.selectionStart = start;
    cursor_.cursorCopy = start;
    cursor_.endOfLine = false;
    cursor_.selectionStartPos = sel.start;
    cursor_.selectionEndPos = sel.end;
    cursor_.caretPlaced = end;
}

void WindowEditor::setOvertype(bool on) {
    HostRef<HostSelection> selection;
    int32_t flags = 0;
    if (failed(this->selection(selection)) || failed(selection->flags(flags))) {
        return;
    }
    // The flags are read so that the other bits survive the write, which is skipped when overtype
    // is already as wanted.
    bool current = (flags & kSelectionOvertypeFlag) != 0;
    if (current != on) {
        (void)selection->setFlags(on ? flags | kSelectionOvertypeFlag
                                     : flags & ~kSelectionOvertypeFlag);
    }
}

Status WindowEditor::hostCopy(uint32_t story, LineCol a, LineCol b, WideString& text) {
    // Enough of the copied text to recognise the copy on the clipboard again at paste time.
    constexpr TextPos kRememberedLength = 100;
    HostRef<HostRange> range;
    PosSpan span;
    if (auto s = document(story).probeBetween(a, b, range, span); failed(s)) {
        return s;
    }
    // The copy is made while the range still covers the whole span; further down it may be
    // shortened to the remembered part.
    if (auto s = range->copy(); failed(s)) {
        return s;
    }
    // Text within one line that the cache holds needs no reading.
    StoryCache& cache = *storyCache(story);
    // For a span of 200 to 450 this gives 300. If the held line starts at 190, from is 10 and
    // count 100, so its text serves only when it has at least 110 units; otherwise the host is
    // read.
    const TextPos end = std::min(span.end, span.start + kRememberedLength);
    const uint32_t line = heldLineAt(cache, span.start);
    TextSpan held;
    if (line != 0 && heldLineText(cache, line, held)) {
        const auto from = static_cast<uint32_t>(span.start - rowOf(cache, line)->start);
        const auto count = static_cast<uint32_t>(end - span.start);
        if (from + count <= held.length) {
            text.assign(held.subspan(from, count));
            // A delete of what was copied takes the probe where it is.
            probeLeftAt(cache, span);
            return kOk;
        }
    }
    // This moves the probe range, which is why the place noted below is the shortened span and not
    // the full one.
    if (auto s = range->setRange(span.start, end); failed(s)) {
        return s;
    }
    if (auto s = range->text(text); failed(s)) {
        return s;
    }
    probeLeftAt(cache, PosSpan{span.start, end});
    return kOk;
}

Status WindowEditor::hostPaste(uint32_t story, LineCol lc, PutSide side, uint32_t count,
                               RangeKind kind, TextSpan text, PastedSpan& out) {
    TextDocument doc = document(story);
    LineCol point = lc;
    if (kind == RangeKind::Linewise) {
        const bool below = side == PutSide::After;
        if (auto s = doc.splitLine(below ? doc.lineEnd(lc.line) : LineCol{lc.line, 0}); failed(s)) {
            return s;
        }
        point = LineCol{below ? lc.line + 1 : lc.line, 0};
    } else if (kind == RangeKind::Characterwise && side == PutSide::After &&
               lc.col < doc.lineLength(lc.line)) {
        point = doc.stepRight(doc.charStart(lc), 1);
    }
    // Set before the first paste and extended after each, so if a later step fails, out still
    // tells what was inserted up to then.
    out = PastedSpan{point, point, kind};
    for (uint32_t i = 0; i < count; ++i) {
        // Linewise and blockwise repeats each start on a new line; characterwise repeats run on
        // directly from the previous end.
        if (i > 0 && kind != RangeKind::Characterwise) {
            if (auto s = doc.splitLine(point); failed(s)) {
                return s;
            }
            point = LineCol{point.line + 1, 0};
        }
        HostRef<HostRange> range;
        PosSpan at;
        if (auto s = doc.probeBetween(point, point, range, at); failed(s)) {
            return s;
        }
        // Counted before noteInsertion, which may already add the new lines to the cache.
        const uint32_t linesBefore = doc.lineCount();
        const bool noted = text.length > 0 && doc.noteInsertion(at.start, text);
        if (auto s = range->paste(); failed(s)) {
            // It may have pasted part of the clipboard all the same.
            doc.forgetFrom(0);
            return s;
        }
        // The host inserted text of its own choosing there: unless it is as long as the text
        // the caches took in, the rows from the line on go.
        if (!noted) {
            doc.forgetFrom(at.start);
        }
        TextPos pos = 0;
        const Status ended = range->end(pos);
        // The range's end after the paste shows how much arrived. With 12 units noted at 50 it
        // should be 62; at 65 the cached rows from 50 on are wrong and are dropped.
        if (noted && (failed(ended) || pos - at.start != static_cast<TextPos>(text.length))) {
            doc.forgetFrom(at.start);
        }
        if (failed(ended)) {
            return ended;
        }
        // The lines the paste added lie before its end.
        const uint32_t added = doc.lineCount() - std::min(doc.lineCount(), linesBefore);
        if (auto s = doc.lineColNear(pos, point.line + added, point); failed(s)) {
            return s;
        }
        out.end = point;
    }
    return kOk;
}

} // namespace tavik
