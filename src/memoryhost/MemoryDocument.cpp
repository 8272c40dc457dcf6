// An in-memory document: its stories, windows, bookmarks and undo, and the host's own typing.
#include "MemoryDocument.h"

#include "MemoryApplication.h"
#include "MemoryBookmark.h"
#include "MemoryRange.h"
#include "MemoryWindow.h"
#include "StoryQueries.h"
#include "foundation/TextChars.h"

#include <algorithm>

namespace tavik {

namespace {

// Each collection holds a counted reference to its document, so the document object stays in
// memory while a caller keeps the collection, even after the document is closed. From then on
// enter refuses every call made through it.
class MemoryStoryRanges final : public Counted<HostStoryRanges> {
public:
    explicit MemoryStoryRanges(MemoryDocument& document)
        : document_(HostRef<MemoryDocument>::share(&document)) {}

    Status item(int32_t storyType, HostRef<HostRange>& out) override {
        if (Status s = document_->enter(HostOp::StoryRangesItem); failed(s)) {
            return s;
        }
        // A story that was never given text is missing just like a number out of range, so both
        // end in kInvalidArgument and leave out untouched.
        const MemoryStory* story = document_->text().story(storyType);
        if (story == nullptr) {
            return kInvalidArgument;
        }
        handOutRange(out, *document_, storyType, 0, story->length());
        return kOk;
    }

private:
    HostRef<MemoryDocument> document_;
};

class MemoryWindows final : public Counted<HostWindows> {
public:
    explicit MemoryWindows(MemoryDocument& document)
        : document_(HostRef<MemoryDocument>::share(&document)) {}

    Status count(int32_t& out) override {
        if (Status s = document_->enter(HostOp::WindowsCount); failed(s)) {
            return s;
        }
        out = document_->windowCount();
        return kOk;
    }

