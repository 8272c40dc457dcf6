// The fake automation server's plumbing: an IDispatch whose members come from a static table
// of its class, with real COM counting, and the counter of every Invoke the server answers.
#pragma once

#include "foundation/Status.h"

#include <oaidl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tavik {

/// Every Invoke made on any object of one fake server, in total and per member.
class InvokeCounter {
public:
    void count(const char* member) {
        ++total_;
        ++perMember_[member];
    }
    uint64_t total() const { return total_; }
    const std::map<std::string_view, uint64_t>& perMember() const { return perMember_; }
    void reset() {
        total_ = 0;
        perMember_.clear();
    }
    /// While set, every call is rejected as a busy server rejects it.
    void setRejecting(bool on) { rejecting_ = on; }
    bool rejecting() const { return rejecting_; }
    /// While set, a call that fails is answered as the objects of a document closed behind
    /// the caller's back answer: the in-memory host fails every call on a closed document's
    /// objects, and Word's proxies of them are disconnected.
    void setDisconnecting(bool on) { disconnecting_ = on; }
    bool disconnecting() const { return disconnecting_; }

private:
    bool rejecting_ = false;
    bool disconnecting_ = false;
    uint64_t total_ = 0;
    std::map<std::string_view, uint64_t> perMember_;
};

/// One Invoke as a member handler sees it: the arguments in declaration order.
class FakeCall {
public:
    FakeCall(WORD flags, const DISPPARAMS& params, VARIANT* result)
        : flags_(flags), params_(params), result_(result) {}

    bool isPut() const { return (flags_ & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
    /// Whether the index-th positional argument was passed and not marked missing.
    bool given(uint32_t index) const;
    HRESULT intArg(uint32_t index, int32_t& out) const;
    HRESULT textArg(uint32_t index, std::u16string& out) const;
    /// The index-th argument's object, no reference added; null when it is none.
    IDispatch* objectArg(uint32_t index) const;
    /// The target of a by-reference integer argument, or null.
    LONG* intOut(uint32_t index) const;
    /// A property write's value.
    HRESULT intValue(int32_t& out) const;
    HRESULT textValue(std::u16string& out) const;
    /// A property write's object, or null.
    IDispatch* objectValue() const;

    HRESULT returnInt(int32_t value);
    HRESULT returnBool(bool value);
    HRESULT returnText(const std::u16string& value);
    /// Takes over the reference; a null object fails as an automation error.
    HRESULT returnObject(IDispatch* object);
    HRESULT returnUnknown(IUnknown* object);

private:
    const VARIANT* positional(uint32_t index) const;
    const VARIANT* value() const;

    WORD flags_;
    const DISPPARAMS& params_;
    VARIANT* result_;
};

/// A row of a fake class's member table.
template <typename Self> struct FakeMember {
    const wchar_t* name;
    HRESULT (*handler)(Self& self, FakeCall& call);
    const char* description;
};

/// Counting, QueryInterface and the table-driven GetIDsOfNames and Invoke of a fake object.
/// Self lists its members in `static const FakeMember<Self> kMembers[]`; a member's DISPID is
/// its row number plus one, so every kind has its own numbering.
template <typename Self> class FakeObject : public IDispatch {
public:
    explicit FakeObject(InvokeCounter& counter) : counter_(counter) {}
    FakeObject(const FakeObject&) = delete;
    FakeObject& operator=(const FakeObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
        } else {
            *out = static_cast<Self*>(this)->otherInterface(iid);
        }
        if (*out == nullptr) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            delete static_cast<Self*>(this);
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        if (count != 1) {
            return DISP_E_UNKNOWNNAME;
        }
        for (size_t i = 0; i < std::size(Self::kMembers); ++i) {
            if (_wcsicmp(Self::kMembers[i].name, names[0]) == 0) {
                ids[0] = static_cast<DISPID>(i + 1);
                return S_OK;
            }
        }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override {
        if (id < 1 || static_cast<size_t>(id) > std::size(Self::kMembers)) {
            return DISP_E_MEMBERNOTFOUND;
        }
        const FakeMember<Self>& member = Self::kMembers[id - 1];
        counter_.count(member.description);
        if (counter_.rejecting()) {
            return RPC_E_CALL_REJECTED;
        }
        if (result != nullptr) {
            VariantInit(result);
        }
        FakeCall call(flags, *params, result);
        const HRESULT hr = member.handler(*static_cast<Self*>(this), call);
        return FAILED(hr) && counter_.disconnecting() ? RPC_E_DISCONNECTED : hr;
    }

    InvokeCounter& counter() const { return counter_; }
    /// Interfaces beyond IDispatch; none by default.
    void* otherInterface(REFIID) { return nullptr; }

protected:
    virtual ~FakeObject() = default;
    InvokeCounter& counter_;

private:
    ULONG refs_ = 1;
};

/// A status of the in-memory host as the HRESULT Word would give.
inline HRESULT hresultOf(Status s) {
    return static_cast<HRESULT>(s.code());
}

} // namespace tavik
