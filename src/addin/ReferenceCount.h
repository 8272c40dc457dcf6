// The reference count of one of the module's COM objects, which goes when the last is released.
#pragma once

#include <windows.h>

namespace tavik {

class ReferenceCount {
public:
    ULONG add() { return static_cast<ULONG>(InterlockedIncrement(&count_)); }

    /// Deletes owner when this was its last reference.
    template <typename Owner> ULONG release(Owner* owner) {
        const LONG left = InterlockedDecrement(&count_);
        if (left == 0) {
            delete owner;
        }
        return static_cast<ULONG>(left);
    }

private:
    LONG count_ = 1;
};

} // namespace tavik
