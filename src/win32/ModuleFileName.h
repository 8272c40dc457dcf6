// The full file name of a loaded module, however long.
#pragma once

#include <windows.h>

#include <string>

namespace tavik {

/// False when the system cannot give it.
bool moduleFileName(HMODULE module, std::wstring& out);

} // namespace tavik
