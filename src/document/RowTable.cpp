// The held shift of a row table: how edits and reads meet it.
#include "RowTable.h"

#include <algorithm>

namespace tavik {

void RowTable::apply(uint32_t first, uint32_t end, int32_t delta) {
    for (uint32_t i = first; i < end; ++i) {
        rows_[i].start += delta;
    }
}

void RowTable::set(uint32_t i, LineEntry row) {
    if (i >= shiftFirst_ && i < shiftEnd_) {
        row.start -= shift_;
    }
    rows_[i] = row;
}

bool RowTable::push(LineEntry row) {
    return rows_.push(row) == 0;
}

bool RowTable::insertAt(uint32_t i, LineEntry row) {
    if (rows_.insertAt(i, row) != 0) {
        return false;
    }
    // The rows after i moved up by one; a row put inside the shifted span joins it.
    if (i < shiftFirst_) {
        ++shiftFirst_;
        ++shiftEnd_;
    } else if (i < shiftEnd_) {
        rows_[i].start -= shift_;
        ++shiftEnd_;
    }
    return true;
}

bool RowTable::resize(uint32_t n) {
    if (!rows_.resize(n)) {
        return false;
    }
    shiftEnd_ = std::min(shiftEnd_, n);
    return true;
}

void RowTable::eraseRange(uint32_t first, uint32_t n) {
    if (first >= count()) {
        return;
    }
    const uint32_t removed = std::min(n, count() - first);
    const uint32_t end = first + removed;
    // The rows after the erased ones move down; the held span keeps the rows it had.
    auto moved = [&](uint32_t i) { return i <= first ? i : (i < end ? first : i - removed); };
    shiftFirst_ = moved(shiftFirst_);
    shiftEnd_ = moved(shiftEnd_);
    rows_.eraseRange(first, removed);
}

void RowTable::clear() {
    rows_.clear();
    shiftFirst_ = shiftEnd_ = 0;
    shift_ = 0;
}

void RowTable::shiftFrom(uint32_t from, int32_t delta) {
    const uint32_t end = count();
    if (from >= end || delta == 0) {
        return;
    }
    if (shiftFirst_ >= shiftEnd_ || from >= shiftEnd_) {
        // The held span, if any, lies before the shift: it is applied and the new one held.
        apply(shiftFirst_, shiftEnd_, shift_);
        shiftFirst_ = from;
        shiftEnd_ = end;
        shift_ = delta;
        return;
    }
    if (from <= shiftFirst_) {
        // The rows up to the held span move alone.
        apply(from, shiftFirst_, delta);
    } else {
        // Going down the story: the rows passed take the held offset and leave the span.
        apply(shiftFirst_, from, shift_);
        shiftFirst_ = from;
    }
    // Rows loaded past the span since it was set join it: stored so that the new offset moves
    // them by this shift alone.
    apply(shiftEnd_, end, -shift_);
    shiftEnd_ = end;
    shift_ += delta;
}

} // namespace tavik
