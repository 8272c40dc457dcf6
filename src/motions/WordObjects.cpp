// iw, aw, iW and aW: a run of one character class on the cursor line, with the blanks after it
// (or before it) for the a-forms. A larger VISUAL selection grows by one run per object.
#include "TextObjects.h"

#include "MotionHandlers.h"

#include <optional>

namespace tavik::motion {

namespace {

enum class Extent { Inner, Around };

/// Columns [first, end) of a run of one class on a line.
struct Run {
    int32_t first = 0;
    int32_t end = 0;
    WordClass cls = WordClass::Blank;
};

// A column at or past the line's end is the empty blank run there.
Run runAt(TextDocument doc, uint32_t line, int32_t col, WordKind kind) {
    int32_t length = doc.lineLength(line);
    if (col >= length) {
        return {length, length, WordClass::Blank};
    }
    Run run{col, col, wordClassAt(doc, {line, col}, kind)};
    while (run.first > 0 && wordClassAt(doc, {line, run.first - 1}, kind) == run.cls) {
        --run.first;
    }
    while (run.end < length && wordClassAt(doc, {line, run.end}, kind) == run.cls) {
        ++run.end;
    }
    return run;
}

bool isBlankRun(TextDocument doc, uint32_t line, int32_t col, WordKind kind) {
    return col >= 0 && col < doc.lineLength(line) &&
           wordClassAt(doc, {line, col}, kind) == WordClass::Blank;
}

// An a-object from col: a word with the blanks after it, or blanks with the word after them.
int32_t aroundEnd(TextDocument doc, uint32_t line, int32_t col, WordKind kind) {
    Run run = runAt(doc, line, col, kind);
    bool wordFirst = run.cls != WordClass::Blank;
    if (run.end < doc.lineLength(line) && wordFirst == isBlankRun(doc, line, run.end, kind)) {
        return runAt(doc, line, run.end, kind).end;
    }
    return run.end;
}

int32_t aroundStart(TextDocument doc, uint32_t line, int32_t endCol, WordKind kind) {
    Run run = runAt(doc, line, endCol - 1, kind);
    bool wordLast = run.cls != WordClass::Blank;
    if (run.first > 0 && wordLast == isBlankRun(doc, line, run.first - 1, kind)) {
        return runAt(doc, line, run.first - 1, kind).first;
    }
    return run.first;
}

// One more run after end; a line end is passed like one character and an empty line is a
// run of its own.
std::optional<LineCol> growForward(TextDocument doc, LineCol end, WordKind kind, Extent extent) {
    if (end.col >= doc.lineLength(end.line)) {
        if (end.line >= doc.lineCount()) {
            return std::nullopt;
        }
        end = {end.line + 1, 0};
        if (doc.lineLength(end.line) == 0) {
            return end;
        }
    }
    if (extent == Extent::Around) {
        return LineCol{end.line, aroundEnd(doc, end.line, end.col, kind)};
    }
    return LineCol{end.line, runAt(doc, end.line, end.col, kind).end};
}

std::optional<LineCol> growBackward(TextDocument doc, LineCol start, WordKind kind, Extent extent) {
    if (start.col <= 0) {
        if (start.line <= 1) {
            return std::nullopt;
        }
        start = doc.lineEnd(start.line - 1);
        if (start.col == 0) {
            return start;
        }
    }
    if (extent == Extent::Around) {
        return LineCol{start.line, aroundStart(doc, start.line, start.col, kind)};
    }
    return LineCol{start.line, runAt(doc, start.line, start.col - 1, kind).first};
}

// The object around the cursor.
std::optional<LineCol> wordAt(TextDocument doc, LineCol at, WordKind kind, Extent extent,
                              LineCol& start) {
    Run run = runAt(doc, at.line, at.col, kind);
    if (run.first == run.end) {
        return std::nullopt;
    }
    start = {at.line, run.first};
    if (extent == Extent::Inner) {
        return LineCol{at.line, run.end};
    }
    return LineCol{at.line, aroundEnd(doc, at.line, run.first, kind)};
}

// An aw object that starts with a word and ends without blanks (the last words of a line) takes
// the blanks before it instead, but not an indent: "daw" there leaves the line's indent as it
// was, as Vim does.
LineCol withBlanksBefore(TextDocument doc, LineCol start, LineCol end, WordKind kind) {
    if (end.col == 0 || isBlankRun(doc, end.line, end.col - 1, kind) ||
        isBlankRun(doc, start.line, start.col, kind) ||
        !isBlankRun(doc, start.line, start.col - 1, kind)) {
        return start;
    }
    int32_t blanks = runAt(doc, start.line, start.col - 1, kind).first;
    return blanks > 0 ? LineCol{start.line, blanks} : start;
}

void wordObject(MotionResult& result, MotionContext& ctx, WordKind kind, Extent extent) {
    TextDocument doc = ctx.doc;
    ObjectSelection selection = objectSelection(result, ctx);
    int32_t runs = consumeCount(ctx);
    result.makeCharacterwise = true;
    LineCol fixed = selection.backward ? selection.end : selection.start;
    LineCol moving = selection.backward ? selection.start : selection.end;
    if (!selection.extends) {
        std::optional<LineCol> end = wordAt(doc, selection.start, kind, extent, fixed);
        if (!end) {
            result.failed = true;
            return;
        }
        moving = *end;
        --runs;
    }
    for (; runs > 0; --runs) {
        std::optional<LineCol> next = selection.backward ? growBackward(doc, moving, kind, extent)
                                                         : growForward(doc, moving, kind, extent);
        if (!next) {
            result.failed = true;
            return;
        }
        moving = *next;
    }
    if (extent == Extent::Around && !selection.extends) {
        fixed = withBlanksBefore(doc, fixed, moving, kind);
    }
    setObject(result, fixed, moving);
}

} // namespace

void innerWord(MotionResult& result, MotionContext& ctx) {
    wordObject(result, ctx, WordKind::Small, Extent::Inner);
}

void aWord(MotionResult& result, MotionContext& ctx) {
    wordObject(result, ctx, WordKind::Small, Extent::Around);
}

void innerBigWord(MotionResult& result, MotionContext& ctx) {
    wordObject(result, ctx, WordKind::Big, Extent::Inner);
}

void aBigWord(MotionResult& result, MotionContext& ctx) {
    wordObject(result, ctx, WordKind::Big, Extent::Around);
}

} // namespace tavik::motion
