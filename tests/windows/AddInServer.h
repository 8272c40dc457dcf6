// The add-in DLL as a host meets it: loaded by name from the test's folder, its exports looked
// up once.
#pragma once

#include <windows.h>

#include <string>

namespace tavik {

class AddInServer {
public:
    AddInServer() : module_(LoadLibraryA(TAVIK_ADDIN_DLL)) {}
    ~AddInServer() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    AddInServer(const AddInServer&) = delete;
    AddInServer& operator=(const AddInServer&) = delete;

    bool loaded() const { return module_ != nullptr; }
    HMODULE module() const { return module_; }
    std::wstring path() const {
        wchar_t buffer[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameW(module_, buffer, MAX_PATH);
        return std::wstring(buffer, n);
    }

    HRESULT canUnloadNow() const { return export_<Plain>("DllCanUnloadNow")(); }
    HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** object) const {
        return export_<GetClassObject>("DllGetClassObject")(clsid, iid, object);
    }
    HRESULT registerServer() const { return export_<Plain>("DllRegisterServer")(); }
    HRESULT unregisterServer() const { return export_<Plain>("DllUnregisterServer")(); }

private:
    using Plain = HRESULT(STDAPICALLTYPE*)();
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

    template <typename Function> Function export_(const char* name) const {
        // Through void*: a procedure address has no type of its own.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    HMODULE module_;
};

} // namespace tavik
