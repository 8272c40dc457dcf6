/*
 * Keeps one call counter and at most one failure rule per operation; refused calls are counted
 * too.
 */
#include "CallLedger.h"

namespace tavik {

bool CallLedger::admit(HostOp op) {
    uint32_t i = index(op);
    if (i >= kHostOpCount) {
        return false;
    }
    ++counts_[i];
    ++total_;
    FailureRule& rule = rules_[i];
    if (rule.failures == 0) {
        return true;
    }
    // With succeedFirst 2 and failures 1, two calls pass, the third fails and later ones pass; -1
    // is not counted down.
    if (rule.succeedFirst > 0) {
        --rule.succeedFirst;
        return true;
    }
    if (rule.failures > 0) {
        --rule.failures;
    }
    return false;
}

void CallLedger::resetCallCounts() {
    counts_.fill(0);
    total_ = 0;
}

void CallLedger::failOperation(HostOp op, uint32_t succeedFirst, int32_t times) {
    uint32_t i = index(op);
    if (i < kHostOpCount) {
        rules_[i] = FailureRule{succeedFirst, times < 0 ? -1 : times};
    }
}

void CallLedger::clearFailures() {
    rules_.fill(FailureRule{});
}

} // namespace tavik
