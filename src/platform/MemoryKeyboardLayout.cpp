// The layout tables: the United States keys, and the German keys that differ from them.
#include "MemoryKeyboardLayout.h"

#include <cstddef>

namespace tavik {
namespace {

// Two constant tables answer every query here, with the German one laid over the United States
// one. findLayoutKey turns a virtual-key code into a table row, keyForCharacter goes the other way
// from a character to a row, and layoutCharacter applies a key state to a row to get the character
// typed. Each row holds the virtual-key code, the scan code, the characters plain, with Shift and
// with AltGr, and a description. The rows are never copied or changed, so the pointers handed out
// stay valid for the whole run.
constexpr LayoutKey kUnitedStates[] = {
    {0x08, 0x0E, 8, 8, 0, "Backspace"},
    {0x09, 0x0F, 9, 9, 0, "Tab"},
    {0x0D, 0x1C, 13, 13, 0, "Enter"},
    {0x1B, 0x01, 27, 27, 0, "Esc"},
    {0x20, 0x39, u' ', u' ', 0, "Space"},
    {0x10, 0x2A, 0, 0, 0, "Shift"},
    {0x11, 0x1D, 0, 0, 0, "Ctrl"},
    {0x12, 0x38, 0, 0, 0, "Alt"},
    {0x21, 0x49, 0, 0, 0, "PageUp"},
    {0x22, 0x51, 0, 0, 0, "PageDown"},
    {0x23, 0x4F, 0, 0, 0, "End"},
    {0x24, 0x47, 0, 0, 0, "Home"},
    {0x25, 0x4B, 0, 0, 0, "Left"},
    {0x26, 0x48, 0, 0, 0, "Up"},
    {0x27, 0x4D, 0, 0, 0, "Right"},
    {0x28, 0x50, 0, 0, 0, "Down"},
    {0x2D, 0x52, 0, 0, 0, "Insert"},
    {0x2E, 0x53, 0, 0, 0, "Delete"},
    {0x30, 0x0B, u'0', u')', 0, "0"},
    {0x31, 0x02, u'1', u'!', 0, "1"},
    {0x32, 0x03, u'2', u'@', 0, "2"},
    {0x33, 0x04, u'3', u'#', 0, "3"},
    {0x34, 0x05, u'4', u'$', 0, "4"},
    {0x35, 0x06, u'5', u'%', 0, "5"},
    {0x36, 0x07, u'6', u'^', 0, "6"},
    {0x37, 0x08, u'7', u'&', 0, "7"},
    {0x38, 0x09, u'8', u'*', 0, "8"},
    {0x39, 0x0A, u'9', u'(', 0, "9"},
    {0x41, 0x1E, u'a', u'A', 0, "A"},
    {0x42, 0x30, u'b', u'B', 0, "B"},
    {0x43, 0x2E, u'c', u'C', 0, "C"},
    {0x44, 0x20, u'd', u'D', 0, "D"},
    {0x45, 0x12, u'e', u'E', 0, "E"},
    {0x46, 0x21, u'f', u'F', 0, "F"},
    {0x47, 0x22, u'g', u'G', 0, "G"},
    {0x48, 0x23, u'h', u'H', 0, "H"},
    {0x49, 0x17, u'i', u'I', 0, "I"},
    {0x4A, 0x24, u'j', u'J', 0, "J"},
    {0x4B, 0x25, u'k', u'K', 0, "K"},
    {0x4C, 0x26, u'l', u'L', 0, "L"},
    {0x4D, 0x32, u'm', u'M', 0, "M"},
    {0x4E, 0x31, u'n', u'N', 0, "N"},
    {0x4F, 0x18, u'o', u'O', 0, "O"},
    {0x50, 0x19, u'p', u'P', 0, "P"},
    {0x51, 0x10, u'q', u'Q', 0, "Q"},
    {0x52, 0x13, u'r', u'R', 0, "R"},
    {0x53, 0x1F, u's', u'S', 0, "S"},
    {0x54, 0x14, u't', u'T', 0, "T"},
    {0x55, 0x16, u'u', u'U', 0, "U"},
    {0x56, 0x2F, u'v', u'V', 0, "V"},
    {0x57, 0x11, u'w', u'W', 0, "W"},
    {0x58, 0x2D, u'x', u'X', 0, "X"},
    {0x59, 0x15, u'y', u'Y', 0, "Y"},
    {0x5A, 0x2C, u'z', u'Z', 0, "Z"},
    {0x70, 0x3B, 0, 0, 0, "F1"},
    {0x71, 0x3C, 0, 0, 0, "F2"},
    {0x72, 0x3D, 0, 0, 0, "F3"},
    {0x73, 0x3E, 0, 0, 0, "F4"},
    {0x74, 0x3F, 0, 0, 0, "F5"},
    {0x75, 0x40, 0, 0, 0, "F6"},
    {0x76, 0x41, 0, 0, 0, "F7"},
    {0x77, 0x42, 0, 0, 0, "F8"},
    {0x78, 0x43, 0, 0, 0, "F9"},
    {0x79, 0x44, 0, 0, 0, "F10"},
    {0x7A, 0x57, 0, 0, 0, "F11"},
    {0x7B, 0x58, 0, 0, 0, "F12"},
    {0xBA, 0x27, u';', u':', 0, "semicolon"},
    {0xBB, 0x0D, u'=', u'+', 0, "equals"},
    {0xBC, 0x33, u',', u'<', 0, "comma"},
    {0xBD, 0x0C, u'-', u'_', 0, "minus"},
    {0xBE, 0x34, u'.', u'>', 0, "period"},
    {0xBF, 0x35, u'/', u'?', 0, "slash"},
    {0xC0, 0x29, u'`', u'~', 0, "grave"},
    {0xDB, 0x1A, u'[', u'{', 0, "left bracket"},
    {0xDC, 0x2B, u'\\', u'|', 0, "backslash"},
    {0xDD, 0x1B, u']', u'}', 0, "right bracket"},
    {0xDE, 0x28, u'\'', u'"', 0, "quote"},
};

// Looked up before the United States keys; Y and Z change places.
constexpr LayoutKey kGerman[] = {
    {0x30, 0x0B, u'0', u'=', u'}', "0"},
    {0x32, 0x03, u'2', u'"', u'\u00B2', "2"},
    {0x33, 0x04, u'3', u'\u00A7', u'\u00B3', "3"},
    {0x36, 0x07, u'6', u'&', 0, "6"},
    {0x37, 0x08, u'7', u'/', u'{', "7"},
    {0x38, 0x09, u'8', u'(', u'[', "8"},
    {0x39, 0x0A, u'9', u')', u']', "9"},
    {0x45, 0x12, u'e', u'E', u'\u20AC', "E"},
    {0x51, 0x10, u'q', u'Q', u'@', "Q"},
    {0x59, 0x2C, u'y', u'Y', 0, "Y"},
    {0x5A, 0x15, u'z', u'Z', 0, "Z"},
    {0xBA, 0x1A, u'\u00FC', u'\u00DC', 0, "u umlaut"},
    {0xBB, 0x1B, u'+', u'*', u'~', "plus"},
    {0xBC, 0x33, u',', u';', 0, "comma"},
    {0xBD, 0x35, u'-', u'_', 0, "minus"},
    {0xBE, 0x34, u'.', u':', 0, "period"},
    {0xBF, 0x2B, u'#', u'\'', 0, "hash"},
    {0xC0, 0x27, u'\u00F6', u'\u00D6', 0, "o umlaut"},
    {0xDB, 0x0C, u'\u00DF', u'?', u'\\', "sharp s"},
    {0xDC, 0x29, u'^', u'\u00B0', 0, "circumflex"},
    {0xDE, 0x28, u'\u00E4', u'\u00C4', 0, "a umlaut"},
    {0xE2, 0x56, u'<', u'>', u'|', "angle bracket"},
};

// A linear search that gives the address of the row in the table itself, or null. N is deduced
// from the argument, so rows can be added without keeping a count anywhere. The first match wins,
// so a code must not be listed twice in one table.
template <std::size_t N> const LayoutKey* findIn(const LayoutKey (&table)[N], uint32_t vk) {
    for (const LayoutKey& key : table) {
        if (key.vk == vk) {
            return &key;
        }
    }
    return nullptr;
}

// The high bit of a key's state byte means held down; the low bit is the toggle, which Caps Lock
// alone is asked for below.
bool down(const uint8_t* state, uint32_t vk) {
    return (state[vk] & 0x80) != 0;
}

// Meant for a row's base character, which is lower case for the letter keys, so capitals need no
// test.
bool isLetter(WideChar ch) {
    return ch >= u'a' && ch <= u'z';
}

} // namespace

// A German row replaces the United States row whole, scan code included: 0x59 gives scan code 0x2C
// in German and 0x15 otherwise. Codes without a German row, such as 0x41 for A, fall through to
// the United States table.
const LayoutKey* findLayoutKey(KeyboardLayout layout, uint32_t vk) {
    if (layout == KeyboardLayout::German) {
        if (const LayoutKey* key = findIn(kGerman, vk)) {
            return key;
        }
    }
    return findIn(kUnitedStates, vk);
}

// The United States rows serve only as a list of key codes; the characters compared are those of
// the requested layout. German "/" is thus found at code 0x37, the 7 key, with shift set, while
// the United States layout finds it at 0xBF without. When null is returned, shift keeps the value
// it had.
const LayoutKey* keyForCharacter(KeyboardLayout layout, WideChar ch, bool& shift) {
    for (const LayoutKey& candidate : kUnitedStates) {
        // Cannot be null, because the code comes from the table that findLayoutKey falls back to.
        const LayoutKey* key = findLayoutKey(layout, candidate.vk);
        if (key->base == ch || key->shifted == ch) {
            // The base character takes precedence: Space has the same character in both columns
            // and is reported without Shift.
            shift = key->base != ch;
            return key;
        }
    }
    return nullptr;
}

// The order of the tests matters: AltGr arrives as Ctrl and Alt together and must be settled
// before Ctrl alone is handled. Alt by itself changes nothing.
WideChar layoutCharacter(const LayoutKey& key, const uint8_t* state) {
    const bool ctrl = down(state, 0x11);
    const bool alt = down(state, 0x12);
    if (ctrl && alt) {
        return key.altGr;
    }
    bool shift = down(state, 0x10);
    // Caps Lock reverses Shift for letters only, so Shift with Caps Lock on gives "a" again, while
    // "1" still needs Shift for "!".
    if (isLetter(key.base) && (state[0x14] & 1) != 0) {
        shift = !shift;
    }
    if (ctrl) {
        // Ctrl gives the control characters of the letters and of "[", "\" and "]".
        if (isLetter(key.base) || key.base == u'[' || key.base == u'\\' || key.base == u']') {
            // Keeping the low five bits maps "c" (0x63) to 3 and "[" (0x5B) to 27. The base
            // character is used, so holding Shift as well makes no difference.
            return static_cast<WideChar>(key.base & 0x1F);
        }
        if (key.vk == 0x08) {
            return 127;
        }
        // With Ctrl, Enter gives a line feed instead of its usual 13 and Space stays a space; the
        // keys left over type nothing.
        return key.vk == 0x0D ? WideChar(10) : key.vk == 0x20 ? WideChar(u' ') : WideChar(0);
    }
    return shift ? key.shifted : key.base;
}

} // namespace tavik
