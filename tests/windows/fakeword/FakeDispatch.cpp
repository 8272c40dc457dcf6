/*
 * Unpacks the arguments of an IDispatch call into plain C++ values and packs results back into the
 * caller's VARIANT. Readers for positional arguments go through positional and those for a
 * property write through value, then both share the same conversions. The return functions accept
 * a null result, which means that the caller wants none.
 */
#include "FakeDispatch.h"

#include <oleauto.h>

namespace tavik {

// Finds an argument by its place in the written call, or gives null if it was omitted.
const VARIANT* FakeCall::positional(uint32_t index) const {
    // A property write's value is the named argument at the front of rgvarg.
    const uint32_t named = params_.cNamedArgs;
    const uint32_t count = params_.cArgs - named;
    if (index >= count) {
        return nullptr;
    }
    // Arguments arrive last first, after any named ones. With three arguments and none named,
    // index 0 is rgvarg[2]; with one index plus a put value, index 0 is rgvarg[1].
    const VARIANT* v = &params_.rgvarg[named + count - 1 - index];
    if (v->vt == (VT_VARIANT | VT_BYREF)) {
        v = v->pvarVal;
    }
    // Automation marks a skipped optional argument this way, so it counts as not given.
    if (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND) {
        return nullptr;
    }
    return v;
}

// Gives the value being assigned, or null unless the call has exactly one named argument and it is
// the property-put one.
const VARIANT* FakeCall::value() const {
    if (params_.cNamedArgs != 1 || params_.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
        return nullptr;
    }
    return &params_.rgvarg[0];
}

bool FakeCall::given(uint32_t index) const {
    return positional(index) != nullptr;
}

namespace {

// Accepts whatever Automation can convert to a 32-bit integer, such as a boolean or numeric text.
// On failure out is 0.
HRESULT toInt(const VARIANT* v, int32_t& out) {
    out = 0;
    if (v == nullptr) {
        return DISP_E_PARAMNOTFOUND;
    }
    VARIANT converted;
    VariantInit(&converted);
    const HRESULT hr = VariantChangeType(&converted, const_cast<VARIANT*>(v), 0, VT_I4);
    if (SUCCEEDED(hr)) {
        out = converted.lVal;
    }
    return hr;
}

// Unlike toInt, converts nothing: only a BSTR passes. On failure out is left empty.
HRESULT toText(const VARIANT* v, std::u16string& out) {
    out.clear();
    if (v == nullptr) {
        return DISP_E_PARAMNOTFOUND;
    }
    if (v->vt != VT_BSTR) {
        return DISP_E_TYPEMISMATCH;
    }
    // The stored length is used, so embedded null characters survive and a null BSTR reads as
    // empty text.
    out.assign(reinterpret_cast<const char16_t*>(v->bstrVal), SysStringLen(v->bstrVal));
    return S_OK;
}

} // namespace

HRESULT FakeCall::intArg(uint32_t index, int32_t& out) const {
    return toInt(positional(index), out);
}

HRESULT FakeCall::textArg(uint32_t index, std::u16string& out) const {
    return toText(positional(index), out);
}

IDispatch* FakeCall::objectArg(uint32_t index) const {
    const VARIANT* v = positional(index);
    return v != nullptr && v->vt == VT_DISPATCH ? v->pdispVal : nullptr;
}

LONG* FakeCall::intOut(uint32_t index) const {
    const VARIANT* v = positional(index);
    return v != nullptr && v->vt == (VT_I4 | VT_BYREF) ? v->plVal : nullptr;
}

HRESULT FakeCall::intValue(int32_t& out) const {
    return toInt(value(), out);
}

HRESULT FakeCall::textValue(std::u16string& out) const {
    return toText(value(), out);
}

IDispatch* FakeCall::objectValue() const {
    const VARIANT* v = value();
    return v != nullptr && v->vt == VT_DISPATCH ? v->pdispVal : nullptr;
}

HRESULT FakeCall::returnInt(int32_t value) {
    if (result_ != nullptr) {
        result_->vt = VT_I4;
        result_->lVal = value;
    }
    return S_OK;
}

HRESULT FakeCall::returnBool(bool value) {
    if (result_ != nullptr) {
        result_->vt = VT_BOOL;
        result_->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
}

HRESULT FakeCall::returnText(const std::u16string& value) {
    if (result_ != nullptr) {
        result_->vt = VT_BSTR;
        result_->bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(value.data()),
                                             static_cast<UINT>(value.size()));
    }
    return S_OK;
}

// Takes over the caller's reference: it moves into the result, or is released when no result is
// wanted. A null object becomes E_FAIL.
HRESULT FakeCall::returnObject(IDispatch* object) {
    if (object == nullptr) {
        return E_FAIL;
    }
    if (result_ == nullptr) {
        object->Release();
        return S_OK;
    }
    result_->vt = VT_DISPATCH;
    result_->pdispVal = object;
    return S_OK;
}

// Follows the same ownership rule as returnObject, for an object passed as plain IUnknown.
HRESULT FakeCall::returnUnknown(IUnknown* object) {
    if (result_ == nullptr) {
        object->Release();
        return S_OK;
    }
    result_->vt = VT_UNKNOWN;
    result_->punkVal = object;
    return S_OK;
}

} // namespace tavik
