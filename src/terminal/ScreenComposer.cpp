// Composing the terminal screen: panes' display lines, the selection, the caret, the strips.
#include "ScreenComposer.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"
#include "foundation/TextChars.h"
#include "foundation/Utf8.h"
#include "memoryhost/MemoryDocument.h"
#include "memoryhost/MemoryLayout.h"
#include "memoryhost/MemoryWindow.h"
#include "motions/Search.h"
#include "ui/StatusLine.h"

#include <algorithm>

namespace tavik {

namespace {

// Where the selection is drawn: a span of positions, or a block of boxes.
struct SelectionShape {
    TextPos start = 0;
    TextPos end = 0;
    bool highlighted = false;
    bool block = false;
    int32_t firstLine = 0;
    int32_t lastLine = 0;
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
};

SelectionShape selectionShape(PaneView& view, const StoryLayout& layout, const MemoryStory& story,
                              bool visual) {
    SelectionShape shape;
    shape.start = view.selection().start();
    shape.end = view.selection().end();
    if (shape.start == shape.end) {
        return shape;
    }
    MemoryStory::Located at = story.atPosition(shape.start);
    const Paragraph& p = *at.paragraph;
    uint32_t glyph = p.glyphCovering(shape.start - at.start);
    bool oneCharacter = at.start + p.offsetOf(glyph + 1) >= shape.end;
    shape.highlighted = visual || !oneCharacter;
    if (view.columnBlock()) {
        int32_t a = 0;
        int32_t b = 0;
        shape.block = true;
        shape.firstLine = layout.lineOf(shape.start, a).index;
        shape.lastLine = layout.lineOf(std::max(shape.start, shape.end - 1), b).index;
        shape.firstColumn = std::min(a, b);
        shape.lastColumn = std::max(a, b);
    }
    return shape;
}

bool isSelected(const SelectionShape& shape, int32_t line, int32_t column, TextPos pos) {
    if (!shape.highlighted) {
        return false;
    }
    if (shape.block) {
        return line >= shape.firstLine && line <= shape.lastLine && column >= shape.firstColumn &&
               column <= shape.lastColumn;
    }
    return pos >= shape.start && pos < shape.end;
}

// A paragraph's characters as the engine reads its line: one code unit a glyph, the mark left
// out, so that a glyph's index is the engine's column.
std::u16string paragraphText(const Paragraph& p) {
    std::u16string units;
    units.reserve(p.characterCount());
    for (uint32_t g = 0; g < p.characterCount(); ++g) {
        units += p.glyphs[g].unit;
    }
    return units;
}

// The matches of the last search in the paragraphs drawn, while hlsearch shows them: found in
// the story's own text as it is drawn, so that drawing asks the host nothing, each paragraph
// within the matcher's step budget. A match does not run on across a paragraph's end.
class MatchHighlight {
public:
    MatchHighlight(const CommandEngine& engine, Platform& platform)
        : engine_(engine), platform_(platform),
          shown_(engine.searchHighlightShown() && engine.viewState().search.hasLast) {}

