// The keys and values the module registers for the current user: the class with its
// program identifiers and type library under HKEY_CURRENT_USER\Software\Classes, and the
// entries that make Word and Outlook load it. Unregistering removes exactly these.
#pragma once

#include <windows.h>

namespace tavik {

/// Writes every entry, naming the module at its path; on a failure what was written is taken
/// back and the failure returned.
HRESULT registerServer(HMODULE module);
/// Deletes the values written, then each of the keys made for them that is left empty.
HRESULT unregisterServer();

} // namespace tavik
