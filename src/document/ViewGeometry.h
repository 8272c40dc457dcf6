// Layout questions the engine asks the host: where a character is on screen, which display
// line holds a position, and moving or scrolling by display lines and screens. The host lays
// the text out; the answers come from character boxes, its cursor keys and its line scrolling.
#pragma once

#include "Host.h"
#include "Positions.h"
#include "StoryCache.h"

#include <cstdint>

namespace tavik {

class WindowEditor;

/// A character's box in client pixels of the editor's focus pane.
struct ScreenBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

enum class VerticalDirection { Up, Down };
enum class ScreenRow { Top, Middle, Bottom };

Status screenBoxOfRange(WindowEditor& editor, HostRange& range, ScreenBox& out);
Status screenBoxOfPos(WindowEditor& editor, uint32_t story, TextPos pos, ScreenBox& out);
Status screenBoxOf(WindowEditor& editor, uint32_t story, LineCol lc, ScreenBox& out);
/// The display line holding the host selection, which is in story, found with the host's
/// cursor keys (which move the selection to the display line's start).
Status displayLineOfSelection(WindowEditor& editor, uint32_t story, DisplayLine& out);
/// The display line holding pos: one held since the last check, else three character boxes
/// when its paragraph does not wrap, the host's cursor keys otherwise.
Status displayLineAt(WindowEditor& editor, uint32_t story, TextPos pos, DisplayLine& out);
/// count display lines up or down; with useColumn, placed at column within the display line
/// (-1 = its end). The input when anything fails.
LineCol moveDisplayLines(WindowEditor& editor, VerticalDirection direction, uint32_t story,
                         LineCol lc, uint32_t count, bool useColumn, int32_t column);
LineCol displayLineStart(WindowEditor& editor, uint32_t story, LineCol lc);
LineCol displayLineEnd(WindowEditor& editor, uint32_t story, LineCol lc);
LineCol displayLineFirstNonBlank(WindowEditor& editor, uint32_t story, LineCol lc);
/// The display cells of lc's character (TextDocument::cellColumn): the first counted from
/// its line's start, or from its display line's start when winWordWrap is on, and how many.
struct DisplayCells {
    int32_t first = 0;
    int32_t count = 1;
};
DisplayCells displayCells(WindowEditor& editor, uint32_t story, LineCol lc, bool winWordWrap);
/// The first of them.
int32_t displayColumn(WindowEditor& editor, uint32_t story, LineCol lc, bool winWordWrap);
/// The cursor after the host moved its selection one screen.
LineCol pageMove(WindowEditor& editor, VerticalDirection direction);
/// Ctrl-Y (Up) and Ctrl-E (Down): the cursor after scrolling count lines.
LineCol scrollOneLine(WindowEditor& editor, VerticalDirection direction, uint32_t count, LineCol lc,
                      int32_t column);
/// H, M and L.
LineCol cursorToScreenRow(WindowEditor& editor, ScreenRow which);
/// zt, zz and zb.
void scrollCursorTo(WindowEditor& editor, ScreenRow which, uint32_t story, LineCol lc);
/// An estimate of the display lines the window shows.
int32_t visibleLineCount(WindowEditor& editor);

} // namespace tavik
