// Holding one paragraph's glyphs and wrap, patching the glyphs with each edit and folding the
// edits into one change to wrap again from.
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

int64_t widthOf(std::vector<Glyph>::const_iterator from, std::vector<Glyph>::const_iterator to) {
    int64_t width = 0;
    for (auto g = from; g != to; ++g) {
        width += g->width;
    }
    return width;
}

} // namespace

std::shared_ptr<const Paragraph> WrapMemo::held(int32_t index, const PackedParagraphs& run,
                                                int32_t within) {
    if (index != paragraph_) {
        return nullptr;
    }
    if (stale_) {
        glyphs_ = std::make_shared<Paragraph>(run.paragraph(within));
        stale_ = false;
    }
    return glyphs_;
}

const std::vector<uint32_t>& WrapMemo::starts(int32_t index, const Paragraph& p, int32_t columns) {
    if (index != paragraph_ || stale_) {
        wrapped_ = wrapped_ && index == paragraph_;
        paragraph_ = index;
        glyphs_ = std::make_shared<Paragraph>(p);
        stale_ = false;
        count_ = static_cast<uint32_t>(p.glyphs.size());
        indent_ = p.indent;
    }
    if (!wrapped_ || columns != columns_) {
        keepWrap(*glyphs_, columns, wrap_);
    } else if (pending_) {
        rewrapKept(*glyphs_, columns, wrap_, change_);
    }
    wrapped_ = true;
    columns_ = columns;
    pending_ = false;
    return wrap_.starts;
}

int32_t WrapMemo::lineCount(int32_t index, int32_t columns) {
    if (index != paragraph_ || stale_) {
        return -1;
    }
    return static_cast<int32_t>(starts(index, *glyphs_, columns).size());
}

void WrapMemo::forget() {
    paragraph_ = -1;
    glyphs_.reset();
    stale_ = false;
    wrapped_ = false;
    pending_ = false;
}

void WrapMemo::replaced(int32_t first, int32_t count, const PackedParagraphs& run, int32_t at,
                        int32_t made, uint32_t keptHead, uint32_t keptTail) {
    if (!among(first, count)) {
        moved(first, count, made);
        return;
    }
    if (made == 0) {
        forget();
        return;
    }
    // The held paragraph follows the new one that keeps its glyphs: the first keeps its head
    // and the last its tail, as a line split or joined does; a lone paragraph split follows
    // the side that keeps more, and one replaced by one keeps both.
    const int32_t last = first + count - 1;
    const bool lone = count == 1 && made == 1;
    if (paragraph_ == first && (paragraph_ != last || lone || keptHead >= keptTail)) {
        patch(run, at, keptHead, lone ? keptTail : 0);
    } else if (paragraph_ == last) {
        paragraph_ = first + made - 1;
        patch(run, at + made - 1, 0, keptTail);
    } else {
        forget();
    }
}

void WrapMemo::reindented(int32_t index) {
    if (index == paragraph_) {
        forget();
    }
}

void WrapMemo::patch(const PackedParagraphs& run, int32_t i, uint32_t keptHead, uint32_t keptTail) {
    const uint32_t was = count_;
    const uint32_t now = run.glyphCount(i);
    if (keptHead + keptTail > std::min(was, now)) {
        forget();
        return;
    }
    const GlyphChange change{keptHead, now - keptTail,
                             static_cast<int32_t>(static_cast<int64_t>(now) - was)};
    change_ = pending_ ? merged(change_, change) : change;
    pending_ = true;
    count_ = now;
    if (run.indentOf(i) != indent_) {
        indent_ = run.indentOf(i);
        wrapped_ = false;
    }
    // Unpacking the whole paragraph once costs no more than putting in about as many glyphs
    // as it keeps; the glyphs wait for it when the edit is that large, and once waiting they
    // wait for every edit after.
    const uint32_t put = now - keptHead - keptTail;
    stale_ = stale_ || put >= (keptHead + keptTail) / 2;
    if (stale_) {
        glyphs_.reset();
        return;
    }
    // A Located handed out before the edit keeps the glyphs it was given.
    if (glyphs_.use_count() > 1) {
        glyphs_ = std::make_shared<Paragraph>(*glyphs_);
    }
    // The kept tail moves to its new place and the new glyphs are unpacked straight into
    // the gap.
    std::vector<Glyph>& glyphs = glyphs_->glyphs;
    const uint32_t putEnd = now - keptTail;
    const int64_t removedWidth = widthOf(glyphs.begin() + keptHead, glyphs.end() - keptTail);
    if (now > was) {
        glyphs.resize(now);
        std::move_backward(glyphs.begin() + (was - keptTail), glyphs.begin() + was, glyphs.end());
    } else if (now < was) {
        std::move(glyphs.begin() + (was - keptTail), glyphs.end(), glyphs.begin() + putEnd);
        glyphs.resize(now);
    }
    const int64_t putWidth = run.unpackGlyphs(i, keptHead, putEnd, glyphs.data() + keptHead);
    glyphs_->span = static_cast<int32_t>(glyphs_->span - removedWidth + putWidth);
    glyphs_->plain = static_cast<size_t>(glyphs_->span) == glyphs.size();
    glyphs_->cell = run.cellOf(i);
    glyphs_->indent = indent_;
}

} // namespace tavik
