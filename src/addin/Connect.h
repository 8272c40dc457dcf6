// The one creatable class: the host creates it, connects and disconnects it through
// IDTExtensibility2 (early bound, or late bound through its own IDispatch), and it hands the
// connection on to the add-in's session.
#pragma once

#include "AddInSession.h"
#include "Extensibility.h"
#include "ReferenceCount.h"

namespace tavik {

class Connect final : public IDTExtensibility2 {
public:
    Connect();
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, int connectMode,
                                           IDispatch* addInInstance, SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnDisconnection(int removeMode, SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;

private:
    // The count deletes the object when its last reference goes.
    friend class ReferenceCount;
    ~Connect();

    ReferenceCount references_;
    /// The add-in object the host passed in, kept while connected.
    IDispatch* addInInstance_ = nullptr;
    AddInSession session_;
};

} // namespace tavik
