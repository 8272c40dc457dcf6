// The handlers of the motion table, one per motion id, grouped by the file that defines them,
// and what their definitions share: character classes, counts and the ends of the text.
#pragma once

#include "Motion.h"
#include "foundation/CharClass.h"

#include <cstdint>

namespace tavik::motion {

// What the handlers share.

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

/// The class of the character at a position, which its base decides for its combining marks
/// and its surrogate pair's second half; a line end and an empty line are blank.
inline WordClass wordClassAt(TextDocument doc, LineCol lc, WordKind kind) {
    return wordClassOf(doc.charAt(doc.charStart(lc)), kind);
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

// WordMotions.cpp: per run; w and W stop on an empty line, b and B at the start of the text.
/// w: the next word start.
void wordForward(MotionResult& result, MotionContext& ctx);
/// W: the next WORD start.
void bigWordForward(MotionResult& result, MotionContext& ctx);
/// b: the previous word start.
void wordBackward(MotionResult& result, MotionContext& ctx);
/// B: the previous WORD start.
void bigWordBackward(MotionResult& result, MotionContext& ctx);
/// e: the next word end.
void wordEnd(MotionResult& result, MotionContext& ctx);
/// E: the next WORD end.
void bigWordEnd(MotionResult& result, MotionContext& ctx);
/// ge: the previous word end.
void wordEndBackward(MotionResult& result, MotionContext& ctx);
/// gE: the previous WORD end.
void bigWordEndBackward(MotionResult& result, MotionContext& ctx);

// FindMotions.cpp: the count-th match on the cursor line; the count is consumed.
/// t: just before the character to the right.
void tillChar(MotionResult& result, MotionContext& ctx);
/// T: just after the character to the left.
void tillCharBackward(MotionResult& result, MotionContext& ctx);
/// f: onto the character to the right.
void findChar(MotionResult& result, MotionContext& ctx);
/// F: onto the character to the left.
void findCharBackward(MotionResult& result, MotionContext& ctx);
/// ;: the last f, F, t or T again.
void repeatFind(MotionResult& result, MotionContext& ctx);
/// ,: the last f, F, t or T in the other direction.
void repeatFindReverse(MotionResult& result, MotionContext& ctx);

// LineMotions.cpp: characters, lines and columns.
/// h: one column left.
void left(MotionResult& result, MotionContext& ctx);
/// j and gj: one line or display line down at the desired column.
void down(MotionResult& result, MotionContext& ctx);
/// k and gk: one line or display line up at the desired column.
void up(MotionResult& result, MotionContext& ctx);
/// l: one column right, up to the paragraph mark.
void right(MotionResult& result, MotionContext& ctx);
/// 0 and g0: the start of the line or display line.
void lineStart(MotionResult& result, MotionContext& ctx);
/// ^ and g^: the first non-blank of the line or display line.
void lineFirstNonBlank(MotionResult& result, MotionContext& ctx);
/// $ and g$: the last character of the line or display line.
void lineLastChar(MotionResult& result, MotionContext& ctx);
/// The doubled operator key: count lines from the cursor line.
void currentLine(MotionResult& result, MotionContext& ctx);
/// -: the first non-blank of the line above.
void lineUp(MotionResult& result, MotionContext& ctx);
/// + and Enter: the first non-blank of the line below.
void lineDown(MotionResult& result, MotionContext& ctx);
/// _: the first non-blank count - 1 lines below.
void lineDownCount(MotionResult& result, MotionContext& ctx);
/// Ctrl-H: one character left, onto the last character of the line above from column 0.
void backspaceLeft(MotionResult& result, MotionContext& ctx);
/// Space: one character right, onto the next line from the last character.
void spaceRight(MotionResult& result, MotionContext& ctx);
/// A characterwise VISUAL region repeated by ".".
void regionCharacterwise(MotionResult& result, MotionContext& ctx);
/// A linewise VISUAL region repeated by ".".
void regionLinewise(MotionResult& result, MotionContext& ctx);
/// A blockwise VISUAL region repeated by ".".
void regionBlockwise(MotionResult& result, MotionContext& ctx);
/// |: column count - 1 of the cursor line.
void column(MotionResult& result, MotionContext& ctx);

// TextBlockMotions.cpp: sentences, paragraphs and sections; all are jumps.
/// (: the previous sentence start.
void sentenceBackward(MotionResult& result, MotionContext& ctx);
/// ): the next sentence start.
void sentenceForward(MotionResult& result, MotionContext& ctx);
/// {: the empty line above.
void paragraphBackward(MotionResult& result, MotionContext& ctx);
/// }: the empty line below.
void paragraphForward(MotionResult& result, MotionContext& ctx);
/// [[: the line above that starts with "{".
void sectionBackward(MotionResult& result, MotionContext& ctx);
/// ]]: the line below that starts with "{".
void sectionForward(MotionResult& result, MotionContext& ctx);
/// []: the line above that starts with "}".
void sectionEndBackward(MotionResult& result, MotionContext& ctx);
/// ][: the line below that starts with "}".
void sectionEndForward(MotionResult& result, MotionContext& ctx);

// MarkMotions.cpp: marks and the first and last line; all are jumps.
/// Backquote: exactly to the mark.
void markExact(MotionResult& result, MotionContext& ctx);
/// Quote: to the first non-blank of the mark's line.
void markLine(MotionResult& result, MotionContext& ctx);
/// gg: line count, the first line without one.
void firstLine(MotionResult& result, MotionContext& ctx);
/// G: line count, the last line without one.
void lastLine(MotionResult& result, MotionContext& ctx);

// ScreenMotions.cpp: what the host's layout decides.
/// H: the top row of the window.
void screenTop(MotionResult& result, MotionContext& ctx);
/// M: the middle row of the window.
void screenMiddle(MotionResult& result, MotionContext& ctx);
/// L: the bottom row of the window.
void screenBottom(MotionResult& result, MotionContext& ctx);
/// Ctrl-D: half a window down, scrolling the view along.
void halfPageDown(MotionResult& result, MotionContext& ctx);
/// Ctrl-U: half a window up, scrolling the view along.
void halfPageUp(MotionResult& result, MotionContext& ctx);
/// Ctrl-F: one window down.
void pageDown(MotionResult& result, MotionContext& ctx);
/// Ctrl-B: one window up.
void pageUp(MotionResult& result, MotionContext& ctx);

} // namespace tavik::motion
