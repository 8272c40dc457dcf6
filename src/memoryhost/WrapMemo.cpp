// Holding one paragraph's wrap and folding its edits into one change to wrap again from.
#include "WrapMemo.h"

#include <algorithm>

namespace tavik {

namespace {

// One change after another, as one: the glyphs from the first either changed on and up to
// the last either changed, the rest moved by both.
GlyphChange merged(GlyphChange first, GlyphChange then) {
    const uint32_t thenWasTo = static_cast<uint32_t>(static_cast<int64_t>(then.to) - then.delta);
    uint32_t firstTo = first.to;
    if (firstTo >= thenWasTo) {
        firstTo = static_cast<uint32_t>(static_cast<int64_t>(firstTo) + then.delta);
    } else if (firstTo > then.from) {
        firstTo = then.to;
    }
    return GlyphChange{std::min(first.from, then.from), std::max(firstTo, then.to),
                       first.delta + then.delta};
}

} // namespace

const std::vector<uint32_t>& WrapMemo::starts(int32_t index, const Paragraph& p, int32_t columns) {
    if (index != paragraph_ || columns != columns_) {
        (void)wrapParagraph(p, columns, &starts_);
    } else if (pending_) {
        rewrapParagraph(p, columns, starts_, change_);
    }
    paragraph_ = index;
    columns_ = columns;
    pending_ = false;
    return starts_;
}

void WrapMemo::replaced(int32_t first, int32_t count, int32_t made, const GlyphChange* change) {
    if (paragraph_ < first) {
        return;
    }
    if (paragraph_ >= first + count) {
        paragraph_ += made - count;
        return;
    }
    if (change == nullptr || count != 1 || made != 1) {
        forget();
        return;
    }
    change_ = pending_ ? merged(change_, *change) : *change;
    pending_ = true;
}

} // namespace tavik
