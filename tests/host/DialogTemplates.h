// The add-in module's three dialog templates, as far as the add-in sees them, for the
// in-memory system.
#pragma once

#include "platform/MemoryPlatform.h"

namespace tavik {

void defineDialogs(MemoryPlatform& platform);

} // namespace tavik
