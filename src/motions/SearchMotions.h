// The search motions of the motion table: "/" and "?", n and N, the word searches, gd, and gn
// and gN, which select a match. All but gn and gN are jumps; all take the count as the number
// of matches to go.
#pragma once

#include "Motion.h"

namespace tavik::motion {

/// / and ?: the typed search (motionChar "x" for ?); an empty pattern searches the last one
/// again in the new direction.
void search(MotionResult& result, MotionContext& ctx);
/// n: the last search's last pattern again, in its direction.
void searchNext(MotionResult& result, MotionContext& ctx);
/// N: the same in the opposite direction.
void searchPrevious(MotionResult& result, MotionContext& ctx);
/// * and g*: the keyword at or after the cursor, forward, as a whole word unless "g".
void starSearch(MotionResult& result, MotionContext& ctx);
/// # and g#: the same backward.
void hashSearch(MotionResult& result, MotionContext& ctx);
/// gn (gN with motionChar "N"): the [count]th match of the last search from the cursor on
/// (back), the one under the cursor first, as a text object; in VISUAL mode the selection goes
/// on to the match's end (start).
void searchMatch(MotionResult& result, MotionContext& ctx);
/// gd: the first use of the keyword after the line before the nearest "{" line above.
void gotoDefinition(MotionResult& result, MotionContext& ctx);

} // namespace tavik::motion
