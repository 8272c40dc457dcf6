// A document's bookmarks: named spans that move with edits, whose creation and removal are
// undo steps.
#pragma once

#include "MemoryDocument.h"
#include "document/Host.h"

namespace tavik {

void handOutBookmarks(HostRef<HostBookmarks>& out, MemoryDocument& document);

} // namespace tavik
