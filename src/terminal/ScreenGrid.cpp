// The terminal screen's cells: writing characters at their widths, reading rows back.
#include "ScreenGrid.h"
#include "foundation/TextChars.h"

#include <algorithm>

namespace tavik {

// A column outside the row writes nothing but still moves on by cells, so a caller can go on
// counting columns.
int32_t ScreenGrid::put(int32_t row, int32_t column, char32_t ch, int32_t cells, CellStyle style) {
    if (column < 0 || column >= columns_) {
        return column + cells;
    }
    // With 80 columns, a wide character at column 79 has no room for its second half: a blank goes
    // there and 81 is returned, which write cuts back to 80.
    if (cells == 2 && column + 1 >= columns_) {
        at(row, column) = Cell{U' ', style, {}, false};
        return column + cells;
    }
    at(row, column) = Cell{ch, style, {}, false};
    // The second half is marked as a continuation so that rowText gives the character once.
    if (cells == 2) {
        at(row, column + 1) = Cell{U' ', style, {}, true};
    }
    return column + cells;
}

void ScreenGrid::addMark(int32_t row, int32_t column, char32_t mark) {
    if (column >= 0 && column < columns_) {
        at(row, column).marks += mark;
    }
}

int32_t textCells(const std::u32string& text) {
    int32_t cells = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A mark that begins the text has no character to sit on, so it counts one cell, as write
        // gives it.
        cells += isWideChar(text[i]) ? 2 : i > 0 && isCombiningMark(text[i]) ? 0 : 1;
    }
    return cells;
}

int32_t ScreenGrid::write(int32_t row, int32_t column, const std::u32string& text,
                          CellStyle style) {
    const int32_t start = column;
    int32_t last = -1;
    for (char32_t ch : text) {
        if (column >= columns_) {
            break;
        }
        // Until a character has been written last is -1, below start, so a leading mark gets a
        // cell of its own.
        if (last >= start && isCombiningMark(ch)) {
            addMark(row, last, ch);
            continue;
        }
        last = column;
        column = std::min(put(row, column, ch, isWideChar(ch) ? 2 : 1, style), columns_);
    }
    return column;
}

void ScreenGrid::fill(int32_t row, int32_t column, CellStyle style) {
    for (; column < columns_; ++column) {
        at(row, column) = Cell{U' ', style, {}, false};
    }
}

std::u32string ScreenGrid::rowText(int32_t row) const {
    std::u32string out;
    for (int32_t column = 0; column < columns_; ++column) {
        const Cell& cell = at(row, column);
        if (!cell.continuation) {
            out += cell.ch;
            out += cell.marks;
        }
    }
    return out;
}

} // namespace tavik
