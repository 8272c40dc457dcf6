// Reference counting shared by every object the in-memory host hands out.
#pragma once

#include "document/HostRef.h"

#include <cstdint>

namespace tavik {

/// Implements a host interface's counting; an object is born with one reference, which the
/// creator adopts, and deletes itself when the last one goes.
template <typename Interface> class Counted : public Interface {
public:
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    uint32_t addRef() final { return ++refs_; }
    uint32_t release() final {
        uint32_t left = --refs_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    virtual ~Counted() = default;

private:
    uint32_t refs_ = 1;
};

/// Creates an object and hands its first reference to a caller's out-parameter.
template <typename Interface, typename Object, typename... Args>
void handOut(HostRef<Interface>& out, Args&&... args) {
    out = HostRef<Interface>::adopt(new Object(static_cast<Args&&>(args)...));
}

/// Hands a further reference to an object that lives on elsewhere.
template <typename Interface> void handOutShared(HostRef<Interface>& out, Interface* object) {
    out = HostRef<Interface>::share(object);
}

} // namespace tavik
