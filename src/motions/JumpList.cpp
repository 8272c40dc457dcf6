// The jump list of the view state: recording an entry where the jump started, in place of any
// entry that edits have left on the same line.
#include "JumpList.h"

#include "document/WindowEditor.h"

namespace tavik {

namespace {

/// The host document shown in doc's window; null when the editor has none attached.
HostRef<HostDocument> documentOf(TextDocument doc) {
    StoryCache* cache = doc.editor().storyCache(doc.story());
    return cache != nullptr ? cache->document : HostRef<HostDocument>();
}

/// The line an entry stands on now, edits included; false when it lies in another document
/// or story or cannot be read.
bool jumpEntryLine(const JumpEntry& entry, TextDocument doc, uint32_t& line) {
    if (!entry.range || entry.document != documentOf(doc)) {
        return false;
    }
    int32_t story = 0;
    TextPos pos = 0;
    LineCol lc;
    if (failed(entry.range->storyType(story)) || story != static_cast<int32_t>(doc.story()) ||
        failed(entry.range->start(pos)) || failed(doc.lineColOf(pos, lc))) {
        return false;
    }
    line = lc.line;
    return true;
}

/// Removes entry i; the slot given up at the end is emptied first so that it holds no
/// reference to a host range.
void removeEntry(GrowArray<JumpEntry>& entries, uint32_t i) {
    uint32_t last = entries.count() - 1;
    for (uint32_t j = i; j < last; ++j) {
        entries[j] = entries[j + 1];
    }
    entries[last] = JumpEntry();
    entries.eraseRange(last, 1);
}

} // namespace

void addJump(ViewState& view, TextDocument doc, LineCol lc, bool markFlag) {
    view.previousContext = toMatchPos(lc);
    view.previousContextSet = true;
    view.statusMessage.clear();

    JumpEntry entry;
    entry.document = documentOf(doc);
    TextPos pos = 0;
    if (!entry.document || failed(doc.rangeAt(lc, entry.range, pos))) {
        return;
    }
    GrowArray<JumpEntry>& entries = view.jumps.entries;
    // Edits can bring two entries onto one line; all of them give way to the new one.
    for (uint32_t i = 0; i < entries.count();) {
        uint32_t line = 0;
        if (!jumpEntryLine(entries[i], doc, line) || line != lc.line) {
            ++i;
            continue;
        }
        removeEntry(entries, i);
    }
    if (entries.push(entry) != 0) {
        return;
    }
    auto count = static_cast<int32_t>(entries.count());
    view.jumps.lastJump = count - 1;
    if (markFlag) {
        view.jumps.jumpIndex = count;
    }
}

} // namespace tavik
