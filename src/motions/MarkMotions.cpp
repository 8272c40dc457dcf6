// The mark motions quote and backquote, and gg and G: the jumps to a remembered place or a
// numbered line.
#include "MotionHandlers.h"

#include "document/WindowEditor.h"

namespace tavik::motion {

namespace {

bool isFileMarkName(WideChar name) {
    return (name >= u'A' && name <= u'Z') || (name >= u'0' && name <= u'9');
}

// Where the mark named by the motion's character stands in the motion's story; false when it
// is not set there.
bool markPosition(const MotionContext& ctx, LineCol& out) {
    WideChar name = ctx.args.motionChar;
    TextDocument doc = ctx.doc;
    if (name == u'\'' || name == u'`') {
        if (!ctx.view->previousContextSet) {
            return false;
        }
        out = toLineCol(doc, ctx.view->previousContext);
        return true;
    }
    // File marks are not kept yet, so none of them is set.
    if (isFileMarkName(name)) {
        return false;
    }
    // A mark in another story of the document names a place these line numbers cannot reach.
    int32_t story = 0;
    LineCol lc;
    if (!doc.editor().markLineCol(name, story, lc) || story != static_cast<int32_t>(doc.story())) {
        return false;
    }
    out = lc;
    return true;
}

void toLine(MotionResult& result, MotionContext& ctx, uint32_t withoutCount) {
    ctx.isJump = true;
    result.motionType = MotionType::Linewise;
    TextDocument doc = ctx.doc;
    int32_t count = ctx.args.count;
    ctx.remainingCount = 0;
    uint32_t line = count > 0 ? doc.clampLine(static_cast<uint32_t>(count)) : withoutCount;
    result.position = {line, firstNonBlank(doc, line)};
}

} // namespace

void markExact(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    ctx.remainingCount = 0;
    LineCol mark;
    if (!markPosition(ctx, mark)) {
        result.failed = true;
        return;
    }
    result.position = mark;
}

void markLine(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    ctx.remainingCount = 0;
    result.motionType = MotionType::Linewise;
    LineCol mark;
    if (!markPosition(ctx, mark)) {
        result.failed = true;
        return;
    }
    result.position = {mark.line, firstNonBlank(ctx.doc, mark.line)};
}

void firstLine(MotionResult& result, MotionContext& ctx) {
    toLine(result, ctx, 1);
}

void lastLine(MotionResult& result, MotionContext& ctx) {
    toLine(result, ctx, ctx.doc.clampLine(ctx.doc.lineCount()));
}

} // namespace tavik::motion
