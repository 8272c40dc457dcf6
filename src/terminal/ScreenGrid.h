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
    /// A match of the last search while hlsearch is on.
    Match,
    Field,
    Deleted,
    Status,
    IdleStatus,
    Output,
    Notice
};

/// One terminal cell: a character with the combining marks drawn over it, or the second half
/// of the wide character in the cell before it.
struct Cell {
    char32_t ch = U' ';
    CellStyle style = CellStyle::Text;
    std::u32string marks;
    bool continuation = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

/// The terminal cursor's shape, as the caret shows the mode.
enum class CursorShape : uint8_t { Block, Bar, Underline };

/// The cells text takes when written: two for a wide character, none for a combining mark
/// after another character.
int32_t textCells(const std::u32string& text);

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
    /// Writes text from a cell on, cut at the row's end, each character in the cells it takes;
    /// returns the column after it.
    int32_t write(int32_t row, int32_t column, const std::u32string& text, CellStyle style);
    /// Fills the rest of a row from column on.
    void fill(int32_t row, int32_t column, CellStyle style);

    /// Where the terminal cursor goes; row -1 hides it.
    int32_t cursorRow = -1;
    int32_t cursorColumn = 0;
    CursorShape cursorShape = CursorShape::Block;

    /// Writes one character at its width (1 or 2 cells) in style; a wide one that does not fit
    /// before the row's end is a blank. Returns the column after it.
    int32_t put(int32_t row, int32_t column, char32_t ch, int32_t cells, CellStyle style);
    /// Adds a combining mark to the character in the cell; nothing outside the row.
    void addMark(int32_t row, int32_t column, char32_t mark);

    /// The characters of a row, each once with its marks, for tests and the screen dump.
    std::u32string rowText(int32_t row) const;

private:
    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<Cell> cells_;
};

} // namespace tavik
