// What every other Windows test relies on: windows can be made without a display, and the
// add-in DLL loads with its four exports.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(Environment, WindowsCanBeCreatedWithoutADisplay) {
    HWND window = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(DestroyWindow(window));
}

TEST(Environment, TheAddInExportsTheFourServerEntries) {
    HMODULE module = LoadLibraryA(TAVIK_ADDIN_DLL);
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    for (const char* name :
         {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}) {
        EXPECT_NE(reinterpret_cast<void*>(GetProcAddress(module, name)), nullptr) << name;
    }
    FreeLibrary(module);
}

} // namespace
