// Sentences ( and ), paragraphs { and }, and sections [[ ]] [] ][. Every one is a jump; a
// walk that runs out of text stops at its start or end instead of failing.
#include "MotionHandlers.h"

#include "foundation/CharClass.h"

namespace tavik::motion {

namespace {

// Typographic closing quotes, which the word processor types in place of the straight ones.
constexpr WideChar kRightSingleQuote = 0x2019;
constexpr WideChar kRightDoubleQuote = 0x201D;

bool endsSentence(WideChar ch) {
    return ch == u'.' || ch == u'!' || ch == u'?';
}

/// Closing characters that may stand between a sentence's final mark and the blank after it.
bool closesSentence(WideChar ch) {
    return ch == u')' || ch == u']' || ch == u'"' || ch == u'\'' || ch == kRightDoubleQuote ||
           ch == kRightSingleQuote;
}

/// Blank, or the column of a paragraph mark, which separates sentences like a blank.
bool isBlankAt(TextDocument doc, LineCol lc) {
    return isBlankChar(doc.charAt(lc));
}

// A non-blank character begins a sentence when blanks (line ends and empty lines among them)
// separate it from ".", "!" or "?" followed by nothing but closing characters. The first
// sentence begins at the start of the story, blanks or not.
bool startsSentence(TextDocument doc, LineCol p) {
    LineCol q = p;
    bool separated = false;
    while (!isStoryStart(q)) {
        q = doc.prevPos(q);
        if (!isBlankAt(doc, q)) {
            break;
        }
        separated = true;
    }
    if (!separated || isBlankAt(doc, q)) {
        return false;
    }
    while (closesSentence(doc.charAt(q)) && !isStoryStart(q)) {
        q = doc.prevPos(q);
    }
    return endsSentence(doc.charAt(q));
}

void sentenceStartBefore(MotionResult& result, TextDocument doc) {
    LineCol p = result.position;
    while (!isStoryStart(p)) {
        p = doc.prevPos(p);
        if (!isBlankAt(doc, p) && startsSentence(doc, p)) {
            break;
        }
    }
    result.position = p;
}

void sentenceStartAfter(MotionResult& result, TextDocument doc) {
    LineCol p = result.position;
    for (;;) {
        LineCol next = doc.nextPos(p);
        if (next == p) {
            stopAtStoryEnd(result, doc);
            return;
        }
        p = next;
        if (!isBlankAt(doc, p) && startsSentence(doc, p)) {
            result.position = p;
            return;
        }
    }
}

bool isEmptyLine(TextDocument doc, uint32_t line) {
    return doc.lineLength(line) == 0;
}

// A line of blanks is no paragraph boundary; only a line with nothing on it is.
void emptyLineAbove(MotionResult& result, TextDocument doc) {
    uint32_t line = result.position.line;
    while (line > 1) {
        --line;
        if (isEmptyLine(doc, line)) {
            break;
        }
    }
    result.position = {line > 0 ? line : 1, 0};
}

void emptyLineBelow(MotionResult& result, TextDocument doc) {
    uint32_t last = doc.lineCount();
    for (uint32_t line = result.position.line + 1; line <= last; ++line) {
        if (isEmptyLine(doc, line)) {
            result.position = {line, 0};
            return;
        }
    }
    stopAtStoryEnd(result, doc);
}

enum class Walk { Backward, Forward };

void sectionLine(MotionResult& result, MotionContext& ctx, Walk walk, WideChar brace) {
    ctx.isJump = true;
    result.motionType = MotionType::Linewise;
    TextDocument doc = ctx.doc;
    uint32_t line = result.position.line;
    uint32_t last = doc.lineCount();
    for (;;) {
        bool atEdge = walk == Walk::Forward ? line >= last : line <= 1;
        if (atEdge) {
            break;
        }
        line = walk == Walk::Forward ? line + 1 : line - 1;
        if (doc.charAt({line, 0}) == brace) {
            break;
        }
    }
    result.position = {line > 0 ? line : 1, 0};
}

} // namespace

void sentenceBackward(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    sentenceStartBefore(result, ctx.doc);
}

void sentenceForward(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    sentenceStartAfter(result, ctx.doc);
}

void paragraphBackward(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    emptyLineAbove(result, ctx.doc);
}

void paragraphForward(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    emptyLineBelow(result, ctx.doc);
}

void sectionBackward(MotionResult& result, MotionContext& ctx) {
    sectionLine(result, ctx, Walk::Backward, u'{');
}

void sectionForward(MotionResult& result, MotionContext& ctx) {
    sectionLine(result, ctx, Walk::Forward, u'{');
}

void sectionEndBackward(MotionResult& result, MotionContext& ctx) {
    sectionLine(result, ctx, Walk::Backward, u'}');
}

void sectionEndForward(MotionResult& result, MotionContext& ctx) {
    sectionLine(result, ctx, Walk::Forward, u'}');
}

} // namespace tavik::motion
