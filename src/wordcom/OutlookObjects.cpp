#include "OutlookObjects.h"

#include "OfficeIds.h"
#include "WordCommandBars.h"
#include "WordHost.h"

#include <iterator>

namespace tavik {

namespace {

const EventRoute kInspectorsRoutes[] = {
    {0xF001, OutlookInspectorList::newInspector,
     "NewInspector(Inspector): an inspector opens; watch it when it edits with Word"},
};

const EventRoute kInspectorRoutes[] = {
    {0xF001, OutlookInspectorObject::activate,
     "Activate: the inspector comes to the front; attach the mail being written"},
};

/// The object as another interface's IDispatch, or kNoInterface.
Status queryDispatch(IDispatch* object, const IID& iid, IDispatch*& out) {
    out = nullptr;
    IUnknown* asked = nullptr;
    if (object == nullptr ||
        FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&asked)))) {
        return kNoInterface;
    }
    const HRESULT hr = asked->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&out));
    asked->Release();
    return Status(hr);
}

} // namespace

template <typename Sink>
Status OutlookConnections<Sink>::add(IDispatch* source, void* owner, Sink* sink, const IID& events,
                                     const EventRoute* routes, size_t count, uint32_t& cookie) {
    cookie = 0;
    if (sink == nullptr) {
        return kNullPointer;
    }
    auto connection = std::make_unique<Connection>(owner, *sink, events, routes, count);
    if (Status s = connection->events.connect(source); failed(s)) {
        return s;
    }
    cookie = connection->events.cookie();
    list.push_back(std::move(connection));
    return kOk;
}

template <typename Sink> Status OutlookConnections<Sink>::remove(uint32_t cookie) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->events.cookie() == cookie) {
            list.erase(it);
            return kOk;
        }
    }
    return kInvalidArgument;
}

// MailItem.Sent
Status OutlookMail::sent(bool& out) {
    out = false;
    Variant result;
    if (Status s = object_.call(L"Sent", &result); failed(s)) {
        return s;
    }
    return result.toBool(out);
}

// QueryInterface for _MailItem: anything else an inspector shows is no mail.
Status OutlookShownItem::mailItem(HostRef<OutlookMailItem>& out) {
    out.reset();
    IDispatch* mail = nullptr;
    if (Status s = queryDispatch(object_.get(), kMailItem, mail); failed(s)) {
        return s;
    }
    out = HostRef<OutlookMailItem>::adopt(
        new OutlookMail(session_, DispatchObject(mail, ComKind::OutlookItem, session_.ids())));
    return kOk;
}

// QueryInterface for Word's _Document.
Status OutlookEditor::document(HostRef<HostDocument>& out) {
    out.reset();
    IDispatch* document = nullptr;
    if (Status s = queryDispatch(object_.get(), kWordDocument, document); failed(s)) {
        return s;
    }
    return session_.wrap(document, out);
}

// Document.Application, and the connection point of its ApplicationEvents2.
Status OutlookEditor::application(HostRef<HostApplication>& out, ApplicationEventSource*& events) {
    out.reset();
    events = nullptr;
    IDispatch* document = nullptr;
    if (Status s = queryDispatch(object_.get(), kWordDocument, document); failed(s)) {
        return s;
    }
    DispatchObject asDocument(document, ComKind::Document, session_.ids());
    DispatchObject application;
    if (Status s = asDocument.child(L"Application", ComKind::Application, application); failed(s)) {
        return s;
    }
    events = session_.applicationEvents(application.get());
    out = wrapApplication(session_, shareDispatch(application.get()));
    return kOk;
}

// Inspector.EditorType
Status OutlookInspectorObject::editorType(int32_t& out) {
    return object_.getInt(L"EditorType", out);
}

// Inspector.CurrentItem
Status OutlookInspectorObject::currentItem(HostRef<OutlookItem>& out) {
    return child<OutlookShownItem>(L"CurrentItem", ComKind::OutlookItem, out);
}

// Inspector.WordEditor
Status OutlookInspectorObject::wordEditor(HostRef<OutlookWordEditor>& out) {
    return child<OutlookEditor>(L"WordEditor", ComKind::Document, out);
}

// Inspector.Caption
Status OutlookInspectorObject::caption(WideString& out) {
    return object_.getText(L"Caption", out);
}

// Inspector.CommandBars
Status OutlookInspectorObject::commandBars(HostRef<CommandBars>& out) {
    return commandBarsOf(session_, object_.get(), ComKind::Inspector, out);
}

// The inspector's InspectorEvents connection point.
Status OutlookInspectorObject::advise(InspectorEventSink* sink, uint32_t& cookie) {
    return connections_.add(object_.get(), this, sink, kInspectorEvents, kInspectorRoutes,
                            std::size(kInspectorRoutes), cookie);
}

Status OutlookInspectorObject::unadvise(uint32_t cookie) {
    return connections_.remove(cookie);
}

void OutlookInspectorObject::activate(void* context, const EventArguments&) {
    static_cast<OutlookConnections<InspectorEventSink>::Connection*>(context)
        ->sink.inspectorActivate();
}

// The Inspectors collection's InspectorsEvents connection point.
Status OutlookInspectorList::advise(InspectorsEventSink* sink, uint32_t& cookie) {
    return connections_.add(object_.get(), this, sink, kInspectorsEvents, kInspectorsRoutes,
                            std::size(kInspectorsRoutes), cookie);
}

Status OutlookInspectorList::unadvise(uint32_t cookie) {
    return connections_.remove(cookie);
}

void OutlookInspectorList::newInspector(void* context, const EventArguments& arguments) {
    auto& connection = *static_cast<OutlookConnections<InspectorsEventSink>::Connection*>(context);
    auto& self = *static_cast<OutlookInspectorList*>(connection.owner);
    IDispatch* inspector = arguments.object(0);
    if (inspector == nullptr) {
        return;
    }
    HostRef<OutlookInspector> wrapped = HostRef<OutlookInspector>::adopt(new OutlookInspectorObject(
        self.session_,
        DispatchObject(shareDispatch(inspector), ComKind::Inspector, self.session_.ids())));
    connection.sink.newInspector(wrapped.get());
}

// Application.Version
Status OutlookApplicationObject::version(WideString& out) {
    return object_.getText(L"Version", out);
}

// Application.Inspectors
Status OutlookApplicationObject::inspectors(HostRef<OutlookInspectors>& out) {
    return child<OutlookInspectorList>(L"Inspectors", ComKind::Inspectors, out);
}

HostRef<OutlookApplication> wrapOutlook(WordSession& session, IDispatch* application) {
    return HostRef<OutlookApplication>::adopt(new OutlookApplicationObject(
        session, DispatchObject(application, ComKind::OutlookApplication, session.ids())));
}

} // namespace tavik
