// The four exports every in-process COM server has, and the module's entry point.
#include "ClassFactory.h"
#include "Guarded.h"
#include "Registration.h"
#include "ServerIds.h"
#include "ServerModule.h"

#include <windows.h>

#include <objbase.h>
#include <olectl.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // Only process attach does any work. The handle is stored here because later calls, such as
    // DllRegisterServer, read it back through serverModule, and thread notifications are turned
    // off because nothing here uses them.
    if (reason == DLL_PROCESS_ATTACH) {
        tavik::setServerModule(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllCanUnloadNow() {
    // S_OK lets COM unload the DLL, so the answer stays S_FALSE for as long as serverIdle denies
    // it.
    return tavik::serverIdle() ? S_OK : S_FALSE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!IsEqualCLSID(clsid, tavik::kClsidConnect)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return tavik::guarded([&] {
        auto* factory = new tavik::ClassFactory();
        const HRESULT status = factory->QueryInterface(iid, object);
        // Gives up the reference held since new: on success the caller's own reference keeps the
        // factory alive, on failure the factory is deleted here.
        factory->Release();
        return status;
    });
}

STDAPI DllRegisterServer() {
    return tavik::guarded([] { return tavik::registerServer(tavik::serverModule()); });
}

STDAPI DllUnregisterServer() {
    return tavik::guarded([] { return tavik::unregisterServer(); });
}
