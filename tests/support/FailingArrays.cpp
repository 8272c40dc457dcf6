// The replaced operator new[] and its deletes, and the countdown to the allocation that fails.
#include "FailingArrays.h"

#include <cstdlib>
#include <new>

namespace {

/// Allocations left before the one that fails; negative for none failing.
long long allocationsBeforeFailure = -1;
bool failureRaised = false;

} // namespace

namespace tavik {

void failArrayAllocation(long long nth) {
    allocationsBeforeFailure = nth;
    failureRaised = false;
}

void stopFailingArrayAllocations() {
    allocationsBeforeFailure = -1;
}

bool arrayAllocationFailed() {
    return failureRaised;
}

} // namespace tavik

void* operator new[](std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        failureRaised = true;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
