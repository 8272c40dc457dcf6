#include "WordDay.h"
#include "ui/StatusLine.h"

namespace tavik {

// A requested failure is used up by one call and leaves the handlers as they were. The lambdas
// keep the bare sink pointer, so the sink must stay alive until unadvise.
Status WordEventSource::advise(ApplicationEventSink* sink) {
    if (failAdvise_) {
        failAdvise_ = false;
        return kFail;
    }
    WordEventHandlers handlers;
    handlers.windowActivate = [sink](MemoryDocument& d, MemoryWindow& w) {
        sink->windowActivate(&d, &w);
    };
    handlers.documentBeforeClose = [sink](MemoryDocument& d) { sink->documentBeforeClose(&d); };
    handlers.documentBeforeSave = [sink](MemoryDocument& d) { sink->documentBeforeSave(&d); };
    word_.setEventHandlers(std::move(handlers));
    advised_ = true;
    return kOk;
}

Status WordEventSource::unadvise() {
    word_.setEventHandlers(WordEventHandlers{});
    advised_ = false;
    return kOk;
}

Status WordControlView::activateWindow(HostWindow* window) {
    // The simulation hands out its own windows.
    word_.activate(*static_cast<MemoryWindow*>(window));
    return kOk;
}

Status WordControlView::addDocument() {
    const std::u16string name = u"Document" + std::u16string(1, u'1' + added_++);
    (void)word_.openDocument(TextSpan(name.data(), static_cast<uint32_t>(name.size())), u""_ts);
    return kOk;
}

Status WordControlView::openDocument(TextSpan path) {
    if (path.length == 0) {
        return kFail;
    }
    (void)word_.openDocument(path, u""_ts);
    return kOk;
}

WordDay::WordDay() {
    addIn.setWordControl(&control);
    addIn.setCommandBars(&barSource);
}

WordDay::~WordDay() {
    addIn.shutdown();
}

MemoryDocument& WordDay::open(const char16_t* name, const char16_t* text) {
    return word.openDocument(TextSpan::fromTerminated(name), TextSpan::fromTerminated(text));
}

Status WordDay::startAddIn() {
    return addIn.connect(HostRef<HostApplication>::share(&word.application()), false, &events);
}

std::u16string WordDay::text(MemoryDocument& document) const {
    return document.lines();
}

std::vector<uint32_t> WordDay::keyMessagesAt(WindowHandle pane) const {
    std::vector<uint32_t> out;
    for (const PaneDelivery& d : word.delivered()) {
        // The range takes in the key and character messages from kWmKeyDown to kWmSysChar and
        // leaves out others, such as kWmTimer.
        if (d.pane == pane && d.message >= kWmKeyDown && d.message <= kWmSysChar) {
            out.push_back(d.message);
        }
    }
    return out;
}

const char* WordDay::modeName() const {
    // The qualified name calls the free function, not this member; the cast lets a const method
    // reach engine on the add-in.
    return tavik::modeName(const_cast<AddIn&>(addIn).engine());
}

} // namespace tavik
