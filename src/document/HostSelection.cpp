// Writing the engine's cursor or VISUAL region to the host's selection, and the caret shown.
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

// The block cursor covers its whole character: a host selection over half of a surrogate pair,
// moved by an edit before it and read back as the user's, would part the pair.
Status blockEnd(const TextDocument& doc, LineCol cursor, PosSpan& span) {
    const LineCol end = doc.stepRight(cursor, 1);
    if (end.col <= cursor.col + 1) {
        span.end = span.start + 1;
        return kOk;
    }
    return doc.positionOf(end, span.end);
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
        // A block that runs to every line's end shows to the end of its corners' lines.
        auto shown = [&](LineCol corner) {
            return corner.col < 0 ? doc.lineEnd(corner.line) : corner;
        };
        MotionRange region = doc.orderRegion(
            MotionRange{shown(request.visualStart), shown(request.visualEnd), request.visualKind});
        if (failed(doc.positionOf(region.start, span.start)) ||
            failed(doc.positionOf(region.end, span.end))) {
            return caret;
        }
        // A block's corners are both inside it: the host's column block ends after the
        // later one's character.
        if (const LineCol after = doc.stepRight(region.end, 1);
            request.visualKind == RangeKind::Blockwise && after.col > region.end.col &&
            failed(doc.positionOf(after, span.end))) {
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
            } else if (failed(blockEnd(doc, request.cursor, span))) {
                return caret;
            }
        }
    }
    record.selectionStartPos = span.start;
    record.selectionEndPos = span.end;
    HostRef<HostRange> range;
    StoryCache* cache = editor.storyCache(doc.story());
    if (cache == nullptr || failed(probeRangeOf(*cache, range)) ||
        failed(range->setRange(span.start, span.end))) {
        return caret;
    }
    ScreenBox box;
    if (!request.select && !visibleInPane(editor, *range, box)) {
        caret.notVisible = true;
        return caret;
    }
    HostRef<HostSelection> selection;
    const bool columns =
        request.visual && !hasHighlight && request.visualKind == RangeKind::Blockwise;
    if (failed(range->select()) || failed(editor.selection(selection)) ||
        (columns && failed(selection->setColumnMode(true))) ||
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
