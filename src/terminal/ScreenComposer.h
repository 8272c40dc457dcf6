// Composes the terminal screen from the host's own view of a window: its display lines from
// the top line on, the selection as the word processor draws it, the output area of listings
// and the status strip.
#pragma once

#include "ScreenGrid.h"

namespace tavik {

class CommandEngine;
class MemoryWindow;
struct CursorRecord;

/// Rows below the text: the status strip.
inline constexpr int32_t kStatusRows = 1;
/// The smallest terminal that is drawn; a smaller one gets a short notice.
inline constexpr int32_t kMinRows = 3;
inline constexpr int32_t kMinColumns = 12;

/// Fills grid (already sized to the terminal) with the window's active pane, the engine's
/// output lines and status text; cursor is the engine's record for the window.
void composeScreen(ScreenGrid& grid, MemoryWindow& window, const CommandEngine& engine,
                   const CursorRecord& cursor);

/// The character a host code unit is shown as: marks and breaks as blanks, a cell's end mark
/// as a bar, other controls and lone surrogates as the replacement character.
char32_t displayChar(char16_t unit);

} // namespace tavik
