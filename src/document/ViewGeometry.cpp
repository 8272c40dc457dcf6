// Layout answers from the host: character boxes converted to the focus pane's client pixels,
// display lines measured box by box or found with the host's cursor keys, moves by display
// lines and the display column.
#include "ViewGeometry.h"

#include "WindowEditor.h"
#include "foundation/CharClass.h"

#include <algorithm>
#include <cstdint>

namespace tavik {

namespace {

// Measuring costs one host call per character; a display line is never this long.
constexpr int32_t kWalkLimit = 200;

Status windowSelection(WindowEditor& editor, HostRef<HostSelection>& out) {
    if (editor.window() == nullptr) {
        return kFail;
    }
    return editor.window()->selection(out);
}

/// A range of the story to be moved around freely.
Status scratchRange(WindowEditor& editor, uint32_t story, HostRef<HostRange>& out) {
    StoryCache* cache = editor.storyCache(story);
    if (cache == nullptr) {
        return kFail;
    }
    return storyRangeOf(*cache, out);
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
    if (auto s = scratchRange(editor, story, range); failed(s)) {
        return s;
    }
    if (auto s = range->setRange(pos, pos); failed(s)) {
        return s;
    }
    return range->select();
}

/// Both walks of displayLineAt; any failing step fails the whole measurement.
Status measureDisplayLine(WindowEditor& editor, uint32_t story, TextPos pos, DisplayLine& out) {
    TextDocument doc = editor.document(story);
    HostRef<HostRange> range;
    LineCol lc;
    if (auto s = scratchRange(editor, story, range); failed(s)) {
        return s;
    }
    if (auto s = doc.lineColOf(pos, lc); failed(s)) {
        return s;
    }
    PosSpan line = doc.lineBounds(lc.line);
    ScreenBox box;
    if (auto s = measureAt(editor, *range, pos, box); failed(s)) {
        return s;
    }
    const int32_t posLeft = box.left;
    // Leftwards the boxes move left until the character before sits on the previous display
    // line, further right than the last one taken.
    TextPos start = pos;
    int32_t x = posLeft;
    for (int32_t i = 0; i < kWalkLimit && start > line.start; ++i) {
        if (auto s = measureAt(editor, *range, start - 1, box); failed(s)) {
            return s;
        }
        if (box.left > x) {
            break;
        }
        start -= 1;
        x = box.left;
    }
    // Rightwards until the paragraph mark, or until a box jumps back left: a wrap.
    TextPos last = pos;
    int32_t m = posLeft;
    for (int32_t i = 0; i < kWalkLimit && last + 1 < line.end; ++i) {
        if (auto s = measureAt(editor, *range, last + 1, box); failed(s)) {
            return s;
        }
        if (box.left < m) {
            break;
        }
        last += 1;
        m = box.left;
    }
    out = DisplayLine{start, last};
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

/// The index among the range's host characters of the one whose positions hold pos; 0 when
/// none does.
Status characterIndexOf(HostCharacters& characters, int32_t count, TextPos pos, int32_t& out) {
    out = 0;
    int32_t lo = 1;
    int32_t hi = count;
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        HostRef<HostRange> item;
        TextPos start = 0;
        TextPos end = 0;
        if (auto s = characters.item(mid, item); failed(s)) {
            return s;
        }
        if (auto s = item->start(start); failed(s)) {
            return s;
        }
        if (auto s = item->end(end); failed(s)) {
            return s;
        }
        if (pos < start) {
            hi = mid - 1;
        } else if (pos >= end) {
            lo = mid + 1;
        } else {
            out = mid - 1;
            return kOk;
        }
    }
    return kOk;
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
    if (auto s = scratchRange(editor, story, range); failed(s)) {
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

Status displayLineOfSelection(WindowEditor& editor, DisplayLine& out) {
    HostRef<HostSelection> selection;
    TextPos end = 0;
    TextPos start = 0;
    if (auto s = windowSelection(editor, selection); failed(s)) {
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
        int32_t story = 0;
        LineCol lc;
        if (auto s = selection->storyType(story); failed(s)) {
            return s;
        }
        if (story < 0) {
            return kFail;
        }
        TextDocument doc = editor.document(static_cast<uint32_t>(story));
        if (auto s = doc.lineColOf(end, lc); failed(s)) {
            return s;
        }
        if (end + 1 != doc.lineBounds(lc.line).end) {
            last = end - 1;
        }
    }
    out = DisplayLine{start, last};
    return kOk;
}

Status displayLineAt(WindowEditor& editor, uint32_t story, TextPos pos, DisplayLine& out) {
    if (succeeded(measureDisplayLine(editor, story, pos, out))) {
        return kOk;
    }
    // A character out of view cannot be measured; the host's cursor keys still know.
    if (auto s = selectAt(editor, story, pos); failed(s)) {
        return s;
    }
    return displayLineOfSelection(editor, out);
}

LineCol moveDisplayLines(WindowEditor& editor, VerticalDirection direction, uint32_t story,
                         LineCol lc, uint32_t count, bool useColumn, int32_t column) {
    TextDocument doc = editor.document(story);
    HostRef<HostRange> range;
    HostRef<HostSelection> selection;
    TextPos pos = 0;
    if (failed(doc.rangeAt(lc, range, pos)) || failed(range->select()) ||
        failed(windowSelection(editor, selection)) ||
        failed(moveSelection(*selection, direction, HostUnit::Line, count))) {
        return lc;
    }
    // Read before the display line is looked for, which moves the selection again.
    LineCol moved;
    if (failed(selection->start(pos)) || failed(doc.lineColOf(pos, moved))) {
        return lc;
    }
    DisplayLine line;
    if (!useColumn || failed(displayLineOfSelection(editor, line))) {
        return moved;
    }
    LineCol start;
    LineCol last;
    if (failed(doc.lineColOf(line.start, start)) || failed(doc.lineColOf(line.last, last)) ||
        start.line != last.line) {
        return lc;
    }
    // The column counts from the display line's start; a negative one asks for its end, which
    // positionOf gives as the paragraph mark and the display line's last character caps.
    int32_t col = column < 0 ? -1
                             : static_cast<int32_t>(std::min<int64_t>(
                                   static_cast<int64_t>(column) + start.col, INT32_MAX));
    LineCol out;
    if (failed(doc.positionOf(LineCol{start.line, col}, pos)) ||
        failed(doc.lineColOf(std::min(pos, line.last), out))) {
        return lc;
    }
    return out;
}

LineCol displayLineStart(WindowEditor& editor, uint32_t story, LineCol lc) {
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

int32_t displayColumn(WindowEditor& editor, uint32_t story, LineCol lc, bool winWordWrap) {
    if (!winWordWrap) {
        return editor.document(story).charColumn(lc);
    }
    TextPos pos = 0;
    DisplayLine line;
    HostRef<HostRange> range;
    HostRef<HostCharacters> characters;
    int32_t count = 0;
    if (failed(editor.document(story).positionOf(lc, pos)) ||
        failed(displayLineAt(editor, story, pos, line))) {
        return lc.col;
    }
    // A display line begins at column 0, also when it is empty: the host counts one character
    // in a range of none.
    if (pos <= line.start) {
        return 0;
    }
    if (failed(scratchRange(editor, story, range)) ||
        failed(range->setRange(line.start, line.last)) || failed(range->characters(characters)) ||
        failed(characters->count(count))) {
        return lc.col;
    }
    if (count == line.last - line.start) {
        return pos - line.start;
    }
    // The range stops before the last character, which therefore comes after all of its
    // characters, as it does when every character takes one position.
    if (pos >= line.last) {
        return count;
    }
    int32_t index = 0;
    if (failed(characterIndexOf(*characters, count, pos, index))) {
        return lc.col;
    }
    return index;
}

} // namespace tavik
