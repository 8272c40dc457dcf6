/*
 * Receives the host's add-in events and turns connecting and disconnecting into the start and stop
 * of an AddInSession. A host may call the On... methods directly through the interface or late
 * bound, through GetIDsOfNames and Invoke. Both of these read the kMethods table, whose rows lead
 * to small adapters that unpack the arguments and then call the same On... methods. The object
 * also keeps a counted reference to the add-in object the host hands over, from OnConnection until
 * OnDisconnection or destruction.
 */
#include "Connect.h"

#include "Guarded.h"
#include "ServerModule.h"

#include <cwchar>

namespace tavik {

Connect::Connect() {
    objectMade();
}

// Covers a host that lets go without calling OnDisconnection; after a disconnection the session is
// already stopped and addInInstance_ is null, so neither is released twice.
Connect::~Connect() {
    (void)session_.stop();
    if (addInInstance_ != nullptr) {
        addInInstance_->Release();
    }
    objectGone();
}

HRESULT Connect::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // One pointer answers all three interfaces, which gives the stable IUnknown identity COM
    // requires; IDTExtensibility2 extends IDispatch, so its table of methods serves both.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, kIidExtensibility2)) {
        *object = static_cast<IDTExtensibility2*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Connect::AddRef() {
    return references_.add();
}

ULONG Connect::Release() {
    return references_.release(this);
}

HRESULT Connect::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    // The names are mapped by hand below; the type library describes only the class.
    *count = 0;
    return S_OK;
}

HRESULT Connect::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    // With a count of zero no index can be valid.
    return DISP_E_BADINDEX;
}

namespace {

/// An argument of a late-bound call, converted to the type the method takes.
class Argument {
public:
    // VariantChangeType and VariantClear both need an initialised variant, and an argument that is
    // never taken stays VT_EMPTY.
    Argument() { VariantInit(&value_); }
    ~Argument() { VariantClear(&value_); }
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;

    /// Arguments arrive last first; position counts from the first.
    HRESULT take(const DISPPARAMS& params, UINT position, VARTYPE type, UINT* argumentError) {
        // With the four arguments of OnConnection, position 0 is rgvarg[3] and position 3 is
        // rgvarg[0]. The subtraction is unsigned and unchecked, so position must be below cArgs;
        // Invoke ensures that by comparing the count first.
        const UINT index = params.cArgs - 1 - position;
        VARIANT& given = params.rgvarg[index];
        // A missing object is accepted rather than refused: value_ stays empty and dispatch() then
        // gives null.
        if (type == VT_DISPATCH && (V_VT(&given) == VT_EMPTY || V_VT(&given) == VT_NULL)) {
            return S_OK;
        }
        const HRESULT converted = VariantChangeType(&value_, &given, 0, type);
        if (FAILED(converted) && argumentError != nullptr) {
            *argumentError = index;
        }
        return FAILED(converted) ? DISP_E_TYPEMISMATCH : S_OK;
    }
    // The pointer is borrowed: the Argument releases it when destroyed, so whoever keeps it longer
    // must call AddRef, as OnConnection does.
    IDispatch* dispatch() const {
        return V_VT(&value_) == VT_DISPATCH ? V_DISPATCH(&value_) : nullptr;
    }
    // Valid only after take succeeded with VT_I4, since the variant's type is not checked here.
    int number() const { return V_I4(&value_); }

private:
    VARIANT value_;
};

/// The custom array, passed by reference as the host gives it; null otherwise.
SAFEARRAY** customOf(const DISPPARAMS& params, UINT position) {
    VARIANT& given = params.rgvarg[params.cArgs - 1 - position];
    // Both flags must be set, so an array passed by value or a reference to a single value gives
    // null.
    return (V_VT(&given) & (VT_ARRAY | VT_BYREF)) == (VT_ARRAY | VT_BYREF) ? V_ARRAYREF(&given)
                                                                           : nullptr;
}

using LateBoundCall = HRESULT (*)(Connect& self, const DISPPARAMS& params, UINT* argumentError);

// Converts in order and stops at the first failure, so argumentError names the first argument that
// did not fit. The three Arguments live until the call returns, which keeps both objects alive
// during it.
HRESULT callOnConnection(Connect& self, const DISPPARAMS& params, UINT* argumentError) {
    Argument application;
    Argument mode;
    Argument instance;
    HRESULT status = application.take(params, 0, VT_DISPATCH, argumentError);
    if (SUCCEEDED(status)) {
        status = mode.take(params, 1, VT_I4, argumentError);
    }
    if (SUCCEEDED(status)) {
        status = instance.take(params, 2, VT_DISPATCH, argumentError);
    }
    return SUCCEEDED(status) ? self.OnConnection(application.dispatch(), mode.number(),
                                                 instance.dispatch(), customOf(params, 3))
                             : status;
}

HRESULT callOnDisconnection(Connect& self, const DISPPARAMS& params, UINT* argumentError) {
    Argument mode;
    const HRESULT status = mode.take(params, 0, VT_I4, argumentError);
    return SUCCEEDED(status) ? self.OnDisconnection(mode.number(), customOf(params, 1)) : status;
}

HRESULT callOnAddInsUpdate(Connect& self, const DISPPARAMS& params, UINT*) {
    return self.OnAddInsUpdate(customOf(params, 0));
}

HRESULT callOnStartupComplete(Connect& self, const DISPPARAMS& params, UINT*) {
    return self.OnStartupComplete(customOf(params, 0));
}

HRESULT callOnBeginShutdown(Connect& self, const DISPPARAMS& params, UINT*) {
    return self.OnBeginShutdown(customOf(params, 0));
}

// One late-bound method: GetIDsOfNames goes from name to id, Invoke from id to call. argumentCount
// must cover every position that call reads, because the adapters do not check it themselves.
struct MethodRow {
    const wchar_t* name;
    DISPID id;
    UINT argumentCount;
    LateBoundCall call;
    const char* description;
};

const MethodRow kMethods[] = {
    {L"OnConnection", kDispOnConnection, 4, callOnConnection,
     "the host loaded the add-in: application, connection mode, add-in object, custom"},
    {L"OnDisconnection", kDispOnDisconnection, 2, callOnDisconnection,
     "the host unloads the add-in: removal mode, custom"},
    {L"OnAddInsUpdate", kDispOnAddInsUpdate, 1, callOnAddInsUpdate,
     "the host's list of add-ins changed: custom"},
    {L"OnStartupComplete", kDispOnStartupComplete, 1, callOnStartupComplete,
     "the host finished starting: custom"},
    {L"OnBeginShutdown", kDispOnBeginShutdown, 1, callOnBeginShutdown,
     "the host begins to close: custom"},
};

} // namespace

