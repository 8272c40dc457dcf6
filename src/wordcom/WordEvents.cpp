#include "WordEvents.h"

#include "OfficeIds.h"
#include "WordHost.h"

#include <iterator>

namespace tavik {

namespace {

const EventRoute kWordRoutes[] = {
    {10, WordApplicationEvents::windowActivate, "WindowActivate(Doc, Wn): serve the window"},
    {6, WordApplicationEvents::documentBeforeClose,
     "DocumentBeforeClose(Doc, Cancel): close its undo groups and forget it; never cancelled"},
    {8, WordApplicationEvents::documentBeforeSave,
     "DocumentBeforeSave(Doc, SaveAsUI, Cancel): close its undo groups; never cancelled"},
};

} // namespace

WordApplicationEvents::WordApplicationEvents(WordSession& session, IDispatch* application)
    : session_(session), application_(shareDispatch(application)),
      connection_(kApplicationEvents2, kWordRoutes, std::size(kWordRoutes), this) {}

WordApplicationEvents::~WordApplicationEvents() {
    (void)unadvise();
    if (application_ != nullptr) {
        application_->Release();
    }
}

Status WordApplicationEvents::advise(ApplicationEventSink* sink) {
    if (sink_ != nullptr) {
        return kFail;
    }
    if (Status s = connection_.connect(application_); failed(s)) {
        return s;
    }
    sink_ = sink;
    return kOk;
}

Status WordApplicationEvents::unadvise() {
    connection_.disconnect();
    sink_ = nullptr;
    return kOk;
}

HostRef<HostDocument> WordApplicationEvents::documentArgument(const EventArguments& arguments,
                                                              uint32_t index) {
    HostRef<HostDocument> document;
    if (IDispatch* object = arguments.object(index); object != nullptr) {
        (void)session_.wrap(shareDispatch(object), document);
    }
    return document;
}

void WordApplicationEvents::windowActivate(void* context, const EventArguments& arguments) {
    auto& self = *static_cast<WordApplicationEvents*>(context);
    HostRef<HostDocument> document = self.documentArgument(arguments, 0);
    HostRef<HostWindow> window;
    if (IDispatch* object = arguments.object(1); object != nullptr) {
        (void)self.session_.wrap(shareDispatch(object), window);
    }
    if (self.sink_ != nullptr && document && window) {
        self.sink_->windowActivate(document.get(), window.get());
    }
}

void WordApplicationEvents::documentBeforeClose(void* context, const EventArguments& arguments) {
    auto& self = *static_cast<WordApplicationEvents*>(context);
    HostRef<HostDocument> document = self.documentArgument(arguments, 0);
    if (self.sink_ != nullptr && document) {
        self.sink_->documentBeforeClose(document.get());
    }
}

void WordApplicationEvents::documentBeforeSave(void* context, const EventArguments& arguments) {
    auto& self = *static_cast<WordApplicationEvents*>(context);
    HostRef<HostDocument> document = self.documentArgument(arguments, 0);
    if (self.sink_ != nullptr && document) {
        self.sink_->documentBeforeSave(document.get());
    }
}

} // namespace tavik
