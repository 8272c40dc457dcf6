// Scrolling and screen rows from the host's layout: page moves, Ctrl-E and Ctrl-Y, H, M and L,
// zt, zz and zb, and the estimate of the lines a window shows.
#include "ViewGeometry.h"

#include "WindowEditor.h"

#include <algorithm>
#include <cstdlib>

namespace tavik {

namespace {

// Top margin for zt, bottom margin before Ctrl-Y drags the cursor.
constexpr int32_t kEdgeMargin = 20;
// L reaches a line while its top is at least this far above the client bottom.
constexpr int32_t kBottomRowMargin = 35;
// zb aims the cursor's top this far above the client bottom.
constexpr int32_t kScrollBottomMargin = 55;
// Most display-line steps or one-line scrolls for H, M, L, zt, zz and zb.
constexpr int32_t kStepLimit = 50;
// A smaller box height would make the visible-line estimate absurd.
constexpr int32_t kMinLineHeight = 4;

Status clientRect(WindowEditor& editor, ScreenRect& out) {
    return editor.platform().getClientRect(editor.focusWindow(), out) ? kOk : kFail;
}

Status scrollLines(WindowEditor& editor, VerticalDirection direction, uint32_t count) {
    if (editor.window() == nullptr) {
        return kFail;
    }
    return direction == VerticalDirection::Down ? editor.window()->smallScroll(count, 0)
                                                : editor.window()->smallScroll(0, count);
}

VerticalDirection opposite(VerticalDirection direction) {
    return direction == VerticalDirection::Up ? VerticalDirection::Down : VerticalDirection::Up;
}

/// One step for H, M and L: the display line above or below, placed at its start.
LineCol stepDisplayLine(WindowEditor& editor, VerticalDirection direction, uint32_t story,
                        LineCol lc) {
    return moveDisplayLines(editor, direction, story, lc, 1, true, 0);
}

LineCol cursorToTopRow(WindowEditor& editor, uint32_t story, LineCol cursor, int32_t top) {
    TextDocument doc = editor.document(story);
    for (int32_t step = 0; step < kStepLimit; ++step) {
        HostRef<HostRange> range;
        TextPos pos = 0;
        DisplayLine line;
        ScreenBox above;
        if (failed(doc.rangeAt(cursor, range, pos)) || failed(range->select()) ||
            failed(displayLineOfSelection(editor, story, line)) || line.start == 0 ||
            failed(range->setRange(line.start - 1, line.start - 1)) ||
            failed(screenBoxOfRange(editor, *range, above))) {
            break;
        }
        // A top at or above the client's edge is a line cut off by the window.
        if (above.top <= 0 || above.top >= top) {
            break;
        }
        LineCol next = stepDisplayLine(editor, VerticalDirection::Up, story, cursor);
        if (next == cursor) {
            break;
        }
        cursor = next;
        top = above.top;
    }
    return cursor;
}

LineCol cursorToMiddleRow(WindowEditor& editor, uint32_t story, LineCol cursor, int32_t top,
                          const ScreenRect& client) {
    const int32_t mid = (client.top + client.bottom) / 2;
    // A top equal to the middle counts as above it.
    const bool below = top > mid;
    const VerticalDirection direction = below ? VerticalDirection::Up : VerticalDirection::Down;
    for (int32_t step = 0; step < kStepLimit; ++step) {
        LineCol next = stepDisplayLine(editor, direction, story, cursor);
        ScreenBox box;
        if (next == cursor || failed(screenBoxOf(editor, story, next, box)) ||
            (box.top > mid) != below) {
            break;
        }
        cursor = next;
    }
    return cursor;
}

LineCol cursorToBottomRow(WindowEditor& editor, uint32_t story, LineCol cursor,
                          const ScreenRect& client) {
    const int32_t limit = std::max(client.bottom - kBottomRowMargin, 0);
    for (int32_t step = 0; step < kStepLimit; ++step) {
        LineCol next = stepDisplayLine(editor, VerticalDirection::Down, story, cursor);
        ScreenBox box;
        if (next == cursor || failed(screenBoxOf(editor, story, next, box)) || box.top > limit) {
            break;
        }
        cursor = next;
    }
    return cursor;
}

} // namespace

LineCol pageMove(WindowEditor& editor, VerticalDirection direction) {
    CursorRecord& record = editor.cursorRecord();
    HostRef<HostSelection> selection;
    HostRef<HostRange> range;
    TextPos start = 0;
    if (failed(editor.selection(selection)) || failed(selection->start(start)) ||
        failed(selection->range(range)) || failed(range->setRange(start, start)) ||
        failed(range->select()) ||
        failed(direction == VerticalDirection::Up ? selection->moveUp(HostUnit::Screen, 1)
                                                  : selection->moveDown(HostUnit::Screen, 1))) {
        return record.cursor;
    }
    (void)editor.syncCursor();
    return record.cursor;
}

LineCol scrollOneLine(WindowEditor& editor, VerticalDirection direction, uint32_t count, LineCol lc,
                      int32_t column) {
    auto story = static_cast<uint32_t>(editor.cursorRecord().story);
    TextDocument doc = editor.document(story);
    ScreenRect client;
    if (failed(clientRect(editor, client))) {
        return lc;
    }
    LineCol cursor = lc;
    for (uint32_t i = 0; i < count; ++i) {
        // Past the last line positionOf stands at the start of the last line; so does the
        // cursor, or it would never equal a candidate.
        if (uint32_t lines = doc.lineCount(); cursor.line > lines) {
            cursor = LineCol{lines, 0};
        }
        TextPos pos = 0;
        ScreenBox before;
        if (failed(doc.positionOf(cursor, pos)) ||
            failed(screenBoxOfPos(editor, story, pos, before))) {
            break;
        }
        LineCol candidate = moveDisplayLines(editor, direction, story, cursor, 1, true, column);
        if (failed(scrollLines(editor, direction, 1))) {
            break;
        }
        ScreenBox after;
        bool visible = succeeded(screenBoxOfPos(editor, story, pos, after));
        if (candidate == cursor) {
            // The cursor cannot follow, so the view may not leave it behind; then, or when the
            // view did not move, no further line of the count can scroll either.
            if (!visible) {
                // The loop ends whether or not the view came back.
                (void)scrollLines(editor, opposite(direction), 1);
                break;
            }
            if (after.top == before.top) {
                break;
            }
            continue;
        }
        if (!visible) {
            cursor = candidate;
            continue;
        }
        if (direction == VerticalDirection::Up) {
            if (before.top >= after.top) {
                break;
            }
            if (after.top + after.height >= client.bottom - kEdgeMargin) {
                cursor = candidate;
            }
        } else {
            if (after.top >= before.top) {
                break;
            }
            if (after.top < 1) {
                cursor = candidate;
            }
        }
    }
    return cursor;
}

LineCol cursorToScreenRow(WindowEditor& editor, ScreenRow which) {
    const CursorRecord& record = editor.cursorRecord();
    auto story = static_cast<uint32_t>(record.story);
    ScreenBox box;
    ScreenRect client;
    if (failed(screenBoxOf(editor, story, record.cursor, box))) {
        return record.cursor;
    }
    switch (which) {
    case ScreenRow::Top:
        return cursorToTopRow(editor, story, record.cursor, box.top);
    case ScreenRow::Middle:
        if (failed(clientRect(editor, client))) {
            return record.cursor;
        }
        return cursorToMiddleRow(editor, story, record.cursor, box.top, client);
    case ScreenRow::Bottom:
        if (failed(clientRect(editor, client))) {
            return record.cursor;
        }
        return cursorToBottomRow(editor, story, record.cursor, client);
    }
    return record.cursor;
}

void scrollCursorTo(WindowEditor& editor, ScreenRow which, uint32_t story, LineCol lc) {
    ScreenRect client;
    HostRef<HostRange> range;
    TextPos pos = 0;
    ScreenBox box;
    if (failed(clientRect(editor, client)) ||
        failed(editor.document(story).rangeAt(lc, range, pos)) ||
        failed(screenBoxOfRange(editor, *range, box))) {
        return;
    }
    int32_t target = 0;
    switch (which) {
    case ScreenRow::Top:
        target = client.top + kEdgeMargin;
        break;
    case ScreenRow::Middle:
        target = (client.top + client.bottom) / 2;
        break;
    case ScreenRow::Bottom:
        target = std::max(client.bottom - kScrollBottomMargin, 0);
        break;
    }
    // Scroll until the cursor's top crosses the target.
    const bool below = target < box.top;
    const VerticalDirection direction = below ? VerticalDirection::Down : VerticalDirection::Up;
    for (int32_t step = 0; step < kStepLimit; ++step) {
        if (failed(scrollLines(editor, direction, 1)) ||
            failed(screenBoxOfRange(editor, *range, box)) || (target < box.top) != below) {
            return;
        }
    }
}

int32_t visibleLineCount(WindowEditor& editor) {
    const CursorRecord& record = editor.cursorRecord();
    ScreenBox box;
    ScreenRect client;
    if (failed(screenBoxOf(editor, static_cast<uint32_t>(record.story), record.cursor, box)) ||
        failed(clientRect(editor, client))) {
        return 1;
    }
    int32_t height = std::max(box.height, kMinLineHeight);
    return std::abs(client.bottom - client.top) / (height + 1);
}

} // namespace tavik
