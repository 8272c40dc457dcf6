// Marks held as collapsed host ranges and named bookmarks; the host moves both with its edits.
#include "WindowEditor.h"

#include <algorithm>

namespace tavik {

namespace {

// Slot of each mark name: a..z, then ^ [ ] . < >.
int32_t markSlot(WideChar name) {
    if (name >= u'a' && name <= u'z') {
        // Letters take slots 0 to 25, so 'c' gives 2; the six signs follow from 26, and -1 stands
        // for a name that is no mark.
        return name - u'a';
    }
    switch (name) {
    case u'^':
        return 26;
    case u'[':
        return 27;
    case u']':
        return 28;
    case u'.':
        return 29;
    case u'<':
        return 30;
    case u'>':
        return 31;
    default:
        return -1;
    }
}

} // namespace

bool WindowEditor::isMarkName(WideChar name) {
    return markSlot(name) >= 0;
}

Status WindowEditor::placeMark(WideChar name, uint32_t story, LineCol lc) {
    return placeMarks(TextSpan(&name, 1), story, lc);
}

Status WindowEditor::placeMarks(TextSpan names, uint32_t story, LineCol lc) {
    for (uint32_t i = 0; i < names.length; ++i) {
        if (markSlot(names[i]) < 0) {
            return kInvalidArgument;
        }
    }
    TextPos pos = 0;
    if (auto s = document(story).positionOf(lc, pos); failed(s)) {
        return s;
    }
    return placeMarksAt(names, story, pos);
}

void WindowEditor::setMark(WideChar name, uint32_t story, LineCol lc) {
    // The mark keeps its last place, which is all a failure costs these marks.
    (void)placeMark(name, story, lc);
}

Status WindowEditor::placeMarkAt(WideChar name, uint32_t story, TextPos pos) {
    int32_t slot = markSlot(name);
    StoryCache* cache = storyCache(story);
    if (slot < 0 || cache == nullptr) {
        return kInvalidArgument;
    }
    const auto index = static_cast<uint32_t>(slot);
    HostRef<HostRange>& mark = marks_[index];
    // A range stays in the story it was made in, so a mark of this story is moved there;
    // one that other marks share stays with them.
    if (mark && markStories_[index] == story && !markRangeShared(index, mark)) {
        return mark->setRange(pos, pos);
    }
    HostRef<HostRange> fresh;
    const auto spare = std::find_if(spareMarkRanges_.begin(), spareMarkRanges_.end(),
                                    [story](const SpareMarkRange& r) { return r.story == story; });
    if (spare != spareMarkRanges_.end()) {
        fresh = spare->range;
        spareMarkRanges_.erase(spare);
    } else if (auto s = scratchRangeOf(*cache, fresh); failed(s)) {
        return s;
    }
    if (auto s = fresh->setRange(pos, pos); failed(s)) {
        return s;
    }
    HostRef<HostRange> old = std::move(mark);
    const uint32_t oldStory = markStories_[index];
    mark = fresh;
    markStories_[index] = story;
    spareMarkRange(std::move(old), oldStory);
    return kOk;
}

Status WindowEditor::placeMarksAt(TextSpan names, uint32_t story, TextPos pos) {
    if (names.length == 0) {
        return kOk;
    }
    if (auto s = placeMarkAt(names[0], story, pos); failed(s)) {
        return s;
    }
    const auto first = static_cast<uint32_t>(markSlot(names[0]));
    for (uint32_t i = 1; i < names.length; ++i) {
        const int32_t slot = markSlot(names[i]);
        if (slot < 0) {
            return kInvalidArgument;
        }
        const auto index = static_cast<uint32_t>(slot);
        HostRef<HostRange> old = std::move(marks_[index]);
        const uint32_t oldStory = markStories_[index];
        marks_[index] = marks_[first];
        markStories_[index] = story;
        spareMarkRange(std::move(old), oldStory);
    }
    return kOk;
}

bool WindowEditor::markRangeShared(uint32_t slot, const HostRef<HostRange>& range) const {
    for (uint32_t i = 0; i < marks_.size(); ++i) {
        if (i != slot && marks_[i] == range) {
            return true;
        }
    }
    return false;
}

void WindowEditor::spareMarkRange(HostRef<HostRange> range, uint32_t story) {
    // A few spares serve the marks that an edit places together.
    constexpr size_t kKeptSpares = 4;
    if (!range || markRangeShared(kMarkSlotCount, range) ||
        spareMarkRanges_.size() >= kKeptSpares) {
        return;
    }
    spareMarkRanges_.push_back(SpareMarkRange{std::move(range), story});
}

bool WindowEditor::markLineCol(WideChar name, int32_t& story, LineCol& out) {
    int32_t slot = markSlot(name);
    if (slot < 0) {
        return false;
    }
    const HostRef<HostRange>& mark = marks_[static_cast<uint32_t>(slot)];
    TextPos pos = 0;
    const auto markStory = static_cast<int32_t>(markStories_[static_cast<uint32_t>(slot)]);
    if (!mark || failed(mark->start(pos))) {
        return false;
    }
    LineCol lc;
    if (failed(document(static_cast<uint32_t>(markStory)).lineColOf(pos, lc))) {
        return false;
    }
    story = markStory;
    out = lc;
    return true;
}

void WindowEditor::deleteMark(WideChar name) {
    int32_t slot = markSlot(name);
    if (slot >= 0) {
        // Dropping the reference empties the slot, and markLineCol then answers false for this
        // name until it is placed again.
        marks_[static_cast<uint32_t>(slot)].reset();
    }
}

Status WindowEditor::windowBookmarks(HostRef<HostBookmarks>& out) {
    // The collection lives as long as the document: it is fetched once while one is attached.
    if (!bookmarks_) {
        HostRef<HostDocument> doc;
        if (auto s = windowDocument(doc); failed(s)) {
            return s;
        }
        if (auto s = doc->bookmarks(bookmarks_); failed(s)) {
            return s;
        }
    }
    out = bookmarks_;
    return kOk;
}

Status WindowEditor::setBookmark(TextSpan name, uint32_t story, LineCol lc) {
    // Equal ends give a collapsed bookmark.
    return setBookmarkSpan(name, story, lc, lc);
}

Status WindowEditor::setBookmarkSpan(TextSpan name, uint32_t story, LineCol a, LineCol b) {
    HostRef<HostBookmarks> bookmarks;
    if (auto s = windowBookmarks(bookmarks); failed(s)) {
        return s;
    }
    HostRef<HostRange> range;
    PosSpan span;
    // The ends are resolved before the name is looked up, so a place that does not exist fails
    // without touching a bookmark of that name. The span serves to move an existing bookmark, the
    // range to add a new one.
    if (auto s = document(story).rangeBetween(a, b, range, span); failed(s)) {
        return s;
    }
    HostRef<HostBookmark> existing;
    // A failed lookup is taken to mean that the name is free, and leads to the add below.
    if (succeeded(bookmarks->item(name, existing))) {
        if (auto s = existing->setStart(span.start); failed(s)) {
            return s;
        }
        return existing->setEnd(span.end);
    }
    HostRef<HostBookmark> added;
    return bookmarks->add(name, range.get(), added);
}

Status WindowEditor::bookmarkLineCol(TextSpan name, int32_t& story, LineCol& out) {
    LineCol end;
    // Only the start is wanted; for a collapsed bookmark the end is the same place.
    return bookmarkSpan(name, story, out, end);
}

Status WindowEditor::bookmarkSpan(TextSpan name, int32_t& story, LineCol& start, LineCol& end) {
    HostRef<HostBookmarks> bookmarks;
    HostRef<HostBookmark> bookmark;
    if (auto s = windowBookmarks(bookmarks); failed(s)) {
        return s;
    }
    if (auto s = bookmarks->item(name, bookmark); failed(s)) {
        return s;
    }
    TextPos from = 0;
    TextPos to = 0;
    int32_t bookmarkStory = 0;
    if (auto s = bookmark->storyType(bookmarkStory); failed(s)) {
        return s;
    }
    if (auto s = bookmark->start(from); failed(s)) {
        return s;
    }
    if (auto s = bookmark->end(to); failed(s)) {
        return s;
    }
    // A negative number cannot choose a story, and the cast below would turn it into a huge one.
    if (bookmarkStory < 0) {
        return kFail;
    }
    // The positions are converted in the bookmark's own story, which may not be the one the caller
    // expects; MarkBank compares the returned number with its own.
    const TextDocument doc = document(static_cast<uint32_t>(bookmarkStory));
    LineCol a;
    LineCol b;
    if (auto s = doc.lineColOf(from, a); failed(s)) {
        return s;
    }
    if (auto s = doc.lineColOf(to, b); failed(s)) {
        return s;
    }
    // As in markLineCol, the results are written together at the end, so an error leaves the
    // caller's three values alone.
    story = bookmarkStory;
    start = a;
    end = b;
    return kOk;
}

Status WindowEditor::deleteBookmark(TextSpan name) {
    HostRef<HostBookmarks> bookmarks;
    HostRef<HostBookmark> bookmark;
    if (auto s = windowBookmarks(bookmarks); failed(s)) {
        return s;
    }
    // One that is not there is already gone.
    if (failed(bookmarks->item(name, bookmark))) {
        return kOk;
    }
    return bookmark->deleteBookmark();
}

} // namespace tavik
