#include "HostSelection.h"
#include "ViewGeometry.h"
#include "WindowEditor.h"

namespace tavik {

namespace {

// Within this many pixels of the pane's bottom the view is scrolled two lines.
constexpr int32_t kNearBottomMargin = 40;
constexpr uint32_t kNearBottomScroll = 2;

bool visibleInPane(WindowEditor& editor, HostRange& range, ScreenBox& box) {
    ScreenRect client;
    if (failed(screenBoxOfRange(editor, range, box)) ||
        !editor.platform().getClientRect(editor.focusWindow(), client)) {
        return false;
    }
    return box.left >= 0 && box.left <= client.right && box.top >= 0 && box.top <= client.bottom;
}

} // namespace

CaretRequest writeHostSelection(WindowEditor& editor, const SelectionRequest& request) {
    CaretRequest caret;
    CursorRecord& record = editor.cursorRecord();
    TextDocument doc = editor.cursorDocument();
    PosSpan span;
    bool hasHighlight = request.highlightStart != request.highlightEnd;
    if (hasHighlight) {
        if (failed(doc.positionOf(request.highlightStart, span.start)) ||
            failed(doc.positionOf(request.highlightEnd, span.end))) {
            return caret;
        }
    } else if (request.visual) {
        MotionRange region = doc.orderRegion(
            MotionRange{request.visualStart, request.visualEnd, request.visualKind});
        if (failed(doc.positionOf(region.start, span.start)) ||
            failed(doc.positionOf(region.end, span.end))) {
            return caret;
        }
        caret.block = true;
        caret.thin = request.visualKind != RangeKind::Linewise;
    } else {
        if (failed(doc.positionOf(request.cursor, span.start))) {
            return caret;
        }
        span.end = span.start;
        if (!request.collapse) {
            if (doc.isCellEnd(span.start)) {
                caret.block = true;
                caret.atCellEnd = true;
            } else {
                span.end = span.start + 1;
            }
        }
    }
    record.selectionStartPos = span.start;
    record.selectionEndPos = span.end;
    HostRef<HostRange> range;
    StoryCache* cache = editor.storyCache(doc.story());
    if (cache == nullptr || failed(scratchRangeOf(*cache, range)) ||
        failed(range->setRange(span.start, span.end))) {
        return caret;
    }
    ScreenBox box;
    if (!request.select && !visibleInPane(editor, *range, box)) {
        caret.notVisible = true;
        return caret;
    }
    HostRef<HostSelection> selection;
    if (failed(range->select()) || failed(editor.window()->selection(selection)) ||
        failed(selection->start(record.selectionStartPos)) ||
        failed(selection->end(record.selectionEndPos))) {
        return caret;
    }
    LineCol placed;
    if (succeeded(doc.lineColOf(record.selectionEndPos, placed))) {
        record.caretPlaced = placed;
    }
    ScreenRect client;
    if (request.nearBottom && !caret.block && succeeded(screenBoxOfRange(editor, *range, box)) &&
        editor.platform().getClientRect(editor.focusWindow(), client) &&
        box.top > client.bottom - kNearBottomMargin) {
        // A view that did not scroll only leaves the cursor near the pane's bottom.
        (void)editor.window()->smallScroll(kNearBottomScroll, 0);
    }
    return caret;
}

} // namespace tavik
