// The identities the module registers: the creatable class, its names, and the type library.
// The text forms are spelled once here for the registration table; the Windows tests check
// that they name the same identifiers as the values (and as the embedded type library).
#pragma once

#include <windows.h>

namespace tavik {

/// {CBBB840B-9912-40A9-AF52-C3A6AF8F8F1C}
inline constexpr CLSID kClsidConnect = {
    0xCBBB840B, 0x9912, 0x40A9, {0xAF, 0x52, 0xC3, 0xA6, 0xAF, 0x8F, 0x8F, 0x1C}};
/// {6A186203-6313-493B-8B8B-A2510DDF9018}
inline constexpr GUID kTypeLibId = {
    0x6A186203, 0x6313, 0x493B, {0x8B, 0x8B, 0xA2, 0x51, 0x0D, 0xDF, 0x90, 0x18}};

#define TAVIK_CONNECT_CLSID L"{CBBB840B-9912-40A9-AF52-C3A6AF8F8F1C}"
#define TAVIK_TYPELIB_ID L"{6A186203-6313-493B-8B8B-A2510DDF9018}"
#define TAVIK_PROGID L"TavikW.Connect"
#define TAVIK_PROGID_VERSION L"TavikW.Connect.1"

/// The module's string resource with the product's name.
inline constexpr UINT kProductNameString = 100;

} // namespace tavik
