/*
 * Creates Connect objects on request from COM. The factory reports its own birth and end through
 * objectMade and objectGone and passes LockServer on to the module, while its lifetime rests on
 * the ReferenceCount, which deletes it at the last Release.
 */
#include "ClassFactory.h"

#include "Connect.h"
#include "Guarded.h"
#include "ServerModule.h"

namespace tavik {

ClassFactory::ClassFactory() {
    objectMade();
}

ClassFactory::~ClassFactory() {
    objectGone();
}

HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() {
    return references_.add();
}

ULONG ClassFactory::Release() {
    return references_.release(this);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    return guarded([&] {
        auto* made = new Connect();
        const HRESULT status = made->QueryInterface(iid, object);
        // After a successful QueryInterface the caller's reference is the only one left; after a
        // failed one, such as for an unsupported iid, this deletes the new object.
        made->Release();
        return status;
    });
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    lockServer(lock != FALSE);
    return S_OK;
}

} // namespace tavik
