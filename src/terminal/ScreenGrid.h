// The terminal screen as a grid of cells, each a character with the way it is drawn, and the
// cursor: what composition produces and what the drawing code sends to the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

/// How a cell is drawn; IdleStatus is the strip of a pane without the focus.
enum class CellStyle : uint8_t {
    Text,
    Selected,
    Field,
    Deleted,
    Status,
    IdleStatus,
    Output,
    Notice
};

struct Cell {
    char32_t ch = U' ';
    CellStyle style = CellStyle::Text;
    friend bool operator==(const Cell&, const Cell&) = default;
};

/// The terminal cursor's shape, as the caret shows the mode.
enum class CursorShape : uint8_t { Block, Bar, Underline };

class ScreenGrid {
public:
    ScreenGrid() = default;
    ScreenGrid(int32_t rows, int32_t columns)
        : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows * columns)) {}

    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    Cell& at(int32_t row, int32_t column) {
        return cells_[static_cast<size_t>(row * columns_ + column)];
    }
    const Cell& at(int32_t row, int32_t column) const {
        return cells_[static_cast<size_t>(row * columns_ + column)];
    }
    /// Writes text from a cell on, cut at the row's end; returns the column after it.
    int32_t write(int32_t row, int32_t column, const std::u32string& text, CellStyle style);
    /// Fills the rest of a row from column on.
    void fill(int32_t row, int32_t column, CellStyle style);

    /// Where the terminal cursor goes; row -1 hides it.
    int32_t cursorRow = -1;
    int32_t cursorColumn = 0;
    CursorShape cursorShape = CursorShape::Block;

    /// The characters of a row, for tests and the screen dump.
    std::u32string rowText(int32_t row) const;

private:
    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<Cell> cells_;
};

} // namespace tavik
