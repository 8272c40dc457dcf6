#include "Variant.h"

#include <oleauto.h>

#include <new>
#include <string>

namespace tavik {

Variant Variant::i4(int32_t value) {
    Variant v;
    v.value_.vt = VT_I4;
    v.value_.lVal = value;
    return v;
}

Variant Variant::boolean(bool value) {
    Variant v;
    v.value_.vt = VT_BOOL;
    v.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant Variant::text(TextSpan value) {
    // The engine writes "\n" for a paragraph break; the host's paragraph mark is CR.
    std::u16string converted;
    converted.reserve(value.length);
    for (uint32_t i = 0; i < value.length; ++i) {
        if (value[i] == u'\r' && i + 1 < value.length && value[i + 1] == u'\n') {
            continue;
        }
        converted.push_back(value[i] == u'\n' ? u'\r' : value[i]);
    }
    Variant v;
    BSTR string = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(converted.data()),
                                    static_cast<UINT>(converted.size()));
    if (string == nullptr) {
        throw std::bad_alloc();
    }
    v.value_.vt = VT_BSTR;
    v.value_.bstrVal = string;
    return v;
}

Variant Variant::object(IDispatch* value) {
    Variant v;
    v.value_.vt = VT_DISPATCH;
    v.value_.pdispVal = value;
    if (value != nullptr) {
        value->AddRef();
    }
    return v;
}

Variant Variant::missing() {
    Variant v;
    v.value_.vt = VT_ERROR;
    v.value_.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

Variant Variant::i4Out(LONG* target) {
    Variant v;
    v.value_.vt = VT_I4 | VT_BYREF;
    v.value_.plVal = target;
    return v;
}

Status Variant::toInt(int32_t& out) const {
    out = 0;
    VARIANT converted;
    VariantInit(&converted);
    const HRESULT hr = VariantChangeType(&converted, const_cast<VARIANT*>(&value_), 0, VT_I4);
    if (FAILED(hr)) {
        return Status(hr);
    }
    out = converted.lVal;
    return kOk;
}

Status Variant::toBool(bool& out) const {
    int32_t value = 0;
    const Status s = toInt(value);
    out = value != 0;
    return s;
}

Status Variant::toText(WideString& out) const {
    if (value_.vt != VT_BSTR) {
        out = WideString();
        return kOk;
    }
    static constexpr WideChar kEmpty[] = u"";
    const WideChar* data =
        value_.bstrVal == nullptr ? kEmpty : reinterpret_cast<const WideChar*>(value_.bstrVal);
    out.assign(TextSpan(data, SysStringLen(value_.bstrVal)));
    return kOk;
}

Status Variant::toObject(IDispatch*& out) const {
    out = nullptr;
    if ((value_.vt == VT_DISPATCH || value_.vt == VT_UNKNOWN) && value_.punkVal != nullptr) {
        return Status(
            value_.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&out)));
    }
    return kNullPointer;
}

} // namespace tavik
