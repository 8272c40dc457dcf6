// The document list: its entries in the order first met, the order of most recent use, the
// switches between entries, and the requests for the front end.
#include "DocumentList.h"

#include "document/WindowEditor.h"
#include "motions/JumpList.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavik {

namespace {

struct ActionName {
    DocumentAction action;
    const char* name;
    const char* description;
};

// Searched by action, so the order of the rows is free, but a new DocumentAction needs a row here
// to get a name; the compiler does not check that.
constexpr std::array<ActionName, 8> kActionNames{{
    {DocumentAction::Activate, "activate", "show the document's window"},
    {DocumentAction::Save, "save", "save the document"},
    {DocumentAction::Close, "close", "close the document"},
    {DocumentAction::SaveAndClose, "saveAndClose", "save the document, then close it"},
    {DocumentAction::SaveAll, "saveAll", "save every open document"},
    {DocumentAction::CloseAll, "closeAll", "close every open document, the last first"},
    {DocumentAction::Open, "open", "open a file, asking for its name when none is given"},
    {DocumentAction::New, "new", "open a new empty document"},
}};

// Null when the editor has no cache for the main text. find then gives -1, because enter admits no
// null document.
const HostDocument* documentOf(WindowEditor& editor) {
    const StoryCache* cache = editor.storyCache(story::kMainText);
    return cache == nullptr ? nullptr : cache->document.get();
}

} // namespace

bool inMailMessage(WindowEditor& editor) {
    const StoryCache* cache = editor.storyCache(story::kMainText);
    return cache != nullptr && cache->inMailMessage;
}

const char* documentActionName(DocumentAction action) {
    for (const ActionName& row : kActionNames) {
        if (row.action == action) {
            return row.name;
        }
    }
    return "";
}

// A repeated call for the same document returns at once, so the use order changes only when the
// document does. The returned position is meant for one use: it is given only on the first entry
// after switchTo set restore.
std::optional<LineCol> DocumentList::enter(HostDocument* document) {
    if (document == nullptr || document == last_) {
        return std::nullopt;
    }
    last_ = document;
    int32_t index = find(document);
    if (index < 0) {
        entries_.push_back(DocumentEntry{HostRef<HostDocument>::share(document), MatchPos{1, 0}});
        index = static_cast<int32_t>(entries_.size()) - 1;
    }
    const auto at = static_cast<uint32_t>(index);
    // Taking the index out before appending it keeps each entry in recent_ at most once; previous
    // relies on this to find a different document in the last place but one.
    std::erase(recent_, at);
    recent_.push_back(at);
    DocumentEntry& entry = entries_[at];
    // Reads and clears the flag in one step, so later visits leave the cursor where it is.
    if (!std::exchange(entry.restore, false)) {
        return std::nullopt;
    }
    return LineCol{static_cast<uint32_t>(entry.cursor.line), entry.cursor.byteCol};
}

void DocumentList::keepCursor(const HostDocument* document, LineCol cursor) {
    if (const int32_t index = find(document); index >= 0) {
        entries_[static_cast<uint32_t>(index)].cursor =
            MatchPos{static_cast<int32_t>(cursor.line), cursor.col};
    }
}

int32_t DocumentList::find(const HostDocument* document) const {
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].document.get() == document) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// With recent_ holding 2, 0, 1 the newest is 1 and the result is 0.
int32_t DocumentList::previous() const {
    if (entries_.empty()) {
        return -1;
    }
    return recent_.size() < 2 ? 0 : static_cast<int32_t>(recent_[recent_.size() - 2]);
}

void DocumentList::remove(uint32_t index) {
    // Forgetting the pointer lets enter add the document again if it comes back; otherwise it
    // would be taken for the current one and get no entry.
    if (entries_[index].document.get() == last_) {
        last_ = nullptr;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Must come before the renumbering: with index 1 removed, 0, 1, 2 becomes 0, 2 and then 0, 1.
    // Renumbering first would turn 2 into 1 and erase it too.
    std::erase(recent_, index);
    for (uint32_t& used : recent_) {
        used -= used > index ? 1 : 0;
    }
}

// The queue is empty before the caller acts on the result, so requests made meanwhile wait for the
// next call.
std::vector<DocumentRequest> DocumentList::takeRequests() {
    return std::exchange(requests_, {});
}

// Nothing is activated here: the request is only queued, and the cursor moves when enter next sees
// the document. Index must be below count(). The current document counts as a success, with no
// jump or request.
bool DocumentList::switchTo(CommandServices& services, WindowEditor& editor, uint32_t index) {
    DocumentEntry& entry = entries_[index];
    if (entry.document.get() == documentOf(editor)) {
        return true;
    }
    // A closed document has no window to show.
    HostRef<HostWindow> window;
    // Checked before the jump list, the flag and the queue are touched, so a refused switch leaves
    // all three as they were.
    if (failed(entry.document->activeWindow(window)) || !window) {
        return false;
    }
    (void)addJump(services.view, editor.cursorDocument(), editor.cursorRecord().cursor, true);
    entry.restore = true;
    request(DocumentRequest{DocumentAction::Activate, entry.document, WideString(), false});
    return true;
}

bool DocumentList::switchBy(CommandServices& services, WindowEditor& editor, int32_t steps) {
    const int32_t current = find(documentOf(editor));
    const auto size = static_cast<int32_t>(entries_.size());
    if (current < 0 || size < 2) {
        return false;
    }
    const int32_t direction = steps < 0 ? -1 : 1;
    // The remainder of a negative number is negative in C++, hence the added size: from entry 0 of
    // 3, one step back gives -1, then 2. A step count that is a multiple of size lands on the
    // current entry, and the result is false.
    int32_t at = ((current + steps) % size + size) % size;
    while (at != current) {
        if (switchTo(services, editor, static_cast<uint32_t>(at))) {
            return true;
        }
        // After the first landing the walk goes one entry at a time in the direction of steps, so
        // it tries each remaining entry up to the current one and must end.
        at = ((at + direction) % size + size) % size;
    }
    return false;
}

} // namespace tavik
