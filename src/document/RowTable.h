// Rows of lines in story order whose starts an edit moves without walking them.
#pragma once

#include "Host.h"
#include "foundation/GrowArray.h"

#include <cstdint>

namespace tavik {

/// One row of the line table: a paragraph's first position and its length in positions,
/// the paragraph mark included.
struct LineEntry {
    TextPos start = 0;
    int32_t length = 0;
};

/// Rows in story order. A shift of the rows from one index on is held as one offset for a span
/// of rows, which each row read takes on, so that typing on one line moves no row: a shift at
/// another index first applies the held offset to the rows between the two places, which a
/// run of edits going down the story pays once for all.
class RowTable {
public:
    uint32_t count() const { return rows_.count(); }
    bool empty() const { return rows_.empty(); }
    LineEntry operator[](uint32_t i) const {
        LineEntry row = rows_[i];
        if (i >= shiftFirst_ && i < shiftEnd_) {
            row.start += shift_;
        }
        return row;
    }
    void set(uint32_t i, LineEntry row);
    /// Both false, changing nothing, when allocation failed.
    bool push(LineEntry row);
    bool insertAt(uint32_t i, LineEntry row);
    /// Rows past the old count are set by the caller. False when allocation failed.
    bool resize(uint32_t n);
    void eraseRange(uint32_t first, uint32_t n);
    void clear();
    /// Moves the starts of rows [from, count()) by delta positions.
    void shiftFrom(uint32_t from, int32_t delta);

private:
    /// Adds delta to the stored starts of rows [first, end).
    void apply(uint32_t first, uint32_t end, int32_t delta);

    GrowArray<LineEntry> rows_;
    /// The rows [shiftFirst_, shiftEnd_) start shift_ positions after their stored starts.
    uint32_t shiftFirst_ = 0;
    uint32_t shiftEnd_ = 0;
    int32_t shift_ = 0;
};

} // namespace tavik
