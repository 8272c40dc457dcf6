// Recording jumps: the previous-context mark and the jump list of the view state, whose entries
// are collapsed host ranges so that they follow later edits.
#pragma once

#include "document/Positions.h"
#include "document/TextDocument.h"
#include "engine/ViewState.h"

namespace tavik {

/// Records a jump that starts at lc: the marks ' and ` go there, the status message is
/// cleared, and the list gains a newest entry, replacing an older one on the same line of the
/// same document. markFlag (set by every motion) also puts the walking index at the end.
void addJump(ViewState& view, TextDocument doc, LineCol lc, bool markFlag);

} // namespace tavik