    /// Whether glyph g of paragraph p, the story's paragraph index (from 0), lies in a match.
    bool covers(int32_t index, const Paragraph& p, uint32_t g) {
        if (!shown_) {
            return false;
        }
        if (index != paragraph_) {
            paragraph_ = index;
            const std::u16string text = paragraphText(p);
            lineTextMatches(engine_.viewState().search.last, engine_.viewState().search.options,
                            TextSpan(text.data(), static_cast<uint32_t>(text.size())), platform_,
                            matches_);
        }
        const auto column = static_cast<int32_t>(g);
        for (const LineMatch& match : matches_) {
            if (column >= match.start && column < match.end) {
                return true;
            }
        }
        return false;
    }

private:
    const CommandEngine& engine_;
    Platform& platform_;
    bool shown_;
    int32_t paragraph_ = -1;
    GrowArray<LineMatch> matches_;
};

// The character glyph g shows: a surrogate pair decoded at its first half.
char32_t shownChar(const Paragraph& p, uint32_t g) {
    const WideChar unit = p.glyphs[g].unit;
    if (isHighSurrogate(unit) && g + 1 < p.glyphs.size() && isLowSurrogate(p.glyphs[g + 1].unit)) {
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
               (p.glyphs[g + 1].unit - 0xDC00);
    }
    return displayChar(unit);
}

// A display line after its indent's blank boxes, each character in the boxes the layout gives
// it: a wide one in two cells, a tab in blanks to its stop, a combining mark over its base.
void drawLine(ScreenGrid& grid, int32_t row, const StoryLayout& layout, const MemoryStory& story,
              int32_t index, const SelectionShape& shape, MatchHighlight& matches) {
    grid.fill(row, 0, CellStyle::Text);
    if (index >= layout.lineCount()) {
        return;
    }
    LayoutLine line = layout.line(index);
    const MemoryStory::Located held = story.atIndex(line.paragraph);
    const Paragraph& p = *held.paragraph;
    int32_t column = indentBoxes(p, layout.columns());
    int32_t base = -1;
    for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        const Glyph& glyph = p.glyphs[g];
        const int32_t boxes = glyphBoxes(p, g, column);
        if (boxes == 0) {
            if (!isLowSurrogate(glyph.unit)) {
                grid.addMark(row, base, shownChar(p, g));
            }
            continue;
        }
        if (column >= grid.columns()) {
            break;
        }
        const TextPos pos = line.paragraphStart + p.offsetOf(g);
        CellStyle style = CellStyle::Text;
        if (isSelected(shape, index, column, pos)) {
            style = CellStyle::Selected;
        } else if (matches.covers(line.paragraph, p, g)) {
            style = CellStyle::Match;
        } else if (glyph.deleted) {
            style = CellStyle::Deleted;
        } else if (glyph.width > 1) {
            style = CellStyle::Field;
        }
        base = column;
        if (glyph.unit == u'\t') {
            for (; column < base + boxes && column < grid.columns(); ++column) {
                grid.put(row, column, U' ', 1, style);
            }
        } else {
            column = grid.put(row, column, shownChar(p, g), boxes, style);
        }
    }
}

// The rows of the grid a pane's text is drawn in.
struct PaneArea {
    int32_t top = 0;
    int32_t rows = 0;
};

// The box of the caret. The host selection starts at the cursor, except in VISUAL mode, where
// it is the region and the caret stands at the engine's cursor, as the word processor shows it.
void placeCursor(ScreenGrid& grid, PaneView& view, WindowEditor& editor, bool visual, bool tabEnd,
                 PaneArea area) {
    TextPos pos = view.selection().start();
    if (visual && failed(editor.cursorDocument().positionOf(editor.cursorRecord().cursor, pos))) {
        grid.cursorRow = -1;
        return;
    }
    ScreenRect box;
    const ViewMetrics& metrics = view.metrics();
    if (!view.boxOf(view.selection().story(), pos, box) ||
        box.top / metrics.boxHeight >= area.rows) {
        grid.cursorRow = -1;
        return;
    }
    grid.cursorRow = area.top + box.top / metrics.boxHeight;
    // On a tab outside INSERT mode the caret stands on its last cell, as vim shows it.
    int32_t column = box.left / metrics.boxWidth;
    if (tabEnd && editor.cursorDocument().charAt(editor.cursorRecord().cursor) == u'\t') {
        column = (box.right - 1) / metrics.boxWidth;
    }
    // Past a full row the caret stays on its last character: on a wide one's first cell.
    grid.cursorColumn = std::min(column, grid.columns() - 1);
    if (grid.at(grid.cursorRow, grid.cursorColumn).continuation) {
        --grid.cursorColumn;
    }
}

// A pane's text from its own top line, with its own selection and the matches of the last
// search; the caret is placed only for the focused pane.
void drawPane(ScreenGrid& grid, PaneArea area, MemoryWindow& window, PaneView& view,
              const CommandEngine& engine, WindowEditor& editor, bool focused) {
    const int32_t storyNumber = view.selection().story();
    MemoryStory& story = *window.documentModel()->text().story(storyNumber);
    StoryLayout layout(story, view.metrics().columns);
    bool visual = focused && engine.mode() == Mode::Visual;
    SelectionShape shape = selectionShape(view, layout, story, visual);
    MatchHighlight matches(engine, editor.platform());
    int32_t top = view.topLine();
    for (int32_t row = 0; row < area.rows; ++row) {
        drawLine(grid, area.top + row, layout, story, top + row, shape, matches);
    }
    if (focused) {
        placeCursor(grid, view, editor, visual, engine.mode() != Mode::Insert, area);
    }
}

// A whole row of one text in one style: a strip or a line of output.
void drawTextRow(ScreenGrid& grid, int32_t row, TextSpan text, CellStyle style) {
    grid.fill(row, grid.write(row, 0, displayText(text), style), style);
}

// The end of a pane's strip: the name, the unsaved mark and the cursor's place as vim's ruler
// shows it: the line, the column in bytes of UTF-8 from 1 and, where it differs, the display
// column ("1,2-9" after a tab); an empty line's column is "0-1". Outside INSERT mode the cursor
// on a tab stands at its last cell.
std::u32string ruler(MemoryWindow& window, PaneView& view, const std::u16string& name,
                     bool modified, bool tabEnd) {
    const MemoryStory& story = *window.documentModel()->text().story(view.selection().story());
    const TextPos pos = std::min(view.selection().start(), story.length() - 1);
    MemoryStory::Located at = story.atPosition(pos);
    const std::u16string units = paragraphText(*at.paragraph);
    const TextSpan text(units.data(), static_cast<uint32_t>(units.size()));
    const uint32_t cursor = std::min(at.paragraph->glyphCovering(pos - at.start), text.length);
    int32_t cell = 0;
    for (uint32_t i = 0; i < cursor; i = charEnd(text, i)) {
        cell += charCells(text, i, cell);
    }
    if (tabEnd && cursor < text.length && text[cursor] == u'\t') {
        cell += charCells(text, cursor, cell) - 1;
    }
    const std::string bytes =
        std::to_string(text.length == 0 ? 0 : encodeUtf8(text.subspan(0, cursor)).size() + 1);
    const std::string cells = std::to_string(cell + 1);
    const std::string place = (modified ? "[+] " : "") + std::to_string(at.index + 1) + "," +
                              bytes + (bytes == cells ? "" : "-" + cells);
    std::u32string out = displayText(TextSpan(name.data(), static_cast<uint32_t>(name.size())));
    return (out.empty() ? out : out + U' ') + std::u32string(place.begin(), place.end());
}

// A strip: the text from the left, the ruler at the right end when both fit with a gap.
void drawStrip(ScreenGrid& grid, int32_t row, TextSpan text, const std::u32string& right,
               CellStyle style) {
    const int32_t end = grid.write(row, 0, displayText(text), style);
    grid.fill(row, end, style);
    const int32_t start = grid.columns() - 1 - textCells(right);
    if (start >= end + 2) {
        grid.write(row, start, right, style);
    }
}

// The newest output lines over the bottom of the pane, never more than half of it; true when
// any are shown.
bool drawOutput(ScreenGrid& grid, PaneArea area, const std::vector<WideString>& output) {
    int32_t shown = std::min(static_cast<int32_t>(output.size()), std::max(area.rows / 2, 1));
    for (int32_t i = 0; i < shown; ++i) {
        const WideString& line = output[output.size() - static_cast<size_t>(shown - i)];
        drawTextRow(grid, area.top + area.rows - shown + i, TextSpan(line.data(), line.length()),
                    CellStyle::Output);
    }
    return shown > 0;
}

CursorShape cursorShapeOf(CaretShape caret) {
    switch (caret) {
    case CaretShape::Thin:
        return CursorShape::Bar;
    case CaretShape::Replace:
        return CursorShape::Underline;
    case CaretShape::Block:
        return CursorShape::Block;
    }
    return CursorShape::Block;
}

} // namespace

