#include "ScreenGrid.h"

namespace tavik {

int32_t ScreenGrid::write(int32_t row, int32_t column, const std::u32string& text,
                          CellStyle style) {
    for (char32_t ch : text) {
        if (column >= columns_) {
            break;
        }
        at(row, column++) = Cell{ch, style};
    }
    return column;
}

void ScreenGrid::fill(int32_t row, int32_t column, CellStyle style) {
    for (; column < columns_; ++column) {
        at(row, column) = Cell{U' ', style};
    }
}

std::u32string ScreenGrid::rowText(int32_t row) const {
    std::u32string out;
    for (int32_t column = 0; column < columns_; ++column) {
        out += at(row, column).ch;
    }
    return out;
}

} // namespace tavik
