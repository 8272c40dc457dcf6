// Word's ApplicationEvents2 through the application's connection point, delivered to the
// add-in's sink with the documents and windows of the session.
#pragma once

#include "EventSink.h"
#include "WordObject.h"
#include "host/ApplicationEvents.h"

namespace tavik {

class WordApplicationEvents final : public ApplicationEventSource {
public:
    /// Holds a reference to the application while it lives.
    WordApplicationEvents(WordSession& session, IDispatch* application);
    WordApplicationEvents(const WordApplicationEvents&) = delete;
    WordApplicationEvents& operator=(const WordApplicationEvents&) = delete;
    ~WordApplicationEvents();

    Status advise(ApplicationEventSink* sink) override;
    Status unadvise() override;

    // The handlers of the event table.
    static void windowActivate(void* context, const EventArguments& arguments);
    static void documentBeforeClose(void* context, const EventArguments& arguments);
    static void documentBeforeSave(void* context, const EventArguments& arguments);

private:
    /// The session's wrapper of the index-th argument, a document.
    HostRef<HostDocument> documentArgument(const EventArguments& arguments, uint32_t index);

    WordSession& session_;
    IDispatch* application_;
    ApplicationEventSink* sink_ = nullptr;
    EventSink connection_;
};

} // namespace tavik
