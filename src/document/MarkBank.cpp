#include "MarkBank.h"
#include "WindowEditor.h"

#include <cstdio>

namespace tavik {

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
