#include "WideString.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tavik {

namespace {

/// The least storage a string grown one unit at a time takes.
constexpr uint32_t kLeastRoom = 8;

/// The units of text before its first zero.
uint32_t unitsBeforeZero(TextSpan text) {
    if (text.data == nullptr) {
        return 0;
    }
    return static_cast<uint32_t>(std::find(text.data, text.data + text.length, WideChar{0}) -
                                 text.data);
}

} // namespace

WideString::WideString(WideString&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      length_(std::exchange(other.length_, 0)) {}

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
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

WideString::~WideString() {
    delete[] data_;
}

void WideString::reallocate(uint32_t newCapacity, uint32_t keep) {
    auto* fresh = new WideChar[newCapacity];
    if (keep > 0) {
        std::memcpy(fresh, data_, keep * sizeof(WideChar));
    }
    fresh[keep] = 0;
    delete[] data_;
    data_ = fresh;
    capacity_ = newCapacity;
    length_ = keep;
}

void WideString::grow(uint32_t needed) {
    if (needed > capacity_) {
        const uint64_t wider = std::max<uint64_t>(uint64_t{capacity_} + capacity_ / 2, kLeastRoom);
        reallocate(static_cast<uint32_t>(
                       std::min<uint64_t>(std::max<uint64_t>(needed, wider), UINT32_MAX)),
                   length_);
    }
}

void WideString::assign(const WideString& other) {
    if (other.data_ == nullptr) {
        delete[] data_;
        data_ = nullptr;
        capacity_ = 0;
        length_ = 0;
        return;
    }
    assign(other.span());
}

void WideString::assign(TextSpan text) {
    // The source may alias this string's own storage: measure and copy it before freeing.
    // Units after a zero in it are kept past the end, as a caller holding its own length reads
    // them.
    const uint32_t n = unitsBeforeZero(text);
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
    length_ = n;
}

void WideString::assignAscii(AsciiSpan text) {
    clear();
    appendAscii(text);
}

void WideString::append(TextSpan text) {
    const uint32_t n = unitsBeforeZero(text);
    const uint32_t needed = length_ + text.length + 1;
    if (needed > capacity_) {
        // The source may lie in this string's own storage: copy it over before freeing.
        const uint32_t room = std::max(needed, capacity_ + capacity_ / 2);
        auto* fresh = new WideChar[room];
        if (length_ > 0) {
            std::memcpy(fresh, data_, length_ * sizeof(WideChar));
        }
        if (text.length > 0) {
            std::memcpy(fresh + length_, text.data, text.length * sizeof(WideChar));
        }
        delete[] data_;
        data_ = fresh;
        capacity_ = room;
    } else if (text.length > 0) {
        std::memmove(data_ + length_, text.data, text.length * sizeof(WideChar));
    }
    data_[length_ + text.length] = 0;
    length_ += n;
}

void WideString::appendAscii(AsciiSpan text) {
    grow(length_ + text.length + 1);
    for (uint32_t i = 0; i < text.length; ++i) {
        appendChar(static_cast<WideChar>(static_cast<unsigned char>(text.data[i])));
    }
}

uint32_t WideString::appendChar(WideChar ch) {
    const uint32_t at = length_;
    grow(at + 2);
    data_[at] = ch;
    data_[at + 1] = 0;
    if (ch != 0) {
        ++length_;
    }
    return at;
}

void WideString::reserve(uint32_t n) {
    if (capacity_ < n + 1) {
        reallocate(n + 1, length_);
    }
}

void WideString::clear() {
    if (data_ != nullptr) {
        data_[0] = 0;
    }
    length_ = 0;
}

void WideString::truncate(uint32_t n) {
    if (data_ != nullptr && n < length_) {
        data_[n] = 0;
        length_ = n;
    }
}

void WideString::setLength(uint32_t n) {
    data_[n] = 0;
    length_ = n;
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
