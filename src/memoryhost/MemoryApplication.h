// The in-memory stand-in for the word processor's application object: it holds the open
// documents, counts every boundary call made on any of its objects and injects failures.
#pragma once

#include "CallLedger.h"
#include "document/Host.h"
#include "platform/MemoryPlatform.h"

#include <cstdint>
#include <vector>

namespace tavik {

class MemoryDocument;

/// Owned by its creator, which keeps it alive longer than any reference it hands out; its own
/// addRef and release only count. Destroying it closes the documents still open.
class MemoryApplication final : public HostApplication {
public:
    explicit MemoryApplication(MemoryPlatform& platform);
    ~MemoryApplication();
    MemoryApplication(const MemoryApplication&) = delete;
    MemoryApplication& operator=(const MemoryApplication&) = delete;

    uint32_t addRef() override { return ++refs_; }
    uint32_t release() override { return refs_ == 0 ? 0 : --refs_; }
    Status documents(HostRef<HostDocuments>& out) override;
    Status caption(WideString& out) override;
    Status quit() override;

    /// Opens a new document of one empty paragraph; its name is the part of fullName after
    /// the last path separator.
    HostRef<MemoryDocument> addDocument(TextSpan fullName);
    int32_t documentCount() const { return static_cast<int32_t>(documents_.size()); }
    /// The 1-based index-th open document, or null.
    MemoryDocument* document(int32_t index) const;
    bool quitCalled() const { return quit_; }

    uint32_t callCount(HostOp op) const { return ledger_.callCount(op); }
    uint64_t totalCalls() const { return ledger_.totalCalls(); }
    void resetCallCounts() { ledger_.resetCallCounts(); }
    /// After succeedFirst more successful calls of op, the next `times` calls fail with kFail
    /// (-1: every later call).
    void failOperation(HostOp op, uint32_t succeedFirst, int32_t times) {
        ledger_.failOperation(op, succeedFirst, times);
    }
    void clearFailures() { ledger_.clearFailures(); }
    /// Splits, pane switches and closes, saves, document closes and quits, in order.
    const std::vector<HostEvent>& events() const { return ledger_.events(); }

    CallLedger& ledger() { return ledger_; }
    MemoryPlatform& platform() { return platform_; }
    /// Drops a document that was closed from the open list.
    void forget(MemoryDocument& document);

private:
    MemoryPlatform& platform_;
    CallLedger ledger_;
    std::vector<HostRef<MemoryDocument>> documents_;
    uint32_t refs_ = 0;
    bool quit_ = false;
};

} // namespace tavik
