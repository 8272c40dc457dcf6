// The selection of one pane: its span and flags, deletion, and the cursor keys that move it by
// display lines and screens.
#pragma once

#include "MemoryPane.h"
#include "document/Host.h"

namespace tavik {

void handOutSelection(HostRef<HostSelection>& out, MemoryPane& pane);

} // namespace tavik
