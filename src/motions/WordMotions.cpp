// The word motions w, W, b, B, e, E, ge and gE. A line end separates words like a blank, and
// an empty line counts as a word of its own for w, b and ge.
#include "MotionHandlers.h"

namespace tavik::motion {

namespace {

bool isEmptyLine(TextDocument doc, LineCol lc) {
    return lc.col <= 0 && doc.lineLength(lc.line) == 0;
}

// From p, past the rest of the word under it; the position after its last character.
LineCol skipWordForward(TextDocument doc, LineCol p, WordKind kind) {
    int32_t length = doc.lineLength(p.line);
    WordClass here = wordClassAt(doc, p, kind);
    if (p.col >= length || here == WordClass::Blank) {
        return p;
    }
    while (p.col < length && wordClassAt(doc, p, kind) == here) {
        ++p.col;
    }
    return p;
}

// From p, over blanks and line ends to the next non-blank; an empty line below stops the walk
// and the end of the last line ends it.
LineCol skipBlanksForward(TextDocument doc, LineCol p, WordKind kind) {
    uint32_t lastLine = doc.lineCount();
    for (;;) {
        int32_t length = doc.lineLength(p.line);
        while (p.col < length && wordClassAt(doc, p, kind) == WordClass::Blank) {
            ++p.col;
        }
        if (p.col < length) {
            return p;
        }
        if (p.line >= lastLine) {
            return {p.line, length};
        }
        p = {p.line + 1, 0};
        if (isEmptyLine(doc, p)) {
            return p;
        }
    }
}

void nextWordStart(MotionResult& result, MotionContext& ctx, WordKind kind) {
    TextDocument doc = ctx.doc;
    LineCol p = skipWordForward(doc, result.position, kind);
    // cw on a word changes only that word, so its last run stops at the word's end.
    if (!(ctx.args.changeWordMode && ctx.lastRun)) {
        p = skipBlanksForward(doc, p, kind);
    }
    if (p == result.position) {
        stopRuns(result, ctx);
        return;
    }
    // "dw" on the last word of a line must not take the line break. From an empty line there
    // is no word to keep it for: "dw" there deletes the line, as the exclusive end at column 0
    // makes it linewise.
    result.endToPreviousLine = p.line != result.position.line && !isEmptyLine(doc, result.position);
    result.position = p;
}

void previousWordStart(MotionResult& result, MotionContext& ctx, WordKind kind) {
    TextDocument doc = ctx.doc;
    LineCol p = result.position;
    int32_t length = doc.lineLength(p.line);
    if (p.col > length) {
        p.col = length;
    }
    // Back over blanks; the line start before each line counts as one.
    for (;;) {
        if (p.col <= 0) {
            if (p.line <= 1) {
                break;
            }
            p = doc.lineEnd(p.line - 1);
            if (p.col == 0) {
                break;
            }
            continue;
        }
        if (wordClassAt(doc, {p.line, p.col - 1}, kind) != WordClass::Blank) {
            break;
        }
        --p.col;
    }
    if (p.col > 0) {
        WordClass run = wordClassAt(doc, {p.line, p.col - 1}, kind);
        while (p.col > 0 && wordClassAt(doc, {p.line, p.col - 1}, kind) == run) {
            --p.col;
        }
    }
    if (p == result.position) {
        stopRuns(result, ctx);
        return;
    }
    result.position = p;
}

void nextWordEnd(MotionResult& result, MotionContext& ctx, WordKind kind) {
    TextDocument doc = ctx.doc;
    result.motionType = MotionType::Inclusive;
    LineCol p = doc.nextPos(result.position);
    bool moved = p != result.position;
    // Blanks, line ends and empty lines are all passed over; only blanks to the end of the
    // text leave no word end to go to.
    while (moved && wordClassAt(doc, p, kind) == WordClass::Blank) {
        LineCol next = doc.nextPos(p);
        moved = next != p;
        p = next;
    }
    if (!moved) {
        stopRuns(result, ctx);
        return;
    }
    WordClass run = wordClassAt(doc, p, kind);
    int32_t length = doc.lineLength(p.line);
    while (p.col + 1 < length && wordClassAt(doc, {p.line, p.col + 1}, kind) == run) {
        ++p.col;
    }
    result.position = p;
}

void previousWordEnd(MotionResult& result, MotionContext& ctx, WordKind kind) {
    TextDocument doc = ctx.doc;
    result.motionType = MotionType::Inclusive;
    LineCol p = result.position;
    if (isStoryStart(p)) {
        stopRuns(result, ctx);
        return;
    }
    // Out of the word under the cursor, then back over blanks to the previous word's last
    // character; the start of the text ends the walk where it is.
    WordClass here = wordClassAt(doc, p, kind);
    p = doc.prevPos(p);
    if (here != WordClass::Blank) {
        while (!isStoryStart(p) && wordClassAt(doc, p, kind) == here) {
            p = doc.prevPos(p);
        }
    }
    while (!isStoryStart(p) && !isEmptyLine(doc, p) &&
           wordClassAt(doc, p, kind) == WordClass::Blank) {
        p = doc.prevPos(p);
    }
    result.position = p;
}

} // namespace

void wordForward(MotionResult& result, MotionContext& ctx) {
    nextWordStart(result, ctx, WordKind::Small);
}

void bigWordForward(MotionResult& result, MotionContext& ctx) {
    nextWordStart(result, ctx, WordKind::Big);
}

void wordBackward(MotionResult& result, MotionContext& ctx) {
    previousWordStart(result, ctx, WordKind::Small);
}

void bigWordBackward(MotionResult& result, MotionContext& ctx) {
    previousWordStart(result, ctx, WordKind::Big);
}

void wordEnd(MotionResult& result, MotionContext& ctx) {
    nextWordEnd(result, ctx, WordKind::Small);
}

void bigWordEnd(MotionResult& result, MotionContext& ctx) {
    nextWordEnd(result, ctx, WordKind::Big);
}

void wordEndBackward(MotionResult& result, MotionContext& ctx) {
    previousWordEnd(result, ctx, WordKind::Small);
}

void bigWordEndBackward(MotionResult& result, MotionContext& ctx) {
    previousWordEnd(result, ctx, WordKind::Big);
}

} // namespace tavik::motion
