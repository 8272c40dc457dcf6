// The class factory of Connect, handed out by DllGetClassObject.
#pragma once

#include "ReferenceCount.h"
#include <windows.h>

#include <unknwn.h>

namespace tavik {

class ClassFactory final : public IClassFactory {
public:
    ClassFactory();
    ClassFactory(const ClassFactory&) = delete;
    ClassFactory& operator=(const ClassFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    // The count deletes the object when its last reference goes.
    friend class ReferenceCount;
    ~ClassFactory();

    ReferenceCount references_;
};

} // namespace tavik
