// The program's throwing array allocations (operator new[]), replaced in FailingArrays.cpp so
// that a test makes the nth one from a chosen moment fail as an allocation failure does. A
// program that wants them compiles that file in; the arrays that report failure through their
// results (the nothrow form) never fail.
#pragma once

namespace tavik {

/// The nth array allocation from now (0 the next) throws std::bad_alloc; the record of a
/// failure is cleared.
void failArrayAllocation(long long nth);
/// No allocation fails from now; the record of a failure stays.
void stopFailingArrayAllocations();
/// Whether an allocation failed since the last failArrayAllocation.
bool arrayAllocationFailed();

} // namespace tavik
