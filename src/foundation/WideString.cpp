/*
 * Manages one heap buffer of UTF-16 units whose end is marked by a zero, not by a stored length.
 * The capacity counts the terminator too, so the growth tests compare it with the resulting text
 * length plus one. Finding the length means scanning the text, which makes a loop of single
 * appends quadratic. Null storage and an allocated but empty string are different states, though
 * both have length 0.
 */
#include "WideString.h"
#include "Utf8.h"

#include <cstring>
#include <utility>

namespace tavik {

WideString::WideString(WideString&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

WideString& WideString::operator=(const WideString& other) {
    if (this != &other) {
        assign(other);
    }
    return *this;
}

WideString& WideString::operator=(WideString&& other) noexcept {
    if (this != &other) {
        delete[] data_;
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

WideString::~WideString() {
    delete[] data_;
}

uint32_t WideString::length() const {
    if (data_ == nullptr) {
        return 0;
    }
    uint32_t n = 0;
    while (data_[n] != 0) {
        ++n;
    }
    return n;
}

// newCapacity must exceed keep, since the terminator goes at index keep. Allocation comes first:
// if it throws, the old text is untouched.
void WideString::reallocate(uint32_t newCapacity, uint32_t keep) {
    auto* fresh = new WideChar[newCapacity];
    if (keep > 0) {
        std::memcpy(fresh, data_, keep * sizeof(WideChar));
    }
    fresh[keep] = 0;
    delete[] data_;
    data_ = fresh;
    capacity_ = newCapacity;
}

void WideString::assign(const WideString& other) {
    if (other.data_ == nullptr) {
        delete[] data_;
        data_ = nullptr;
        capacity_ = 0;
        return;
    }
    assign(other.span());
}

// Empty text given to a null string still allocates one unit for the terminator, so the result is
// empty but not null.
void WideString::assign(TextSpan text) {
    // The source may alias this string's own storage: copy before freeing.
    if (capacity_ < text.length + 1) {
        auto* fresh = new WideChar[text.length + 1];
        if (text.length > 0) {
            std::memcpy(fresh, text.data, text.length * sizeof(WideChar));
        }
        delete[] data_;
        data_ = fresh;
        capacity_ = text.length + 1;
    } else if (text.length > 0) {
        std::memmove(data_, text.data, text.length * sizeof(WideChar));
    }
    data_[text.length] = 0;
}

void WideString::assignAscii(AsciiSpan text) {
    clear();
    appendAscii(text);
}

void WideString::append(TextSpan text) {
    uint32_t len = length();
    uint32_t needed = len + text.length + 1;
    // The new buffer is filled before the old one is freed because text may view this string; in
    // place, memmove copes with the overlap.
    if (needed > capacity_) {
        auto* fresh = new WideChar[needed];
        if (len > 0) {
            std::memcpy(fresh, data_, len * sizeof(WideChar));
        }
        if (text.length > 0) {
            std::memcpy(fresh + len, text.data, text.length * sizeof(WideChar));
        }
        delete[] data_;
        data_ = fresh;
        capacity_ = needed;
    } else if (text.length > 0) {
        std::memmove(data_ + len, text.data, text.length * sizeof(WideChar));
    }
    data_[len + text.length] = 0;
}

void WideString::appendAscii(AsciiSpan text) {
    // With the room reserved up front, appendChar does not reallocate inside the loop.
    reserve(length() + text.length);
    for (uint32_t i = 0; i < text.length; ++i) {
        appendChar(static_cast<WideChar>(static_cast<unsigned char>(text.data[i])));
    }
}

uint32_t WideString::appendChar(WideChar ch) {
    uint32_t len = length();
    if (capacity_ < len + 2) {
        // Room for ch, the terminator and six more units.
        reallocate(len + 8, len);
    }
    data_[len] = ch;
    data_[len + 1] = 0;
    return len;
}

void WideString::reserve(uint32_t n) {
    if (capacity_ < n + 1) {
        reallocate(n + 1, length());
    }
}

void WideString::clear() {
    if (data_ != nullptr) {
        data_[0] = 0;
    }
}

void WideString::truncate(uint32_t n) {
    if (data_ != nullptr && n < length()) {
        data_[n] = 0;
    }
}

// Decodes UTF-8; a byte that starts no valid sequence becomes U+FFFD, so that one bad byte
// never cuts off the rest of the text.
void WideString::fromBytes(const char* bytes, uint32_t n) {
    // Decoding yields at most one unit per byte, so the later append fits in place. The storage is
    // non-null afterwards, even for n = 0.
    reserve(n);
    clear();
    (void)decodeUtf8(bytes, n, *this, BadBytes::Replace);
}

// A null string equals an empty span, as both have length 0.
bool operator==(const WideString& a, TextSpan b) {
    return a.span() == b;
}

} // namespace tavik
