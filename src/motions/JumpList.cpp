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

/// Where an entry stands now, edits included; false when it lies in another document or
/// story or cannot be read.
bool jumpEntryPosition(const JumpEntry& entry, TextDocument doc, LineCol& out) {
    if (!entry.range || entry.document != documentOf(doc)) {
        return false;
    }
    int32_t story = 0;
    TextPos pos = 0;
    return succeeded(entry.range->storyType(story)) && story == static_cast<int32_t>(doc.story()) &&
           succeeded(entry.range->start(pos)) && succeeded(doc.lineColOf(pos, out));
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

bool addJump(ViewState& view, TextDocument doc, LineCol lc, bool markFlag) {
    view.previousContext = toMatchPos(lc);
    view.previousContextSet = true;
    view.statusMessage.clear();

    JumpEntry entry;
    entry.document = documentOf(doc);
    TextPos pos = 0;
    if (!entry.document || failed(doc.rangeAt(lc, entry.range, pos))) {
        return false;
    }
    GrowArray<JumpEntry>& entries = view.jumps.entries;
    // Edits can bring two entries onto one line; all of them give way to the new one.
    for (uint32_t i = 0; i < entries.count();) {
        LineCol at;
        if (!jumpEntryPosition(entries[i], doc, at) || at.line != lc.line) {
            ++i;
            continue;
        }
        removeEntry(entries, i);
    }
    if (entries.push(entry) != 0) {
        return false;
    }
    if (entries.count() > kJumpListLimit) {
        removeEntry(entries, 0);
    }
    auto count = static_cast<int32_t>(entries.count());
    view.jumps.lastJump = count - 1;
    if (markFlag) {
        view.jumps.jumpIndex = count;
    }
    return true;
}

bool walkJumps(ViewState& view, TextDocument doc, LineCol cursor, int32_t steps, LineCol& out) {
    JumpList& jumps = view.jumps;
    auto count = static_cast<int64_t>(jumps.entries.count());
    auto index = static_cast<int64_t>(jumps.jumpIndex);
    if (index > count) {
        index = count;
    }
    if (index + steps < 0 || index + steps >= count) {
        return false;
    }
    // The first step back from the end records where it started, so that Tab can return
    // there; the new entry is the newest and the step counts from it.
    if (index == count && addJump(view, doc, cursor, true)) {
        index = static_cast<int64_t>(jumps.entries.count()) - 1;
        if (index + steps < 0) {
            return false;
        }
    }
    const int64_t target = index + steps;
    if (!jumpEntryPosition(jumps.entries[static_cast<uint32_t>(target)], doc, out)) {
        return false;
    }
    jumps.jumpIndex = static_cast<int32_t>(target);
    return true;
}

} // namespace tavik
