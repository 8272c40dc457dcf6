// The call counters, injected failures and event records that one in-memory application shares
// among all the objects it hands out.
#pragma once

#include "HostOp.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

/// A host action worth seeing in a test: a split, a pane switch, a save, a close, a quit.
struct HostEvent {
    HostOp op = HostOp::Count;
    /// The document's name or the window's caption the action applied to.
    std::u16string subject;
    /// The pane index or the split flag; 0 when the action has none.
    int32_t value = 0;
    friend bool operator==(const HostEvent&, const HostEvent&) = default;
};

/// Counts every boundary call and decides whether it may succeed.
class CallLedger {
public:
    /// Counts a call of op; false when an injected failure makes it fail.
    bool admit(HostOp op);

    uint32_t callCount(HostOp op) const { return counts_[index(op)]; }
    uint64_t totalCalls() const { return total_; }
    void resetCallCounts();

    /// After succeedFirst more successful calls of op, the next `times` calls fail (-1: all).
    void failOperation(HostOp op, uint32_t succeedFirst, int32_t times);
    void clearFailures();

    void record(HostEvent event) { events_.push_back(std::move(event)); }
    const std::vector<HostEvent>& events() const { return events_; }

private:
    struct FailureRule {
        uint32_t succeedFirst = 0;
        int32_t failures = 0;
    };

    static uint32_t index(HostOp op) { return static_cast<uint32_t>(op); }

    std::array<uint32_t, kHostOpCount> counts_{};
    std::array<FailureRule, kHostOpCount> rules_{};
    uint64_t total_ = 0;
    std::vector<HostEvent> events_;
};

} // namespace tavik
