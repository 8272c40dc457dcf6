// A simulated word processor over the in-memory host: its system windows (a frame per window,
// a document frame, the document view and the panes of class "_WwG"), the message loop that
// retrieves, translates and dispatches, the panes' own handling of keys and the mouse, and the
// application events WindowActivate, DocumentBeforeClose and DocumentBeforeSave.
#pragma once

#include "MemoryApplication.h"
#include "MemoryDocument.h"
#include "MemoryWindow.h"
#include "platform/MemoryPlatform.h"

#include <functional>
#include <vector>

namespace tavik {

/// The application events, as a subscriber receives them.
struct WordEventHandlers {
    std::function<void(MemoryDocument&, MemoryWindow&)> windowActivate;
    std::function<void(MemoryDocument&)> documentBeforeClose;
    std::function<void(MemoryDocument&)> documentBeforeSave;
};

/// A message that reached a pane's own procedure.
struct PaneDelivery {
    WindowHandle pane = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
};

class MemoryWord {
public:
    explicit MemoryWord(MemoryPlatform& platform);
    ~MemoryWord();
    MemoryWord(const MemoryWord&) = delete;
    MemoryWord& operator=(const MemoryWord&) = delete;

    MemoryApplication& application() { return application_; }
    MemoryPlatform& platform() { return platform_; }
    void setEventHandlers(WordEventHandlers handlers) { events_ = std::move(handlers); }

    /// Opens a document of paragraphs separated by "\n" in a new window, which becomes the
    /// active one (the event fires only while someone listens).
    MemoryDocument& openDocument(TextSpan fullName, TextSpan text);
    /// The user switches to the window: its pane takes the focus and WindowActivate fires.
    void activate(MemoryWindow& window);
    /// The user closes the document: DocumentBeforeClose fires first.
    void closeDocument(MemoryDocument& document);
    /// The user saves: DocumentBeforeSave fires, then the document is written.
    Status saveDocument(MemoryDocument& document);

    /// The host's message loop until nothing is left: a peek, GetMessage, TranslateMessage and
    /// DispatchMessage for each message; new windows and panes get their system windows.
    void pump();
    /// A key pressed and released with modifiers (kShift, kCtrl, kAlt) held, then the loop.
    void pressKey(uint32_t vk, uint32_t modifiers);
    /// Types the characters as the keyboard sends them (Shift for capitals), then the loop.
    void typeText(TextSpan text);
    /// A click at the character at pos of the window's active pane, then the loop.
    void click(MemoryWindow& window, TextPos pos);
    /// A drag from the character at from to the one at to.
    void drag(MemoryWindow& window, TextPos from, TextPos to);

    /// The system windows of a document window: frame, document view, 1-based pane.
    WindowHandle frameWindow(const MemoryWindow& window) const;
    WindowHandle viewWindow(const MemoryWindow& window) const;
    const std::vector<PaneDelivery>& delivered() const { return delivered_; }
    void clearDelivered() { delivered_.clear(); }
    /// Saves at which the document held the undo-group bookmark.
    uint32_t savesWithGroupMark() const { return savesWithGroupMark_; }

private:
    struct Frames {
        MemoryWindow* window = nullptr;
        WindowHandle frame = 0;
        WindowHandle documentFrame = 0;
        WindowHandle view = 0;
        std::vector<WindowHandle> panes;
    };

    void placeWindows();
    Frames* framesOf(WindowHandle pane);
    intptr_t paneProcedure(WindowHandle pane, uint32_t message, uintptr_t wParam, intptr_t lParam);
    void paneKey(Frames& frames, uint32_t message, uintptr_t wParam);
    void paneMouse(Frames& frames, WindowHandle pane, uint32_t message, intptr_t lParam);
    TextPos hitTest(MemoryWindow& window, ScreenPoint client);
    ScreenPoint pointOf(MemoryWindow& window, TextPos pos);
    Status beforeSave(MemoryDocument& document);

    MemoryPlatform& platform_;
    MemoryApplication application_;
    std::vector<HostRef<MemoryWindow>> windows_;
    std::vector<Frames> frames_;
    WordEventHandlers events_;
    std::vector<PaneDelivery> delivered_;
    TextPos dragAnchor_ = 0;
    uint32_t savesWithGroupMark_ = 0;
};

} // namespace tavik
