// What the motion handlers share: the character classes of the word motions, the two ways a
// handler uses its count, and the rule for a run that finds nowhere to go.
#pragma once

#include "Motion.h"
#include "foundation/CharClass.h"

#include <cstdint>

namespace tavik {

/// The classes the word motions and text objects split text into; a WORD knows only the first
/// two.
enum class WordClass : int32_t { Blank = 0, Word = 1, Punctuation = 2 };

/// Whether a motion moves by words (three classes) or by WORDs (blank and non-blank).
enum class WordKind { Small, Big };

/// The class of a character; the character 0 (the column of a paragraph mark) is blank.
inline WordClass wordClassOf(WideChar ch, WordKind kind) {
    if (isBlankChar(ch)) {
        return WordClass::Blank;
    }
    if (kind == WordKind::Big || isWordChar(ch)) {
        return WordClass::Word;
    }
    return WordClass::Punctuation;
}

/// The class of the character at a position; a line end and an empty line are blank.
inline WordClass wordClassAt(TextDocument doc, LineCol lc, WordKind kind) {
    return wordClassOf(doc.charAt(lc), kind);
}

/// The count of a handler that uses it once, 1 when none was typed; the count loop ends.
inline int32_t consumeCount(MotionContext& ctx) {
    ctx.remainingCount = 0;
    return ctx.args.count > 0 ? ctx.args.count : 1;
}

/// A run that cannot move: the motion fails when nothing has moved since it began; otherwise
/// the count ends where the earlier runs arrived, as "5w" near the end of the text does.
inline void stopRuns(MotionResult& result, MotionContext& ctx) {
    if (result.position == result.start) {
        result.failed = true;
    }
    ctx.remainingCount = 0;
}

/// The first position of the story.
inline bool isStoryStart(LineCol lc) {
    return lc.line <= 1 && lc.col <= 0;
}

/// The last character of the last line: where forward walks stop when the text runs out. The
/// motion becomes inclusive so that an operator takes that character too; on an empty line
/// there is nothing to include.
inline void stopAtStoryEnd(MotionResult& result, TextDocument doc) {
    uint32_t last = doc.lineCount() > 0 ? doc.lineCount() : 1;
    int32_t length = doc.lineLength(last);
    result.position = {last, length > 0 ? length - 1 : 0};
    result.motionType = length > 0 ? MotionType::Inclusive : MotionType::Exclusive;
}

} // namespace tavik
