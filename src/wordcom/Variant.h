// An owned automation VARIANT and the conversions the late-bound calls need: integers, strings,
// booleans and objects in, and the same out.
#pragma once

#include "foundation/Status.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"

#include <oaidl.h>

#include <cstdint>

namespace tavik {

/// A VARIANT that clears itself; a string is allocated with the system string allocator, and
/// failing to get one throws std::bad_alloc.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value_); }

    static Variant i4(int32_t value);
    static Variant boolean(bool value);
    /// The text as a BSTR; a lone line feed or CR LF becomes the paragraph mark CR.
    static Variant text(TextSpan value);
    /// An object argument; the variant holds its own reference.
    static Variant object(IDispatch* value);
    /// An optional argument that is not given.
    static Variant missing();
    /// A by-reference integer that the callee writes into target.
    static Variant i4Out(LONG* target);

    const VARIANT& raw() const { return value_; }
    VARIANT* put() {
        VariantClear(&value_);
        return &value_;
    }

    /// Any number or boolean as an integer (true is -1).
    Status toInt(int32_t& out) const;
    Status toBool(bool& out) const;
    /// A string result; any other kind gives a null string.
    Status toText(WideString& out) const;
    /// An object result with a reference for the caller; an empty one is a failure.
    Status toObject(IDispatch*& out) const;

private:
    VARIANT value_;
};

} // namespace tavik
