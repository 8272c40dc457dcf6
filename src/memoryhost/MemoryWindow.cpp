/*
 * Answers host calls on a window by passing them to its active pane or its document. The interface
 * methods first go through enter, which counts the call and refuses it once the window is closed;
 * activate, closePane and the setup calls skip that step. While the window is open, active_ must
 * index a live entry of panes_, because activePaneModel does no check. Changes to the number or
 * size of panes end in placePanes, which restacks them.
 */
#include "MemoryWindow.h"

#include "CallLedger.h"
#include "MemoryDocument.h"
#include "MemoryRange.h"
#include "MemorySelection.h"

#include <string>

namespace tavik {

namespace {

// Keeps no list of its own but asks the window on each call, so a collection fetched before a
// split also sees the second pane. Its reference keeps the window object alive after closing, when
// enter makes both calls fail.
class MemoryPanes final : public Counted<HostPanes> {
public:
    explicit MemoryPanes(MemoryWindow& window) : window_(HostRef<MemoryWindow>::share(&window)) {}

    Status count(int32_t& out) override {
        if (Status s = window_->enter(HostOp::PanesCount); failed(s)) {
            return s;
        }
        out = window_->paneCount();
        return kOk;
    }

    Status item(int32_t index, HostRef<HostPane>& out) override {
        if (Status s = window_->enter(HostOp::PanesItem); failed(s)) {
            return s;
        }
        MemoryPane* pane = window_->pane(index);
        if (pane == nullptr) {
            return kInvalidArgument;
        }
        handOutShared<HostPane>(out, pane);
        return kOk;
    }

private:
    HostRef<MemoryWindow> window_;
};

} // namespace

// ledger_ is held apart from document_ because enter still counts calls after shutDown has
// released the document, so the ledger has to outlive the window.
MemoryWindow::MemoryWindow(MemoryDocument& document)
    : ledger_(document.ledger()), document_(HostRef<MemoryDocument>::share(&document)) {
    panes_.push_back(HostRef<MemoryPane>::adopt(
        new MemoryPane(*this, document.text(), story::kMainText, 0, 0, ViewMetrics{})));
}

Status MemoryWindow::enter(HostOp op) {
    // admit runs first, in a statement of its own, so that a call on a closed window is counted
    // too; behind isOpen() in the && it would be skipped.
    bool admitted = ledger_.admit(op);
    return admitted && isOpen() ? kOk : kFail;
}

Status MemoryWindow::document(HostRef<HostDocument>& out) {
    if (Status s = enter(HostOp::WindowDocument); failed(s)) {
        return s;
    }
    handOutShared<HostDocument>(out, document_.get());
    return kOk;
}

Status MemoryWindow::selection(HostRef<HostSelection>& out) {
    if (Status s = enter(HostOp::WindowSelection); failed(s)) {
        return s;
    }
    handOutSelection(out, activePaneModel());
    return kOk;
}

// Measures only the character at the range's start: a range from 5 to 20 gives the box at 5. The
// four outputs stay untouched on failure.
Status MemoryWindow::getPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                              HostRange* range) {
    if (Status s = enter(HostOp::WindowGetPoint); failed(s)) {
        return s;
    }
    if (range == nullptr) {
        return kNullPointer;
    }
    MemoryRange* where = MemoryRange::from(range);
    if (where == nullptr || &where->documentModel() != document_.get()) {
        return kInvalidArgument;
    }
    ScreenRect box;
    const TrackedSpan& span = where->span();
    if (!activePaneModel().view().boxOf(span.story(), span.start(), box)) {
        return kFail;
    }
    // The box is relative to the pane: with the first pane active at (40, 80), a box with left 16
    // and top 32 is reported at (56, 112).
    ScreenPoint origin = originOf(active_);
    left = origin.x + box.left;
    top = origin.y + box.top;
    width = box.right - box.left;
    height = box.bottom - box.top;
    return kOk;
}

Status MemoryWindow::smallScroll(uint32_t down, uint32_t up) {
    if (Status s = enter(HostOp::WindowSmallScroll); failed(s)) {
        return s;
    }
    activePaneModel().view().smallScroll(down, up);
    return kOk;
}

Status MemoryWindow::setSplit(bool split) {
    if (Status s = enter(HostOp::WindowSetSplit); failed(s)) {
        return s;
    }
    // Asking for the state the window already has matches neither branch, yet still restacks,
    // records the event and returns kOk.
    if (split && panes_.size() == 1) {
        // The new pane opens below on the same text; the user stays in the first one.
        PaneView& first = panes_.front()->view();
        const TrackedSpan& sel = first.selection();
        auto* second = new MemoryPane(*this, document_->text(), sel.story(), sel.start(), sel.end(),
                                      first.metrics());
        second->view().setFlags(first.flags());
        panes_.push_back(HostRef<MemoryPane>::adopt(second));
    } else if (!split && panes_.size() == 2) {
        // Removing the split keeps the pane the user is in.
        size_t other = 1 - active_;
        // With two panes, active_ 1 makes other 0 and the survivor moves down to slot 0, so
        // active_ becomes 0 in both cases. shutDown comes before erase, which may drop the last
        // reference to the pane.
        panes_[other]->shutDown();
        panes_.erase(panes_.begin() + static_cast<std::ptrdiff_t>(other));
        active_ = 0;
        panes_.front()->takeFocus();
    }
    placePanes();
    record(HostOp::WindowSetSplit, split ? 1 : 0);
    return kOk;
}

