// What the text objects share: the selection they start from and how they report an object.
#include "TextObjects.h"

namespace tavik::motion {

ObjectSelection objectSelection(const MotionResult& result, const MotionContext& ctx) {
    ObjectSelection selection;
    selection.backward = isBefore(result.position, result.anchor);
    selection.start = selection.backward ? result.position : result.anchor;
    selection.end = selection.backward ? result.anchor : result.position;
    // Right after v both ends are the cursor; one character selected is the same start.
    selection.extends = ctx.args.inVisual && selection.start != selection.end &&
                        ctx.doc.nextPos(selection.start) != selection.end;
    return selection;
}

void setObject(MotionResult& result, LineCol anchor, LineCol position) {
    result.anchor = anchor;
    result.position = position;
    result.motionType = MotionType::Exclusive;
    result.anchorFromResult = true;
    result.exactEnd = true;
}

void setLinewiseObject(MotionResult& result, uint32_t first, uint32_t last) {
    result.anchor = {first, 0};
    result.position = {last, 0};
    result.motionType = MotionType::Linewise;
    result.anchorFromResult = true;
    result.makeLinewise = true;
}

bool selectionEquals(const MotionContext& ctx, const ObjectSelection& selection, LineCol start,
                     LineCol end) {
    return ctx.args.inVisual && selection.start == start && selection.end == end;
}

} // namespace tavik::motion
