// Membership tests of the pattern classes and of encoded bracket sets.
#include "PatternClasses.h"

#include "platform/Platform.h"

namespace tavik {

namespace {

// Like the other helpers here it compares against ASCII literals, so no locale or Unicode table
// affects the result.
bool isDigit(WideChar ch) {
    return ch >= '0' && ch <= '9';
}
bool isLowerAscii(WideChar ch) {
    return ch >= 'a' && ch <= 'z';
}
bool isUpperAscii(WideChar ch) {
    return ch >= 'A' && ch <= 'Z';
}
bool isAlphaAscii(WideChar ch) {
    return isLowerAscii(ch) || isUpperAscii(ch);
}
bool isHex(WideChar ch) {
    return isDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
bool isHead(WideChar ch) {
    return ch == '_' || isAlphaAscii(ch);
}
bool isIdent(WideChar ch) {
    return isHead(ch) || isDigit(ch);
}
// Digits are left out so that this one test serves both file name classes; FileName adds them back
// in classContains.
bool isFileNameNoDigit(WideChar ch) {
    return isHead(ch) || ch == '.' || ch == '/' || ch == '\\';
}
bool isPrintable(WideChar ch) {
    return ch >= 32 && ch <= 126;
}
bool isBlank(WideChar ch) {
    return ch == ' ' || ch == '\t';
}
// The C library's ispunct in the "C" locale: printable, not a letter, digit or space.
bool isPunct(WideChar ch) {
    return ch > 32 && ch < 127 && !isAlphaAscii(ch) && !isDigit(ch);
}

// One backslash class: the letter that classForLetter searches for, the value it yields, and the
// text className returns.
struct LetterClass {
    char letter;
    PatternClass cls;
    const char* name;
};

// Indexed by PatternClass.
constexpr LetterClass kLetterClasses[] = {
    {'i', PatternClass::Ident, "\\i"},     {'I', PatternClass::IdentNoDigit, "\\I"},
    {'f', PatternClass::FileName, "\\f"},  {'F', PatternClass::FileNameNoDigit, "\\F"},
    {'p', PatternClass::Printable, "\\p"}, {'P', PatternClass::PrintableNoDigit, "\\P"},
    {'s', PatternClass::Space, "\\s"},     {'S', PatternClass::NotSpace, "\\S"},
    {'d', PatternClass::Digit, "\\d"},     {'D', PatternClass::NotDigit, "\\D"},
    {'x', PatternClass::Hex, "\\x"},       {'X', PatternClass::NotHex, "\\X"},
    {'o', PatternClass::Octal, "\\o"},     {'O', PatternClass::NotOctal, "\\O"},
    {'w', PatternClass::Word, "\\w"},      {'W', PatternClass::NotWord, "\\W"},
    {'h', PatternClass::Head, "\\h"},      {'H', PatternClass::NotHead, "\\H"},
    {'a', PatternClass::Alpha, "\\a"},     {'A', PatternClass::NotAlpha, "\\A"},
    {'l', PatternClass::Lower, "\\l"},     {'L', PatternClass::NotLower, "\\L"},
    {'u', PatternClass::Upper, "\\u"},     {'U', PatternClass::NotUpper, "\\U"},
};

struct NamedRow {
    const char* name;
    NamedClass cls;
};

// The first twelve rows must stay in bit order, because namedClassName uses the bit number as an
// index into this table. The last four have no bit and carry a character instead, so only the
// lookup by name reaches them.
constexpr NamedRow kNamedClasses[] = {
    {"alnum", {kNamedAlnum, 0}}, {"alpha", {kNamedAlpha, 0}},
    {"blank", {kNamedBlank, 0}}, {"cntrl", {kNamedCntrl, 0}},
    {"digit", {kNamedDigit, 0}}, {"graph", {kNamedGraph, 0}},
    {"lower", {kNamedLower, 0}}, {"print", {kNamedPrint, 0}},
    {"punct", {kNamedPunct, 0}}, {"space", {kNamedSpace, 0}},
    {"upper", {kNamedUpper, 0}}, {"xdigit", {kNamedXdigit, 0}},
    {"return", {0, 10}},         {"tab", {0, 9}},
    {"escape", {0, 27}},         {"backspace", {0, 8}},
};

// Takes the position of a bit, not its mask value: kNamedDigit is 1u << 4, so digits are case 4.
// The case numbers must stay in step with NamedClassBit.
bool namedBitContains(uint32_t bit, WideChar ch) {
    switch (bit) {
    case 0:
        return isAlphaAscii(ch) || isDigit(ch);
    case 1:
        return isAlphaAscii(ch);
    // The blank and space classes share one test, so [:space:] takes a space or a tab but not
    // characters such as carriage return.
    case 2:
    case 9:
        return isBlank(ch);
    case 3:
        return ch < 32;
    case 4:
        return isDigit(ch);
    case 5:
        return ch >= 33 && ch <= 127;
    case 6:
        return isLowerAscii(ch);
    case 7:
        return isPrintable(ch);
    case 8:
        return isPunct(ch);
    case 10:
        return isUpperAscii(ch);
    case 11:
        return isHex(ch);
    default:
        return false;
    }
}

// Puts the low byte first and reads byte by byte, so operands may start at odd addresses and the
// host's byte order does not matter. The bytes 0x41 0x01 give 0x0141.
uint16_t readU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The limit of 127 applies to the character, not to the bounds, so a range reaching beyond ASCII
// still matches only its ASCII part. With lo above hi nothing matches.
bool inRange(WideChar ch, WideChar lo, WideChar hi) {
    return ch <= 127 && ch >= lo && ch <= hi;
}

} // namespace

bool classForLetter(WideChar letter, PatternClass& out) {
    // The letters k and K have no row of their own and borrow those of i and I.
    if (letter == 'k' || letter == 'K') {
        letter = letter == 'k' ? u'i' : u'I';
    }
    for (const LetterClass& row : kLetterClasses) {
        if (static_cast<WideChar>(row.letter) == letter) {
            out = row.cls;
            return true;
        }
    }
    // Here out keeps its old value, so a caller may read it only after a true result.
    return false;
}

bool classContains(PatternClass cls, WideChar ch) {
    switch (cls) {
    case PatternClass::Ident:
    case PatternClass::Word:
        return isIdent(ch);
    case PatternClass::IdentNoDigit:
    case PatternClass::Head:
        return isHead(ch);
    case PatternClass::FileName:
        return isFileNameNoDigit(ch) || isDigit(ch);
    case PatternClass::FileNameNoDigit:
        return isFileNameNoDigit(ch);
    case PatternClass::Printable:
        return isPrintable(ch);
    case PatternClass::PrintableNoDigit:
        return isPrintable(ch) && !isDigit(ch);
    case PatternClass::Space:
        return isBlank(ch);
    case PatternClass::NotSpace:
        return !isBlank(ch);
    case PatternClass::Digit:
        return isDigit(ch);
    case PatternClass::NotDigit:
        return !isDigit(ch);
    case PatternClass::Hex:
        return isHex(ch);
    case PatternClass::NotHex:
        return !isHex(ch);
    case PatternClass::Octal:
        return ch >= '0' && ch <= '7';
    case PatternClass::NotOctal:
        return !(ch >= '0' && ch <= '7');
    case PatternClass::NotWord:
        return !isIdent(ch);
    case PatternClass::NotHead:
        return !isHead(ch);
    case PatternClass::Alpha:
        return isAlphaAscii(ch);
    case PatternClass::NotAlpha:
        return !isAlphaAscii(ch);
    case PatternClass::Lower:
        return isLowerAscii(ch);
    case PatternClass::NotLower:
        return !isLowerAscii(ch);
    case PatternClass::Upper:
        return isUpperAscii(ch);
    case PatternClass::NotUpper:
        return !isUpperAscii(ch);
    }
    // Reached only when cls holds a number outside the enumeration.
    return false;
}

const char* className(PatternClass cls) {
    // Indexing works only while row n of kLetterClasses describes the class numbered n.
    auto i = static_cast<uint32_t>(cls);
    return i < sizeof(kLetterClasses) / sizeof(kLetterClasses[0]) ? kLetterClasses[i].name : "?";
}

bool namedClassFor(TextSpan name, NamedClass& out) {
    for (const NamedRow& row : kNamedClasses) {
        uint32_t n = 0;
        // The length test must come before name[n], since the span need not end in a zero.
        while (row.name[n] != 0 && n < name.length &&
               static_cast<WideChar>(row.name[n]) == name[n]) {
            ++n;
        }
        // Both names must end together: "dig" and "digits" both fail against "digit". An empty
        // name matches no row.
        if (row.name[n] == 0 && n == name.length) {
            out = row.cls;
            return true;
        }
    }
    return false;
}

bool namedClassesContain(uint16_t mask, WideChar ch) {
    // A character in one selected class is enough. Mask bits from kNamedClassCount upwards are
    // ignored.
    for (uint32_t bit = 0; bit < kNamedClassCount; ++bit) {
        if ((mask & (1u << bit)) != 0 && namedBitContains(bit, ch)) {
            return true;
        }
    }
    return false;
}

const char* namedClassName(uint32_t bit) {
    return bit < kNamedClassCount ? kNamedClasses[bit].name : "?";
}

bool setContains(const uint8_t* set, WideChar ch, bool ignoreCase, Platform& platform) {
    // The operands are a flag byte, a two-byte class mask, a count of singles and a count of
    // ranges, then two bytes per single and four per range. Two singles and one range thus take 5
    // + 4 + 4 = 13 bytes.
    const uint8_t flags = set[0];
    const uint16_t mask = readU16(set + 1);
    const uint32_t singles = set[3];
    const uint32_t ranges = set[4];
    const uint8_t* p = set + 5;
    // Named classes test ch as it stands: ignoring case does not make [:upper:] accept "a".
    bool found = mask != 0 && namedClassesContain(mask, ch);
    const WideChar upper = ignoreCase ? platform.charUpper(ch) : ch;
    for (uint32_t i = 0; i < singles && !found; ++i, p += 2) {
        const WideChar single = readU16(p);
        found = single == ch || (ignoreCase && platform.charUpper(single) == upper);
    }
    // The loop above stops at the first hit and may leave p among the singles, so the start of the
    // ranges is worked out afresh.
    p = set + 5 + 2 * singles;
    // Without this guard a character above 127 could enter a range through a folded form that
    // happens to be ASCII.
    if (ch <= 127) {
        const WideChar lower = ignoreCase ? platform.charLower(ch) : ch;
        for (uint32_t i = 0; i < ranges && !found; ++i, p += 4) {
            const WideChar lo = readU16(p);
            const WideChar hi = readU16(p + 2);
            // When case counts, upper and lower both equal ch and the extra tests change nothing.
            // When it does not, "q" matches the range A to Z through its upper form "Q".
            found = inRange(ch, lo, hi) || inRange(upper, lo, hi) || inRange(lower, lo, hi);
        }
    }
    // The complement is applied last, to the joint result of classes, singles and ranges. A
    // complemented set with none of these therefore contains every character.
    return (flags & kSetComplement) != 0 ? !found : found;
}

} // namespace tavik
