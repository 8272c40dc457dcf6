// Document, its StoryRanges and its Bookmarks.
#include "WordHost.h"

namespace tavik {
namespace {

/// Bookmarks whose names start with "_" are hidden: Word lists them only while ShowHidden is
/// set, and the add-in's own bookmarks are of that kind.
bool hiddenName(TextSpan name) {
    return name.length > 0 && name[0] == u'_';
}

} // namespace

// Document.StoryRanges
Status WordDocument::storyRanges(HostRef<HostStoryRanges>& out) {
    return child<WordStoryRanges>(L"StoryRanges", ComKind::StoryRanges, out);
}

// Document.Content
Status WordDocument::content(HostRef<HostRange>& out) {
    return child<WordRange>(L"Content", ComKind::Range, out);
}

// Document.Bookmarks
Status WordDocument::bookmarks(HostRef<HostBookmarks>& out) {
    return child<WordBookmarks>(L"Bookmarks", ComKind::Bookmarks, out);
}

// Document.Undo(), Times not given: true when a step was undone.
Status WordDocument::undo(bool& done) {
    done = false;
    Variant result;
    if (Status s = object_.call(L"Undo", &result); failed(s)) {
        return s;
    }
    return result.toBool(done);
}

// Document.Redo()
Status WordDocument::redo(bool& done) {
    done = false;
    Variant result;
    if (Status s = object_.call(L"Redo", &result); failed(s)) {
        return s;
    }
    return result.toBool(done);
}

// Document.Save()
Status WordDocument::save() {
    return method(L"Save");
}

// Document.Close(), its three arguments not given; fails when the user cancels a prompt.
Status WordDocument::close() {
    return method(L"Close");
}

// Document.FullName
Status WordDocument::fullName(WideString& out) {
    return object_.getText(L"FullName", out);
}

// Document.Name
Status WordDocument::name(WideString& out) {
    return object_.getText(L"Name", out);
}

// Document.ActiveWindow
Status WordDocument::activeWindow(HostRef<HostWindow>& out) {
    return unique(L"ActiveWindow", out);
}

// Document.Windows
Status WordDocument::windows(HostRef<HostWindows>& out) {
    return child<WordWindows>(L"Windows", ComKind::Windows, out);
}

// StoryRanges.Item(Index); Word raises an error for a story the document lacks.
Status WordStoryRanges::item(int32_t storyType, HostRef<HostRange>& out) {
    return child<WordRange>(L"Item", ComKind::Range, out, Variant::i4(storyType));
}

// Bookmarks.Item(Name); a hidden name missed is looked for again with ShowHidden set, which is
// then left set: every undo misses its group's marker once, and so costs one call, not five.
Status WordBookmarks::item(TextSpan name, HostRef<HostBookmark>& out) {
    const Variant key = Variant::text(name);
    const Status found = child<WordBookmark>(L"Item", ComKind::Bookmark, out, key);
    if (succeeded(found) || !hiddenName(name) || hiddenShown_) {
        return found;
    }
    int32_t shown = 0;
    if (failed(object_.getInt(L"ShowHidden", shown))) {
        return found;
    }
    if (shown != 0) {
        hiddenShown_ = true;
        return found;
    }
    if (failed(object_.put(L"ShowHidden", Variant::boolean(true)))) {
        return found;
    }
    hiddenShown_ = true;
    return child<WordBookmark>(L"Item", ComKind::Bookmark, out, key);
}

// Bookmarks.Add(Name, Range)
Status WordBookmarks::add(TextSpan name, HostRange* range, HostRef<HostBookmark>& out) {
    IDispatch* target = dispatchOf(range);
    if (target == nullptr) {
        out.reset();
        return kInvalidArgument;
    }
    return child<WordBookmark>(L"Add", ComKind::Bookmark, out, Variant::text(name),
                               Variant::object(target));
}

// Bookmark.Delete()
Status WordBookmark::deleteBookmark() {
    return method(L"Delete");
}

} // namespace tavik
