// A fake Outlook beside the fake Word that writes its mail: the application with its
// inspectors, NewInspector and each inspector's Activate through connection points, and the
// item an inspector shows.
#pragma once

#include "FakeWordObjects.h"

#include <vector>

namespace tavik {

class FakeOutlook;

class FakeMail final : public FakeObject<FakeMail> {
public:
    FakeMail(InvokeCounter& counter, bool sent) : FakeObject(counter), sent(sent) {}
    void* otherInterface(REFIID iid);
    static const FakeMember<FakeMail> kMembers[1];
    bool sent;
};

/// An inspector that edits its mail with Word: the mail's document and window.
class FakeInspector final : public FakeObject<FakeInspector> {
public:
    FakeInspector(FakeWord& word, MemoryWindow& window, bool sent);
    void* otherInterface(REFIID iid);
    static const FakeMember<FakeInspector> kMembers[5];

    FakeWord& word;
    HostRef<MemoryWindow> window;
    bool sent;
    FakeEventPoint events;
};

class FakeInspectors final : public FakeObject<FakeInspectors> {
public:
    explicit FakeInspectors(InvokeCounter& counter);
    void* otherInterface(REFIID iid);
    static const FakeMember<FakeInspectors> kMembers[1];
    FakeEventPoint events;
    uint32_t count = 0;
};

class FakeOutlookApplication final : public FakeObject<FakeOutlookApplication> {
public:
    explicit FakeOutlookApplication(FakeOutlook& outlook);
    void* otherInterface(REFIID iid);
    static const FakeMember<FakeOutlookApplication> kMembers[2];
    FakeOutlook& outlook;
};

class FakeOutlook {
public:
    explicit FakeOutlook(FakeWord& word);
    ~FakeOutlook();
    FakeOutlook(const FakeOutlook&) = delete;
    FakeOutlook& operator=(const FakeOutlook&) = delete;

    /// The Application object with a new reference.
    IDispatch* application();
    /// The Inspectors collection with a new reference.
    IDispatch* inspectors();
    /// A mail opens in an inspector that writes with Word: NewInspector fires, then the
    /// inspector's Activate. A sent one is a mail received or sent, not being written.
    MemoryDocument& openMail(const char16_t* subject, const char16_t* text, bool sent);

    FakeWord& word;

private:
    FakeOutlookApplication* application_;
    FakeInspectors* inspectors_;
    std::vector<FakeInspector*> open_;
};

} // namespace tavik
