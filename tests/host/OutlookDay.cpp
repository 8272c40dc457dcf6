// The mail program's objects over the simulation: each view is made when the add-in asks and
// forwards to the simulated inspector it stands for.
#include "OutlookDay.h"
#include "memoryhost/Counted.h"
#include "ui/StatusLine.h"

namespace tavik {
namespace {

// Shows the simulated mail program to the add-in through views made on demand.
// OutlookApplicationView hands out an InspectorsView, whose subscription wraps each new inspector
// in an InspectorView and passes it to the sink. From there the add-in reaches the item, the mail,
// the Word document and the inspector's command bars. The views hold plain references, so the
// simulated objects, the event source and InspectorBars must outlive them.
class MailItemView final : public Counted<OutlookMailItem> {
public:
    explicit MailItemView(MemoryInspector& inspector) : inspector_(inspector) {}
    Status sent(bool& out) override {
        out = inspector_.sent;
        return kOk;
    }

private:
    MemoryInspector& inspector_;
};

class ItemView final : public Counted<OutlookItem> {
public:
    explicit ItemView(MemoryInspector& inspector) : inspector_(inspector) {}
    Status mailItem(HostRef<OutlookMailItem>& out) override {
        // Items of another kind answer kNoInterface and leave out as it was, which is how a caller
        // tells a mail from the rest.
        if (inspector_.kind != OutlookItemKind::Mail) {
            return kNoInterface;
        }
        handOut<OutlookMailItem, MailItemView>(out, inspector_);
        return kOk;
    }

private:
    MemoryInspector& inspector_;
};

class WordEditorView final : public Counted<OutlookWordEditor> {
public:
    WordEditorView(MemoryDocument& document, MemoryOutlook& outlook, WordEventSource& events)
        : document_(document), outlook_(outlook), events_(events) {}
    Status document(HostRef<HostDocument>& out) override {
        handOutShared<HostDocument>(out, &document_);
        return kOk;
    }
    // The application is handed out as a counted reference, but the event source is a bare pointer
    // to an object owned elsewhere, which the caller must not release.
    Status application(HostRef<HostApplication>& out, ApplicationEventSource*& events) override {
        handOutShared<HostApplication>(out, &outlook_.word().application());
        events = &events_;
        return kOk;
    }

private:
    MemoryDocument& document_;
    MemoryOutlook& outlook_;
    WordEventSource& events_;
};

class InspectorView final : public Counted<OutlookInspector> {
public:
    InspectorView(MemoryInspector& inspector, MemoryOutlook& outlook, WordEventSource& events,
                  InspectorBars& bars)
        : inspector_(inspector), outlook_(outlook), events_(events), bars_(bars) {}
    Status editorType(int32_t& out) override {
        out = inspector_.editorType;
        return kOk;
    }
    Status currentItem(HostRef<OutlookItem>& out) override {
        handOut<OutlookItem, ItemView>(out, inspector_);
        return kOk;
    }
    Status wordEditor(HostRef<OutlookWordEditor>& out) override {
        // An inspector may have no Word document. This answers kFail before the pointer is
        // dereferenced below.
        if (inspector_.document == nullptr) {
            return kFail;
        }
        handOut<OutlookWordEditor, WordEditorView>(out, *inspector_.document, outlook_, events_);
        return kOk;
    }
    Status caption(WideString& out) override {
        out.assign(
            TextSpan(inspector_.caption.data(), static_cast<uint32_t>(inspector_.caption.size())));
        return kOk;
    }
    Status commandBars(HostRef<CommandBars>& out) override {
        handOutBars(out, bars_.of(inspector_));
        return kOk;
    }
    Status advise(InspectorEventSink* sink, uint32_t& cookie) override {
        // The inspector has one slot for its handler, so a second advise replaces the first, and
        // the cookie can be a constant 1. The function captures the sink and not this view, so it
        // goes on working after the view is released.
        inspector_.onActivate = [sink] { sink->inspectorActivate(); };
        cookie = 1;
        return kOk;
    }
    // The cookie is ignored: whichever handler sits in the slot is removed.
    Status unadvise(uint32_t) override {
        inspector_.onActivate = nullptr;
        return kOk;
    }

private:
    MemoryInspector& inspector_;
    MemoryOutlook& outlook_;
    WordEventSource& events_;
    InspectorBars& bars_;
};

class InspectorsView final : public Counted<OutlookInspectors> {
public:
    InspectorsView(MemoryOutlook& outlook, WordEventSource& events, InspectorBars& bars)
        : outlook_(outlook), events_(events), bars_(bars) {}
    Status advise(InspectorsEventSink* sink, uint32_t& cookie) override {
        // The handler uses this view's members, so the view as well as the sink must stay alive
        // until unadvise. As with an inspector, there is one slot and a later advise replaces the
        // earlier one.
        outlook_.onNewInspector = [this, sink](MemoryInspector& inspector) {
            HostRef<OutlookInspector> view;
            handOut<OutlookInspector, InspectorView>(view, inspector, outlook_, events_, bars_);
            // The local reference ends with this call, so a sink that wants to keep the inspector
            // has to take a reference of its own.
            sink->newInspector(view.get());
        };
        cookie = 1;
        return kOk;
    }
    Status unadvise(uint32_t) override {
        outlook_.onNewInspector = nullptr;
        return kOk;
    }

private:
    MemoryOutlook& outlook_;
    WordEventSource& events_;
    InspectorBars& bars_;
};

} // namespace

MemoryCommandBars& InspectorBars::of(const MemoryInspector& inspector) {
    // Looking up an unknown inspector inserts an empty entry, which the test below fills. The key
    // is the inspector's address, so asking again for the same one returns the same bars with
    // their state.
    std::unique_ptr<MemoryCommandBars>& bars = bars_[&inspector];
    if (!bars) {
        bars = std::make_unique<MemoryCommandBars>();
        // Failures queued by failInNext go to the first set made after them, whichever inspector
        // it belongs to. Sets that already exist are not touched.
        for (const auto& [call, succeedFirst] : pending_) {
            bars->failCall(call, succeedFirst);
        }
        // Without this the next inspector's bars would fail in the same way again.
        pending_.clear();
    }
    return *bars;
}

Status OutlookApplicationView::version(WideString& out) {
    out.assign(TextSpan(outlook_.version.data(), static_cast<uint32_t>(outlook_.version.size())));
    return kOk;
}

Status OutlookApplicationView::inspectors(HostRef<OutlookInspectors>& out) {
    handOut<OutlookInspectors, InspectorsView>(out, outlook_, events_, bars_);
    return kOk;
}

OutlookDay::~OutlookDay() {
    // The body runs before any member is destroyed, so the connector stops while the application
    // view, events and bars it was given still exist.
    connector.stop();
}

const char* OutlookDay::modeName() const {
    // Answers an empty string while no add-in is running. The namespace is spelled out because
    // this method's own name hides the free function.
    return addIn() == nullptr ? "" : tavik::modeName(addIn()->engine());
}

} // namespace tavik
