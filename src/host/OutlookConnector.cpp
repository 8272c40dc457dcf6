// Starting inside the mail program: inspectors watched as they open, and the Word document of
// a mail being written attached to the AddIn, which is made at the first one.
#include "OutlookConnector.h"

#include <new>

namespace tavik {
namespace {

/// The oldest version whose Word editor is served.
constexpr int32_t kFirstServedVersion = 12;

// Reads digits up to the first other character: "12.0" gives 1, then 1 * 10 + 2 = 12, and stops at
// the dot. Text without a leading digit gives 0, which start treats as too old.
int32_t leadingNumber(const WideString& text) {
    int32_t value = 0;
    for (uint32_t i = 0; i < text.length() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

} // namespace

InspectorWatcher::InspectorWatcher(OutlookConnector& connector, HostRef<OutlookInspector> inspector)
    : connector_(connector), inspector_(std::move(inspector)) {}

// The inspector holds a plain pointer to this watcher, so the connection must end before the
// watcher's memory goes. The body runs while inspector_ still holds its reference.
InspectorWatcher::~InspectorWatcher() {
    if (connected_) {
        (void)inspector_->unadvise(cookie_);
    }
}

// connected_ is set only after advise succeeds, so the destructor never passes on a cookie that
// was not issued.
Status InspectorWatcher::connect() {
    if (Status s = inspector_->advise(this, cookie_); failed(s)) {
        return s;
    }
    connected_ = true;
    return kOk;
}

// Walks from the inspector to its item, the mail, the Word editor and the document. A step that
// succeeds but yields nothing ends the walk with that success status, so an item that is not mail
// is no error.
Status InspectorWatcher::onInspectorActivate() {
    HostRef<OutlookItem> item;
    HostRef<OutlookMailItem> mail;
    // Starts as true so that a mail counts as unsent only when the host says so.
    bool sent = true;
    if (Status s = inspector_->currentItem(item); failed(s) || !item) {
        return s;
    }
    // Received and sent mail is only read; other items are not mail at all.
    if (Status s = item->mailItem(mail); failed(s) || !mail) {
        return s;
    }
    if (Status s = mail->sent(sent); failed(s) || sent) {
        return s;
    }
    HostRef<OutlookWordEditor> editor;
    HostRef<HostDocument> document;
    if (Status s = inspector_->wordEditor(editor); failed(s) || !editor) {
        return s;
    }
    if (Status s = editor->document(document); failed(s) || !document) {
        return s;
    }
    AddIn* addIn = connector_.addInFor(*editor);
    Status attached = kOk;
    // Without an AddIn nothing is attached and the result stays kOk; the button is still looked
    // for.
    if (addIn != nullptr) {
        WideString caption;
        const bool named = succeeded(inspector_->caption(caption)) && !caption.isNull();
        attached = addIn->attachToDocument(document.get(), named ? caption.data() : u"");
    }
    lookForButton();
    return attached;
}

void InspectorWatcher::lookForButton() {
    HostRef<CommandBars> bars;
    if (buttonLookedFor_) {
        return;
    }
    // Set before the attempt, so a failure is not tried again at each later activation.
    buttonLookedFor_ = true;
    if (failed(inspector_->commandBars(bars)) || !bars) {
        return;
    }
    // The mail is written without the button when its toolbar cannot be made.
    if (succeeded(createToolbar(*bars))) {
        (void)button_.connect(*bars, *this);
    }
}

// Asks for the existing AddIn rather than addInFor, so a click never makes one.
void InspectorWatcher::click(CommandBarButton*, bool&) {
    try {
        if (AddIn* addIn = connector_.addIn(); addIn != nullptr) {
            addIn->onSettingsButton();
        }
    } catch (const std::bad_alloc&) {
        // The dialog stays closed.
    }
}

void InspectorWatcher::inspectorActivate() {
    try {
        (void)onInspectorActivate();
    } catch (const std::bad_alloc&) {
        // The inspector shows its mail without the add-in.
    }
}

OutlookConnector::~OutlookConnector() {
    stop();
}

Status OutlookConnector::start(HostRef<OutlookApplication> application) {
    if (!application) {
        return kNullPointer;
    }
    application_ = std::move(application);
    WideString version;
    // An unreadable version is treated like an old one: kOk is returned, but connected_ stays
    // false and watching() tells the caller so.
    if (failed(application_->version(version)) || leadingNumber(version) < kFirstServedVersion) {
        return kOk;
    }
    if (Status s = application_->inspectors(inspectors_); failed(s) || !inspectors_) {
        return failed(s) ? s : kFail;
    }
    if (Status s = inspectors_->advise(this, cookie_); failed(s)) {
        return s;
    }
    connected_ = true;
    return kOk;
}

// The AddIn goes first, while the watchers and inspectors still exist. Unadvising comes before the
// watchers are cleared and needs inspectors_ alive. A second call, such as the destructor's, finds
// nothing left to do.
void OutlookConnector::stop() {
    addIn_.reset();
    if (connected_) {
        (void)inspectors_->unadvise(cookie_);
        connected_ = false;
    }
    watchers_.clear();
    inspectors_.reset();
    application_.reset();
}

Status OutlookConnector::onNewInspector(OutlookInspector* inspector) {
    int32_t type = 0;
    if (inspector == nullptr) {
        return kNullPointer;
    }
    if (Status s = inspector->editorType(type); failed(s) || type != kEditorTypeWord) {
        return s;
    }
    // Held by pointer because the inspector keeps the watcher's address, which must not change
    // when the vector grows. If connect fails or push_back throws, the watcher is destroyed here,
    // disconnecting itself if it was connected.
    auto watcher =
        std::make_unique<InspectorWatcher>(*this, HostRef<OutlookInspector>::share(inspector));
    if (Status s = watcher->connect(); failed(s)) {
        return s;
    }
    watchers_.push_back(std::move(watcher));
    return kOk;
}

void OutlookConnector::newInspector(OutlookInspector* inspector) {
    try {
        (void)onNewInspector(inspector);
    } catch (const std::bad_alloc&) {
        // The inspector goes unwatched.
    }
}

AddIn* OutlookConnector::addInFor(OutlookWordEditor& editor) {
    // One AddIn serves all the inspectors; the editor passed in matters only until it is made.
    if (addIn_) {
        return addIn_.get();
    }
    HostRef<HostApplication> application;
    ApplicationEventSource* events = nullptr;
    if (failed(editor.application(application, events)) || !application) {
        return nullptr;
    }
    addIn_ =
        std::make_unique<AddIn>(environment_.settings, environment_.platform, environment_.windows,
                                environment_.children, environment_.paint);
    addIn_->setDialogWindows(environment_.dialogs, environment_.module);
    // Dropping an AddIn that failed to connect keeps addIn() null and lets the next activation of
    // an unsent mail try again.
    if (failed(addIn_->connect(application, true, events))) {
        addIn_.reset();
    }
    return addIn_.get();
}

} // namespace tavik
