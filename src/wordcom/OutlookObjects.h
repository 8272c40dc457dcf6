// Outlook's objects by late binding: the application, its inspectors and their events, the
// item an inspector shows and the Word editor of a mail.
#pragma once

#include "EventSink.h"
#include "WordObject.h"
#include "host/OutlookHost.h"

#include <memory>
#include <vector>

namespace tavik {

class OutlookMail final : public WordObject<OutlookMailItem> {
public:
    using WordObject::WordObject;
    Status sent(bool& out) override;
};

class OutlookShownItem final : public WordObject<OutlookItem> {
public:
    using WordObject::WordObject;
    Status mailItem(HostRef<OutlookMailItem>& out) override;
};

class OutlookEditor final : public WordObject<OutlookWordEditor> {
public:
    using WordObject::WordObject;
    Status document(HostRef<HostDocument>& out) override;
    Status application(HostRef<HostApplication>& out, ApplicationEventSource*& events) override;
};

/// Connections of one event interface: one sink per cookie, each calling back with its target.
template <typename Sink> struct OutlookConnections {
    struct Connection {
        Connection(void* owner, Sink& sink, const IID& events, const EventRoute* routes,
                   size_t count)
            : owner(owner), sink(sink), events(events, routes, count, this) {}
        void* owner;
        Sink& sink;
        EventSink events;
    };
    Status add(IDispatch* source, void* owner, Sink* sink, const IID& events,
               const EventRoute* routes, size_t count, uint32_t& cookie);
    Status remove(uint32_t cookie);
    std::vector<std::unique_ptr<Connection>> list;
};

class OutlookInspectorObject final : public WordObject<OutlookInspector> {
public:
    using WordObject::WordObject;
    Status editorType(int32_t& out) override;
    Status currentItem(HostRef<OutlookItem>& out) override;
    Status wordEditor(HostRef<OutlookWordEditor>& out) override;
    Status caption(WideString& out) override;
    Status commandBars(HostRef<CommandBars>& out) override;
    Status advise(InspectorEventSink* sink, uint32_t& cookie) override;
    Status unadvise(uint32_t cookie) override;

    /// The handler of InspectorEvents' Activate.
    static void activate(void* context, const EventArguments& arguments);

private:
    OutlookConnections<InspectorEventSink> connections_;
};

class OutlookInspectorList final : public WordObject<OutlookInspectors> {
public:
    using WordObject::WordObject;
    Status advise(InspectorsEventSink* sink, uint32_t& cookie) override;
    Status unadvise(uint32_t cookie) override;

    /// The handler of InspectorsEvents' NewInspector (Inspector).
    static void newInspector(void* context, const EventArguments& arguments);

private:
    OutlookConnections<InspectorsEventSink> connections_;
};

class OutlookApplicationObject final : public WordObject<OutlookApplication> {
public:
    using WordObject::WordObject;
    Status version(WideString& out) override;
    Status inspectors(HostRef<OutlookInspectors>& out) override;
};

/// A new wrapper over Outlook's Application object; takes over its reference.
HostRef<OutlookApplication> wrapOutlook(WordSession& session, IDispatch* application);

} // namespace tavik
