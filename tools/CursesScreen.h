// The terminal through ncurses: raw input, the SGR mouse reports, and drawing a composed
// screen grid by the cells that changed since the last one.
#pragma once

#include "terminal/ScreenGrid.h"

namespace tavik {

class CursesScreen {
public:
    /// Takes over the terminal; false when it cannot.
    bool start();
    /// Gives the terminal back as it was.
    void stop();
    /// The terminal's size now, after a resize has been reported.
    void querySize(int32_t& columns, int32_t& rows);
    /// Sends the cells of grid that differ from the last one drawn, and places the cursor.
    void draw(const ScreenGrid& grid);

private:
    ScreenGrid shown_;
    bool started_ = false;
    bool shapeSent_ = false;
    CursorShape shape_ = CursorShape::Block;
};

} // namespace tavik
