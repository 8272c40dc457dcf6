// Writing the engine's cursor or VISUAL selection back into the host selection after a key, so
// that the host shows it (a one-character selection stands in for a block cursor).
#pragma once

#include "Positions.h"

namespace tavik {

class WindowEditor;

/// What the engine wants the host to show.
struct SelectionRequest {
    LineCol cursor;
    /// A VISUAL selection to show; ignored when `visual` is false.
    bool visual = false;
    LineCol visualStart;
    LineCol visualEnd;
    RangeKind visualKind = RangeKind::Characterwise;
    /// A match to highlight (incremental search); equal ends mean none.
    LineCol highlightStart{0, 0};
    LineCol highlightEnd{0, 0};
    /// A collapsed selection at the cursor instead of a one-character block.
    bool collapse = false;
    /// false: write the selection only when the cursor is visible in the pane.
    bool select = true;
    /// Scroll two lines when the selection ends up within 40 pixels of the pane's bottom.
    bool nearBottom = false;
};

/// Whether a caret must be drawn, and of which shape, after the selection was written.
struct CaretRequest {
    bool block = false;
    bool thin = false;
    bool atCellEnd = false;
    bool notVisible = false;
};

/// Selects the requested span in the host, reads back what the host made of it and records
/// it in the cursor record, so that the next sync recognises the engine's own selection.
CaretRequest writeHostSelection(WindowEditor& editor, const SelectionRequest& request);

} // namespace tavik
