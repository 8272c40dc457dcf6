// Layout answers from the host: character boxes converted to the focus pane's client pixels,
// display lines measured at their ends or found with the host's cursor keys, moves by display
// lines and the display column.
#include "ViewGeometry.h"

#include "WindowEditor.h"
#include "foundation/CharClass.h"

#include <algorithm>
#include <cstdint>

namespace tavik {

namespace {

/// The story's probe range, for a box measured at once.
Status probeRange(WindowEditor& editor, uint32_t story, HostRef<HostRange>& out) {
    StoryCache* cache = editor.storyCache(story);
    if (cache == nullptr) {
        return kFail;
    }
    return probeRangeOf(*cache, out);
}

Status measureAt(WindowEditor& editor, HostRange& range, TextPos pos, ScreenBox& out) {
    if (auto s = range.setRange(pos, pos); failed(s)) {
        return s;
    }
    return screenBoxOfRange(editor, range, out);
}

Status moveSelection(HostSelection& selection, VerticalDirection direction, HostUnit unit,
                     uint32_t count) {
    return direction == VerticalDirection::Up ? selection.moveUp(unit, count)
                                              : selection.moveDown(unit, count);
}

Status selectAt(WindowEditor& editor, uint32_t story, TextPos pos) {
    HostRef<HostRange> range;
    if (auto s = probeRange(editor, story, range); failed(s)) {
        return s;
    }
    if (auto s = range->setRange(pos, pos); failed(s)) {
        return s;
    }
    editor.forgetSelectionPlace();
    return range->select();
}

/// Collapses the host's selection at pos, unless it is known to be there.
Status collapseSelectionAt(WindowEditor& editor, uint32_t story, TextPos pos) {
    if (const StoryCache* cache = editor.storyCache(story);
        cache != nullptr && cache->selectionStill && cache->selectionSpan == PosSpan{pos, pos}) {
        return kOk;
    }
    return selectAt(editor, story, pos);
}

/// Whether two boxes share a display line: rows stack downwards, so boxes of one row overlap
/// vertically and boxes of different rows do not.
bool sameRow(const ScreenBox& a, const ScreenBox& b) {
    return a.top < b.top + std::max(b.height, 1) && b.top < a.top + std::max(a.height, 1);
}

/// The display line of pos when its whole paragraph fits on one: the boxes of the paragraph's
/// first character and its mark share a row, and so then do all its characters. kFalse when
/// the paragraph wraps; a failure when a box cannot be measured.
Status measureUnwrapped(WindowEditor& editor, uint32_t story, TextPos pos, DisplayLine& out) {
    TextDocument doc = editor.document(story);
    HostRef<HostRange> range;
    LineCol lc;
    if (auto s = doc.lineColOf(pos, lc); failed(s)) {
        return s;
    }
    if (auto s = probeRange(editor, story, range); failed(s)) {
        return s;
    }
    const PosSpan line = doc.lineBounds(lc.line);
    const TextPos last = std::max(line.start, line.end - 1);
    ScreenBox first;
    ScreenBox mark;
    if (auto s = measureAt(editor, *range, line.start, first); failed(s)) {
        return s;
    }
    if (last != line.start) {
        if (auto s = measureAt(editor, *range, last, mark); failed(s)) {
            return s;
        }
        if (!sameRow(first, mark)) {
            return kFalse;
        }
    }
    out = DisplayLine{line.start, last, first.top, first.height};
    return kOk;
}
/// The display line of lc, with the line and column of its first and last character.
struct DisplayLineCols {
    DisplayLine line;
    LineCol start;
    LineCol last;
};

Status displayLineCols(WindowEditor& editor, uint32_t story, LineCol lc, DisplayLineCols& out) {
    TextDocument doc = editor.document(story);
    TextPos pos = 0;
    if (auto s = doc.positionOf(lc, pos); failed(s)) {
        return s;
    }
    if (auto s = displayLineAt(editor, story, pos, out.line); failed(s)) {
        return s;
    }
    if (auto s = doc.lineColOf(out.line.start, out.start); failed(s)) {
        return s;
    }
    return doc.lineColOf(out.line.last, out.last);
}

} // namespace

Status screenBoxOfRange(WindowEditor& editor, HostRange& range, ScreenBox& out) {
    if (editor.window() == nullptr) {
        return kFail;
    }
    ScreenBox box;
    if (auto s = editor.window()->getPoint(box.left, box.top, box.width, box.height, &range);
        failed(s)) {
        return s;
    }
    ScreenPoint corner{box.left, box.top};
    if (!editor.platform().screenToClient(editor.focusWindow(), corner)) {
        return kFail;
    }
    box.left = corner.x;
    box.top = corner.y;
    out = box;
    return kOk;
}

Status screenBoxOfPos(WindowEditor& editor, uint32_t story, TextPos pos, ScreenBox& out) {
    HostRef<HostRange> range;
    if (auto s = probeRange(editor, story, range); failed(s)) {
        return s;
    }
    return measureAt(editor, *range, pos, out);
}

Status screenBoxOf(WindowEditor& editor, uint32_t story, LineCol lc, ScreenBox& out) {
    HostRef<HostRange> range;
    TextPos pos = 0;
    if (auto s = editor.document(story).rangeAt(lc, range, pos); failed(s)) {
        return s;
    }
    return screenBoxOfRange(editor, *range, out);
}

Status displayLineOfSelection(WindowEditor& editor, uint32_t story, DisplayLine& out) {
    HostRef<HostSelection> selection;
    TextPos end = 0;
    TextPos start = 0;
    if (auto s = editor.selection(selection); failed(s)) {
        return s;
    }
    if (auto s = selection->endKey(HostUnit::Line); failed(s)) {
        return s;
    }
    if (auto s = selection->start(end); failed(s)) {
        return s;
    }
    if (auto s = selection->homeKey(HostUnit::Line); failed(s)) {
        return s;
    }
    if (auto s = selection->start(start); failed(s)) {
        return s;
    }
    TextPos last = end;
    if (start < end) {
        // End stops before the paragraph mark, but past the last character of a display line
        // that wraps.
        TextDocument doc = editor.document(story);
        LineCol lc;
        if (auto s = doc.lineColOf(end, lc); failed(s)) {
            return s;
        }
        if (end + 1 != doc.lineBounds(lc.line).end) {
            last = end - 1;
        }
    }
    out = DisplayLine{start, last, 0, 0};
    return kOk;
}

Status displayLineAt(WindowEditor& editor, uint32_t story, TextPos pos, DisplayLine& out) {
    StoryCache* cache = editor.storyCache(story);
    if (cache != nullptr && heldDisplayLine(*cache, pos, out)) {
        return kOk;
    }
    if (measureUnwrapped(editor, story, pos, out) != kOk) {
        // A wrapping paragraph, or a character out of view that cannot be measured: the host's
        // cursor keys find the display line in a fixed number of calls.
        if (auto s = selectAt(editor, story, pos); failed(s)) {
            return s;
        }
        if (auto s = displayLineOfSelection(editor, story, out); failed(s)) {
            return s;
        }
    }
    if (cache != nullptr) {
        holdDisplayLine(*cache, out);
    }
    return kOk;
}

namespace {

/// The display line next to lc's in the neighbouring paragraph, from character boxes, when
/// lc's display line ends its paragraph (Down) or begins it (Up) and the neighbour's row lies
/// beyond it; kFalse when the host's cursor keys must find it (a wrapping paragraph, a row out
/// of view, a table's cells side by side).
Status neighbourDisplayLine(WindowEditor& editor, VerticalDirection direction, uint32_t story,
                            LineCol lc, DisplayLine& out) {
    TextDocument doc = editor.document(story);
    const bool down = direction == VerticalDirection::Down;
    if (down ? lc.line >= doc.lineCount() : lc.line <= 1) {
        return kFalse;
    }
    TextPos pos = 0;
    DisplayLine here;
    if (auto s = doc.positionOf(lc, pos); failed(s)) {
        return s;
    }
    if (auto s = displayLineAt(editor, story, pos, here); failed(s) || here.height == 0) {
        return failed(s) ? s : kFalse;
    }
    const PosSpan row = doc.lineBounds(lc.line);
    if (down ? here.last != row.end - 1 : here.start != row.start) {
        return kFalse;
    }
    // Boxes alone: when they cannot tell (out of view, wrapped), the host's keys will.
    const PosSpan next = doc.lineBounds(down ? lc.line + 1 : lc.line - 1);
    DisplayLine there;
    if (measureUnwrapped(editor, story, down ? next.start : next.end - 1, there) != kOk) {
        return kFalse;
    }
    const bool beyond =
        down ? there.top >= here.top + here.height : there.top + there.height <= here.top;
    if (!beyond) {
        return kFalse;
    }
    if (StoryCache* cache = editor.storyCache(story); cache != nullptr) {
        holdDisplayLine(*cache, there);
    }
    out = there;
    return kOk;
}

/// The place at column within a display line of one paragraph (-1: its end); lc when it
/// cannot be found.
LineCol placeInDisplayLine(TextDocument doc, const DisplayLine& line, int32_t column, LineCol lc) {
    LineCol start;
    LineCol last;
    if (failed(doc.lineColOf(line.start, start)) || failed(doc.lineColOf(line.last, last)) ||
        start.line != last.line) {
        return lc;
    }
    // The column counts cells from the display line's start; a negative one asks for its end,
    // which positionOf gives as the paragraph mark and the display line's last character caps.
    int32_t col = column < 0 ? -1 : doc.columnOfCell(start.line, column, start.col);
    TextPos pos = 0;
    LineCol out;
    if (failed(doc.positionOf(LineCol{start.line, col}, pos)) ||
        failed(doc.lineColOf(std::min(pos, line.last), out))) {
        return lc;
    }
    return out;
}

} // namespace

LineCol moveDisplayLines(WindowEditor& editor, VerticalDirection direction, uint32_t story,
                         LineCol lc, uint32_t count, bool useColumn, int32_t column) {
    TextDocument doc = editor.document(story);
    // One line into a paragraph that does not wrap needs a few boxes, not the host's keys;
    // but to a display line's start the keys find it in fewer calls than the boxes.
    if (DisplayLine next; count == 1 && useColumn && column != 0 &&
                          neighbourDisplayLine(editor, direction, story, lc, next) == kOk) {
        return placeInDisplayLine(doc, next, column, lc);
    }
    HostRef<HostSelection> selection;
    TextPos pos = 0;
    if (failed(doc.positionOf(lc, pos)) || failed(collapseSelectionAt(editor, story, pos)) ||
        failed(editor.selection(selection)) ||
        failed(moveSelection(*selection, direction, HostUnit::Line, count))) {
        return lc;
    }
    // Read before the display line is looked for, which moves the selection again.
    LineCol moved;
    if (failed(selection->start(pos)) || failed(doc.lineColOf(pos, moved))) {
        return lc;
    }
    // A display line holding a paragraph's start begins there: its first cell is that start.
    DisplayLine line;
    if (!useColumn || (column == 0 && moved.col == 0) ||
        failed(displayLineOfSelection(editor, story, line))) {
        return moved;
    }
    if (StoryCache* cache = editor.storyCache(story); cache != nullptr) {
        holdDisplayLine(*cache, line);
    }
    return placeInDisplayLine(doc, line, column, lc);
}

LineCol displayLineStart(WindowEditor& editor, uint32_t story, LineCol lc) {
    // A paragraph's start begins its first display line.
    if (lc.col == 0) {
        return lc;
    }
    DisplayLineCols cols;
    if (failed(displayLineCols(editor, story, lc, cols))) {
        return lc;
    }
    return cols.start;
}

LineCol displayLineEnd(WindowEditor& editor, uint32_t story, LineCol lc) {
    DisplayLineCols cols;
    if (failed(displayLineCols(editor, story, lc, cols))) {
        return lc;
    }
    // The cursor rests on the last real character, not on the paragraph mark.
    LineCol end = cols.last;
    if (cols.line.start != cols.line.last &&
        end.col == editor.document(story).lineLength(end.line)) {
        end.col -= 1;
    }
    return end;
}

LineCol displayLineFirstNonBlank(WindowEditor& editor, uint32_t story, LineCol lc) {
    DisplayLineCols cols;
    if (failed(displayLineCols(editor, story, lc, cols)) || cols.start.line != cols.last.line) {
        return lc;
    }
    TextSpan text = editor.document(story).lineText(cols.start.line);
    int32_t end = std::min(cols.last.col, static_cast<int32_t>(text.length));
    for (int32_t col = cols.start.col; col < end; ++col) {
        if (!isBlankChar(text[static_cast<uint32_t>(col)])) {
            return LineCol{cols.start.line, col};
        }
    }
    return cols.start;
}

DisplayCells displayCells(WindowEditor& editor, uint32_t story, LineCol lc, bool winWordWrap) {
    TextDocument doc = editor.document(story);
    DisplayCells cells;
    if (!winWordWrap) {
        cells.first = doc.cellColumn(lc, 0, &cells.count);
        return cells;
    }
    TextPos pos = 0;
    DisplayLine line;
    // Display lines never cross a paragraph, so the line's character map finds the column of
    // the display line's start, from which its cells count; a paragraph's start begins one.
    int32_t startCol = 0;
    if (lc.col != 0 &&
        (failed(doc.positionOf(lc, pos)) || failed(displayLineAt(editor, story, pos, line)) ||
         failed(doc.charIndexOfPosition(std::min(line.start, pos), lc.line, startCol)))) {
        cells.first = lc.col;
        return cells;
    }
    cells.first = doc.cellColumn(lc, startCol, &cells.count);
    return cells;
}

int32_t displayColumn(WindowEditor& editor, uint32_t story, LineCol lc, bool winWordWrap) {
    return displayCells(editor, story, lc, winWordWrap).first;
}

} // namespace tavik
