// The module's own state as a COM server: its handle, and the live objects and locks that
// decide whether it may be unloaded.
#pragma once

#include <windows.h>

namespace tavik {

/// Set once the system loaded the module.
void setServerModule(HMODULE module);
HMODULE serverModule();

/// Each object the module hands out counts from creation to its last release.
void objectMade();
void objectGone();
/// IClassFactory::LockServer.
void lockServer(bool lock);
/// No object alive and no lock held.
bool serverIdle();

} // namespace tavik
