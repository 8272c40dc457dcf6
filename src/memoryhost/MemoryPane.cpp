/*
 * Ties the view of one pane to a platform window for as long as its owning window keeps it open.
 * Activating and closing are passed on to that owner, and a null window_ marks the pane as closed.
 */
#include "MemoryPane.h"

#include "CallLedger.h"
#include "MemoryApplication.h"
#include "MemoryDocument.h"
#include "MemoryWindow.h"

namespace tavik {

namespace {

/// The class name of the word processor's document pane window.
constexpr const char* kPaneClass = "_WwG";

} // namespace

MemoryPane::MemoryPane(MemoryWindow& window, DocumentText& text, int32_t story, TextPos start,
                       TextPos end, const ViewMetrics& metrics)
    : window_(&window), ledger_(window.ledger()),
      platform_(window.documentModel()->application().platform()), view_(text, story, start, end) {
    view_.setMetrics(metrics);
    handle_ = platform_.createWindow(0, screenRect(MemoryWindow::kOrigin), kPaneClass);
}

Status MemoryPane::activate() {
    // The ledger is asked before the closed test, so a call on a closed pane reaches it too.
    bool admitted = ledger_.admit(HostOp::PaneActivate);
    if (!admitted || window_ == nullptr) {
        return kFail;
    }
    return window_->activate(*this);
}

Status MemoryPane::close() {
    bool admitted = ledger_.admit(HostOp::PaneClose);
    if (!admitted || window_ == nullptr) {
        return kFail;
    }
    return window_->closePane(*this);
}

ScreenRect MemoryPane::screenRect(ScreenPoint origin) const {
    const ViewMetrics& m = view_.metrics();
    // The right and bottom edges are exclusive: 80 columns of 8 pixels from x = 10 end at 650.
    return ScreenRect{origin.x, origin.y, origin.x + m.columns * m.boxWidth,
                      origin.y + m.rows * m.boxHeight};
}

void MemoryPane::moveTo(ScreenPoint origin) {
    platform_.moveWindow(handle_, screenRect(origin));
}

void MemoryPane::shutDown() {
    // A repeated call stops here, so the platform window is destroyed once.
    if (window_ == nullptr) {
        return;
    }
    window_ = nullptr;
    view_.detach();
    platform_.destroyWindow(handle_);
    handle_ = 0;
}

} // namespace tavik
