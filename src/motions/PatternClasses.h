// Character classes of the pattern language: the backslash classes (\s, \d, \w ...), the named
// classes of bracket expressions ([:alpha:] ...) and membership in an encoded bracket set.
#pragma once

#include "PatternProgram.h"
#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

class Platform;

/// The backslash classes; the numbers are stored in programs.
enum class PatternClass : uint8_t {
    Ident = 0,            // \i \k: "_", letters and digits
    IdentNoDigit = 1,     // \I \K: "_" and letters
    FileName = 2,         // \f: letters, digits, "_", ".", "/", "\"
    FileNameNoDigit = 3,  // \F
    Printable = 4,        // \p: 32..126
    PrintableNoDigit = 5, // \P
    Space = 6,
    NotSpace = 7,
    Digit = 8,
    NotDigit = 9,
    Hex = 10,
    NotHex = 11,
    Octal = 12,
    NotOctal = 13,
    Word = 14,
    NotWord = 15,
    Head = 16,
    NotHead = 17,
    Alpha = 18,
    NotAlpha = 19,
    Lower = 20,
    NotLower = 21,
    Upper = 22,
    NotUpper = 23,
};

/// The class a backslash letter stands for; false when the letter names no class.
bool classForLetter(WideChar letter, PatternClass& out);
/// Class membership; letters and digits are ASCII only, so a unit above 127 is in no class
/// and in every complemented one.
bool classContains(PatternClass cls, WideChar ch);
/// The short name of a class for program dumps ("\\s").
const char* className(PatternClass cls);

/// Bits of the named bracket classes that test membership ([:alpha:] ...).
enum NamedClassBit : uint16_t {
    kNamedAlnum = 1u << 0,
    kNamedAlpha = 1u << 1,
    kNamedBlank = 1u << 2,
    kNamedCntrl = 1u << 3,
    kNamedDigit = 1u << 4,
    kNamedGraph = 1u << 5,
    kNamedLower = 1u << 6,
    kNamedPrint = 1u << 7,
    kNamedPunct = 1u << 8,
    kNamedSpace = 1u << 9,
    kNamedUpper = 1u << 10,
    kNamedXdigit = 1u << 11,
};
inline constexpr uint32_t kNamedClassCount = 12;

/// A named class "[:name:]" as written between the colons: either a membership bit or, for
/// return, tab, escape and backspace, the single character it stands for.
struct NamedClass {
    uint16_t bit = 0;
    WideChar ch = 0;
};
/// Looks up the name between "[:" and ":]"; false when no class has that name.
bool namedClassFor(TextSpan name, NamedClass& out);
/// Membership in the classes of a named-class mask.
bool namedClassesContain(uint16_t mask, WideChar ch);
/// The name of bit i of the mask, for program dumps.
const char* namedClassName(uint32_t bit);

/// Whether the encoded Set operands at set (just after the opcode) contain ch; ignoring case
/// compares single characters by their upper-case forms and lets ranges match either form.
bool setContains(const uint8_t* set, WideChar ch, bool ignoreCase, Platform& platform);
/// Whether the set matches the line end.
inline bool setMatchesLineEnd(const uint8_t* set) {
    return (set[0] & kSetLineEnd) != 0;
}

} // namespace tavik
