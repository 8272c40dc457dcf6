// Parsing of bracket expressions: single characters, ranges, named classes, complement.
#include "PatternBracket.h"

#include "PatternClasses.h"

namespace tavik {

namespace {

// Every stored range has lo <= hi, since parseBracket rejects a reversed one before storing it.
// Equal ends are allowed, so "a-a" is a range of one character.
struct Range {
    WideChar lo;
    WideChar hi;
};

// Collects the items before they are encoded, so that the counts in the header are known.
struct BracketItems {
    // Holds kSetLineEnd and kSetComplement. A line end is recorded here and takes no slot among
    // the singles.
    uint8_t flags = 0;
    // The bits of the named classes, combined with OR, so naming a class twice changes nothing and
    // no count is needed.
    uint16_t namedMask = 0;
    WideChar singles[256] = {};
    // Goes into the encoding as one byte, as rangeCount does, so neither may pass 255;
    // parseBracket checks this before each store.
    uint32_t singleCount = 0;
    Range ranges[256] = {};
    uint32_t rangeCount = 0;
};

// A backslash inside brackets: the escapes that stand for a character, or -1 when the
// backslash is an ordinary character. Sets lineEnd for "\n".
int32_t bracketEscape(WideChar next, bool& lineEnd) {
    // A result of -2 means a line end, which is a flag and not a character. It differs from -1
    // because the caller must still step over both characters of the escape.
    switch (next) {
    case '\\':
    case ']':
    case '^':
    case '-':
        return next;
    case 'e':
        return 27;
    case 't':
        return 9;
    case 'r':
        return 13;
    case 'b':
        return 8;
    case 'n':
        lineEnd = true;
        return -2;
    default:
        // The caller then keeps the backslash as a member and reads the next character as an item
        // of its own: "[\d]" holds a backslash and a "d".
        return -1;
    }
}

bool pushByte(GrowArray<uint8_t>& out, uint32_t value) {
    return out.push(static_cast<uint8_t>(value & 0xFF)) == 0;
}

bool pushU16(GrowArray<uint8_t>& out, uint32_t value) {
    // Low byte first: 0x1234 is written as 0x34, 0x12.
    return pushByte(out, value) && pushByte(out, value >> 8);
}

bool encode(const BracketItems& items, GrowArray<uint8_t>& out) {
    // The header takes five bytes: flags, two for the mask, and the two counts. Each single adds
    // two bytes and each range four, so "[a-cx]" takes 5 + 2 + 4 = 11. After a failed push the
    // bytes already written stay in out.
    bool ok = pushByte(out, items.flags) && pushU16(out, items.namedMask) &&
              pushByte(out, items.singleCount) && pushByte(out, items.rangeCount);
    for (uint32_t i = 0; ok && i < items.singleCount; ++i) {
        ok = pushU16(out, items.singles[i]);
    }
    for (uint32_t i = 0; ok && i < items.rangeCount; ++i) {
        ok = pushU16(out, items.ranges[i].lo) && pushU16(out, items.ranges[i].hi);
    }
    return ok;
}

} // namespace

BracketParse parseBracket(TextSpan text, uint32_t open, bool withLineEnd,
                          const PatternLimits& limits, GrowArray<uint8_t>& out) {
    // Items are gathered first and encoded only once the closing "]" is found, so a syntax error
    // leaves out untouched.
    BracketParse result;
    BracketItems items;
    if (withLineEnd) {
        items.flags |= kSetLineEnd;
    }
    uint32_t i = open + 1;
    // Only a "^" directly after "[" complements the set; in "[a^]" it is an ordinary member.
    if (i < text.length && text[i] == '^') {
        items.flags |= kSetComplement;
        ++i;
    }
    const uint32_t first = i;
    auto fail = [&](PatternError error, uint32_t at, uint32_t length) {
        result.error = error;
        result.errorOffset = at;
        result.errorLength = length;
        return result;
    };
    while (true) {
        // "[]" ends here too: its "]" counts as a member, and then the text runs out.
        if (i >= text.length) {
            return fail(PatternError::UnclosedBracket, open, text.length - open);
        }
        const uint32_t itemStart = i;
        WideChar ch = text[i];
        // A "]" right after "[" or "[^" is a member, as in every vi.
        if (ch == ']' && i != first) {
            result.end = i + 1;
            break;
        }
        // Wider than a character and signed, so that the negative markers cannot be mistaken for
        // one.
        int32_t value = ch;
        if (ch == '[' && i + 1 < text.length && text[i + 1] == ':') {
            uint32_t j = i + 2;
            while (j + 1 < text.length && !(text[j] == ':' && text[j + 1] == ']')) {
                ++j;
            }
            if (j + 1 >= text.length) {
                return fail(PatternError::UnclosedBracket, open, text.length - open);
            }
            NamedClass named;
            // In "[[:digit:]]" i is 1 and j stops at 8, so the name is the 5 characters from index
            // 3, and i moves on to 10, the closing "]".
            if (!namedClassFor(text.subspan(i + 2, j - i - 2), named)) {
                return fail(PatternError::BadBracketItem, i, j + 2 - i);
            }
            i = j + 2;
            // A name stands either for a class, which sets a bit and ends the item, or for one
            // character, which goes on below and may start a range.
            if (named.bit != 0) {
                items.namedMask |= named.bit;
                value = -2;
            } else {
                value = named.ch;
            }
        } else if (ch == '\\' && i + 1 < text.length) {
            bool lineEnd = false;
            int32_t escaped = bracketEscape(text[i + 1], lineEnd);
            if (lineEnd) {
                items.flags |= kSetLineEnd;
            }
            if (escaped != -1) {
                value = escaped;
                i += 2;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
        if (value < 0) {
            continue;
        }
        // value is a character; it starts a range when "-" and a character follow.
        if (i + 1 < text.length && text[i] == '-' && text[i + 1] != ']') {
            // A "-" just before "]" does not get here, so "[a-]" holds "a" and "-".
            uint32_t hiAt = i + 1;
            int32_t hi = text[hiAt];
            uint32_t after = hiAt + 1;
            if (hi == '\\' && hiAt + 1 < text.length) {
                bool lineEnd = false;
                int32_t escaped = bracketEscape(text[hiAt + 1], lineEnd);
                if (escaped == -2) {
                    return fail(PatternError::BadBracketItem, itemStart, hiAt + 2 - itemStart);
                }
                // For an unknown escape the backslash itself is the upper end: "[A-\d]" is the
                // range from "A" (65) to the backslash (92), then a "d".
                if (escaped != -1) {
                    hi = escaped;
                    after = hiAt + 2;
                }
            } else if (hi == '[' && hiAt + 1 < text.length && text[hiAt + 1] == ':') {
                return fail(PatternError::BadBracketItem, itemStart, hiAt + 2 - itemStart);
            }
            // "[z-a]" fails because 97 < 122, and the reported fragment is the three characters
            // "z-a".
            if (hi < value) {
                return fail(PatternError::BadBracketItem, itemStart, after - itemStart);
            }
            // The limits can lower the cap but not raise it above 255, the most the count byte can
            // hold.
            if (items.rangeCount >= limits.maxBracketRanges || items.rangeCount >= 255) {
                return fail(PatternError::TooManyBracketRanges, itemStart, after - itemStart);
            }
            items.ranges[items.rangeCount++] =
                Range{static_cast<WideChar>(value), static_cast<WideChar>(hi)};
            i = after;
            continue;
        }
        // Repeated characters are not merged, so "[aa]" uses two of the allowed singles.
        if (items.singleCount >= limits.maxBracketChars || items.singleCount >= 255) {
            return fail(PatternError::TooManyBracketChars, itemStart, i - itemStart);
        }
        items.singles[items.singleCount++] = static_cast<WideChar>(value);
    }
    if (!encode(items, out)) {
        return fail(PatternError::OutOfMemory, open, result.end - open);
    }
    return result;
}

} // namespace tavik
