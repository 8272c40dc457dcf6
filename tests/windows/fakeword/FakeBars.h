// The fake server's Office command bars: the in-memory bars behind CommandBars, CommandBar,
// CommandBarControls and CommandBarControl, with a button's Click through the
// _CommandBarButtonEvents connection point.
#pragma once

#include "FakeWordObjects.h"
#include "memoryhost/MemoryCommandBars.h"

namespace tavik {

class FakeBars final : public FakeObject<FakeBars> {
public:
    FakeBars(InvokeCounter& counter, MemoryCommandBars& bars) : FakeObject(counter), bars(bars) {}
    static const FakeMember<FakeBars> kMembers[2];
    MemoryCommandBars& bars;
};

class FakeBar final : public FakeObject<FakeBar> {
public:
    FakeBar(InvokeCounter& counter, MemoryCommandBars& bars, std::shared_ptr<MemoryBar> bar)
        : FakeObject(counter), bars(bars), bar(std::move(bar)) {}
    static const FakeMember<FakeBar> kMembers[2];
    MemoryCommandBars& bars;
    std::shared_ptr<MemoryBar> bar;
};

class FakeControls final : public FakeObject<FakeControls> {
public:
    FakeControls(InvokeCounter& counter, MemoryCommandBars& bars, std::shared_ptr<MemoryBar> bar)
        : FakeObject(counter), bars(bars), bar(std::move(bar)) {}
    static const FakeMember<FakeControls> kMembers[2];
    MemoryCommandBars& bars;
    std::shared_ptr<MemoryBar> bar;
};

/// A control; a button's Click subscribers are the sinks advised to its connection point.
class FakeControl final : public FakeObject<FakeControl>,
                          public IConnectionPointContainer,
                          public IConnectionPoint {
public:
    FakeControl(InvokeCounter& counter, MemoryCommandBars& bars,
                std::shared_ptr<MemoryBarControl> control)
        : FakeObject(counter), bars(bars), control(std::move(control)) {}
    static const FakeMember<FakeControl> kMembers[8];

    void* otherInterface(REFIID iid);
    // The connection point's IUnknown is the control's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return FakeObject::QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return FakeObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return FakeObject::Release(); }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    MemoryCommandBars& bars;
    std::shared_ptr<MemoryBarControl> control;
};

/// A new CommandBars object over the bars.
IDispatch* fakeCommandBars(InvokeCounter& counter, MemoryCommandBars& bars);

} // namespace tavik
