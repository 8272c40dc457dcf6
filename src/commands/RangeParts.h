// Which columns of each line a range covers: the shared geometry of the commands that copy,
// delete, replace or change the case of a range line by line.
#pragma once

#include "document/Positions.h"
#include "document/TextDocument.h"

#include <cstdint>

namespace tavik {

/// The display cells of a block: [left, right) on every line, or from left to each line's
/// end; each line finds the columns of its characters there.
struct BlockColumns {
    int32_t left = 0;
    int32_t right = 0;
    bool toLineEnd = false;
};

/// The block of a blockwise range. Both ends' characters are inside it with all their cells,
/// so a block whose ends share a column is one character wide; an end column of -1 runs it to
/// every line's end.
BlockColumns blockColumns(const TextDocument& doc, MotionRange range, bool winWordWrap);

/// The columns [from, to) of one line of a range, clamped to the line; the line break is
/// never part of it.
struct LinePart {
    int32_t from = 0;
    int32_t to = 0;
};

/// The part of line that an ordered range covers: for a block the block's columns, otherwise
/// from the start column (0 after the first line) to the end column (the line's end before
/// the last line, or where the end column is -1).
LinePart linePart(const TextDocument& doc, const MotionRange& range, const BlockColumns& block,
                  uint32_t line);

/// Where a command leaves the cursor at the start of an ordered range: a block's top left.
LineCol rangeTopLeft(const TextDocument& doc, const MotionRange& range, bool winWordWrap);

} // namespace tavik
