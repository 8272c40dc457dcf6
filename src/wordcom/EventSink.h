// The receiving end of a host connection point: a COM object that answers for one event
// interface and hands each event to the handler its DISPID selects in a table.
#pragma once

#include "foundation/Status.h"

#include <oaidl.h>
#include <ocidl.h>

#include <cstddef>

namespace tavik {

/// Reads an event's arguments in the order the event declares them.
class EventArguments {
public:
    explicit EventArguments(const DISPPARAMS& params) : params_(params) {}
    /// The index-th argument as an object (no reference added), or null.
    IDispatch* object(uint32_t index) const;
    /// Sets the index-th argument, a boolean passed by reference; nothing for any other kind.
    void setFlag(uint32_t index, bool value) const;

private:
    const VARIANT* at(uint32_t index) const;
    const DISPPARAMS& params_;
};

/// One row of a sink's table.
struct EventRoute {
    DISPID id;
    void (*handler)(void* context, const EventArguments& arguments);
    const char* description;
};

/// Not reference counted: AddRef and Release answer 1 and the owner's life governs the sink,
/// which it disconnects before it goes. A handler's exception never reaches the host.
class EventSink final : public IDispatch {
public:
    EventSink(const IID& events, const EventRoute* routes, size_t routeCount, void* context)
        : events_(events), routes_(routes), routeCount_(routeCount), context_(context) {}
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;
    ~EventSink() { disconnect(); }

    /// Advises the sink to the source's connection point for the event interface.
    Status connect(IUnknown* source);
    void disconnect();
    bool connected() const { return point_ != nullptr; }
    DWORD cookie() const { return cookie_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                     EXCEPINFO*, UINT*) override;

private:
    IID events_;
    const EventRoute* routes_;
    size_t routeCount_;
    void* context_;
    IConnectionPoint* point_ = nullptr;
    DWORD cookie_ = 0;
};

} // namespace tavik
