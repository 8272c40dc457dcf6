// The fake server's objects: each one an in-memory host object behind Word's member names.
#pragma once

#include "FakeWord.h"

#include <ocidl.h>

namespace tavik {

/// A fake object over one host object of the in-memory host.
template <typename Self, typename Host> class FakeHost : public FakeObject<Self> {
public:
    FakeHost(FakeWord& word, HostRef<Host> host)
        : FakeObject<Self>(word.counter()), word(word), host(std::move(host)) {}
    FakeWord& word;
    HostRef<Host> host;
};

template <typename Query> HRESULT answerInt(FakeCall& call, Query&& query) {
    int32_t value = 0;
    const Status s = query(value);
    return failed(s) ? hresultOf(s) : call.returnInt(value);
}

template <typename Query> HRESULT answerText(FakeCall& call, Query&& query) {
    WideString value;
    const Status s = query(value);
    return failed(s) ? hresultOf(s)
                     : call.returnText(std::u16string(value.data() == nullptr ? u"" : value.data(),
                                                      value.length()));
}

template <typename Interface, typename Query>
HRESULT answerObject(FakeCall& call, FakeWord& word, Query&& query) {
    HostRef<Interface> value;
    const Status s = query(value);
    return failed(s) ? hresultOf(s) : call.returnObject(word.wrap(std::move(value)));
}

/// A text argument as the span the in-memory host takes.
inline TextSpan spanOf(const std::u16string& text) {
    return TextSpan(text.data(), static_cast<uint32_t>(text.size()));
}

class FakeRange final : public FakeHost<FakeRange, HostRange> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeRange> kMembers[18];
};

class FakeSelection final : public FakeHost<FakeSelection, HostSelection> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeSelection> kMembers[13];
};

class FakeCharacters final : public FakeHost<FakeCharacters, HostCharacters> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeCharacters> kMembers[3];
};

/// A collection answering Count and Item(Index).
template <typename Collection, typename Item>
class FakeList final : public FakeHost<FakeList<Collection, Item>, Collection> {
public:
    using FakeHost<FakeList, Collection>::FakeHost;
    static const FakeMember<FakeList> kMembers[2];
};

template <typename Collection, typename Item>
const FakeMember<FakeList<Collection, Item>> FakeList<Collection, Item>::kMembers[2] = {
    {L"Count",
     [](FakeList& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->count(out); });
     },
     "Collection.Count"},
    {L"Item",
     [](FakeList& self, FakeCall& call) {
         int32_t index = 0;
         if (HRESULT hr = call.intArg(0, index); FAILED(hr)) {
             return hr;
         }
         return answerObject<Item>(call, self.word,
                                   [&](HostRef<Item>& out) { return self.host->item(index, out); });
     },
     "Collection.Item(Index)"},
};

class FakeParagraph final : public FakeHost<FakeParagraph, HostParagraph> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeParagraph> kMembers[3];
};

class FakeRevision final : public FakeHost<FakeRevision, HostRevision> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeRevision> kMembers[2];
};

class FakeCell final : public FakeHost<FakeCell, HostCell> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeCell> kMembers[1];
};

class FakeBookmarks final : public FakeHost<FakeBookmarks, HostBookmarks> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeBookmarks> kMembers[3];
};

class FakeBookmark final : public FakeHost<FakeBookmark, HostBookmark> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeBookmark> kMembers[4];
};

class FakeStoryRanges final : public FakeHost<FakeStoryRanges, HostStoryRanges> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeStoryRanges> kMembers[1];
};

class FakePane final : public FakeHost<FakePane, HostPane> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakePane> kMembers[2];
};

/// One per document, as Word gives the same object again.
class FakeDocument final : public FakeHost<FakeDocument, HostDocument> {
public:
    using FakeHost::FakeHost;
    ~FakeDocument() override { word.forget(host.get()); }
    /// Word's _Document, which an Outlook inspector's WordEditor is asked for.
    void* otherInterface(REFIID iid);
    static const FakeMember<FakeDocument> kMembers[13];
};

/// One per window.
class FakeWindow final : public FakeHost<FakeWindow, HostWindow> {
public:
    using FakeHost::FakeHost;
    ~FakeWindow() override { word.forget(host.get()); }
    static const FakeMember<FakeWindow> kMembers[9];
};

class FakeDocuments final : public FakeHost<FakeDocuments, HostDocuments> {
public:
    using FakeHost::FakeHost;
    static const FakeMember<FakeDocuments> kMembers[4];
};

/// An object's connection point for one event interface; lives as long as its object.
class FakeEventPoint final : public IConnectionPointContainer, public IConnectionPoint {
public:
    explicit FakeEventPoint(const IID& events) : events_(events) {}
    FakeEventPoint(const FakeEventPoint&) = delete;
    FakeEventPoint& operator=(const FakeEventPoint&) = delete;
    ~FakeEventPoint();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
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

    /// Calls every advised sink; arguments last first, as Invoke takes them.
    void fire(DISPID id, std::vector<VARIANT>& arguments);
    uint32_t count() const { return static_cast<uint32_t>(sinks_.size()); }

private:
    IID events_;
    std::vector<std::pair<DWORD, IDispatch*>> sinks_;
    DWORD next_ = 1;
};

class FakeApplication final : public FakeObject<FakeApplication> {
public:
    FakeApplication(FakeWord& word) : FakeObject(word.counter()), word(word) {}
    void* otherInterface(REFIID iid);
    static const FakeMember<FakeApplication> kMembers[4];

    FakeWord& word;
    FakeEventPoint events{kApplicationEvents2};
};

} // namespace tavik
