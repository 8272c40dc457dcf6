#include "RangeParts.h"

#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"

#include <algorithm>

namespace tavik {

BlockColumns blockColumns(const TextDocument& doc, MotionRange range, bool winWordWrap) {
    WindowEditor& editor = doc.editor();
    BlockColumns block;
    block.toLineEnd = range.start.col < 0 || range.end.col < 0;
    const DisplayCells start = range.start.col < 0
                                   ? DisplayCells{}
                                   : displayCells(editor, doc.story(), range.start, winWordWrap);
    const DisplayCells end = range.end.col < 0
                                 ? DisplayCells{}
                                 : displayCells(editor, doc.story(), range.end, winWordWrap);
    // With one end at the line ends, the other end is the block's left.
    block.left =
        block.toLineEnd ? std::max(start.first, end.first) : std::min(start.first, end.first);
    // A wide character or a tab at a corner is in the block with all its cells, as in vim.
    block.right = std::max(start.first + start.count, end.first + end.count);
    return block;
}

LinePart linePart(const TextDocument& doc, const MotionRange& range, const BlockColumns& block,
                  uint32_t line) {
    const int32_t length = doc.lineLength(line);
    int32_t from = 0;
    int32_t to = length;
    if (range.kind == RangeKind::Blockwise) {
        from = doc.columnOfCell(line, block.left);
        to = block.toLineEnd ? length : doc.columnOfCell(line, block.right - 1) + 1;
    } else {
        from = line == range.start.line ? range.start.col : 0;
        to = line == range.end.line && range.end.col >= 0 ? range.end.col : length;
    }
    // A character partly inside the block is taken whole.
    from = doc.charStart(LineCol{line, std::clamp(from, 0, length)}).col;
    to = std::clamp(to, from, length);
    const LineCol toStart = doc.charStart(LineCol{line, to});
    return LinePart{from, toStart.col == to ? to : doc.stepRight(toStart, 1).col};
}

LineCol rangeTopLeft(const TextDocument& doc, const MotionRange& range, bool winWordWrap) {
    if (range.kind == RangeKind::Blockwise) {
        const BlockColumns block = blockColumns(doc, range, winWordWrap);
        return LineCol{range.start.line, linePart(doc, range, block, range.start.line).from};
    }
    return LineCol{range.start.line, std::max(range.start.col, 0)};
}

} // namespace tavik
