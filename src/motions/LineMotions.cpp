// Motions within and between lines: h, l, j, k, 0, ^, $, |, -, +, _, Ctrl-H, Space, the
// doubled operator key, and the VISUAL regions that "." repeats. j, k, 0, ^ and $ have a
// logical form on lines and a display form on the host's display lines; WinWordWrap swaps
// which of them the plain and the g-prefixed keys use.
#include "MotionHandlers.h"

#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"

#include <algorithm>
#include <cstdint>

namespace tavik::motion {

namespace {

bool usesDisplayLines(const MotionContext& ctx) {
    return (ctx.args.motionChar == u'g') != ctx.args.winWordWrap;
}

void moveVertically(MotionResult& result, MotionContext& ctx, VerticalDirection direction) {
    result.motionType = MotionType::Linewise;
    result.keepColumn = true;
    result.clampToLine = true;
    TextDocument doc = ctx.doc;
    const int32_t column = aimedColumn(ctx.view->desiredColumn, doc.editor(), ctx.args.winWordWrap);
    if (usesDisplayLines(ctx)) {
        // The host moves the whole count at once and stops at the first or last display line.
        auto count = static_cast<uint32_t>(consumeCount(ctx));
        result.position = moveDisplayLines(doc.editor(), direction, doc.story(), result.position,
                                           count, true, column);
        return;
    }
    uint32_t line = result.position.line;
    bool atEdge = direction == VerticalDirection::Down ? line >= doc.lineCount() : line <= 1;
    // The first and last lines are no failure: the cursor just stays.
    if (atEdge) {
        ctx.remainingCount = 0;
        return;
    }
    line = direction == VerticalDirection::Down ? line + 1 : line - 1;
    int32_t length = doc.lineLength(line);
    result.position = {line,
                       column < 0 ? length : std::min(doc.columnOfCell(line, column), length)};
}

// The first non-blank of the line count - 1 below, not past the last line.
void toLineBelowCount(MotionResult& result, MotionContext& ctx) {
    result.motionType = MotionType::Linewise;
    TextDocument doc = ctx.doc;
    auto below = static_cast<uint64_t>(consumeCount(ctx) - 1);
    uint64_t line = std::min<uint64_t>(result.position.line + below, doc.lineCount());
    auto target = static_cast<uint32_t>(std::max<uint64_t>(line, 1));
    result.position = {target, firstNonBlank(doc, target)};
}

void toNeighbourLine(MotionResult& result, MotionContext& ctx, VerticalDirection direction) {
    result.motionType = MotionType::Linewise;
    TextDocument doc = ctx.doc;
    uint32_t line = result.position.line;
    bool atEdge = direction == VerticalDirection::Down ? line >= doc.lineCount() : line <= 1;
    if (atEdge) {
        stopRuns(result, ctx);
        return;
    }
    line = direction == VerticalDirection::Down ? line + 1 : line - 1;
    result.position = {line, firstNonBlank(doc, line)};
}

// The line a repeated VISUAL region ends on: as many lines below the cursor as it spanned.
uint32_t regionEndLine(const MotionResult& result, const MotionContext& ctx) {
    int64_t line = static_cast<int64_t>(result.position.line) + ctx.args.regionLines;
    line = std::clamp<int64_t>(line, 1, std::max<uint32_t>(ctx.doc.lineCount(), 1));
    return static_cast<uint32_t>(line);
}

int32_t cursorDisplayColumn(const MotionResult& result, const MotionContext& ctx) {
    TextDocument doc = ctx.doc;
    return displayColumn(doc.editor(), doc.story(), result.position, ctx.args.winWordWrap);
}

} // namespace

void left(MotionResult& result, MotionContext& ctx) {
    result.clampToLine = true;
    LineCol p = result.position;
    int32_t col = std::min(p.col, ctx.doc.lineLength(p.line));
    if (col <= 0) {
        stopRuns(result, ctx);
        return;
    }
    result.position = ctx.doc.stepLeft({p.line, col}, 1);
}

void right(MotionResult& result, MotionContext& ctx) {
    result.clampToLine = true;
    LineCol p = result.position;
    // The paragraph mark is a column too, so that "x" on the last character has a range; the
    // cursor clamp takes the cursor back onto the character.
    if (p.col >= ctx.doc.lineLength(p.line)) {
        stopRuns(result, ctx);
        return;
    }
    result.position = ctx.doc.stepRight(p, 1);
}

void down(MotionResult& result, MotionContext& ctx) {
    moveVertically(result, ctx, VerticalDirection::Down);
}

void up(MotionResult& result, MotionContext& ctx) {
    moveVertically(result, ctx, VerticalDirection::Up);
}

void lineStart(MotionResult& result, MotionContext& ctx) {
    TextDocument doc = ctx.doc;
    ctx.remainingCount = 0;
    result.position = usesDisplayLines(ctx)
                          ? displayLineStart(doc.editor(), doc.story(), result.position)
                          : LineCol{result.position.line, 0};
}

void lineFirstNonBlank(MotionResult& result, MotionContext& ctx) {
    TextDocument doc = ctx.doc;
    ctx.remainingCount = 0;
    uint32_t line = result.position.line;
    result.position = usesDisplayLines(ctx)
                          ? displayLineFirstNonBlank(doc.editor(), doc.story(), result.position)
                          : LineCol{line, firstNonBlank(doc, line)};
}

// Every run of "$" finds the same place, so one run stands for all of them: "3$" stays on the
// cursor line.
void lineLastChar(MotionResult& result, MotionContext& ctx) {
    TextDocument doc = ctx.doc;
    ctx.remainingCount = 0;
    result.columnToEnd = true;
    LineCol p = result.position;
    if (usesDisplayLines(ctx)) {
        p = displayLineEnd(doc.editor(), doc.story(), p);
    } else {
        p.col = std::max(doc.lineLength(p.line) - 1, 0);
    }
    result.position = p;
    // On an empty line there is no last character to include: "d$" there deletes nothing
    // rather than the line break.
    result.motionType =
        p.col < doc.lineLength(p.line) ? MotionType::Inclusive : MotionType::Exclusive;
}

// The count is a display column, which j and k keep after it even where no character starts.
void column(MotionResult& result, MotionContext& ctx) {
    result.clampToLine = true;
    result.keepColumn = true;
    int32_t col = consumeCount(ctx) - 1;
    ctx.view->desiredColumn = DesiredColumn{col, false};
    uint32_t line = result.position.line;
    result.position = {line, std::min(ctx.doc.columnOfCell(line, col), ctx.doc.lineLength(line))};
}

void currentLine(MotionResult& result, MotionContext& ctx) {
    toLineBelowCount(result, ctx);
}

void lineUp(MotionResult& result, MotionContext& ctx) {
    toNeighbourLine(result, ctx, VerticalDirection::Up);
}

void lineDown(MotionResult& result, MotionContext& ctx) {
    toNeighbourLine(result, ctx, VerticalDirection::Down);
}

void lineDownCount(MotionResult& result, MotionContext& ctx) {
    toLineBelowCount(result, ctx);
}

// Ctrl-H and Space step over a line break as over one character and never rest on a
// paragraph mark, so that a count crosses lines as it crosses characters.
void backspaceLeft(MotionResult& result, MotionContext& ctx) {
    LineCol p = ctx.doc.prevCharPos(result.position);
    if (p == result.position) {
        stopRuns(result, ctx);
        return;
    }
    result.position = p;
}

void spaceRight(MotionResult& result, MotionContext& ctx) {
    LineCol p = ctx.doc.nextCharPos(result.position);
    if (p == result.position) {
        stopRuns(result, ctx);
        return;
    }
    result.position = p;
}

void regionCharacterwise(MotionResult& result, MotionContext& ctx) {
    ctx.remainingCount = 0;
    int32_t col = std::max(cursorDisplayColumn(result, ctx) + ctx.args.regionColumns, 0);
    uint32_t line = regionEndLine(result, ctx);
    result.position = {line, ctx.doc.columnOfCell(line, col)};
}

void regionLinewise(MotionResult& result, MotionContext& ctx) {
    ctx.remainingCount = 0;
    result.motionType = MotionType::Linewise;
    result.position = {regionEndLine(result, ctx), cursorDisplayColumn(result, ctx)};
}

void regionBlockwise(MotionResult& result, MotionContext& ctx) {
    ctx.remainingCount = 0;
    result.motionType = MotionType::Blockwise;
    // A block that ran to the end of every line (-1) does so again.
    const uint32_t line = regionEndLine(result, ctx);
    result.position = {line, ctx.args.regionColumns == -1
                                 ? -1
                                 : ctx.doc.columnOfCell(line, cursorDisplayColumn(result, ctx) +
                                                                  ctx.args.regionColumns)};
}

} // namespace tavik::motion

namespace tavik {

int32_t aimedColumn(DesiredColumn& desired, WindowEditor& editor, bool winWordWrap) {
    if (desired.pending) {
        const DisplayCells cells = displayCells(editor, desired.story, desired.at, winWordWrap);
        const bool onTab =
            desired.tabEnd && editor.document(desired.story).charAt(desired.at) == u'\t';
        desired.column = cells.first + (onTab ? cells.count - 1 : 0);
        desired.pending = false;
    }
    return desired.endOfLine ? -1 : desired.column;
}

} // namespace tavik
