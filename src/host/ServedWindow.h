// One word-processor window served by the engine: its WindowEditor with the system windows it
// found for it (frame, document view, panes), and what the window's messages do to it.
#pragma once

#include "KeyTranslation.h"
#include "SettingsButton.h"
#include "config/Settings.h"
#include "document/HostSelection.h"
#include "document/WindowEditor.h"
#include "platform/Platform.h"
#include "ui/Overlay.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {

class CommandEngine;

/// What the add-in lends its windows: the engine and settings, the system, the pane
/// procedure with its data that every served pane is subclassed with, and what the status
/// strips are drawn with.
struct HostServices {
    CommandEngine& engine;
    Settings& settings;
    Platform& platform;
    WindowSystem& windows;
    SubclassProc paneProcedure = nullptr;
    uintptr_t paneProcedureData = 0;
    OverlaySystem overlays;
    GdiObject font = 0;
    int32_t lineHeight = 0;
};

class ServedWindow {
public:
    /// Finds the window's pane among the system windows (Outlook's inspectors with
    /// fromOutlook) and attaches the window's document. A window whose captions cannot be read
    /// gets neither; it still exists and waits for a message of a pane it owns.
    ServedWindow(HostRef<HostWindow> window, HostRef<HostApplication> application,
                 const HostServices& services, const WideChar* caption, bool fromOutlook);
    /// Gives back the panes' subclasses and the claim of the document view.
    ~ServedWindow();
    ServedWindow(const ServedWindow&) = delete;
    ServedWindow& operator=(const ServedWindow&) = delete;

    WindowEditor& editor() { return editor_; }
    HostWindow* window() const { return editor_.window(); }
    WindowHandle topWindow() const { return topWindow_; }
    WindowHandle documentWindow() const { return documentWindow_; }
    /// The index of the document in the add-in's table; -1 before the first activation.
    int32_t documentNumber() const { return documentNumber_; }
    void setDocumentNumber(int32_t number) { documentNumber_ = number; }
    /// Whether a document is attached to the story caches.
    bool hasDocument() { return static_cast<bool>(editor_.storyCache(1)->document); }

    /// The pane that brought the last message, or a pane of the document view.
    bool ownsWindow(WindowHandle window);
    /// A message retrieved for one of the window's panes; true when it was consumed. served:
    /// the editor's document is still in the add-in's table.
    bool onHostMessage(const WindowMessage& message, bool served);
    /// The window became the active one: the engine follows what the host shows.
    void activate(bool enabled);
    /// In NORMAL mode the one-character host selection that stands for the block cursor
    /// collapses at the cursor, so that the host's next key does not replace the character.
    void collapseCursor();
    /// A pane that is being destroyed is no longer subclassed.
    void forgetPane(WindowHandle pane);
    /// Subclasses the pane once and gives it a status strip, once.
    void attachOverlay(WindowHandle pane);
    /// A message of a subclassed pane reaches its status strip first.
    void onPaneMessage(WindowHandle pane, uint32_t message);
    /// The focus pane's strip shows the status text, and with hidestatus only while the
    /// engine has something to say.
    void refreshStatus();
    /// The status strip on the pane; null when it has none.
    StatusOverlay* overlayOn(WindowHandle pane);
    /// The Click connection to the toolbar's button, looked for once.
    SettingsButton& settingsButton() { return settingsButton_; }

private:
    bool keyMessage(const KeyTranslation& key);
    void otherMessage(const WindowMessage& message);
    void resynchronise(const WindowMessage& message);
    /// The engine follows a selection the host changed: after a click, a key or a focus.
    void followHost(bool click);
    /// Subclasses the pane once, so that the messages the system sends it (focus) are seen.
    void attachPane(WindowHandle pane);
    bool hideStatus() const;
    /// Before the host's Ctrl-X, Ctrl-C or Ctrl-V: the host selection collapses at the cursor,
    /// so that the one-character block cursor is not what the host cuts or copies.
    void collapseBeforeClipboardKey(KeyStroke key);
    /// Writes the cursor or VISUAL selection to the host and places the block caret, then
    /// refreshes the status strip. select false writes only a cursor that is visible in the
    /// pane; collapse writes a plain caret position; nearBottom scrolls a cursor near the
    /// pane's bottom into view.
    void showCursor(bool select, bool collapse, bool nearBottom);
    /// Draws the caret a written selection asked for: over the cursor's character, 2 pixels
    /// wide when thin; none when the host's own selection shows the cursor.
    void placeCaret(const CaretRequest& caret);

    WindowEditor editor_;
    HostServices services_;
    WindowHandle topWindow_ = 0;
    WindowHandle documentWindow_ = 0;
    int32_t documentNumber_ = -1;
    bool ctrlClickPending_ = false;
    std::vector<WindowHandle> subclassedPanes_;
    std::vector<std::unique_ptr<StatusOverlay>> overlays_;
    /// Creating a strip sends the pane messages that would attach it again.
    bool attaching_ = false;
    SettingsButton settingsButton_;
};

} // namespace tavik
