/*
 * Gives each Word document or window one wrapper at a time, however many dispatch pointers lead to
 * it. COM promises one IUnknown pointer per object, so unique looks that pointer up in live_ and
 * shares the wrapper it finds or registers a new one. Both wrap overloads end there, and the
 * caller's reference is taken over on every path. live_ holds plain pointers, so forget must run
 * before a wrapper's memory goes.
 */
#include "WordEvents.h"
#include "WordHost.h"

namespace tavik {
namespace {

IUnknown* identityOf(IDispatch* object) {
    IUnknown* identity = nullptr;
    if (FAILED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) {
        return nullptr;
    }
    // The wrapper's own reference keeps the identity alive while it is registered.
    identity->Release();
    return identity;
}

} // namespace

WordSession::WordSession() = default;
WordSession::~WordSession() = default;

ApplicationEventSource* WordSession::applicationEvents(IDispatch* application) {
    if (events_ == nullptr) {
        events_ = std::make_unique<WordApplicationEvents>(*this, application);
    }
    return events_.get();
}

template <typename Wrapper, typename Interface>
Status WordSession::unique(IDispatch* object, HostRef<Interface>& out) {
    IUnknown* identity = identityOf(object);
    if (identity == nullptr) {
        object->Release();
        return kNoInterface;
    }
    if (auto it = live_.find(identity); it != live_.end()) {
        object->Release();
        out = HostRef<Interface>::share(static_cast<Wrapper*>(it->second));
        return kOk;
    }
    auto* wrapper = new Wrapper(*this, DispatchObject(object, Wrapper::kKind, ids_), identity);
    // One map serves documents and windows, so the entry is a HostObject pointer; the cast back to
    // Wrapper above is right only while an identity keeps one wrapper type.
    live_.emplace(identity, static_cast<HostObject*>(static_cast<Interface*>(wrapper)));
    out = HostRef<Interface>::adopt(wrapper);
    return kOk;
}

Status WordSession::wrap(IDispatch* object, HostRef<HostDocument>& out) {
    return unique<WordDocument>(object, out);
}

Status WordSession::wrap(IDispatch* object, HostRef<HostWindow>& out) {
    return unique<WordWindow>(object, out);
}

void WordSession::forget(IUnknown* identity) {
    live_.erase(identity);
}

IDispatch* dispatchOf(HostObject* object) {
    // A null object gives null here too, which WordWindow::getPoint turns into kInvalidArgument.
    auto* holder = dynamic_cast<DispatchHolder*>(object);
    return holder == nullptr ? nullptr : holder->dispatch();
}

} // namespace tavik
