// An in-memory document window: one pane, or two once split, each with its own selection and
// view; the window's selection and geometry are those of the active pane.
#pragma once

#include "Counted.h"
#include "HostOp.h"
#include "MemoryPane.h"
#include "document/Host.h"

#include <string>
#include <vector>

namespace tavik {

class MemoryDocument;

class MemoryWindow final : public Counted<HostWindow> {
public:
    /// Screen position of a window's first pane.
    static constexpr ScreenPoint kOrigin{40, 80};

    explicit MemoryWindow(MemoryDocument& document);

    Status document(HostRef<HostDocument>& out) override;
    Status selection(HostRef<HostSelection>& out) override;
    Status getPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                    HostRange* range) override;
    Status smallScroll(uint32_t down, uint32_t up) override;
    Status setSplit(bool split) override;
    Status panes(HostRef<HostPanes>& out) override;
    Status activePane(HostRef<HostPane>& out) override;
    Status caption(WideString& out) override;

    bool isOpen() const { return static_cast<bool>(document_); }
    /// The document while the window is open, else null.
    MemoryDocument* documentModel() const { return document_.get(); }
    int32_t paneCount() const { return static_cast<int32_t>(panes_.size()); }
    /// The 1-based index-th pane, or null.
    MemoryPane* pane(int32_t index) const;
    int32_t activePaneIndex() const { return static_cast<int32_t>(active_) + 1; }
    MemoryPane& activePaneModel() const { return *panes_[active_]; }
    /// The platform window behind the 1-based index-th pane; 0 when there is none.
    WindowHandle paneWindow(int32_t index) const;
    /// The document's name, with ":n" when the document has more than one window.
    std::u16string captionText() const;

    /// Setup: geometry of the active pane (character boxes per line and visible rows).
    void setViewSize(int32_t columns, int32_t rows);
    /// Setup: the same for the 1-based index-th pane.
    void setPaneViewSize(int32_t index, int32_t columns, int32_t rows);
    /// Setup: pixel size of a character box in the active pane.
    void setBoxSize(int32_t width, int32_t height);
    /// Setup: makes the active pane's selection a column block (until it next moves).
    void setColumnBlock(bool on);

    /// Counts a call of op; kFail when the window is closed or the call is made to fail.
    Status enter(HostOp op);
    CallLedger& ledger() { return ledger_; }
    /// Makes pane the active one and the window the document's active window.
    Status activate(MemoryPane& pane);
    /// Closes one of two panes; the last pane cannot be closed.
    Status closePane(MemoryPane& pane);
    /// Closes the window and its panes; the document is released.
    void shutDown();

private:
    int32_t indexOf(const MemoryPane& pane) const;
    ScreenPoint originOf(size_t index) const;
    void placePanes();
    void setActiveMetrics(const ViewMetrics& metrics);
    void record(HostOp op, int32_t value);

    CallLedger& ledger_;
    HostRef<MemoryDocument> document_;
    std::vector<HostRef<MemoryPane>> panes_;
    size_t active_ = 0;
};

} // namespace tavik
