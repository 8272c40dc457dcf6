// Recording jumps: the previous-context mark and the jump list of the view state, whose entries
// are collapsed host ranges so that they follow later edits.
#pragma once

#include "ViewState.h"
#include "document/Positions.h"
#include "document/TextDocument.h"

namespace tavik {

/// Records a jump that starts at lc: the marks ' and ` go there, the status message is
/// cleared, and the list gains a newest entry, replacing an older one on the same line of the
/// same document; beyond kJumpListLimit entries the oldest goes. markFlag (set by every motion)
/// also puts the walking index at the end. False when the host gives no range there, and the list
/// stays as it was.
bool addJump(ViewState& view, TextDocument doc, LineCol lc, bool markFlag);

/// Ctrl-O (steps below 0) and Tab (steps above 0): moves the walking index by steps and gives
/// where the entry it reaches stands now. A walk back from the end first records the cursor as
/// a jump. False when no entry lies that far, or the entry lies in another document or story,
/// which a walk from doc cannot reach; the index then stays.
bool walkJumps(ViewState& view, TextDocument doc, LineCol cursor, int32_t steps, LineCol& out);

} // namespace tavik