    Status item(int32_t index, HostRef<HostWindow>& out) override {
        if (Status s = document_->enter(HostOp::WindowsItem); failed(s)) {
            return s;
        }
        MemoryWindow* window = document_->window(index);
        if (window == nullptr) {
            return kInvalidArgument;
        }
        // The window already exists and belongs to the document, so the caller gets another
        // reference to that same object. The collections, by contrast, are made new for each
        // request.
        handOutShared<HostWindow>(out, window);
        return kOk;
    }

private:
    HostRef<MemoryDocument> document_;
};

std::u16string baseNameOf(const std::u16string& fullName) {
    // Both kinds of slash count as separators: "a\b/c.doc" gives "c.doc". A name without any is
    // kept whole, and one ending in a separator gives an empty name.
    size_t cut = fullName.find_last_of(u"\\/");
    return cut == std::u16string::npos ? fullName : fullName.substr(cut + 1);
}

} // namespace

// name_ is worked out from fullName_, so fullName_ must stay declared before name_ in the class.
// An empty span is turned into an empty string without reading its data pointer.
MemoryDocument::MemoryDocument(MemoryApplication& application, TextSpan fullName)
    : application_(application),
      fullName_(fullName.length == 0 ? std::u16string()
                                     : std::u16string(fullName.data, fullName.length)),
      name_(baseNameOf(fullName_)) {}

CallLedger& MemoryDocument::ledger() {
    return application_.ledger();
}

// Every host call passes here before it does anything else. The ledger is asked first, even when
// the document is closed, so such a call still reaches it. An injected failure and a closed
// document look alike to the caller: both are kFail.
Status MemoryDocument::enter(HostOp op) {
    bool admitted = ledger().admit(op);
    return admitted && open_ ? kOk : kFail;
}

Status MemoryDocument::storyRanges(HostRef<HostStoryRanges>& out) {
    if (Status s = enter(HostOp::DocumentStoryRanges); failed(s)) {
        return s;
    }
    handOut<HostStoryRanges, MemoryStoryRanges>(out, *this);
    return kOk;
}

Status MemoryDocument::content(HostRef<HostRange>& out) {
    if (Status s = enter(HostOp::DocumentContent); failed(s)) {
        return s;
    }
    // The main text always exists, so its pointer is used without a null check.
    handOutRange(out, *this, story::kMainText, 0, text_.story(story::kMainText)->length());
    return kOk;
}

Status MemoryDocument::bookmarks(HostRef<HostBookmarks>& out) {
    if (Status s = enter(HostOp::DocumentBookmarks); failed(s)) {
        return s;
    }
    handOutBookmarks(out, *this);
    return kOk;
}

void MemoryDocument::applyUndoPlacement(const std::optional<Placement>& placement) {
    if (placement) {
        // A document shown in no window has no selection to place; the undo itself stands.
        (void)select(placement->story, placement->start, placement->end);
    }
}

Status MemoryDocument::undo(bool& done) {
    if (Status s = enter(HostOp::DocumentUndo); failed(s)) {
        return s;
    }
    std::optional<Placement> placement;
    // Having nothing to undo is no failure: done becomes false and the call still returns kOk. The
    // selection is placed only afterwards, since its positions refer to the text as the undo left
    // it.
    done = text_.undo(placement);
    applyUndoPlacement(placement);
    return kOk;
}

Status MemoryDocument::redo(bool& done) {
    if (Status s = enter(HostOp::DocumentRedo); failed(s)) {
        return s;
    }
    std::optional<Placement> placement;
    done = text_.redo(placement);
    applyUndoPlacement(placement);
    return kOk;
}

Status MemoryDocument::save() {
    if (Status s = enter(HostOp::DocumentSave); failed(s)) {
        return s;
    }
    // The handler runs before the save is counted and recorded, so when it fails its status goes
    // back to the caller and neither saves_ nor the events show a save.
    if (saveHandler_) {
        if (Status s = saveHandler_(*this); failed(s)) {
            return s;
        }
    }
    ++saves_;
    ledger().record(HostEvent{HostOp::DocumentSave, name_, 0});
    return kOk;
}

Status MemoryDocument::close() {
    if (Status s = enter(HostOp::DocumentClose); failed(s)) {
        return s;
    }
    ledger().record(HostEvent{HostOp::DocumentClose, name_, 0});
    shutDown();
    return kOk;
}

void MemoryDocument::shutDown() {
    if (!open_) {
        return;
    }
    // The application's reference may be the last one.
    HostRef<MemoryDocument> keep = HostRef<MemoryDocument>::share(this);
    // Cleared before anything is torn down, so that a nested shutDown returns at once and enter
    // already refuses calls while the windows go away.
    open_ = false;
    for (HostRef<MemoryWindow>& w : windows_) {
        w->shutDown();
    }
    windows_.clear();
    // A plain pointer to a window that windows_ owned; it must not outlive that list.
    activeWindow_ = nullptr;
    application_.forget(*this);
}

Status MemoryDocument::fullName(WideString& out) {
    if (Status s = enter(HostOp::DocumentFullName); failed(s)) {
        return s;
    }
    out.assign(TextSpan(fullName_.data(), static_cast<uint32_t>(fullName_.size())));
    return kOk;
}

Status MemoryDocument::name(WideString& out) {
    if (Status s = enter(HostOp::DocumentName); failed(s)) {
        return s;
    }
    out.assign(TextSpan(name_.data(), static_cast<uint32_t>(name_.size())));
    return kOk;
}

Status MemoryDocument::activeWindow(HostRef<HostWindow>& out) {
    if (Status s = enter(HostOp::DocumentActiveWindow); failed(s)) {
        return s;
    }
    if (activeWindow_ == nullptr) {
        return kFail;
    }
    handOutShared<HostWindow>(out, activeWindow_);
    return kOk;
}

Status MemoryDocument::windows(HostRef<HostWindows>& out) {
    if (Status s = enter(HostOp::DocumentWindows); failed(s)) {
        return s;
    }
    handOut<HostWindows, MemoryWindows>(out, *this);
    return kOk;
}

HostRef<MemoryWindow> MemoryDocument::newWindow() {
    if (!open_) {
        return {};
    }
    windows_.push_back(HostRef<MemoryWindow>::adopt(new MemoryWindow(*this)));
    // The newest window becomes the active one. windows_ holds the owning reference, adopted from
    // new, and activeWindow_ only points at the same object.
    activeWindow_ = windows_.back().get();
    return windows_.back();
}

MemoryWindow* MemoryDocument::window(int32_t index) const {
    if (index < 1 || index > windowCount()) {
        return nullptr;
    }
    return windows_[static_cast<size_t>(index) - 1].get();
}

// The reverse of window(): the 1-based place of this very object in the list, or 0 when the
// document doesn't hold it.
int32_t MemoryDocument::windowNumber(const MemoryWindow& window) const {
    for (size_t i = 0; i < windows_.size(); ++i) {
        if (windows_[i].get() == &window) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 0;
}

Status MemoryDocument::select(int32_t story, TextPos start, TextPos end) {
    if (activeWindow_ == nullptr) {
        return kFail;
    }
    return activeWindow_->activePaneModel().view().select(story, start, end);
}

// This and the setup calls below go straight to the text without passing enter, so they use up no
// injected failure and work whether or not the document is open.
bool MemoryDocument::setStoryText(int32_t story, TextSpan text) {
    return succeeded(text_.setStoryText(story, text));
}

bool MemoryDocument::setStoryLines(int32_t story, const DocumentText::LineSource& next) {
    return succeeded(text_.setStoryLines(story, next));
}

bool MemoryDocument::markField(int32_t story, TextPos pos, int32_t width) {
    return succeeded(text_.markField(story, pos, width));
}

bool MemoryDocument::markDeleted(int32_t story, TextPos start, TextPos end) {
    return succeeded(text_.markDeleted(story, start, end));
}

bool MemoryDocument::makeCell(int32_t story, int32_t firstParagraph, int32_t lastParagraph) {
    return succeeded(text_.makeCell(story, firstParagraph, lastParagraph));
}

int32_t MemoryDocument::paragraphCount(int32_t story) const {
    const MemoryStory* s = text_.story(story);
    return s == nullptr ? 0 : s->paragraphCount();
}

int32_t MemoryDocument::indentLevel(int32_t story, int32_t paragraph) const {
    const MemoryStory* s = text_.story(story);
    // Callers count paragraphs from 1 and the story from 0, so paragraph 1 is looked up as index
    // 0. A missing story gives an empty result, which ends in -1 like a paragraph that isn't
    // found.
    MemoryStory::Located at = s == nullptr ? MemoryStory::Located{} : s->atIndex(paragraph - 1);
    return at ? at.paragraph->indent : -1;
}

// Replaces the selection by the text and leaves the caret behind it. Overtype matters only for a
// collapsed selection, whose end is then moved over the characters to be replaced; a real
// selection is replaced as it is. Removal and insertion are one replace, and so one undo step.
bool MemoryDocument::typeText(MemoryWindow& window, TextSpan text) {
    if (!open_ || window.documentModel() != this) {
        return false;
    }
    PaneView& view = window.activePaneModel().view();
    const TrackedSpan& sel = view.selection();
    const int32_t story = sel.story();
    TextPos end = sel.end();
    if (sel.collapsed() && (view.flags() & kSelectionOvertypeFlag) != 0) {
        // Overtype replaces one code point per typed one, up to the paragraph mark; the
        // second half of a pair typed as two keys joins the first and replaces nothing.
        const TextSpan line = splitAtBreaks(text).front();
        // Only the text before the first break overtypes, so "ab", a break and "cd" replace at
        // most two characters. A surrogate pair typed whole counts once, by its high half.
        const auto typed = static_cast<uint32_t>(std::count_if(
            line.data, line.data + line.length, [](WideChar u) { return !isLowSurrogate(u); }));
        GlyphWalk walk = GlyphWalk::from(*text_.story(story), sel.start());
        // The last glyph is the paragraph mark and is never passed. In "ab" plus its mark, with
        // the caret after "a" and three letters typed, only "b" is replaced: index 1 passes the
        // test, index 2 fails it, and the other letters are simply inserted.
        for (uint32_t n = 0;
             n < typed && walk.valid() && walk.glyphIndex() + 1 < walk.paragraph().glyphs.size();
             ++n) {
            // Both halves of a pair are stepped over together, so a replacement never splits one.
            // The end is read from each glyph before moving on, because a glyph can be wider than
            // one position.
            const uint32_t next = walk.paragraph().codePointEnd(walk.glyphIndex());
            while (walk.glyphIndex() < next) {
                end = walk.end();
                walk.next();
            }
        }
    }
    TextChange done;
    if (failed(text_.replace(story, sel.start(), end, text, done))) {
        return false;
    }
    // The caret comes from the change itself, because sel is a live span that the replace may have
    // moved.
    TextPos after = done.pos + done.inserted;
    return succeeded(view.select(story, after, after));
}

bool MemoryDocument::insertText(int32_t story, TextPos pos, TextSpan text) {
    TextChange done;
    return succeeded(text_.replace(story, pos, pos, text, done));
}

bool MemoryDocument::deleteText(int32_t story, TextPos start, TextPos end) {
    TextChange done;
    return succeeded(text_.replace(story, start, end, TextSpan(), done));
}

// Drops the final paragraph mark and turns the others into line feeds: two paragraphs "ab" and
// "cd" read as "ab\ncd", and a single empty paragraph as an empty string.
std::u16string MemoryDocument::lines() const {
    std::u16string text = storyText(story::kMainText);
    if (!text.empty()) {
        text.pop_back();
    }
    for (char16_t& ch : text) {
        if (ch == u'\r') {
            ch = u'\n';
        }
    }
    return text;
}

} // namespace tavik
