// The fake server's application, documents, windows and panes, and its event point.
#include "FakeBars.h"
#include "FakeWordObjects.h"

#include "memoryhost/MemoryWindow.h"

#include <olectl.h>

namespace tavik {

namespace {

/// Word's own value when Close, Undo and the others get no argument.
bool noArguments(const FakeCall& call) {
    // An argument marked missing counts as not given, so a client that fills optional parameters
    // with placeholders still passes.
    return !call.given(0);
}

} // namespace

FakeEventPoint::~FakeEventPoint() {
    // Unadvise erases what it releases, so the sinks left here are those still connected, each
    // owed one Release for the reference Advise took.
    for (const auto& [cookie, sink] : sinks_) {
        sink->Release();
    }
}

// IUnknown is answered with the IConnectionPoint pointer because the class reaches IUnknown
// through two bases: a direct cast would be ambiguous, and one fixed choice keeps the object's
// identity the same on each query.
HRESULT STDMETHODCALLTYPE FakeEventPoint::QueryInterface(REFIID iid, void** out) {
    if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
        *out = static_cast<IConnectionPointContainer*>(this);
    } else if (IsEqualIID(iid, IID_IConnectionPoint) || IsEqualIID(iid, IID_IUnknown)) {
        *out = static_cast<IConnectionPoint*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeEventPoint::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (!IsEqualIID(iid, events_)) {
        *out = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    *out = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeEventPoint::GetConnectionInterface(IID* iid) {
    *iid = events_;
    return S_OK;
}

// A successful QueryInterface leaves one reference in events, which sinks_ keeps until Unadvise or
// the destructor drops it. When the sink is null or lacks the interface, no cookie is written and
// no number is used up.
HRESULT STDMETHODCALLTYPE FakeEventPoint::Advise(IUnknown* sink, DWORD* cookie) {
    // Word asks the sink for the event interface itself.
    IDispatch* events = nullptr;
    if (sink == nullptr ||
        FAILED(sink->QueryInterface(events_, reinterpret_cast<void**>(&events)))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = next_++;
    // Cookies come from a running number and are not given again after Unadvise, so a stale cookie
    // does not disconnect a later sink.
    sinks_.emplace_back(*cookie, events);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeEventPoint::Unadvise(DWORD cookie) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->first == cookie) {
            it->second->Release();
            sinks_.erase(it);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

// The caller keeps ownership of the arguments: they are passed on as they are and not cleared.
// They must already stand in DISPPARAMS order, last parameter first, so an event (Doc, Cancel)
// needs Cancel at index 0 and Doc at index 1.
void FakeEventPoint::fire(DISPID id, std::vector<VARIANT>& arguments) {
    // The loop runs over a copy because a sink may call Advise or Unadvise from inside its
    // handler, which would invalidate the iterators of sinks_. A sink added during the event first
    // hears the next one.
    const auto sinks = sinks_;
    for (const auto& [cookie, sink] : sinks) {
        DISPPARAMS params{};
        params.rgvarg = arguments.data();
        // The sinks share one argument array, so a by-reference value written by one sink is what
        // the next one sees. The HRESULT is dropped, so a failing sink does not keep the event
        // from the others.
        params.cArgs = static_cast<UINT>(arguments.size());
        (void)sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                           nullptr, nullptr);
    }
}

// The pointer carries no reference of its own; FakeObject::QueryInterface adds it. Word's
// application interface is answered with plain IDispatch, so clients may use it only through
// GetIDsOfNames and Invoke: the vtable has none of that interface's own methods.
void* FakeApplication::otherInterface(REFIID iid) {
    if (IsEqualIID(iid, kWordApplication)) {
        return static_cast<IDispatch*>(this);
    }
    return IsEqualIID(iid, IID_IConnectionPointContainer)
               ? static_cast<IConnectionPointContainer*>(&events)
               : nullptr;
}

// A DISPID holds only for one kind of object: CommandBars is 4 here and 12 on a FakeDocument,
// where 4 is Undo. The array bound must equal the number of rows, as a spare row would have a null
// name that GetIDsOfNames compares.
const FakeMember<FakeApplication> FakeApplication::kMembers[4] = {
    {L"Documents",
     [](FakeApplication& self, FakeCall& call) {
         return answerObject<HostDocuments>(call, self.word, [&](HostRef<HostDocuments>& out) {
             return self.word.memory().documents(out);
         });
     },
     "Application.Documents"},
    {L"Caption",
     [](FakeApplication& self, FakeCall& call) {
         return answerText(call, [&](WideString& out) { return self.word.memory().caption(out); });
     },
     "Application.Caption"},
    {L"Quit", [](FakeApplication& self, FakeCall&) { return hresultOf(self.word.memory().quit()); },
     "Application.Quit()"},
    {L"CommandBars",
     [](FakeApplication& self, FakeCall& call) {
         return call.returnObject(fakeCommandBars(self.counter(), self.word.bars()));
     },
     "Application.CommandBars"},
};

const FakeMember<FakeDocuments> FakeDocuments::kMembers[4] = {
    {L"Count",
     [](FakeDocuments& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->count(out); });
     },
     "Documents.Count"},
    {L"Item",
     [](FakeDocuments& self, FakeCall& call) {
         int32_t index = 0;
         if (HRESULT hr = call.intArg(0, index); FAILED(hr)) {
             return hr;
         }
         return answerObject<HostDocument>(call, self.word, [&](HostRef<HostDocument>& out) {
             return self.host->item(index, out);
         });
     },
     "Documents.Item(Index)"},
    {L"Add",
     [](FakeDocuments& self, FakeCall& call) {
         // open gives back a plain reference, so share makes the HostRef that wrap takes.
         // returnObject then takes over the reference that wrap returns.
         MemoryDocument& document = self.word.open(u"Document", u"");
         return call.returnObject(self.word.wrap(HostRef<HostDocument>::share(&document)));
     },
     "Documents.Add()"},
    {L"Open",
     [](FakeDocuments& self, FakeCall& call) {
         std::u16string path;
         if (HRESULT hr = call.textArg(0, path); FAILED(hr)) {
             return hr;
         }
         MemoryDocument& document = self.word.open(path.c_str(), u"");
         return call.returnObject(self.word.wrap(HostRef<HostDocument>::share(&document)));
     },
     "Documents.Open(FileName)"},
};

void* FakeDocument::otherInterface(REFIID iid) {
    return IsEqualIID(iid, kWordDocument) ? static_cast<IDispatch*>(this) : nullptr;
}

const FakeMember<FakeDocument> FakeDocument::kMembers[13] = {
    {L"StoryRanges",
     [](FakeDocument& self, FakeCall& call) {
         return answerObject<HostStoryRanges>(call, self.word, [&](HostRef<HostStoryRanges>& out) {
             return self.host->storyRanges(out);
         });
     },
     "Document.StoryRanges"},
    {L"Content",
     [](FakeDocument& self, FakeCall& call) {
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->content(out); });
     },
     "Document.Content"},
    {L"Bookmarks",
     [](FakeDocument& self, FakeCall& call) {
         return answerObject<HostBookmarks>(call, self.word, [&](HostRef<HostBookmarks>& out) {
             return self.host->bookmarks(out);
         });
     },
     "Document.Bookmarks"},
    {L"Undo",
     [](FakeDocument& self, FakeCall& call) {
         bool done = false;
         // A repeat count is not modelled: Undo(3) is refused before the host is touched, instead
         // of undoing once and reporting success.
         if (!noArguments(call)) {
             return E_INVALIDARG;
         }
         if (Status s = self.host->undo(done); failed(s)) {
             return hresultOf(s);
         }
         // A good status with done false still succeeds and answers false, so the caller can tell
         // it from an undo that failed.
         return call.returnBool(done);
     },
     "Document.Undo()"},
    {L"Redo",
     [](FakeDocument& self, FakeCall& call) {
         bool done = false;
         if (!noArguments(call)) {
             return E_INVALIDARG;
         }
         if (Status s = self.host->redo(done); failed(s)) {
             return hresultOf(s);
         }
         return call.returnBool(done);
     },
     "Document.Redo()"},
    {L"Save",
     [](FakeDocument& self, FakeCall&) {
         // The save goes through FakeWord and not through the host document so that the event
         // fires on the way. The downcast is unchecked and holds only while the documents wrapped
         // by this server are MemoryDocument objects.
         self.word.save(*static_cast<MemoryDocument*>(self.host.get()));
         return S_OK;
     },
     "Document.Save(): DocumentBeforeSave fires first"},
    {L"Close",
     [](FakeDocument& self, FakeCall& call) {
         if (!noArguments(call)) {
             return E_INVALIDARG;
         }
         self.word.close(*static_cast<MemoryDocument*>(self.host.get()));
         return S_OK;
     },
     "Document.Close(): DocumentBeforeClose fires first"},
    {L"FullName",
     [](FakeDocument& self, FakeCall& call) {
         return answerText(call, [&](WideString& out) { return self.host->fullName(out); });
     },
     "Document.FullName"},
    {L"Name",
     [](FakeDocument& self, FakeCall& call) {
         return answerText(call, [&](WideString& out) { return self.host->name(out); });
     },
     "Document.Name"},
    {L"ActiveWindow",
     [](FakeDocument& self, FakeCall& call) {
         return answerObject<HostWindow>(call, self.word, [&](HostRef<HostWindow>& out) {
             return self.host->activeWindow(out);
         });
     },
     "Document.ActiveWindow"},
    {L"Application",
     [](FakeDocument& self, FakeCall& call) { return call.returnObject(self.word.application()); },
     "Document.Application"},
    {L"CommandBars",
     [](FakeDocument& self, FakeCall& call) {
         return call.returnObject(fakeCommandBars(self.counter(), self.word.bars()));
     },
     "Document.CommandBars: the application's"},
    {L"Windows",
     [](FakeDocument& self, FakeCall& call) {
         return answerObject<HostWindows>(
             call, self.word, [&](HostRef<HostWindows>& out) { return self.host->windows(out); });
     },
     "Document.Windows"},
};

