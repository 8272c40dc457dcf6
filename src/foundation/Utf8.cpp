/*
 * Converts text between UTF-8 bytes and UTF-16 units. Decoding takes one sequence at a time:
 * sequenceLength judges the lead byte, then decodeUtf8 adds the continuation bytes, checks the
 * code point and collects units locally, so the caller's string is touched once, at the end.
 * Encoding walks the units, joins surrogate pairs and writes one to four bytes per character.
 * Neither direction keeps state between calls.
 */
#include "Utf8.h"

namespace tavik {

namespace {

// Length of the sequence a lead byte starts, and the payload bits it carries; 0 when the
// byte cannot start a sequence.
uint32_t sequenceLength(unsigned char lead, uint32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

} // namespace

bool decodeUtf8(const char* bytes, uint32_t n, WideString& out, BadBytes bad) {
    // Smallest code point allowed for each sequence length. It rejects overlong forms: E0 80 80
    // decodes to 0, which is below 0x800.
    static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    // Decoded here and appended once: the string measures its length by its terminator, so
    // appending unit by unit would cost the square of a file's length.
    std::u16string units;
    // No sequence yields more units than it has bytes, so n units are enough.
    units.reserve(n);
    uint32_t i = 0;
    while (i < n) {
        uint32_t cp = 0;
        uint32_t length = sequenceLength(p[i], cp);
        bool valid = length > 0 && i + length <= n;
        for (uint32_t k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        valid =
            valid && cp >= kMinimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid) {
            if (bad == BadBytes::Refuse) {
                return false;
            }
            // Only one byte is skipped, so a valid character after a broken sequence survives: E2
            // 82 41 gives U+FFFD, U+FFFD and 'A'.
            units.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            units.push_back(static_cast<WideChar>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<WideChar>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<WideChar>(cp));
        }
        i += length;
    }
    // Reached only when decoding went through, so refused input leaves out as it was.
    out.append(TextSpan(units.data(), static_cast<uint32_t>(units.size())));
    return true;
}

std::string encodeUtf8(TextSpan text) {
    std::string out;
    out.reserve(text.length);
    for (uint32_t i = 0; i < text.length; ++i) {
        uint32_t cp = text[i];
        // The bound on i + 1 sends a high surrogate at the very end to the next branch. The ++i
        // below consumes the low half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace tavik
