// i( a( i{ a{ i< a< i[ a[: the block between a pair of brackets around the cursor, whole lines
// when its brackets stand on lines of their own; a count or a repeat in VISUAL mode goes out.
#include "TextObjects.h"

#include "Brackets.h"
#include "MotionHandlers.h"
#include "foundation/CharClass.h"

#include <optional>

namespace tavik::motion {

namespace {

enum class Extent { Inner, Around };

/// Where a block object starts and ends (exclusive), and whether it takes whole lines.
struct BlockExtent {
    LineCol start;
    LineCol end;
    bool linewise = false;
};

bool onlyBlanksAfter(TextDocument doc, LineCol lc) {
    int32_t length = doc.lineLength(lc.line);
    for (int32_t col = lc.col + 1; col < length; ++col) {
        if (!isBlankChar(doc.charAt({lc.line, col}))) {
            return false;
        }
    }
    return true;
}

// Whole lines only outside VISUAL mode, where the selection keeps the characters it shows. A
// pair on one line stays characterwise, so that "da(" on a line holding only "(x)" leaves the
// line, as in Vim.
BlockExtent extentOf(TextDocument doc, BracketPair pair, Extent extent, bool inVisual) {
    if (extent == Extent::Around) {
        bool linewise = !inVisual && pair.open.line < pair.close.line &&
                        pair.open.col == firstNonBlank(doc, pair.open.line) &&
                        onlyBlanksAfter(doc, pair.close);
        return {pair.open, {pair.close.line, pair.close.col + 1}, linewise};
    }
    LineCol start{pair.open.line, pair.open.col + 1};
    if (start.col >= doc.lineLength(start.line) && start.line < pair.close.line) {
        start = {start.line + 1, 0};
    }
    LineCol end = pair.close;
    if (end.line > start.line && end.col <= firstNonBlank(doc, end.line)) {
        end = doc.lineEnd(end.line - 1);
    }
    if (isBefore(end, start)) {
        end = start;
    }
    bool linewise =
        !inVisual && start != end && start.col == 0 && end.col == doc.lineLength(end.line);
    return {start, end, linewise};
}

std::optional<BracketPair> enclosingPairOf(TextDocument doc, BracketPair pair, WideChar open,
                                           WideChar close) {
    std::optional<LineCol> outer = findUnmatched(doc, pair.open, open, close, Direction::Backward);
    if (!outer) {
        return std::nullopt;
    }
    std::optional<LineCol> end = findMatch(doc, *outer, open, close, Direction::Forward);
    if (!end) {
        return std::nullopt;
    }
    return BracketPair{*outer, *end};
}

void blockObject(MotionResult& result, MotionContext& ctx, WideChar open, WideChar close,
                 Extent extent) {
    TextDocument doc = ctx.doc;
    ObjectSelection selection = objectSelection(result, ctx);
    int32_t levels = consumeCount(ctx);
    std::optional<BracketPair> pair = findEnclosingPair(doc, selection.start, open, close);
    for (; pair && levels > 1; --levels) {
        pair = enclosingPairOf(doc, *pair, open, close);
    }
    if (!pair) {
        result.failed = true;
        return;
    }
    BlockExtent block = extentOf(doc, *pair, extent, ctx.args.inVisual);
    if (selectionEquals(ctx, selection, block.start, block.end)) {
        pair = enclosingPairOf(doc, *pair, open, close);
        if (!pair) {
            result.failed = true;
            return;
        }
        block = extentOf(doc, *pair, extent, ctx.args.inVisual);
    }
    // An empty block gives an operator nothing to act on but a place; a selection of nothing
    // is no object.
    if (ctx.args.inVisual && block.start == block.end) {
        result.failed = true;
        return;
    }
    if (block.linewise) {
        setLinewiseObject(result, block.start.line, block.end.line);
        return;
    }
    setObject(result, block.start, block.end);
    // A blockwise selection stays blockwise; a linewise one shows the characters of the block.
    result.makeCharacterwise = ctx.args.visualKind == static_cast<int32_t>(RangeKind::Linewise);
}

} // namespace

void innerParen(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'(', u')', Extent::Inner);
}

void aParen(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'(', u')', Extent::Around);
}

void innerBrace(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'{', u'}', Extent::Inner);
}

void aBrace(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'{', u'}', Extent::Around);
}

void innerAngle(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'<', u'>', Extent::Inner);
}

void aAngle(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'<', u'>', Extent::Around);
}

void innerBracket(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'[', u']', Extent::Inner);
}

void aBracket(MotionResult& result, MotionContext& ctx) {
    blockObject(result, ctx, u'[', u']', Extent::Around);
}

} // namespace tavik::motion
