// The growable array behind every table of integers and position pairs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace tavik {

/// A growable array of small plain records. Growth doubles from 8 (or jumps to the next power
/// of two on resize); allocation never throws: failure is reported and the old contents stay.
template <typename T> class GrowArray {
public:
    GrowArray() = default;
    GrowArray(const GrowArray&) = delete;
    GrowArray& operator=(const GrowArray&) = delete;
    GrowArray(GrowArray&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)),
          capacity_(std::exchange(other.capacity_, 0)), count_(std::exchange(other.count_, 0u)) {}
    GrowArray& operator=(GrowArray&& other) noexcept {
        if (this != &other) {
            delete[] items_;
            items_ = std::exchange(other.items_, nullptr);
            capacity_ = std::exchange(other.capacity_, 0);
            count_ = std::exchange(other.count_, 0u);
        }
        return *this;
    }
    ~GrowArray() { delete[] items_; }

    /// The slot at index count, growing when full; null when allocation failed. The caller
    /// stores the value and calls commitSlot().
    T* appendSlot() {
        if (static_cast<int64_t>(count_) < capacity_) {
            return &items_[count_];
        }
        if (capacity_ > std::numeric_limits<int32_t>::max() / 2) {
            return nullptr;
        }
        if (!reallocate(capacity_ == 0 ? 8 : capacity_ * 2, count_)) {
            return nullptr;
        }
        return &items_[count_];
    }
    void commitSlot() { ++count_; }

    /// Returns 0, or 2 when allocation failed.
    int push(const T& value) {
        T* slot = appendSlot();
        if (slot == nullptr) {
            return 2;
        }
        *slot = value;
        ++count_;
        return 0;
    }

    /// Sets the count to n; new elements are not initialised. False when allocation failed.
    bool resize(uint32_t n) {
        if (static_cast<int64_t>(n) > capacity_) {
            if (n > (1u << 30)) {
                return false;
            }
            int32_t capacity = 1;
            while (static_cast<uint32_t>(capacity) < n) {
                capacity *= 2;
            }
            if (!reallocate(capacity, count_ < n ? count_ : n)) {
                return false;
            }
        }
        count_ = n;
        return true;
    }

    /// Inserts value at index (index ≤ count); returns 0, or 2 when allocation failed.
    int insertAt(uint32_t index, const T& value) {
        if (index > count_) {
            index = count_;
        }
        if (appendSlot() == nullptr) {
            return 2;
        }
        ++count_;
        std::move_backward(items_ + index, items_ + count_ - 1, items_ + count_);
        items_[index] = value;
        return 0;
    }

    /// Removes up to n elements from first on; nothing when first is past the end.
    void eraseRange(uint32_t first, uint32_t n) {
        if (first >= count_) {
            return;
        }
        if (n > count_ - first) {
            n = count_ - first;
        }
        for (uint32_t i = first; i + n < count_; ++i) {
            items_[i] = items_[i + n];
        }
        count_ -= n;
    }

    /// Copies another array's elements into this one; false when allocation failed.
    bool assign(const GrowArray& other) {
        if (this == &other) {
            return true;
        }
        if (!resize(other.count_)) {
            return false;
        }
        for (uint32_t i = 0; i < other.count_; ++i) {
            items_[i] = other.items_[i];
        }
        return true;
    }

    void clear() { count_ = 0; }
    T& at(uint32_t i) { return items_[i]; }
    const T& at(uint32_t i) const { return items_[i]; }
    T& operator[](uint32_t i) { return items_[i]; }
    const T& operator[](uint32_t i) const { return items_[i]; }
    uint32_t count() const { return count_; }
    int32_t capacity() const { return capacity_; }
    bool empty() const { return count_ == 0; }
    T* begin() { return items_; }
    T* end() { return items_ + count_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + count_; }

private:
    bool reallocate(int32_t capacity, uint32_t keep) {
        T* fresh = new (std::nothrow) T[static_cast<uint32_t>(capacity)];
        if (fresh == nullptr) {
            return false;
        }
        for (uint32_t i = 0; i < keep; ++i) {
            fresh[i] = items_[i];
        }
        delete[] items_;
        items_ = fresh;
        capacity_ = capacity;
        return true;
    }

    T* items_ = nullptr;
    int32_t capacity_ = 0;
    uint32_t count_ = 0;
};

} // namespace tavik
