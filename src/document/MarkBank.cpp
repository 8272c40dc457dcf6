// The mark bank's entries as bookmarks of the document.
#include "MarkBank.h"
#include "WindowEditor.h"

#include <cstdio>

namespace tavik {

// The number drawn from the editor goes into each entry name, so entries of banks with different
// numbers do not share a bookmark.
MarkBank::MarkBank(WindowEditor& editor, uint32_t story)
    : editor_(&editor), story_(story), bankNumber_(editor.takeMarkBankNumber()) {}

WideString MarkBank::entryName(uint32_t index) const {
    char name[64];
    std::snprintf(name, sizeof name, "_Tavik_MarkBank_%u_%u_", bankNumber_, index);
    return WideString(AsciiSpan(name));
}

Status MarkBank::add(MatchPos pos) {
    // The entry keeps its number either way, so that the numbers stay those of the positions.
    uint32_t index = entryCount_++;
    LineCol lc{static_cast<uint32_t>(pos.line + 1), pos.byteCol / 2};
    return editor_->setBookmark(entryName(index).span(), story_, lc);
}

Status MarkBank::addLine(uint32_t line) {
    const uint32_t index = entryCount_++;
    const TextDocument doc = editor_->document(story_);
    LineCol end{line, 0};
    // A line with text is pinned by its first character, an empty one by its mark, up to the next
    // line's start. An empty last line leaves nothing to span, so start and end stay equal.
    if (doc.lineLength(line) > 0) {
        end.col = 1;
    } else if (line < doc.lineCount()) {
        end = LineCol{line + 1, 0};
    }
    // Entries made by add have no flag of their own; the resize fills their places with false, so
    // that the index here stays the entry number.
    collapsed_.resize(entryCount_, false);
    collapsed_[index] = end == LineCol{line, 0};
    return editor_->setBookmarkSpan(entryName(index).span(), story_, LineCol{line, 0}, end);
}

bool MarkBank::lineAt(uint32_t index, uint32_t& line) const {
    if (index >= entryCount_ || index >= collapsed_.size()) {
        return false;
    }
    int32_t story = 0;
    LineCol start;
    LineCol end;
    // An empty span means the pinned character was deleted, unless the entry was made empty; a
    // start past column 0 means the line was joined to the one above.
    if (failed(editor_->bookmarkSpan(entryName(index).span(), story, start, end)) ||
        story != static_cast<int32_t>(story_) || start.col != 0 ||
        (start == end && !collapsed_[index])) {
        return false;
    }
    line = start.line;
    return true;
}

void MarkBank::clear() {
    for (uint32_t i = 0; i < entryCount_; ++i) {
        // An entry the host keeps is a stray bookmark; no later walk reads it.
        (void)editor_->deleteBookmark(entryName(i).span());
    }
    // Names start again from entry 0 under the same bank number.
    entryCount_ = 0;
    collapsed_.clear();
}

bool MarkBank::get(uint32_t index, MatchPos& out) const {
    if (index >= entryCount_) {
        return false;
    }
    int32_t story = 0;
    LineCol lc;
    if (failed(editor_->bookmarkLineCol(entryName(index).span(), story, lc)) ||
        story != static_cast<int32_t>(story_)) {
        return false;
    }
    out = toMatchPos(lc);
    return true;
}

} // namespace tavik
