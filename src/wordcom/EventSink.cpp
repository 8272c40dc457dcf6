#include "EventSink.h"

namespace tavik {

const VARIANT* EventArguments::at(uint32_t index) const {
    if (index >= params_.cArgs) {
        return nullptr;
    }
    // Automation passes the arguments last first.
    const VARIANT* v = &params_.rgvarg[params_.cArgs - 1 - index];
    if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal != nullptr) {
        v = v->pvarVal;
    }
    return v;
}

IDispatch* EventArguments::object(uint32_t index) const {
    const VARIANT* v = at(index);
    if (v == nullptr) {
        return nullptr;
    }
    if (v->vt == VT_DISPATCH) {
        return v->pdispVal;
    }
    if (v->vt == (VT_DISPATCH | VT_BYREF) && v->ppdispVal != nullptr) {
        return *v->ppdispVal;
    }
    return nullptr;
}

void EventArguments::setFlag(uint32_t index, bool value) const {
    const VARIANT* v = at(index);
    if (v != nullptr && v->vt == (VT_BOOL | VT_BYREF) && v->pboolVal != nullptr) {
        *v->pboolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
}

Status EventSink::connect(IUnknown* source) {
    if (point_ != nullptr) {
        return kOk;
    }
    if (source == nullptr) {
        return kNullPointer;
    }
    IConnectionPointContainer* container = nullptr;
    HRESULT hr =
        source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (FAILED(hr)) {
        return Status(hr);
    }
    IConnectionPoint* point = nullptr;
    hr = container->FindConnectionPoint(events_, &point);
    container->Release();
    if (FAILED(hr)) {
        return Status(hr);
    }
    hr = point->Advise(static_cast<IDispatch*>(this), &cookie_);
    if (FAILED(hr)) {
        point->Release();
        return Status(hr);
    }
    point_ = point;
    return kOk;
}

void EventSink::disconnect() {
    if (point_ != nullptr) {
        // A host that went away cannot refuse; the reference goes all the same.
        (void)point_->Unadvise(cookie_);
        point_->Release();
        point_ = nullptr;
        cookie_ = 0;
    }
}

HRESULT STDMETHODCALLTYPE EventSink::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, events_)) {
        *out = static_cast<IDispatch*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE EventSink::GetTypeInfoCount(UINT* count) {
    if (count != nullptr) {
        *count = 0;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                            VARIANT*, EXCEPINFO*, UINT*) {
    if (params == nullptr) {
        return E_POINTER;
    }
    for (size_t i = 0; i < routeCount_; ++i) {
        if (routes_[i].id == id) {
            try {
                routes_[i].handler(context_, EventArguments(*params));
            } catch (...) {
                // The host must never see the add-in's failure; the event is let go.
            }
            return S_OK;
        }
    }
    // Events the add-in does not handle are answered as handled.
    return S_OK;
}

} // namespace tavik
