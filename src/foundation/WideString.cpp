#include "WideString.h"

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

WideString::~WideString() { delete[] data_; }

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
    reserve(length() + text.length);
    for (uint32_t i = 0; i < text.length; ++i) {
        appendChar(static_cast<WideChar>(static_cast<unsigned char>(text.data[i])));
    }
}

uint32_t WideString::appendChar(WideChar ch) {
    uint32_t len = length();
    if (capacity_ < len + 2) {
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

// Decodes UTF-8. A byte that starts no valid sequence becomes U+FFFD, so that one bad byte
// never cuts off the rest of the text.
void WideString::fromBytes(const char* bytes, uint32_t n) {
    reserve(n);
    clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    uint32_t i = 0;
    while (i < n) {
        uint32_t cp = p[i];
        uint32_t extra = 0;
        uint32_t minimum = 0;
        if (cp >= 0xF0 && cp <= 0xF4) {
            extra = 3;
            cp &= 0x07;
            minimum = 0x10000;
        } else if (cp >= 0xE0) {
            extra = cp <= 0xEF ? 2 : 0;
            cp &= 0x0F;
            minimum = 0x800;
        } else if (cp >= 0xC2) {
            extra = 1;
            cp &= 0x1F;
            minimum = 0x80;
        } else if (cp >= 0x80) {
            extra = 0;
            cp = 0xFFFD;
            minimum = 0;
        }
        bool valid = i + extra < n || extra == 0;
        for (uint32_t k = 1; valid && k <= extra; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (p[i] >= 0xF5) {
            valid = false;
        }
        if (!valid || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            appendChar(0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            appendChar(static_cast<WideChar>(0xD800 + (cp >> 10)));
            appendChar(static_cast<WideChar>(0xDC00 + (cp & 0x3FF)));
        } else {
            appendChar(static_cast<WideChar>(cp));
        }
        i += extra + 1;
    }
}

bool operator==(const WideString& a, TextSpan b) { return a.span() == b; }

} // namespace tavik
