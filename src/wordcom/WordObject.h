// What every wrapped host object shares: its counted reference, its dispatch object and the
// session whose DISPID cache and identities it uses.
#pragma once

#include "DispatchObject.h"
#include "document/HostRef.h"

#include <map>
#include <memory>

namespace tavik {

class HostDocument;
class HostWindow;
class ApplicationEventSource;
class WordApplicationEvents;

/// The DISPID cache and the one wrapper per document and per window: the add-in finds
/// documents and windows by the wrapper's address, and the host hands out the same object
/// again for the same document or window. Outlives every wrapper it made.
class WordSession {
public:
    WordSession();
    ~WordSession();
    WordSession(const WordSession&) = delete;
    WordSession& operator=(const WordSession&) = delete;

    DispIdCache& ids() { return ids_; }
    /// The wrapper of the document or window, made on first sight; takes over object.
    Status wrap(IDispatch* object, HostRef<HostDocument>& out);
    Status wrap(IDispatch* object, HostRef<HostWindow>& out);
    /// Called by a document or window wrapper as it goes.
    void forget(IUnknown* identity);
    /// The events of the application, made on first request and kept with the session (the
    /// mail program hands the add-in a Word of its own).
    ApplicationEventSource* applicationEvents(IDispatch* application);

private:
    template <typename Wrapper, typename Interface>
    Status unique(IDispatch* object, HostRef<Interface>& out);

    DispIdCache ids_;
    std::map<IUnknown*, HostObject*> live_;
    std::unique_ptr<WordApplicationEvents> events_;
};

/// Gives the host object behind a wrapper, for calls that pass one wrapper to another.
class DispatchHolder {
public:
    virtual IDispatch* dispatch() const = 0;

protected:
    ~DispatchHolder() = default;
};

/// Counting shared by the wrappers: born with one reference, deleted with the last.
template <typename Interface> class WordObject : public Interface, public DispatchHolder {
public:
    WordObject(WordSession& session, DispatchObject object)
        : session_(session), object_(std::move(object)) {}
    WordObject(const WordObject&) = delete;
    WordObject& operator=(const WordObject&) = delete;

    uint32_t addRef() final { return ++refs_; }
    uint32_t release() final {
        const uint32_t left = --refs_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    IDispatch* dispatch() const final { return object_.get(); }

protected:
    virtual ~WordObject() = default;

    /// The object a member gives, wrapped; a missing object is a failure.
    template <typename Wrapper, typename Out, typename... Args>
    Status child(const wchar_t* name, ComKind kind, HostRef<Out>& out, const Args&... args) {
        out.reset();
        DispatchObject object;
        if (Status s = object_.child(name, kind, object, args...); failed(s)) {
            return s;
        }
        out = HostRef<Out>::adopt(new Wrapper(session_, std::move(object)));
        return kOk;
    }
    /// A member's document or window: the session's one wrapper of it.
    template <typename Out, typename... Args>
    Status unique(const wchar_t* name, HostRef<Out>& out, const Args&... args) {
        out.reset();
        Variant result;
        if (Status s = object_.call(name, &result, args...); failed(s)) {
            return s;
        }
        IDispatch* object = nullptr;
        if (Status s = result.toObject(object); failed(s)) {
            return s;
        }
        return session_.wrap(object, out);
    }
    Status method(const wchar_t* name) { return object_.call(name, nullptr); }

    WordSession& session_;
    DispatchObject object_;

private:
    uint32_t refs_ = 1;
};

/// The IDispatch behind a host object made by this library; null for any other.
IDispatch* dispatchOf(HostObject* object);

} // namespace tavik
