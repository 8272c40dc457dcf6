/*
 * Plays the mail side of Outlook on top of the fake Word: opening a mail opens a Word document,
 * puts its window into an inspector and announces that inspector through two events, NewInspector
 * and then Activate. The application and the inspectors collection are made once and handed out
 * with an added reference, while mail items are made anew for each read. The objects here count
 * their calls in the FakeWord's counter, so its rejecting and disconnecting modes govern them too.
 * The FakeWord is held by reference and must outlive them.
 */
#include "FakeOutlook.h"

#include "FakeBars.h"

namespace tavik {

namespace {

/// NewInspector of InspectorsEvents and Activate of InspectorEvents.
constexpr DISPID kNewInspector = 0xF001;
// The same number as kNewInspector does not clash, because each event point serves a single event
// interface and the two events belong to different ones.
constexpr DISPID kActivate = 0xF001;
/// olEditorWord.
constexpr int32_t kEditorWord = 4;

void* connectionPoint(REFIID iid, FakeEventPoint& events) {
    return IsEqualIID(iid, IID_IConnectionPointContainer)
               ? static_cast<IConnectionPointContainer*>(&events)
               : nullptr;
}

} // namespace

void* FakeMail::otherInterface(REFIID iid) {
    return IsEqualIID(iid, kMailItem) ? static_cast<IDispatch*>(this) : nullptr;
}

const FakeMember<FakeMail> FakeMail::kMembers[1] = {
    {L"Sent", [](FakeMail& self, FakeCall& call) { return call.returnBool(self.sent); },
     "MailItem.Sent"},
};

FakeInspector::FakeInspector(FakeWord& word, MemoryWindow& window, bool sent)
    : FakeObject(word.counter()), word(word), window(HostRef<MemoryWindow>::share(&window)),
      sent(sent), events(kInspectorEvents) {}

void* FakeInspector::otherInterface(REFIID iid) {
    return connectionPoint(iid, events);
}

const FakeMember<FakeInspector> FakeInspector::kMembers[5] = {
    {L"EditorType", [](FakeInspector&, FakeCall& call) { return call.returnInt(kEditorWord); },
     "Inspector.EditorType"},
    {L"CurrentItem",
     [](FakeInspector& self, FakeCall& call) {
         // The item gets a copy of sent, so changing the inspector's flag later does not alter
         // items already handed out. returnObject takes over the count of one that a new object
         // starts with.
         return call.returnObject(new FakeMail(self.counter(), self.sent));
     },
     "Inspector.CurrentItem"},
    {L"WordEditor",
     [](FakeInspector& self, FakeCall& call) {
         return call.returnObject(
             self.word.wrap(HostRef<HostDocument>::share(self.window->documentModel())));
     },
     "Inspector.WordEditor"},
    {L"Caption",
     [](FakeInspector& self, FakeCall& call) {
         return call.returnText(FakeWord::inspectorCaption(*self.window));
     },
     "Inspector.Caption"},
    {L"CommandBars",
     [](FakeInspector& self, FakeCall& call) {
         return call.returnObject(fakeCommandBars(self.counter(), self.word.bars()));
     },
     "Inspector.CommandBars"},
};

FakeInspectors::FakeInspectors(InvokeCounter& counter)
    : FakeObject(counter), events(kInspectorsEvents) {}

void* FakeInspectors::otherInterface(REFIID iid) {
    return connectionPoint(iid, events);
}

const FakeMember<FakeInspectors> FakeInspectors::kMembers[1] = {
    {L"Count",
     [](FakeInspectors& self, FakeCall& call) {
         return call.returnInt(static_cast<int32_t>(self.count));
     },
     "Inspectors.Count"},
};

FakeOutlookApplication::FakeOutlookApplication(FakeOutlook& outlook)
    : FakeObject(outlook.word.counter()), outlook(outlook) {}

void* FakeOutlookApplication::otherInterface(REFIID iid) {
    return IsEqualIID(iid, kOutlookApplication) ? static_cast<IDispatch*>(this) : nullptr;
}

const FakeMember<FakeOutlookApplication> FakeOutlookApplication::kMembers[2] = {
    {L"Version",
     [](FakeOutlookApplication&, FakeCall& call) { return call.returnText(u"16.0.0.0"); },
     "Outlook Application.Version"},
    {L"Inspectors",
     [](FakeOutlookApplication& self, FakeCall& call) {
         return call.returnObject(self.outlook.inspectors());
     },
     "Outlook Application.Inspectors"},
};

// The application's constructor already reads outlook.word, so word must stay declared before
// application_ in the class: members are initialized in declaration order.
FakeOutlook::FakeOutlook(FakeWord& word)
    : word(word), application_(new FakeOutlookApplication(*this)),
      inspectors_(new FakeInspectors(word.counter())) {}

FakeOutlook::~FakeOutlook() {
    for (FakeInspector* inspector : open_) {
        inspector->Release();
    }
    inspectors_->Release();
    application_->Release();
}

IDispatch* FakeOutlook::application() {
    application_->AddRef();
    return application_;
}

IDispatch* FakeOutlook::inspectors() {
    inspectors_->AddRef();
    return inspectors_;
}

MemoryDocument& FakeOutlook::openMail(const char16_t* subject, const char16_t* text, bool sent) {
    MemoryDocument& document = word.open(subject, text);
    document.setMailMessage(true);
    auto* inspector = new FakeInspector(word, *document.window(1), sent);
    open_.push_back(inspector);
    // Raised before the event, so a NewInspector handler that reads Inspectors.Count already finds
    // this one included.
    ++inspectors_->count;
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_DISPATCH;
    // The variant borrows the inspector and is never cleared. A sink that wants to keep the object
    // past the event has to call AddRef.
    argument.pdispVal = inspector;
    std::vector<VARIANT> arguments = {argument};
    // NewInspector comes first because it hands the sinks the new inspector: one that calls Advise
    // on it in this handler is connected in time for the Activate below.
    inspectors_->events.fire(kNewInspector, arguments);
    std::vector<VARIANT> none;
    inspector->events.fire(kActivate, none);
    return document;
}

} // namespace tavik
