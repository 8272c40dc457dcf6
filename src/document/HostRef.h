// Counted references to host objects, released when the holder goes out of scope.
#pragma once

#include <cstdint>
#include <utility>

namespace tavik {

/// Every object the host hands out is reference counted, as COM objects are.
class HostObject {
public:
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    ~HostObject() = default;
};

/// Owns one reference to a host object. An out-parameter of a host call receives a reference
/// that the callee has already counted, so assignment from a raw pointer adopts it.
template <typename T> class HostRef {
public:
    HostRef() = default;
    HostRef(const HostRef& other) : object_(other.object_) {
        if (object_ != nullptr) {
            object_->addRef();
        }
    }
    HostRef(HostRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    HostRef& operator=(HostRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~HostRef() { reset(); }

    /// Takes over a reference that the caller already owns.
    static HostRef adopt(T* object) {
        HostRef ref;
        ref.object_ = object;
        return ref;
    }
    /// Counts a new reference to an object held elsewhere.
    static HostRef share(T* object) {
        if (object != nullptr) {
            object->addRef();
        }
        return adopt(object);
    }

    void reset() {
        if (object_ != nullptr) {
            std::exchange(object_, nullptr)->release();
        }
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const HostRef& a, const HostRef& b) { return a.object_ == b.object_; }

private:
    T* object_ = nullptr;
};

} // namespace tavik
