// Late binding to the host's object model: a held IDispatch whose members are found by name
// once per kind of object and then invoked with the automation argument conventions.
#pragma once

#include "Variant.h"

#include <oaidl.h>

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

namespace tavik {

/// The kinds of host object; members of the same name may have other DISPIDs on each.
enum class ComKind : uint8_t {
    Application,
    Documents,
    Document,
    Windows,
    Window,
    Panes,
    Pane,
    Selection,
    Range,
    Characters,
    Paragraphs,
    Paragraph,
    Revisions,
    Revision,
    Cells,
    Cell,
    Bookmarks,
    Bookmark,
    StoryRanges,
    Dialogs,
    Dialog,
    CommandBars,
    CommandBar,
    CommandBarControls,
    CommandBarControl,
    OutlookApplication,
    Inspectors,
    Inspector,
    OutlookItem,
};

/// The DISPIDs learnt from GetIDsOfNames, per kind and member name. Names are literals that
/// outlive the cache.
class DispIdCache {
public:
    Status find(IDispatch* object, ComKind kind, const wchar_t* name, DISPID& out);
    uint32_t lookups() const { return lookups_; }

private:
    std::map<std::pair<ComKind, std::wstring_view>, DISPID> ids_;
    uint32_t lookups_ = 0;
};

/// One reference to a host object and the cache its member names go through. Every call
/// returns the HRESULT as a status: a disconnected object or a rejected call is a failure the
/// caller sees, never an exception. Calls are made on the host's own thread, so no message
/// filter stands between the add-in and the host.
class DispatchObject {
public:
    DispatchObject() = default;
    /// Takes over the reference the caller holds.
    DispatchObject(IDispatch* object, ComKind kind, DispIdCache& cache)
        : object_(object), kind_(kind), cache_(&cache) {}
    DispatchObject(DispatchObject&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), kind_(other.kind_), cache_(other.cache_) {
    }
    DispatchObject& operator=(DispatchObject&& other) noexcept;
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;
    ~DispatchObject() { reset(); }

    void reset();
    IDispatch* get() const { return object_; }
    ComKind kind() const { return kind_; }
    DispIdCache& cache() const { return *cache_; }

    /// A property read or method call; the arguments in the order the member declares them.
    template <typename... Args>
    Status call(const wchar_t* name, Variant* result, const Args&... args) {
        VARIANTARG list[sizeof...(Args) + 1];
        size_t i = sizeof...(Args);
        // Automation takes the arguments last first.
        ((list[--i] = args.raw()), ...);
        return invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, list, sizeof...(Args), result);
    }
    /// The object a member gives, as a dispatch object of that kind; an empty one is a failure.
    template <typename... Args>
    Status child(const wchar_t* name, ComKind kind, DispatchObject& out, const Args&... args) {
        Variant result;
        if (Status s = call(name, &result, args...); failed(s)) {
            return s;
        }
        IDispatch* object = nullptr;
        if (Status s = result.toObject(object); failed(s)) {
            return s;
        }
        out = DispatchObject(object, kind, *cache_);
        return kOk;
    }
    /// A property write: the value as the one named DISPID_PROPERTYPUT argument.
    Status put(const wchar_t* name, const Variant& value);

    Status getInt(const wchar_t* name, int32_t& out);
    Status getText(const wchar_t* name, WideString& out);
    Status putInt(const wchar_t* name, int32_t value) { return put(name, Variant::i4(value)); }

private:
    Status invoke(const wchar_t* name, WORD flags, VARIANTARG* args, uint32_t count,
                  Variant* result, DISPID* named = nullptr);

    IDispatch* object_ = nullptr;
    ComKind kind_ = ComKind::Application;
    DispIdCache* cache_ = nullptr;
};

/// A new reference to the object, or null.
IDispatch* shareDispatch(IDispatch* object);

} // namespace tavik
