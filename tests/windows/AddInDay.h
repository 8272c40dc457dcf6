// A day in the fake Word with the real add-in connected: keystrokes posted to a pane go
// through the host's message loop and the add-in's hook, and the document, the host calls,
// the overlay and the caret are there to look at.
#pragma once

#include "fakeword/FakeOutlook.h"
#include "fakeword/FakeWord.h"

#include <windows.h>

#include <memory>
#include <string>

namespace tavik {

/// How the host reaches the add-in: OnConnection and OnDisconnection.
class AddInLink {
public:
    virtual ~AddInLink() = default;
    virtual HRESULT connect(IDispatch* application) = 0;
    virtual HRESULT disconnect() = 0;
};

class AddInDay {
public:
    /// A day in Word, or in Outlook with the Word that writes its mail (FrameStyle::Inspector),
    /// with the add-in's DLL, or through the given link, which outlives the day.
    explicit AddInDay(FrameStyle style = FrameStyle::Word, AddInLink* link = nullptr);
    ~AddInDay();
    AddInDay(const AddInDay&) = delete;
    AddInDay& operator=(const AddInDay&) = delete;

    /// Opens a document of "\n"-separated paragraphs in a window of its own.
    MemoryDocument& open(const char16_t* name, const char16_t* text);
    /// Outlook opens a mail in an inspector that edits with Word.
    MemoryDocument& openMail(const char16_t* subject, const char16_t* text, bool sent);
    /// The host starts with the add-in: OnConnection with connect mode 1.
    HRESULT connect();
    HRESULT disconnect();
    /// The user brings the window to the front.
    void activate(MemoryDocument& document);

    /// Types keys into the active window's pane, in key notation: characters as they are
    /// (capitals with Shift held),
    /// <Esc>, <CR>, <BS>, <C-x> (Ctrl with a letter) and <C-S-A-v> (the on/off chord); the
    /// message loop runs after each.
    void keys(const std::u16string& keys);
    /// The host's loop until its queue is empty.
    void pump();

    /// The main story with paragraphs separated by "\n", the final mark left out.
    std::u16string text(MemoryDocument& document) const;
    /// The active window's selection start.
    TextPos cursor(MemoryDocument& document) const;
    HWND pane(MemoryDocument& document, int32_t index = 1) const;
    TextPos cursorEnd(MemoryDocument& document) const;
    /// The add-in's status overlay over the document's first pane, or null.
    HWND overlay(MemoryDocument& document) const;
    /// Whether the document holds the bookmark of an open undo step.
    bool hasUndoGroupMark(MemoryDocument& document) const;

    FakeWord word;
    FakeOutlook outlook{word};

private:
    void post(UINT message, WPARAM wParam);
    void hold(const BYTE* keys, size_t count, bool down);

    FrameStyle style_;
    HWND target_ = nullptr;
    /// The last message the hook met: its kind, wParam and the time the system gave it.
    UINT lastMessage_ = 0;
    WPARAM lastWParam_ = 0;
    DWORD lastTime_ = 0;
    AddInLink* link_;
    /// The DLL's Connect object, loaded at each connection when no link was given.
    std::unique_ptr<AddInLink> dll_;
    bool connected_ = false;
};

} // namespace tavik
