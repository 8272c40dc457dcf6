// The motion executor: the count loop around a handler with the jump it records, and the
// rules that turn a motion's outcome into the range an operator acts on.
#include "Motion.h"

#include "JumpList.h"
#include "foundation/CharClass.h"

#include <utility>

namespace tavik {

MotionResult runMotion(TextDocument doc, ViewState& view, LineCol anchor, LineCol cursor,
                       const MotionArgs& args) {
    MotionResult result;
    result.start = cursor;
    result.anchor = anchor;
    result.position = cursor;
    MotionHandler handler = motionHandler(args.motionId);
    if (handler == nullptr) {
        return result;
    }
    MotionContext ctx{
        .args = args,
        .remainingCount = args.count > 0 ? args.count : 0,
        .doc = doc,
        .view = &view,
    };
    // No count runs the handler once, a count N runs it N times; a handler that takes the
    // count as its argument zeroes it on the first run.
    // A run that leaves the motion where it was gives the same place every time after it (at
    // an edge of the story, say), so the count ends there: a huge count costs one run more.
    for (;;) {
        ctx.lastRun = ctx.remainingCount <= 1;
        LineCol before = result.position;
        LineCol anchorBefore = result.anchor;
        LineCol targetBefore = result.cursorTarget;
        handler(result, ctx);
        if (ctx.remainingCount != 0) {
            --ctx.remainingCount;
        }
        bool stuck = result.position == before && result.anchor == anchorBefore &&
                     result.cursorTarget == targetBefore;
        if (result.failed || ctx.remainingCount == 0 || (stuck && !ctx.lastRun)) {
            break;
        }
    }
    // Whatever column a motion computed, it lands on the first unit of a character.
    result.position = doc.charStart(result.position);
    if (ctx.isJump && (!result.failed || ctx.jumpEvenIfFailed)) {
        addJump(view, doc, result.start, ctx.jumpFlag);
    }
    return result;
}

MotionRange motionToRange(TextDocument doc, const MotionResult& result, RangeKind kind) {
    MotionRange range{result.anchor, result.position, kind};
    if (result.endToPreviousLine && range.end.line > 1) {
        range.end = doc.lineEnd(range.end.line - 1);
    }
    // An exclusive motion that ends at column 0 stops at the end of the line before, and when
    // it also started in the indent it takes whole lines: "d}" from a line start deletes
    // lines. A forced linewise or blockwise range keeps its lines as they are, and so does an
    // object with an exact end: "dit" takes the line breaks inside the element.
    if (kind == RangeKind::Characterwise && result.motionType == MotionType::Exclusive &&
        !result.exactEnd && isBefore(range.start, range.end) && range.end.col == 0 &&
        range.end.line != 1) {
        range.end = doc.lineEnd(range.end.line - 1);
        if (range.start.col <= firstNonBlank(doc, range.start.line)) {
            range.kind = RangeKind::Linewise;
        }
    }
    if (isBefore(range.end, range.start)) {
        std::swap(range.start, range.end);
    }
    if (range.kind == RangeKind::Linewise) {
        range.start.col = 0;
        range.end.col = doc.lineLength(range.end.line);
    }
    // The range's end is exclusive, so an inclusive motion's end takes the next position; on
    // a paragraph mark that is the next line. Whole lines and blocks have no such end.
    if (range.kind == RangeKind::Characterwise && result.motionType == MotionType::Inclusive) {
        range.end = doc.nextPos(range.end);
    }
    return range;
}

MotionRange commandRange(TextDocument doc, MotionResult result, bool forceType,
                         int32_t forcedKind) {
    RangeKind kind = result.motionType == MotionType::Linewise    ? RangeKind::Linewise
                     : result.motionType == MotionType::Blockwise ? RangeKind::Blockwise
                                                                  : RangeKind::Characterwise;
    if (forceType && forcedKind == 1) {
        kind = RangeKind::Linewise;
    } else if (forceType && forcedKind == 2) {
        kind = RangeKind::Blockwise;
    } else if (forceType) {
        kind = RangeKind::Characterwise;
        result.motionType = result.motionType == MotionType::Exclusive ? MotionType::Inclusive
                                                                       : MotionType::Exclusive;
    }
    return motionToRange(doc, result, kind);
}

int32_t firstNonBlank(TextDocument doc, uint32_t line) {
    int32_t length = doc.lineLength(line);
    int32_t col = 0;
    while (col < length && isBlankChar(doc.charAt({line, col}))) {
        ++col;
    }
    return col;
}

} // namespace tavik
