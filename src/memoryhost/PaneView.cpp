/*
 * Keeps one pane's selection and scroll position over a story wrapped into lines. Each operation
 * builds a layout at the current columns, finds the cursor's line, places the cursor and scrolls
 * just enough to show it. Two remembered positions carry state between keys: stickyPos_ with its
 * column for vertical moves, and lineEndPos_ for a cursor left at the end of a wrapped line. They
 * must be updated after the old line is looked up and before scrolling.
 */
#include "PaneView.h"

#include <algorithm>

namespace tavik {

namespace {

// The 64-bit argument lets callers add large steps without overflow. A layout of no lines gives 0.
int32_t clampLine(int64_t line, int32_t lineCount) {
    return static_cast<int32_t>(std::clamp<int64_t>(line, 0, lineCount > 0 ? lineCount - 1 : 0));
}

} // namespace

PaneView::PaneView(DocumentText& text, int32_t story, TextPos start, TextPos end)
    : text_(text), selection_(text.spans(), story, start, end) {}

int32_t PaneView::selectionType() const {
    if (columnBlock_) {
        return kSelectionBlock;
    }
    return selection_.collapsed() ? kSelectionInsertionPoint : kSelectionNormal;
}

void PaneView::setMetrics(const ViewMetrics& metrics) {
    metrics_.columns = std::max(metrics.columns, 1);
    // With 0 rows scrollToCursor would put the top one line below the cursor.
    metrics_.rows = std::max(metrics.rows, 1);
    metrics_.boxWidth = std::max(metrics.boxWidth, 1);
    metrics_.boxHeight = std::max(metrics.boxHeight, 1);
    scrollToCursor();
}

StoryLayout PaneView::layout() {
    return StoryLayout(*text_.story(selection_.story()), metrics_.columns);
}

int32_t PaneView::topLine() {
    // The stored top may exceed the last line once the text shrinks or wraps differently, so it is
    // clamped again on each read.
    top_ = clampLine(top_, layout().lineCount());
    return top_;
}

LayoutLine PaneView::lineOfCursor(const StoryLayout& layout, TextPos pos, int32_t& column) const {
    pos = std::min(pos, text_.story(selection_.story())->length() - 1);
    LayoutLine line = layout.lineOf(pos, column);
    // A position where a line wraps is both the end of one line and the start of the next. If End
    // stored 10 and the next line starts at 10, the cursor is reported at the end of the earlier
    // line.
    bool atRememberedEnd =
        selection_.collapsed() && selection_.start() == lineEndPos_ && pos == lineEndPos_;
    if (atRememberedEnd && line.start == pos && line.firstGlyph > 0) {
        LayoutLine previous = layout.line(line.index - 1);
        column = layout.endColumn(previous);
        return previous;
    }
    return line;
}

int32_t PaneView::caretLine() {
    int32_t column = 0;
    return lineOfCursor(layout(), selection_.end(), column).index;
}

void PaneView::place(TextPos pos) {
    selection_.set(pos, pos);
    columnBlock_ = false;
}

void PaneView::scrollToCursor() {
    int32_t line = caretLine();
    int32_t top = topLine();
    if (line < top) {
        top_ = line;
    } else if (line >= top + metrics_.rows) {
        top_ = line - metrics_.rows + 1;
    }
}

Status PaneView::select(int32_t story, TextPos start, TextPos end) {
    // Checked before anything changes, so a refused span leaves the selection and scroll position
    // as they were.
    if (!text_.validSpan(story, start, end)) {
        return kInvalidArgument;
    }
    if (story != selection_.story()) {
        top_ = 0;
    }
    selection_.set(story, start, end);
    columnBlock_ = false;
    stickyPos_ = -1;
    lineEndPos_ = -1;
    scrollToCursor();
    return kOk;
}

void PaneView::homeKey() {
    StoryLayout l = layout();
    int32_t column = 0;
    LayoutLine line = lineOfCursor(l, selection_.start(), column);
    place(line.start);
    stickyPos_ = -1;
    lineEndPos_ = -1;
    scrollToCursor();
}

void PaneView::endKey() {
    StoryLayout l = layout();
    // The selection's end is exclusive; stepping back one keeps a selection that stops at a line's
    // start from jumping to that next line's end.
    TextPos from = selection_.collapsed() ? selection_.start() : selection_.end() - 1;
    int32_t column = 0;
    LayoutLine line = lineOfCursor(l, from, column);
    TextPos to = l.endOf(line);
    place(to);
    stickyPos_ = -1;
    lineEndPos_ = line.endsParagraph ? -1 : to;
    scrollToCursor();
}

void PaneView::moveLines(Direction direction, int64_t count) {
    StoryLayout l = layout();
    bool sticky = stickyPos_ >= 0 && selection_.collapsed() && selection_.start() == stickyPos_;
    TextPos from = direction == Direction::Up ? selection_.start() : selection_.end();
    int32_t column = 0;
    LayoutLine line = lineOfCursor(l, from, column);
    // The wanted column outlives shorter lines: moving from column 12 through a line of 5 returns
    // to 12 on a longer one, provided the cursor is still where the last move left it.
    int32_t wanted = sticky ? stickyColumn_ : column;
    int64_t step = direction == Direction::Up ? -count : count;
    LayoutLine target = l.line(clampLine(line.index + step, l.lineCount()));
    TextPos to = l.positionAt(target, wanted);
    place(to);
    stickyColumn_ = wanted;
    stickyPos_ = to;
    lineEndPos_ = -1;
    scrollToCursor();
}

void PaneView::moveScreens(Direction direction, uint32_t count) {
    int64_t lines = static_cast<int64_t>(count) * metrics_.rows;
    int64_t step = direction == Direction::Up ? -lines : lines;
    // The view moves first by the same distance as the cursor, so the final scroll corrects only
    // what clamping left out of view.
    top_ = clampLine(topLine() + step, layout().lineCount());
    moveLines(direction, lines);
}

void PaneView::smallScroll(uint32_t down, uint32_t up) {
    // With neither count given the host scrolls one line down.
    if (down == 0 && up == 0) {
        down = 1;
    }
    // The cursor stays put and may leave the view.
    top_ = clampLine(static_cast<int64_t>(topLine()) + down - up, layout().lineCount());
}

void PaneView::visiblePositions(TextPos& start, TextPos& end) {
    const StoryLayout view = layout();
    const int32_t top = topLine();
    const LayoutLine first = view.line(top);
    const LayoutLine after = view.line(top + metrics_.rows);
    start = first ? first.start : 0;
    end = after ? after.start : text_.story(selection_.story())->length();
}

bool PaneView::boxOf(int32_t story, TextPos pos, ScreenRect& out) {
    if (story != selection_.story() || pos < 0 || pos >= text_.story(story)->length()) {
        return false;
    }
    int32_t column = 0;
    int32_t boxes = 1;
    // Uses the position's own line, not the remembered line end. out is written only when that
    // line is in view.
    LayoutLine line = layout().lineOf(pos, column, &boxes);
    int32_t top = topLine();
    if (line.index < top || line.index >= top + metrics_.rows) {
        return false;
    }
    out.left = column * metrics_.boxWidth;
    out.top = (line.index - top) * metrics_.boxHeight;
    out.right = out.left + boxes * metrics_.boxWidth;
    out.bottom = out.top + metrics_.boxHeight;
    return true;
}

} // namespace tavik
