// Composes the terminal screen from the host's own view of a window: each pane's display lines
// from its top line on, one pane above the other, with the selection as the word processor draws
// it and a strip below each pane; the focused pane's strip carries the status text and the
// output area of listings sits above it.
#pragma once

#include "ScreenGrid.h"
#include "foundation/TextSpan.h"

#include <string>
#include <vector>

namespace tavik {

class CommandEngine;
class MemoryWindow;
class WindowEditor;

/// The smallest terminal that is drawn; a smaller one gets a short notice.
inline constexpr int32_t kMinRows = 3;
inline constexpr int32_t kMinColumns = 12;

/// The text rows of each of panes panes, top to bottom, sharing rows terminal rows with a strip
/// below each; every pane gets at least one row.
std::vector<int32_t> paneHeights(int32_t rows, int32_t panes);

/// Fills grid (already sized to the terminal) with the window's panes, the engine's output
/// lines and status text; editor is the engine's editor of the window. The focused strip ends
/// with the file's name, every strip with "[+]" when modified and the pane's cursor line and
/// column; the others begin with the window's caption, which names the file.
void composeScreen(ScreenGrid& grid, MemoryWindow& window, const CommandEngine& engine,
                   WindowEditor& editor, const std::u16string& name, bool modified);

/// The character a host code unit is shown as: marks and breaks as blanks, a cell's end mark
/// as a bar, other controls and lone surrogates as the replacement character.
char32_t displayChar(char16_t unit);

/// Host text as shown: each character through displayChar, a surrogate pair as one character.
std::u32string displayText(TextSpan text);

} // namespace tavik
