#include "DispatchObject.h"

#include <oleauto.h>

namespace tavik {

Status DispIdCache::find(IDispatch* object, ComKind kind, const wchar_t* name, DISPID& out) {
    const auto key = std::make_pair(kind, std::wstring_view(name));
    if (auto it = ids_.find(key); it != ids_.end()) {
        out = it->second;
        return kOk;
    }
    ++lookups_;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &out);
    if (FAILED(hr)) {
        return Status(hr);
    }
    ids_.emplace(key, out);
    return kOk;
}

DispatchObject& DispatchObject::operator=(DispatchObject&& other) noexcept {
    if (this != &other) {
        reset();
        object_ = std::exchange(other.object_, nullptr);
        kind_ = other.kind_;
        cache_ = other.cache_;
    }
    return *this;
}

void DispatchObject::reset() {
    if (object_ != nullptr) {
        std::exchange(object_, nullptr)->Release();
    }
}

Status DispatchObject::put(const wchar_t* name, const Variant& value) {
    VARIANTARG list[] = {value.raw()};
    DISPID named = DISPID_PROPERTYPUT;
    return invoke(name, DISPATCH_PROPERTYPUT, list, 1, nullptr, &named);
}

Status DispatchObject::getInt(const wchar_t* name, int32_t& out) {
    out = 0;
    Variant result;
    if (Status s = call(name, &result); failed(s)) {
        return s;
    }
    return result.toInt(out);
}

Status DispatchObject::getText(const wchar_t* name, WideString& out) {
    Variant result;
    if (Status s = call(name, &result); failed(s)) {
        out = WideString();
        return s;
    }
    return result.toText(out);
}

Status DispatchObject::invoke(const wchar_t* name, WORD flags, VARIANTARG* args, uint32_t count,
                              Variant* result, DISPID* named) {
    if (object_ == nullptr) {
        return kNullPointer;
    }
    DISPID id = DISPID_UNKNOWN;
    if (Status s = cache_->find(object_, kind_, name, id); failed(s)) {
        return s;
    }
    DISPPARAMS params{};
    params.rgvarg = count == 0 ? nullptr : args;
    params.cArgs = count;
    params.rgdispidNamedArgs = named;
    params.cNamedArgs = named == nullptr ? 0 : 1;
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT hr =
        object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                        result == nullptr ? nullptr : result->put(), &exception, &argumentError);
    if (hr == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn != nullptr) {
            exception.pfnDeferredFillIn(&exception);
        }
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        // The host's own error code when it gives one; the exception otherwise.
        return Status(FAILED(exception.scode) ? exception.scode : hr);
    }
    return Status(hr);
}

IDispatch* shareDispatch(IDispatch* object) {
    if (object != nullptr) {
        object->AddRef();
    }
    return object;
}

} // namespace tavik
