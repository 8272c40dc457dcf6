// Motions by what the window shows: H, M and L, half a window with Ctrl-D and Ctrl-U, and a
// whole window with Ctrl-F and Ctrl-B. Only the host knows the layout, so every answer comes
// from the view geometry, which moves the host selection as it measures.
#include "MotionHandlers.h"

#include "document/ViewGeometry.h"
#include "document/WindowEditor.h"

#include <algorithm>

namespace tavik::motion {

namespace {

// Every run finds the same row, so one run stands for all of them; each would cost up to
// fifty display-line steps in the host.
void toScreenRow(MotionResult& result, MotionContext& ctx, ScreenRow row) {
    ctx.isJump = true;
    ctx.remainingCount = 0;
    result.motionType = MotionType::Linewise;
    LineCol p = cursorToScreenRow(ctx.doc.editor(), row);
    if (p.col == 0) {
        p.col = firstNonBlank(ctx.doc, p.line);
    }
    result.position = p;
}

void moveHalfWindow(MotionResult& result, MotionContext& ctx, VerticalDirection direction) {
    TextDocument doc = ctx.doc;
    WindowEditor& editor = doc.editor();
    auto lines = static_cast<uint32_t>(std::max(visibleLineCount(editor) / 2, 1));
    // The cursor keeps the display column, as vim's does without 'startofline'.
    result.keepColumn = true;
    const int32_t column = aimedColumn(ctx.view->desiredColumn, editor, ctx.args.winWordWrap);
    LineCol p =
        moveDisplayLines(editor, direction, doc.story(), result.position, lines, true, column);
    // The view follows by as many lines, so the cursor keeps its row on the screen.
    if (HostWindow* window = editor.window(); window != nullptr) {
        bool downward = direction == VerticalDirection::Down;
        if (failed(window->smallScroll(downward ? lines : 0, downward ? 0 : lines))) {
            result.failed = true;
            return;
        }
    }
    result.position = p;
    result.cursorTarget = p;
}

// The host places the cursor a screen away; on that line it goes to the display column, as
// vim's does without 'startofline': within the display line with WinWordWrap.
void movePage(MotionResult& result, MotionContext& ctx, VerticalDirection direction) {
    TextDocument doc = ctx.doc;
    WindowEditor& editor = doc.editor();
    result.keepColumn = true;
    result.clampToLine = true;
    const int32_t column = aimedColumn(ctx.view->desiredColumn, editor, ctx.args.winWordWrap);
    LineCol p = pageMove(editor, direction);
    LineCol last = doc.lineEnd(p.line);
    int32_t from = 0;
    if (ctx.args.winWordWrap) {
        from = displayLineStart(editor, doc.story(), p).col;
        last = displayLineEnd(editor, doc.story(), p);
    }
    p.col = column < 0 ? last.col : std::min(doc.columnOfCell(p.line, column, from), last.col);
    result.position = p;
}

} // namespace

void screenTop(MotionResult& result, MotionContext& ctx) {
    toScreenRow(result, ctx, ScreenRow::Top);
}

void screenMiddle(MotionResult& result, MotionContext& ctx) {
    toScreenRow(result, ctx, ScreenRow::Middle);
}

void screenBottom(MotionResult& result, MotionContext& ctx) {
    toScreenRow(result, ctx, ScreenRow::Bottom);
}

void halfPageDown(MotionResult& result, MotionContext& ctx) {
    moveHalfWindow(result, ctx, VerticalDirection::Down);
}

void halfPageUp(MotionResult& result, MotionContext& ctx) {
    moveHalfWindow(result, ctx, VerticalDirection::Up);
}

void pageDown(MotionResult& result, MotionContext& ctx) {
    movePage(result, ctx, VerticalDirection::Down);
}

void pageUp(MotionResult& result, MotionContext& ctx) {
    movePage(result, ctx, VerticalDirection::Up);
}

} // namespace tavik::motion
