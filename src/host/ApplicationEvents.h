// The word processor's application events that the add-in subscribes to, in the shape of a
// COM connection point: a source that a sink is advised to and unadvised from.
#pragma once

#include "document/Host.h"

namespace tavik {

/// The handlers of WindowActivate, DocumentBeforeClose and DocumentBeforeSave.
class ApplicationEventSink {
public:
    virtual void windowActivate(HostDocument* document, HostWindow* window) = 0;
    virtual void documentBeforeClose(HostDocument* document) = 0;
    virtual void documentBeforeSave(HostDocument* document) = 0;

protected:
    ~ApplicationEventSink() = default;
};

class ApplicationEventSource {
public:
    /// Starts delivering the events to the sink; one sink at a time.
    virtual Status advise(ApplicationEventSink* sink) = 0;
    virtual Status unadvise() = 0;

protected:
    ~ApplicationEventSource() = default;
};

} // namespace tavik
