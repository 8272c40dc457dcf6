// Curses drawing of the composed screen: cells at their widths, the cursor and its shape.
#include "CursesScreen.h"

#include <cstdio>
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <wchar.h>

namespace tavik {

namespace {

// Button-event mouse tracking (presses, drags, releases) in the SGR encoding.
const char kMouseOn[] = "\x1b[?1002h\x1b[?1006h";
const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l";

attr_t attributesOf(CellStyle style) {
    switch (style) {
    case CellStyle::Text:
        return A_NORMAL;
    case CellStyle::Selected:
        return A_REVERSE;
    case CellStyle::Match:
        return A_BOLD | A_UNDERLINE;
    case CellStyle::Field:
        return A_UNDERLINE;
    case CellStyle::Deleted:
        return A_DIM;
    case CellStyle::Status:
        return A_REVERSE;
    case CellStyle::IdleStatus:
        return A_REVERSE | A_DIM;
    case CellStyle::Output:
        return A_BOLD;
    case CellStyle::Notice:
        return A_BOLD;
    }
    return A_NORMAL;
}

// A character the terminal would draw at another width than the cells it was given would
// shift the rest of the row.
wchar_t drawable(char32_t ch, int cells) {
    auto wide = static_cast<wchar_t>(ch);
    if (::wcwidth(wide) == cells) {
        return wide;
    }
    return ::wcwidth(L'\uFFFD') == 1 ? L'\uFFFD' : L'?';
}

// A cell with its marks, as many as a curses cell holds; a wide character the terminal would
// not draw wide becomes a replacement character and a blank.
void drawCell(const ScreenGrid& grid, int32_t row, int32_t column) {
    const Cell& cell = grid.at(row, column);
    const bool wide = column + 1 < grid.columns() && grid.at(row, column + 1).continuation;
    wchar_t text[CCHARW_MAX + 1] = {drawable(cell.ch, wide ? 2 : 1), 0};
    size_t n = 1;
    for (char32_t mark : cell.marks) {
        if (n == CCHARW_MAX || text[0] != static_cast<wchar_t>(cell.ch)) {
            break;
        }
        text[n++] = static_cast<wchar_t>(mark);
    }
    text[n] = 0;
    cchar_t out;
    setcchar(&out, text, attributesOf(cell.style), 0, nullptr);
    mvadd_wch(row, column, &out);
    if (wide && ::wcwidth(text[0]) != 2) {
        const wchar_t blank[2] = {L' ', 0};
        setcchar(&out, blank, attributesOf(cell.style), 0, nullptr);
        mvadd_wch(row, column + 1, &out);
    }
}

void sendRaw(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

} // namespace

bool CursesScreen::start() {
    if (initscr() == nullptr) {
        return false;
    }
    started_ = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    set_escdelay(25);
    sendRaw(kMouseOn);
    return true;
}

void CursesScreen::stop() {
    if (!started_) {
        return;
    }
    sendRaw(kMouseOff);
    sendRaw("\x1b[0 q");
    endwin();
    started_ = false;
}

void CursesScreen::querySize(int32_t& columns, int32_t& rows) {
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        if (size.ws_col != COLS || size.ws_row != LINES) {
            resizeterm(size.ws_row, size.ws_col);
        }
    }
    columns = COLS;
    rows = LINES;
}

void CursesScreen::draw(const ScreenGrid& grid) {
    bool full = grid.rows() != shown_.rows() || grid.columns() != shown_.columns();
    if (full) {
        clearok(stdscr, TRUE);
        erase();
    }
    for (int32_t row = 0; row < grid.rows(); ++row) {
        for (int32_t column = 0; column < grid.columns(); ++column) {
            const Cell& cell = grid.at(row, column);
            // A wide character is redrawn whole, when either of its cells changed.
            const bool same = !full && cell == shown_.at(row, column) &&
                              (column + 1 == grid.columns() ||
                               grid.at(row, column + 1) == shown_.at(row, column + 1));
            if (cell.continuation || same) {
                continue;
            }
            drawCell(grid, row, column);
        }
    }
    shown_ = grid;
    if (grid.cursorRow >= 0) {
        curs_set(1);
        wmove(stdscr, grid.cursorRow, grid.cursorColumn);
    } else {
        curs_set(0);
    }
    refresh();
    if (!shapeSent_ || grid.cursorShape != shape_) {
        shape_ = grid.cursorShape;
        shapeSent_ = true;
        sendRaw(shape_ == CursorShape::Bar         ? "\x1b[6 q"
                : shape_ == CursorShape::Underline ? "\x1b[4 q"
                                                   : "\x1b[2 q");
    }
}

} // namespace tavik
