// A fake Word automation server inside the test program: the in-memory host behind IDispatch
// objects with Word's member names, the same object again for the same document or window,
// ApplicationEvents2 through a connection point, real windows of Word's classes for every
// document window ("OpusApp" > "_WwF" > "_WwB" > "_WwG" per pane), and a count of every Invoke.
#pragma once

#include "FakeDispatch.h"
#include "memoryhost/MemoryApplication.h"
#include "memoryhost/MemoryCommandBars.h"
#include "memoryhost/MemoryDocument.h"
#include "memoryhost/MemoryWindow.h"
#include "platform/MemoryPlatform.h"
#include "wordcom/OfficeIds.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

class FakeApplication;

/// A key message that reached a pane's own window procedure.
struct FakePaneMessage {
    HWND pane;
    UINT message;
    WPARAM wParam;
};

/// Where the document windows sit: in Word's frames, or in Outlook's inspectors (the Word
/// that writes mail).
enum class FrameStyle { Word, Inspector };

class FakeWord {
public:
    explicit FakeWord(FrameStyle style = FrameStyle::Word);
    ~FakeWord();
    FakeWord(const FakeWord&) = delete;
    FakeWord& operator=(const FakeWord&) = delete;

    MemoryApplication& memory() { return application_; }
    MemoryPlatform& memoryPlatform() { return platform_; }
    InvokeCounter& counter() { return counter_; }
    /// The command bars of the application and of every document.
    MemoryCommandBars& bars() { return bars_; }
    /// The Application object with a new reference.
    IDispatch* application();

    /// Opens a document of "\n"-separated paragraphs in a window of its own with real windows.
    MemoryDocument& open(const char16_t* fullName, const char16_t* text);
    /// The user activates the window: it is made the active one and WindowActivate fires.
    void activate(MemoryWindow& window);
    /// The user closes or saves the document: the Before events fire first.
    void close(MemoryDocument& document);
    void save(MemoryDocument& document);
    /// Another program closes the document and Word tells no one: its objects answer
    /// RPC_E_DISCONNECTED from then on, and its windows stay until placeWindows.
    void closeUnseen(MemoryDocument& document);

    /// The real windows of a document window.
    HWND frame(const MemoryWindow& window) const;
    /// The title of the inspector that shows the window.
    static std::u16string inspectorCaption(const MemoryWindow& window);
    HWND pane(const MemoryWindow& window, int32_t index) const;
    const std::vector<FakePaneMessage>& paneMessages() const { return paneMessages_; }
    void clearPaneMessages() { paneMessages_.clear(); }
    /// Gives real windows to windows and panes the host made since (splits, new windows).
    void placeWindows();
    uint32_t adviseCount() const;

    // The fake object of each host object: documents and windows keep one each.
    IDispatch* wrap(HostRef<HostDocument> document);
    IDispatch* wrap(HostRef<HostWindow> window);
    IDispatch* wrap(HostRef<HostDocuments> documents);
    IDispatch* wrap(HostRef<HostWindows> windows);
    IDispatch* wrap(HostRef<HostRange> range);
    IDispatch* wrap(HostRef<HostSelection> selection);
    IDispatch* wrap(HostRef<HostCharacters> characters);
    IDispatch* wrap(HostRef<HostParagraphs> paragraphs);
    IDispatch* wrap(HostRef<HostParagraph> paragraph);
    IDispatch* wrap(HostRef<HostRevisions> revisions);
    IDispatch* wrap(HostRef<HostRevision> revision);
    IDispatch* wrap(HostRef<HostCells> cells);
    IDispatch* wrap(HostRef<HostCell> cell);
    IDispatch* wrap(HostRef<HostBookmarks> bookmarks);
    IDispatch* wrap(HostRef<HostBookmark> bookmark);
    IDispatch* wrap(HostRef<HostStoryRanges> stories);
    IDispatch* wrap(HostRef<HostPanes> panes);
    IDispatch* wrap(HostRef<HostPane> pane);
    void forget(HostObject* object) { unique_.erase(object); }
    /// The host range behind a fake Range, or null.
    static HostRange* rangeOf(IDispatch* object);
    /// The memory window behind a fake Window, or null.
    static MemoryWindow* windowOf(IDispatch* object);

    /// A key message at a pane's own procedure: recorded, and acted on as Word would.
    void paneKey(HWND pane, UINT message, WPARAM wParam);

private:
    struct Frames {
        MemoryWindow* window;
        HWND frame;
        HWND documentFrame;
        HWND view;
        std::vector<HWND> panes;
    };
    template <typename Fake, typename Interface> IDispatch* unique(HostRef<Interface> object);
    void fire(DISPID id, std::vector<VARIANT> arguments);
    void syncTitles(Frames& frames);

    FrameStyle style_;
    MemoryPlatform platform_;
    MemoryApplication application_{platform_};
    InvokeCounter counter_;
    MemoryCommandBars bars_;
    FakeApplication* fakeApplication_;
    std::map<HostObject*, IDispatch*> unique_;
    std::vector<Frames> frames_;
    std::vector<FakePaneMessage> paneMessages_;
};

} // namespace tavik
