// The host positions of one line's characters, which the engine's columns stand for.
#pragma once

#include "Host.h"
#include "foundation/GrowArray.h"

#include <cstdint>

namespace tavik {

/// Positions of the host characters of one line, the mark included; the adjusted position of
/// a column that falls on the first character of a tracked deletion is the end of that
/// deletion. A line of one position per character is held as its first position and its
/// count, so that typing into a long line moves no table; any other line lists each position.
class CharMap {
public:
    uint32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    /// One position per character: the positions are first, first + 1, ...
    bool plain() const { return plain_; }
    TextPos position(uint32_t i) const {
        return plain_ ? first_ + static_cast<TextPos>(i) : positions_[i];
    }
    TextPos adjusted(uint32_t i) const { return plain_ ? position(i) : adjusted_[i]; }

    /// count characters of one position each from first on.
    void setPlain(TextPos first, uint32_t count);
    /// count characters whose positions the caller lists with setPosition and setAdjusted;
    /// false when allocation failed.
    bool setListed(uint32_t count);
    void setPosition(uint32_t i, TextPos pos) { positions_[i] = pos; }
    void setAdjusted(uint32_t i, TextPos pos) { adjusted_[i] = pos; }

    /// The column whose character's positions hold pos: the last one for a position past
    /// them; false for a position before the line.
    bool columnOf(TextPos pos, uint32_t& col) const;

    /// n characters of one position each put at column col, at pos: those after them move on
    /// by n. False when allocation failed or pos is not where column col stood.
    bool insert(uint32_t col, TextPos pos, uint32_t n = 1);
    /// The characters from column col whose positions lie before end go, and the positions of
    /// those after them move back by the removed positions, removed.
    void erase(uint32_t col, TextPos end, int32_t removed);

private:
    bool plain_ = true;
    TextPos first_ = 0;
    uint32_t count_ = 0;
    GrowArray<TextPos> positions_;
    GrowArray<TextPos> adjusted_;
};

} // namespace tavik
