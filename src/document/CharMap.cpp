// The character map's two forms and its edits.
#include "CharMap.h"

#include <algorithm>

namespace tavik {

void CharMap::setPlain(TextPos first, uint32_t count) {
    plain_ = true;
    first_ = first;
    count_ = count;
    positions_.clear();
    adjusted_.clear();
}

bool CharMap::setListed(uint32_t count) {
    plain_ = false;
    count_ = 0;
    if (!positions_.resize(count) || !adjusted_.resize(count)) {
        return false;
    }
    count_ = count;
    return true;
}

bool CharMap::columnOf(TextPos pos, uint32_t& col) const {
    // Comparisons are unsigned, as positions are never negative.
    const auto upos = static_cast<uint32_t>(pos);
    if (count_ == 0 || upos < static_cast<uint32_t>(position(0))) {
        return false;
    }
    if (plain_) {
        col = std::min(upos - static_cast<uint32_t>(first_), count_ - 1);
        return true;
    }
    // The character whose positions [cur, next) contain pos.
    uint32_t lo = 0;
    uint32_t hi = count_ - 1;
    while (lo != hi) {
        uint32_t mid = (lo + hi) / 2;
        auto cur = static_cast<uint32_t>(positions_[mid]);
        uint32_t next = mid + 1 < count_ ? static_cast<uint32_t>(positions_[mid + 1]) : cur + 1;
        if (cur <= upos && upos < next) {
            lo = hi = mid;
        } else if (upos >= next) {
            lo = std::min(mid + 1, hi);
        } else {
            hi = mid > lo ? mid - 1 : lo;
        }
    }
    col = lo;
    return true;
}

bool CharMap::insert(uint32_t col, TextPos pos, uint32_t n) {
    if (plain_) {
        // Typed characters keep a line of one position per character so.
        if (pos != position(col)) {
            return false;
        }
        count_ += n;
        return true;
    }
    if (!positions_.resize(count_ + n) || !adjusted_.resize(count_ + n)) {
        return false;
    }
    const auto added = static_cast<TextPos>(n);
    for (uint32_t i = count_ + n; i-- > col + n;) {
        positions_[i] = positions_[i - n] + added;
        adjusted_[i] = adjusted_[i - n] + added;
    }
    for (uint32_t i = 0; i < n; ++i) {
        positions_[col + i] = pos + static_cast<TextPos>(i);
        adjusted_[col + i] = pos + static_cast<TextPos>(i);
    }
    count_ += n;
    return true;
}

void CharMap::erase(uint32_t col, TextPos end, int32_t removed) {
    if (plain_) {
        // Positions are columns here: the positions before end are as many characters.
        const auto before = static_cast<uint32_t>(std::max(end - position(col), 0));
        count_ -= std::min(count_ - col, before);
        return;
    }
    uint32_t deleted = 0;
    for (uint32_t i = col; i < count_; ++i) {
        if (positions_[i] < end) {
            ++deleted;
        } else {
            positions_[i] -= removed;
            adjusted_[i] -= removed;
        }
    }
    positions_.eraseRange(col, deleted);
    adjusted_.eraseRange(col, deleted);
    count_ -= deleted;
}

} // namespace tavik
