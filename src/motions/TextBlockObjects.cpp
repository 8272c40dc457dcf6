// is, as, ip and ap: the sentence around the cursor, found with the sentence motions, and the
// run of lines of one kind (empty or not) around the cursor line.
#include "TextObjects.h"

#include "MotionHandlers.h"
#include "foundation/CharClass.h"

namespace tavik::motion {

namespace {

enum class Extent { Inner, Around };

bool isBlankAt(TextDocument doc, LineCol lc) {
    return isBlankChar(doc.charAt(lc));
}

// The sentence motions run on a scratch result and context: ( from just after p finds the
// start at or before p, ) the next start after p.
MotionContext scratchContext(TextDocument doc) {
    return MotionContext{.args = {},
                         .remainingCount = 0,
                         .lastRun = true,
                         .isJump = false,
                         .jumpFlag = false,
                         .jumpEvenIfFailed = false,
                         .doc = doc,
                         .view = nullptr};
}

LineCol sentenceStartAtOrBefore(TextDocument doc, LineCol p) {
    MotionResult scratch;
    scratch.start = scratch.position = doc.nextPos(p);
    MotionContext ctx = scratchContext(doc);
    sentenceBackward(scratch, ctx);
    return scratch.position;
}

// The end of the text counts as the next start.
LineCol nextSentenceStart(TextDocument doc, LineCol p) {
    MotionResult scratch;
    scratch.start = scratch.position = p;
    MotionContext ctx = scratchContext(doc);
    sentenceForward(scratch, ctx);
    if (scratch.motionType == MotionType::Inclusive || scratch.position == p) {
        return doc.lineEnd(doc.lineCount());
    }
    return scratch.position;
}

/// From end back over the blanks before it, not before floor.
LineCol trimBlanksBefore(TextDocument doc, LineCol end, LineCol floor) {
    while (isBefore(floor, end) && isBlankAt(doc, doc.prevPos(end))) {
        end = doc.prevPos(end);
    }
    return end;
}

LineCol blanksForward(TextDocument doc, LineCol p) {
    while (!doc.isStoryEdge(p, false) && isBlankAt(doc, p)) {
        p = doc.nextPos(p);
    }
    return p;
}

void setSentence(MotionResult& result, LineCol start, LineCol end) {
    setObject(result, start, end);
    result.exactEnd = false;
}

// "as" takes the blanks after the sentence on its own line; a sentence that ends its
// paragraph takes the blanks before it instead, so that "das" never joins two paragraphs. The
// end is a motion's: blanks that run to the start of a line stop at the end of the line before,
// so that "dis" on an empty line between paragraphs does not join them.
void sentenceObject(MotionResult& result, MotionContext& ctx, Extent extent) {
    TextDocument doc = ctx.doc;
    ObjectSelection selection = objectSelection(result, ctx);
    int32_t sentences = consumeCount(ctx);
    result.makeCharacterwise = true;
    LineCol p = selection.start;
    if (isBlankAt(doc, p)) {
        LineCol start = p;
        while (!isStoryStart(start) && isBlankAt(doc, doc.prevPos(start))) {
            start = doc.prevPos(start);
        }
        LineCol end = blanksForward(doc, p);
        if (start == end) {
            result.failed = true;
            return;
        }
        if (extent == Extent::Around) {
            end = trimBlanksBefore(doc, nextSentenceStart(doc, end), end);
        }
        setSentence(result, start, end);
        return;
    }
    LineCol start = sentenceStartAtOrBefore(doc, p);
    LineCol next = nextSentenceStart(doc, p);
    for (; sentences > 1; --sentences) {
        LineCol further = nextSentenceStart(doc, next);
        if (further == next) {
            break;
        }
        next = further;
    }
    LineCol end = trimBlanksBefore(doc, next, start);
    if (extent == Extent::Around) {
        LineCol lineEnd = doc.lineEnd(end.line);
        LineCol after = end;
        while (isBefore(after, lineEnd) && isBlankAt(doc, after)) {
            after = doc.nextPos(after);
        }
        if (after != end) {
            end = after;
        } else {
            while (start.col > 0 && isBlankAt(doc, {start.line, start.col - 1})) {
                --start.col;
            }
        }
    }
    setSentence(result, start, end);
}

bool isEmptyLine(TextDocument doc, uint32_t line) {
    return doc.lineLength(line) == 0;
}

// The last line of the run of lines as empty (or not) as line, walking down or up.
uint32_t runEnd(TextDocument doc, uint32_t line, bool down) {
    bool empty = isEmptyLine(doc, line);
    if (down) {
        while (line < doc.lineCount() && isEmptyLine(doc, line + 1) == empty) {
            ++line;
        }
    } else {
        while (line > 1 && isEmptyLine(doc, line - 1) == empty) {
            --line;
        }
    }
    return line;
}

// One more unit from the line after `edge`: a run for ip, a run and the run of the other kind
// after it for ap (which may be missing at the end of the text). False when nothing is left.
bool growParagraph(TextDocument doc, uint32_t& edge, bool down, Extent extent) {
    uint32_t last = doc.lineCount();
    if (down ? edge >= last : edge <= 1) {
        return false;
    }
    edge = runEnd(doc, down ? edge + 1 : edge - 1, down);
    if (extent == Extent::Around && (down ? edge < last : edge > 1)) {
        edge = runEnd(doc, down ? edge + 1 : edge - 1, down);
    }
    return true;
}

// A VISUAL selection over several lines grows by one unit per count, as in Vim.
void paragraphObject(MotionResult& result, MotionContext& ctx, Extent extent) {
    TextDocument doc = ctx.doc;
    ObjectSelection selection = objectSelection(result, ctx);
    int32_t units = consumeCount(ctx);
    bool grows = ctx.args.inVisual && selection.start.line != selection.end.line;
    bool down = !(grows && selection.backward);
    uint32_t fixed = down ? selection.start.line : selection.end.line;
    uint32_t edge = down ? selection.end.line : selection.start.line;
    if (!grows) {
        fixed = runEnd(doc, selection.start.line, false);
        edge = runEnd(doc, selection.start.line, true);
        if (extent == Extent::Around && edge < doc.lineCount()) {
            edge = runEnd(doc, edge + 1, true);
        }
        --units;
    }
    for (; units > 0; --units) {
        if (!growParagraph(doc, edge, down, extent)) {
            result.failed = true;
            return;
        }
    }
    setLinewiseObject(result, fixed, edge);
}

} // namespace

void innerSentence(MotionResult& result, MotionContext& ctx) {
    sentenceObject(result, ctx, Extent::Inner);
}

void aSentence(MotionResult& result, MotionContext& ctx) {
    sentenceObject(result, ctx, Extent::Around);
}

void innerParagraph(MotionResult& result, MotionContext& ctx) {
    paragraphObject(result, ctx, Extent::Inner);
}

void aParagraph(MotionResult& result, MotionContext& ctx) {
    paragraphObject(result, ctx, Extent::Around);
}

} // namespace tavik::motion
