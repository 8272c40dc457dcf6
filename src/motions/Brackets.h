// Matching delimiters: the pair finders that walk a story character by character across line
// ends, and the motions %, [(, [{, ]) and ]} built on them.
#pragma once

#include "Motion.h"

#include <optional>

namespace tavik::motion {

/// Which way a walk through the story goes.
enum class Direction { Backward, Forward };

/// The two ends of a bracketed block.
struct BracketPair {
    LineCol open;
    LineCol close;
};

/// The nearest target character from lc (lc itself excluded) that the other character does not
/// balance between the two; none at the edge of the story.
std::optional<LineCol> findUnmatched(TextDocument doc, LineCol lc, WideChar target, WideChar other,
                                     Direction direction);

/// The character that balances the one at lc, counting nesting of the pair open and close:
/// forward from an open character, backward from a close one.
std::optional<LineCol> findMatch(TextDocument doc, LineCol lc, WideChar open, WideChar close,
                                 Direction direction);

/// The innermost pair of open and close around lc; lc on an open character is its open end.
std::optional<BracketPair> findEnclosingPair(TextDocument doc, LineCol lc, WideChar open,
                                             WideChar close);

/// %: the matching bracket, comment end or preprocessor line; with a count, that percentage
/// of the story's lines.
void matchPair(MotionResult& result, MotionContext& ctx);
/// [(: the enclosing unmatched "(" before the cursor.
void unmatchedParenBackward(MotionResult& result, MotionContext& ctx);
/// ]): the enclosing unmatched ")" after the cursor.
void unmatchedParenForward(MotionResult& result, MotionContext& ctx);
/// [{: the enclosing unmatched "{" before the cursor.
void unmatchedBraceBackward(MotionResult& result, MotionContext& ctx);
/// ]}: the enclosing unmatched "}" after the cursor.
void unmatchedBraceForward(MotionResult& result, MotionContext& ctx);

} // namespace tavik::motion