Status MemoryWindow::panes(HostRef<HostPanes>& out) {
    if (Status s = enter(HostOp::WindowPanes); failed(s)) {
        return s;
    }
    handOut<HostPanes, MemoryPanes>(out, *this);
    return kOk;
}

Status MemoryWindow::activePane(HostRef<HostPane>& out) {
    if (Status s = enter(HostOp::WindowActivePane); failed(s)) {
        return s;
    }
    handOutShared<HostPane>(out, &activePaneModel());
    return kOk;
}

Status MemoryWindow::caption(WideString& out) {
    if (Status s = enter(HostOp::WindowCaption); failed(s)) {
        return s;
    }
    std::u16string text = captionText();
    out.assign(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    return kOk;
}

MemoryPane* MemoryWindow::pane(int32_t index) const {
    if (index < 1 || index > paneCount()) {
        return nullptr;
    }
    return panes_[static_cast<size_t>(index) - 1].get();
}

WindowHandle MemoryWindow::paneWindow(int32_t index) const {
    MemoryPane* p = pane(index);
    return p == nullptr ? 0 : p->handle();
}

std::u16string MemoryWindow::captionText() const {
    if (!isOpen()) {
        return {};
    }
    std::u16string text = document_->baseName();
    // A document named Report gives "Report" while it has one window and "Report:2" for the window
    // numbered 2.
    if (document_->windowCount() > 1) {
        std::string number = std::to_string(document_->windowNumber(*this));
        text.push_back(u':');
        text.append(number.begin(), number.end());
    }
    return text;
}

void MemoryWindow::setActiveMetrics(const ViewMetrics& metrics) {
    if (!isOpen()) {
        return;
    }
    activePaneModel().view().setMetrics(metrics);
    placePanes();
}

void MemoryWindow::setViewSize(int32_t columns, int32_t rows) {
    setPaneViewSize(activePaneIndex(), columns, rows);
}

void MemoryWindow::setPaneViewSize(int32_t index, int32_t columns, int32_t rows) {
    MemoryPane* p = pane(index);
    if (!isOpen() || p == nullptr) {
        return;
    }
    // Starts from the current metrics so that the box size set by setBoxSize survives.
    ViewMetrics m = p->view().metrics();
    m.columns = columns;
    m.rows = rows;
    p->view().setMetrics(m);
    placePanes();
}

void MemoryWindow::setBoxSize(int32_t width, int32_t height) {
    if (!isOpen()) {
        return;
    }
    ViewMetrics m = activePaneModel().view().metrics();
    m.boxWidth = width;
    m.boxHeight = height;
    setActiveMetrics(m);
}

void MemoryWindow::setColumnBlock(bool on) {
    if (isOpen()) {
        activePaneModel().view().setColumnBlock(on);
    }
}

int32_t MemoryWindow::indexOf(const MemoryPane& pane) const {
    for (size_t i = 0; i < panes_.size(); ++i) {
        if (panes_[i].get() == &pane) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

ScreenPoint MemoryWindow::originOf(size_t index) const {
    // Panes are stacked top to bottom, the first at the window's origin.
    ScreenPoint origin = kOrigin;
    // Each pane's bottom edge is the next one's top: if the first ends at y 480, the second starts
    // at (40, 480).
    for (size_t i = 0; i < index && i < panes_.size(); ++i) {
        ScreenRect r = panes_[i]->screenRect(origin);
        origin.y = r.bottom;
    }
    return origin;
}

void MemoryWindow::placePanes() {
    for (size_t i = 0; i < panes_.size(); ++i) {
        panes_[i]->moveTo(originOf(i));
    }
}

Status MemoryWindow::activate(MemoryPane& pane) {
    int32_t index = indexOf(pane);
    if (index < 0) {
        return kFail;
    }
    // Finding the pane also proves the window is open, since shutDown empties panes_ and document_
    // together, so document_ needs no null check.
    active_ = static_cast<size_t>(index);
    pane.takeFocus();
    document_->setActiveWindow(*this);
    record(HostOp::PaneActivate, index + 1);
    return kOk;
}

Status MemoryWindow::closePane(MemoryPane& pane) {
    int32_t index = indexOf(pane);
    if (index < 0 || panes_.size() < 2) {
        return kFail;
    }
    record(HostOp::PaneClose, index + 1);
    // keep holds the pane until return, since erase could otherwise destroy the object that the
    // parameter refers to while a caller is still using it.
    HostRef<MemoryPane> keep = panes_[static_cast<size_t>(index)];
    keep->shutDown();
    panes_.erase(panes_.begin() + index);
    active_ = 0;
    activePaneModel().takeFocus();
    placePanes();
    return kOk;
}

// Panes shut down while document_ is still set; the reset then makes isOpen() false. A second call
// finds nothing to do.
void MemoryWindow::shutDown() {
    for (HostRef<MemoryPane>& p : panes_) {
        p->shutDown();
    }
    panes_.clear();
    document_.reset();
}

void MemoryWindow::record(HostOp op, int32_t value) {
    ledger_.record(HostEvent{op, captionText(), value});
}

} // namespace tavik
