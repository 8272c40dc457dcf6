// The four exports every in-process COM server has.
#include <windows.h>

#include <objbase.h>
#include <olectl.h>

STDAPI DllCanUnloadNow() {
    return S_OK;
}

STDAPI DllGetClassObject(REFCLSID, REFIID, LPVOID* object) {
    if (object != nullptr) {
        *object = nullptr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllRegisterServer() {
    return SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer() {
    return SELFREG_E_CLASS;
}