HRESULT Connect::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!IsEqualIID(iid, IID_NULL)) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    if (names == nullptr || ids == nullptr) {
        return E_POINTER;
    }
    // Every id is set before any return that follows, so the caller finds DISPID_UNKNOWN for each
    // name that was not resolved.
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
    }
    if (count == 0 || names[0] == nullptr) {
        return DISP_E_UNKNOWNNAME;
    }
    for (const MethodRow& row : kMethods) {
        // Late-bound names ignore case, so "onconnection" finds OnConnection.
        if (_wcsicmp(names[0], row.name) == 0) {
            ids[0] = row.id;
        }
    }
    // No method takes named arguments: every name after the method's is unknown.
    return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT Connect::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO*, UINT* argumentError) {
    if (!IsEqualIID(iid, IID_NULL)) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    if (params == nullptr) {
        return E_POINTER;
    }
    for (const MethodRow& row : kMethods) {
        if (row.id != id) {
            continue;
        }
        // The table holds methods only; a pure property get or put on a known id is refused.
        if ((flags & DISPATCH_METHOD) == 0) {
            return DISP_E_MEMBERNOTFOUND;
        }
        if (params->cNamedArgs != 0) {
            return DISP_E_NONAMEDARGS;
        }
        // The count must match exactly, as there are no optional arguments: OnConnection with
        // three is refused before an adapter could index outside rgvarg.
        if (params->cArgs != row.argumentCount) {
            return DISP_E_BADPARAMCOUNT;
        }
        // The methods return no value, so a caller that asks for one gets an empty variant.
        if (result != nullptr) {
            VariantInit(result);
        }
        return guarded([&] { return row.call(*this, *params, argumentError); });
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Connect::OnConnection(IDispatch* application, int connectMode, IDispatch* addInInstance,
                              SAFEARRAY**) {
    return guarded([&] {
        // Taking the new reference first keeps the object alive if the host connects again with
        // the same one.
        if (addInInstance != nullptr) {
            addInInstance->AddRef();
        }
        if (addInInstance_ != nullptr) {
            addInInstance_->Release();
        }
        addInInstance_ = addInInstance;
        return session_.start(application, connectMode);
    });
}

HRESULT Connect::OnDisconnection(int, SAFEARRAY**) {
    return guarded([&] {
        // The session stops before the add-in object is released, and its status is returned only
        // after that release, so a failed stop does not keep the reference.
        const HRESULT stopped = session_.stop();
        if (addInInstance_ != nullptr) {
            addInInstance_->Release();
            addInInstance_ = nullptr;
        }
        return stopped;
    });
}

HRESULT Connect::OnAddInsUpdate(SAFEARRAY**) {
    return S_OK;
}

HRESULT Connect::OnStartupComplete(SAFEARRAY**) {
    return S_OK;
}

HRESULT Connect::OnBeginShutdown(SAFEARRAY**) {
    return S_OK;
}

} // namespace tavik
