/*
 * Answers late-bound calls on command bars by mapping member names to small handlers that act on
 * in-memory bars and controls. A call starts at the CommandBars object, goes through a bar and its
 * controls collection, and ends at a single control, with a new wrapper made at each step. The
 * wrappers hold no state of their own: they share the memory objects through shared_ptr, so a
 * change made through one wrapper shows through the others. Button clicks travel the other way,
 * from subscribers stored on the memory control to the sinks that were advised.
 */
#include "FakeBars.h"

#include <olectl.h>

namespace tavik {

namespace {

/// Office's answer for a name or an index that the collection does not hold.
constexpr HRESULT kBadIndex = DISP_E_BADINDEX;

// Reads a put's value as a truth value. VARIANT_TRUE converts to -1, so the test is for nonzero
// rather than for 1. When the conversion fails, value stays 0 and out becomes false along with the
// error.
HRESULT flag(FakeCall& call, bool& out) {
    int32_t value = 0;
    const HRESULT hr = call.intValue(value);
    out = value != 0;
    return hr;
}

} // namespace

IDispatch* fakeCommandBars(InvokeCounter& counter, MemoryCommandBars& bars) {
    return new FakeBars(counter, bars);
}

// Item looks bars up by text only; a number fails in textArg with a type mismatch.
const FakeMember<FakeBars> FakeBars::kMembers[2] = {
    {L"Item",
     [](FakeBars& self, FakeCall& call) {
         std::u16string name;
         if (HRESULT hr = call.textArg(0, name); FAILED(hr)) {
             return hr;
         }
         std::shared_ptr<MemoryBar> bar = self.bars.find(name);
         return bar ? call.returnObject(new FakeBar(self.counter(), self.bars, bar)) : kBadIndex;
     },
     "CommandBars.Item(Name)"},
    {L"Add",
     [](FakeBars& self, FakeCall& call) {
         std::u16string name;
         int32_t position = 0;
         int32_t menuBar = 0;
         int32_t temporary = 0;
         // All four arguments must be given, and any failure, even a wrong type, is reported as a
         // missing parameter. Nothing is added to the bars until every argument has been read.
         if (FAILED(call.textArg(0, name)) || FAILED(call.intArg(1, position)) ||
             FAILED(call.intArg(2, menuBar)) || FAILED(call.intArg(3, temporary))) {
             return DISP_E_PARAMNOTFOUND;
         }
         // returnObject takes over the new wrapper's reference, so no Release is needed here.
         return call.returnObject(
             new FakeBar(self.counter(), self.bars,
                         self.bars.add(name, position, menuBar != 0, temporary != 0)));
     },
     "CommandBars.Add(Name, Position, MenuBar, Temporary)"},
};

const FakeMember<FakeBar> FakeBar::kMembers[2] = {
    {L"Controls",
     [](FakeBar& self, FakeCall& call) {
         return call.returnObject(new FakeControls(self.counter(), self.bars, self.bar));
     },
     "CommandBar.Controls"},
    {L"Visible", [](FakeBar& self, FakeCall& call) { return flag(call, self.bar->visible); },
     "CommandBar.Visible"},
};

const FakeMember<FakeControls> FakeControls::kMembers[2] = {
    {L"Item",
     [](FakeControls& self, FakeCall& call) {
         int32_t index = 0;
         if (HRESULT hr = call.intArg(0, index); FAILED(hr)) {
             return hr;
         }
         // Indexes count from 1, as in Office: with two controls, 1 and 2 reach controls[0] and
         // controls[1], while 0 and 3 give kBadIndex. Testing for values below 1 first keeps a
         // negative index from turning into a huge size_t.
         if (index < 1 || static_cast<size_t>(index) > self.bar->controls.size()) {
             return kBadIndex;
         }
         return call.returnObject(
             new FakeControl(self.counter(), self.bars, self.bar->controls[index - 1]));
     },
     "CommandBarControls.Item(Index)"},
    {L"Add",
     [](FakeControls& self, FakeCall& call) {
         int32_t type = 0;
         int32_t before = 0;
         int32_t temporary = 0;
         // Type, Before and Temporary are required. Id and Parameter must be left out, since the
         // memory control has no use for them here; passing either one fails the call.
         if (FAILED(call.intArg(0, type)) || FAILED(call.intArg(3, before)) ||
             FAILED(call.intArg(4, temporary)) || call.given(1) || call.given(2)) {
             return DISP_E_PARAMNOTFOUND;
         }
         return call.returnObject(new FakeControl(
             self.counter(), self.bars,
             MemoryCommandBars::addControl(*self.bar, type, before, temporary != 0)));
     },
     "CommandBarControls.Add(Type, Id, Parameter, Before, Temporary)"},
};

/// A text property: read, or written when the call is a put.
template <std::u16string MemoryBarControl::*field>
HRESULT textProperty(FakeControl& self, FakeCall& call) {
    if (call.isPut()) {
        return call.textValue((*self.control).*field);
    }
    return call.returnText((*self.control).*field);
}

/// A boolean property that is only written.
template <bool MemoryBarControl::*field> HRESULT flagProperty(FakeControl& self, FakeCall& call) {
    // The put check comes first because flag would store false when there is no value to read.
    return call.isPut() ? flag(call, (*self.control).*field) : DISP_E_MEMBERNOTFOUND;
}

// Caption and Tag can be read and written, Enabled and Visible only written, and Type only read.
const FakeMember<FakeControl> FakeControl::kMembers[8] = {
    {L"Caption", textProperty<&MemoryBarControl::caption>, "CommandBarControl.Caption"},
    {L"Tag", textProperty<&MemoryBarControl::tag>, "CommandBarControl.Tag"},
    {L"Enabled", flagProperty<&MemoryBarControl::enabled>, "CommandBarControl.Enabled"},
    {L"Visible", flagProperty<&MemoryBarControl::visible>, "CommandBarControl.Visible"},
    {L"Delete",
     [](FakeControl& self, FakeCall&) {
         // Removal affects the bars, but this wrapper's shared_ptr keeps the control itself alive,
         // so later calls on the wrapper still have an object to work on.
         self.bars.remove(*self.control);
         return S_OK;
     },
     "CommandBarControl.Delete()"},
    {L"Type", [](FakeControl& self, FakeCall& call) { return call.returnInt(self.control->type); },
     "CommandBarControl.Type"},
    {L"Style", [](FakeControl& self, FakeCall& call) { return call.intValue(self.control->style); },
     "CommandBarButton.Style"},
    {L"Picture",
     [](FakeControl& self, FakeCall& call) {
         // Office keeps the picture object; the fake notes that one was given.
         IDispatch* picture = call.objectValue();
         IUnknown* asPicture = nullptr;
         if (picture == nullptr || FAILED(picture->QueryInterface(
                                       IID_IPictureDisp, reinterpret_cast<void**>(&asPicture)))) {
             return DISP_E_TYPEMISMATCH;
         }
         // The query only proves that the object is a picture, so the reference it added is given
         // back at once.
         asPicture->Release();
         self.control->picture = 1;
         return S_OK;
     },
     "CommandBarButton.Picture"},
};

// Offers the one extra interface beyond those of FakeObject. The cast matters because the class
// has several COM bases, and the void pointer must hold the address of the right one. No reference
// is added here.
void* FakeControl::otherInterface(REFIID iid) {
    return IsEqualIID(iid, IID_IConnectionPointContainer)
               ? static_cast<IConnectionPointContainer*>(this)
               : nullptr;
}

// The control acts as its own connection point, so the caller gets another counted reference to
// this same object. Any event interface but the button's is refused with a null out.
HRESULT STDMETHODCALLTYPE FakeControl::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (!IsEqualIID(iid, kCommandBarButtonEvents)) {
        *out = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    AddRef();
    *out = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeControl::GetConnectionInterface(IID* iid) {
    *iid = kCommandBarButtonEvents;
    return S_OK;
}

// Subscribes a sink to the button's Click. The subscription is stored on the memory control, not
// on this wrapper, so it can also be ended through another wrapper of the same control.
HRESULT STDMETHODCALLTYPE FakeControl::Advise(IUnknown* sink, DWORD* cookie) {
    IDispatch* events = nullptr;
    // A successful query adds the reference that the subscription later releases.
    if (sink == nullptr ||
        FAILED(sink->QueryInterface(kCommandBarButtonEvents, reinterpret_cast<void**>(&events)))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    MemoryBarControl& control = *this->control;
    *cookie = control.nextCookie++;
    IDispatch* self = static_cast<IDispatch*>(this);
    self->AddRef();
    // The sink and the control are held while the subscription lasts.
    std::shared_ptr<void> held(nullptr, [events, self](void*) {
        events->Release();
        self->Release();
    });
    // The raw events and self pointers stay valid only because held is captured beside them.
    control.subscribers.emplace_back(*cookie, [events, self, held] {
        // Click(Ctrl, CancelDefault), last first.
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // The arguments borrow cancel and self for the length of the call, so they are not cleared
        // afterwards.
        VARIANT arguments[2];
        VariantInit(&arguments[0]);
        VariantInit(&arguments[1]);
        arguments[0].vt = VT_BOOL | VT_BYREF;
        arguments[0].pboolVal = &cancel;
        arguments[1].vt = VT_DISPATCH;
        arguments[1].pdispVal = self;
        DISPPARAMS params{arguments, nullptr, 2, 0};
        (void)events->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                             nullptr, nullptr);
    });
    return S_OK;
}

// Erasing the entry destroys the stored callback and with it that copy of the guard. An unknown or
// already removed cookie gives CONNECT_E_NOCONNECTION.
HRESULT STDMETHODCALLTYPE FakeControl::Unadvise(DWORD cookie) {
    auto& subscribers = control->subscribers;
    for (auto it = subscribers.begin(); it != subscribers.end(); ++it) {
        if (it->first == cookie) {
            subscribers.erase(it);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace tavik