const FakeMember<FakeWindow> FakeWindow::kMembers[9] = {
    {L"Document",
     [](FakeWindow& self, FakeCall& call) {
         return answerObject<HostDocument>(
             call, self.word, [&](HostRef<HostDocument>& out) { return self.host->document(out); });
     },
     "Window.Document"},
    {L"Selection",
     [](FakeWindow& self, FakeCall& call) {
         return answerObject<HostSelection>(call, self.word, [&](HostRef<HostSelection>& out) {
             return self.host->selection(out);
         });
     },
     "Window.Selection"},
    {L"GetPoint",
     [](FakeWindow& self, FakeCall& call) {
         // COM passes arguments last first, but FakeCall numbers them as declared: of the five,
         // Left is index 0 here and rgvarg[4] in the call, Obj is index 4 here and rgvarg[0]
         // there. The pointers lead into the caller's own variables.
         LONG* box[] = {call.intOut(0), call.intOut(1), call.intOut(2), call.intOut(3)};
         HostRange* range = FakeWord::rangeOf(call.objectArg(4));
         for (LONG* target : box) {
             if (target == nullptr) {
                 return DISP_E_TYPEMISMATCH;
             }
         }
         if (range == nullptr) {
             return DISP_E_TYPEMISMATCH;
         }
         // The host writes into locals because its out parameters are int32_t while the targets
         // are LONG, a different type. This also keeps the caller's variables unchanged when
         // getPoint fails.
         int32_t values[4] = {};
         if (Status s = self.host->getPoint(values[0], values[1], values[2], values[3], range);
             failed(s)) {
             return hresultOf(s);
         }
         for (int i = 0; i < 4; ++i) {
             *box[i] = values[i];
         }
         return S_OK;
     },
     "Window.GetPoint(Left, Top, Width, Height, Obj)"},
    {L"SmallScroll",
     [](FakeWindow& self, FakeCall& call) {
         int32_t down = 0;
         int32_t up = 0;
         if (call.given(0) && FAILED(call.intArg(0, down))) {
             return DISP_E_TYPEMISMATCH;
         }
         if (call.given(1) && FAILED(call.intArg(1, up))) {
             return DISP_E_TYPEMISMATCH;
         }
         // The default of one line down applies only when both are left out. SmallScroll() gives
         // down 1 and up 0, SmallScroll(missing, 2) gives down 0 and up 2, and an explicit
         // SmallScroll(0) stays at 0 and 0.
         if (!call.given(0) && !call.given(1)) {
             down = 1;
         }
         return hresultOf(
             self.host->smallScroll(static_cast<uint32_t>(down), static_cast<uint32_t>(up)));
     },
     "Window.SmallScroll(Down, Up)"},
    {L"Split",
     [](FakeWindow& self, FakeCall& call) {
         int32_t on = 0;
         // Only writing is served: a read, or a value that is no integer, is answered as if the
         // member did not exist. Any nonzero value splits, -1 as well as 1.
         if (!call.isPut() || FAILED(call.intValue(on))) {
             return DISP_E_MEMBERNOTFOUND;
         }
         const HRESULT hr = hresultOf(self.host->setSplit(on != 0));
         // The windows are placed after the host has changed its panes, and also when setSplit
         // failed. The result is taken first, so the placing has no say in the answer.
         self.word.placeWindows();
         return hr;
     },
     "Window.Split"},
    {L"Panes",
     [](FakeWindow& self, FakeCall& call) {
         return answerObject<HostPanes>(
             call, self.word, [&](HostRef<HostPanes>& out) { return self.host->panes(out); });
     },
     "Window.Panes"},
    {L"ActivePane",
     [](FakeWindow& self, FakeCall& call) {
         return answerObject<HostPane>(
             call, self.word, [&](HostRef<HostPane>& out) { return self.host->activePane(out); });
     },
     "Window.ActivePane"},
    {L"Caption",
     [](FakeWindow& self, FakeCall& call) {
         return answerText(call, [&](WideString& out) { return self.host->caption(out); });
     },
     "Window.Caption"},
    {L"Activate",
     [](FakeWindow& self, FakeCall&) {
         self.word.activate(*static_cast<MemoryWindow*>(self.host.get()));
         return S_OK;
     },
     "Window.Activate(): WindowActivate fires"},
};

const FakeMember<FakePane> FakePane::kMembers[2] = {
    {L"Activate", [](FakePane& self, FakeCall&) { return hresultOf(self.host->activate()); },
     "Pane.Activate()"},
    {L"Close",
     [](FakePane& self, FakeCall&) {
         // Closing a pane changes the layout as Split does, so placeWindows has to follow the host
         // call here too.
         const HRESULT hr = hresultOf(self.host->close());
         self.word.placeWindows();
         return hr;
     },
     "Pane.Close()"},
};

} // namespace tavik
