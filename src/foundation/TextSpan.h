// A borrowed view of UTF-16 code units, and the character type used for all text.
#pragma once

#include <cstdint>

namespace tavik {

/// One UTF-16 code unit: the native text unit of Word and Windows.
using WideChar = char16_t;

/// A view of text owned elsewhere; the pointer may be null when the length is 0.
struct TextSpan {
    const WideChar* data = nullptr;
    uint32_t length = 0;

    constexpr TextSpan() = default;
    constexpr TextSpan(const WideChar* text, uint32_t n) : data(text), length(n) {}

    /// A null-terminated wide string; a null pointer gives an empty span.
    static constexpr TextSpan fromTerminated(const WideChar* text) {
        uint32_t n = 0;
        if (text != nullptr) {
            while (text[n] != 0) {
                ++n;
            }
        }
        return TextSpan(text, n);
    }

    constexpr WideChar operator[](uint32_t i) const { return data[i]; }
    constexpr bool empty() const { return length == 0; }
    constexpr TextSpan subspan(uint32_t first, uint32_t n) const {
        if (first > length) {
            first = length;
        }
        if (n > length - first) {
            n = length - first;
        }
        return TextSpan(data + first, n);
    }
    friend constexpr bool operator==(TextSpan a, TextSpan b) {
        if (a.length != b.length) {
            return false;
        }
        for (uint32_t i = 0; i < a.length; ++i) {
            if (a.data[i] != b.data[i]) {
                return false;
            }
        }
        return true;
    }
};

/// A view of an ASCII literal, for the fixed names and messages of the program.
struct AsciiSpan {
    const char* data = nullptr;
    uint32_t length = 0;

    constexpr AsciiSpan() = default;
    constexpr AsciiSpan(const char* text) : data(text) {
        if (text != nullptr) {
            while (text[length] != 0) {
                ++length;
            }
        }
    }
};

/// Whether wide text holds exactly the characters of an 8-bit text.
constexpr bool sameText(TextSpan wide, AsciiSpan narrow) {
    if (wide.length != narrow.length) {
        return false;
    }
    for (uint32_t i = 0; i < wide.length; ++i) {
        if (wide.data[i] != static_cast<unsigned char>(narrow.data[i])) {
            return false;
        }
    }
    return true;
}

constexpr TextSpan operator""_ts(const char16_t* text, std::size_t n) {
    return TextSpan(text, static_cast<uint32_t>(n));
}

} // namespace tavik
