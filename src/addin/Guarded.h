// Every entry point from the host runs its work through here: nothing thrown (an allocation
// failure) crosses into the host, which is told of a failure instead.
#pragma once

#include <windows.h>

#include <new>

namespace tavik {

template <typename Work> HRESULT guarded(Work&& work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace tavik