std::u32string displayText(TextSpan text) {
    std::u32string out;
    for (uint32_t i = 0; i < text.length; ++i) {
        const char32_t cp = codePointAt(text, i);
        if (cp >= 0x10000) {
            out += cp;
            ++i;
        } else {
            out += displayChar(text[i]);
        }
    }
    return out;
}

char32_t displayChar(char16_t unit) {
    if (unit == kCellMark) {
        return U'|';
    }
    if (unit < 0x20 || unit == 0x7F) {
        return unit == kParagraphMark || unit == u'\t' || unit == 11 || unit == 12 ? U' '
                                                                                   : U'\uFFFD';
    }
    if (unit >= 0xD800 && unit < 0xE000) {
        return U'\uFFFD';
    }
    return unit;
}

std::vector<int32_t> paneHeights(int32_t rows, int32_t panes) {
    panes = std::max(panes, 1);
    int32_t text = std::max(rows - panes, 0);
    std::vector<int32_t> heights(static_cast<size_t>(panes), text / panes);
    for (int32_t i = 0; i < text % panes; ++i) {
        ++heights[static_cast<size_t>(i)];
    }
    for (int32_t& height : heights) {
        height = std::max(height, 1);
    }
    return heights;
}

void composeScreen(ScreenGrid& grid, MemoryWindow& window, const CommandEngine& engine,
                   WindowEditor& editor, const std::u16string& name, bool modified) {
    grid.cursorRow = -1;
    int32_t panes = window.paneCount();
    if (grid.rows() < std::max(kMinRows, 2 * panes) || grid.columns() < kMinColumns) {
        for (int32_t row = 0; row < grid.rows(); ++row) {
            grid.fill(row, 0, CellStyle::Notice);
        }
        if (grid.rows() > 0) {
            grid.write(0, 0, U"Too small", CellStyle::Notice);
        }
        return;
    }
    std::vector<int32_t> heights = paneHeights(grid.rows(), panes);
    std::u16string caption = window.captionText();
    int32_t top = 0;
    for (int32_t index = 1; index <= panes; ++index) {
        PaneArea area{top, heights[static_cast<size_t>(index) - 1]};
        int32_t strip = area.top + area.rows;
        PaneView& view = window.pane(index)->view();
        const bool focused = index == window.activePaneIndex();
        const std::u32string right =
            ruler(window, view, focused ? name : u"", modified, engine.mode() != Mode::Insert);
        if (!focused) {
            drawPane(grid, area, window, view, engine, editor, false);
            drawStrip(grid, strip, TextSpan(caption.data(), static_cast<uint32_t>(caption.size())),
                      right, CellStyle::IdleStatus);
        } else {
            drawPane(grid, area, window, view, engine, editor, true);
            grid.cursorShape = cursorShapeOf(engine.caretShape());
            if (drawOutput(grid, area, engine.outputLines())) {
                grid.cursorRow = -1;
            }
            WideChar status[kStatusCapacity];
            uint32_t n = statusText(engine, status);
            // A message or a question takes the whole strip.
            const bool message = !engine.viewState().statusMessage.empty();
            drawStrip(grid, strip, TextSpan(status, n), message ? U"" : right, CellStyle::Status);
        }
        top = strip + 1;
    }
}

} // namespace tavik
