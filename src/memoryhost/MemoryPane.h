// One pane of an in-memory window: its view and selection, backed by a platform window whose
// screen rectangle is the pane's client area.
#pragma once

#include "Counted.h"
#include "PaneView.h"
#include "document/Host.h"
#include "platform/MemoryPlatform.h"

namespace tavik {

class CallLedger;
class MemoryWindow;

class MemoryPane final : public Counted<HostPane> {
public:
    /// A pane whose selection starts as [start, end) of the story.
    MemoryPane(MemoryWindow& window, DocumentText& text, int32_t story, TextPos start, TextPos end,
               const ViewMetrics& metrics);

    Status activate() override;
    Status close() override;

    bool isOpen() const { return window_ != nullptr; }
    MemoryWindow* window() const { return window_; }
    PaneView& view() { return view_; }
    CallLedger& ledger() const { return ledger_; }
    WindowHandle handle() const { return handle_; }
    /// Screen rectangle of the pane: its rows of boxes, with the top-left corner at origin.
    ScreenRect screenRect(ScreenPoint origin) const;
    /// Moves the platform window so that the pane's top-left corner is at origin.
    void moveTo(ScreenPoint origin);
    /// Gives the pane's platform window the keyboard focus, as activating a pane does.
    void takeFocus() { platform_.setFocus(handle_); }
    /// Closes the pane for good: its platform window goes and its selection stops moving.
    void shutDown();

private:
    MemoryWindow* window_;
    CallLedger& ledger_;
    MemoryPlatform& platform_;
    PaneView view_;
    WindowHandle handle_ = 0;
};

} // namespace tavik
