// One vi command is one undo step: its edits are bracketed by adding and deleting a bookmark,
// both undoable in the host, and undo walks the host's steps until the bracket is crossed.
#include "WindowEditor.h"

#include <algorithm>

namespace tavik {

namespace {

constexpr TextSpan kGroupMarker = u"_TavikGroup_"_ts;
constexpr TextSpan kReadOnlyGroupMarker = u"_TavikReadOnlyGroup_"_ts;
constexpr size_t kKeptRedoReaches = 100;

bool markerExists(HostBookmarks& bookmarks, TextSpan name) {
    HostRef<HostBookmark> bookmark;
    return succeeded(bookmarks.item(name, bookmark));
}

} // namespace

void WindowEditor::beginUndoGroup() {
    if (undoDepth_++ != 0) {
        return;
    }
    forgetRedoReaches();
    // A failure only leaves the command's edits ungrouped.
    HostRef<HostBookmarks> bookmarks;
    HostRef<HostRange> mainText;
    groupMarker_.reset();
    if (succeeded(windowBookmarks(bookmarks)) &&
        succeeded(storyRangeOf(caches_[story::kMainText], mainText)) &&
        failed(bookmarks->add(kGroupMarker, mainText.get(), groupMarker_))) {
        groupMarker_.reset();
    }
}

int32_t WindowEditor::endUndoGroup() {
    if (undoDepth_ <= 0) {
        undoDepth_ = 0;
        return 0;
    }
    if (--undoDepth_ == 0) {
        // The depth falls even when the marker stays: an undo then walks further than this
        // group, which does less harm than a group that never closes. The marker added is
        // deleted as it is, unless it went meanwhile; then by its name.
        HostRef<HostBookmark> marker = std::move(groupMarker_);
        if (!marker || failed(marker->deleteBookmark())) {
            (void)deleteBookmark(kGroupMarker);
        }
    }
    return undoDepth_;
}

void WindowEditor::closeAllUndoGroups() {
    for (int32_t depth = undoDepth_; depth > 0; --depth) {
        endUndoGroup();
    }
    undoDepth_ = 0;
}

void UndoReach::note(bool placed, int32_t story, TextPos pos) {
    if (!placed || (any && story != this->story)) {
        bounded = false;
        return;
    }
    lowest = any ? std::min(lowest, pos) : pos;
    this->story = story;
    any = true;
}

void WindowEditor::forgetUndone(const UndoReach& reach) {
    for (uint32_t story = 0; story < caches_.size(); ++story) {
        if (reach.bounded && reach.any && static_cast<int32_t>(story) == reach.story) {
            document(story).forgetFrom(reach.lowest);
        } else {
            resetStoryCache(caches_[story]);
        }
    }
}

LineCol WindowEditor::undoGroup() {
    return walkGroup(false);
}

LineCol WindowEditor::redoGroup() {
    return walkGroup(true);
}

// Undo (or redo) one host step at a time. A step after which the group marker exists was the
// closing (or opening) of a group: go on while the marker stays, so the whole group is crossed.
LineCol WindowEditor::walkGroup(bool redo) {
    walkChanged_ = false;
    HostRef<HostDocument> doc;
    if (failed(windowDocument(doc))) {
        return LineCol{1, 0};
    }
    HostRef<HostBookmarks> bookmarks;
    bool haveBookmarks = succeeded(windowBookmarks(bookmarks));
    // Positions, not lines: the caches forget what the steps may have changed only at the end,
    // and only the last place is turned into a line and column.
    struct Place {
        bool known = false;
        int32_t story = 0;
        TextPos pos = 0;
    };
    auto readPlace = [&]() {
        Place p;
        p.known = selectionStart(p.story, p.pos);
        return p;
    };
    // Undo puts the selection at the start of the text each step restores or takes out, or
    // leaves it: the lowest of those places and the one before the walk, all in one story, is
    // where the walk's changes begin. A redo changes the text from where undoing its group did.
    UndoReach reach;
    if (redo) {
        reach.bounded = false;
        if (!redoReaches_.empty()) {
            reach = redoReaches_.back();
        }
    }
    Place last = readPlace();
    if (!redo) {
        reach.note(last.known, last.story, last.pos);
    }
    bool lastFresh = false;
    auto step = [&]() {
        bool done = false;
        // Each step may put the selection anywhere.
        forgetSelectionPlace();
        if (failed(redo ? doc->redo(done) : doc->undo(done))) {
            done = false;
        }
        if (done) {
            walkChanged_ = true;
            last = readPlace();
            lastFresh = true;
            if (!redo) {
                reach.note(last.known, last.story, last.pos);
            }
        }
        return done;
    };
    auto readCursor = [&]() {
        if (lastFresh) {
            lastFresh = false;
            return last;
        }
        return readPlace();
    };
    Place result;
    bool walkedGroup = false;
    for (;;) {
        if (!step() || !haveBookmarks) {
            break;
        }
        Place candidate = readCursor();
        if (markerExists(*bookmarks, kGroupMarker)) {
            bool more = true;
            while (more) {
                result = candidate;
                more = step();
                if (more) {
                    candidate = readCursor();
                    more = markerExists(*bookmarks, kGroupMarker);
                }
            }
            if (!result.known) {
                result = candidate;
            }
            walkedGroup = true;
            break;
        }
        if (!markerExists(*bookmarks, kReadOnlyGroupMarker)) {
            break;
        }
        while (step() && markerExists(*bookmarks, kReadOnlyGroupMarker)) {
        }
    }
    if (!walkedGroup) {
        result = readCursor();
    }
    if (walkChanged_) {
        forgetUndone(reach);
        if (redo && !redoReaches_.empty()) {
            redoReaches_.pop_back();
        } else if (!redo) {
            // The oldest goes first: a redo that finds none forgets every row.
            if (redoReaches_.size() == kKeptRedoReaches) {
                redoReaches_.erase(redoReaches_.begin());
            }
            redoReaches_.push_back(reach);
        }
    }
    // The last step's place is where the selection still is.
    if (last.known) {
        syncCursorFrom(last.story, last.pos);
    } else {
        syncCursor();
    }
    LineCol lc{1, 0};
    if (result.known &&
        failed(document(static_cast<uint32_t>(result.story)).lineColOf(result.pos, lc))) {
        lc = LineCol{1, 0};
    }
    return lc;
}

} // namespace tavik
