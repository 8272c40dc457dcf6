// The program's own null-terminated UTF-16 string, its length held and its appends amortised.
#pragma once

#include "TextSpan.h"

#include <cstdint>

namespace tavik {

/// Owned, null-terminated UTF-16 text. The length is the index of the first terminator, so an
/// embedded zero ends the string; it is held, so that text written through mutableData past it
/// is told with setLength. Appends grow the storage by half again, so that a string built by
/// many appends is copied a constant number of times. Allocation failure throws std::bad_alloc.
class WideString {
public:
    WideString() = default;
    explicit WideString(TextSpan text) { assign(text); }
    explicit WideString(AsciiSpan text) { assignAscii(text); }
    WideString(const WideString& other) { assign(other); }
    WideString(WideString&& other) noexcept;
    WideString& operator=(const WideString& other);
    WideString& operator=(WideString&& other) noexcept;
    ~WideString();

    /// A source with null data makes this string null (freed, capacity 0).
    void assign(const WideString& other);
    void assign(TextSpan text);
    void assignAscii(AsciiSpan text);
    void append(TextSpan text);
    void appendAscii(AsciiSpan text);
    /// Stores ch and a terminator; returns the index of ch.
    uint32_t appendChar(WideChar ch);
    /// Makes room for at least n units besides the terminator, keeping the text.
    void reserve(uint32_t n);
    /// Replaces the text by UTF-8 bytes decoded to UTF-16 (see the definition for bad bytes).
    void fromBytes(const char* bytes, uint32_t n);
    /// Empties the text but keeps the storage.
    void clear();
    /// Shortens the text to n units (no effect when it is not longer).
    void truncate(uint32_t n);
    /// Ends the text at n units, written through mutableData, within the capacity.
    void setLength(uint32_t n);

    uint32_t length() const { return length_; }
    bool empty() const { return data_ == nullptr || data_[0] == 0; }
    bool isNull() const { return data_ == nullptr; }
    uint32_t capacity() const { return capacity_; }
    const WideChar* data() const { return data_; }
    WideChar* mutableData() { return data_; }
    TextSpan span() const { return TextSpan(data_, length()); }
    WideChar operator[](uint32_t i) const { return data_[i]; }

private:
    void reallocate(uint32_t newCapacity, uint32_t keep);
    /// Room for needed units with the terminator, grown by half again when it must grow.
    void grow(uint32_t needed);

    WideChar* data_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t length_ = 0;
};

bool operator==(const WideString& a, TextSpan b);

} // namespace tavik
