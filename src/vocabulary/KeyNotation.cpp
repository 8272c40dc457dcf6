// Key notation ("<C-W>", "<Esc>", plain characters) parsed into keys and keys rendered back.
#include "KeyNotation.h"

#include "KeyNameTable.h"
#include "foundation/TextChars.h"

#include <new>

namespace tavik {
namespace {

WideChar asciiLower(WideChar ch) {
    return ch >= u'A' && ch <= u'Z' ? ch + (u'a' - u'A') : ch;
}
WideChar asciiUpper(WideChar ch) {
    return ch >= u'a' && ch <= u'z' ? ch - (u'a' - u'A') : ch;
}

// Case is folded for ASCII letters only, so no other character ever matches a name's letter.
bool matchesIgnoringCase(WideChar ch, char nameChar) {
    const auto expected = static_cast<WideChar>(nameChar);
    return asciiLower(ch) == expected || asciiUpper(ch) == expected;
}

uint32_t modifierForLetter(WideChar ch) {
    switch (ch) {
    case u'C':
    case u'c':
        return kCtrl;
    case u'A':
    case u'a':
    case u'M':
    case u'm':
        return kAlt;
    case u'S':
    case u's':
        return kShift;
    default:
        return 0;
    }
}

// The end of the name when text at index begins with it (ignoring case), otherwise index.
uint32_t matchNameAt(TextSpan text, uint32_t index, const char* name) {
    uint32_t i = index;
    for (const char* n = name; *n != 0; ++n, ++i) {
        if (i >= text.length || !matchesIgnoringCase(text[i], *n)) {
            return index;
        }
    }
    return i;
}

// <C-a> and <C-A> are the control character 1, as the keyboard delivers Ctrl+A; Alt keeps
// the character as it is.
void foldCtrlIntoCode(KeyStroke& key) {
    if (key.kind != KeyKind::Char || (key.modifiers & kCtrl) == 0 || (key.modifiers & kAlt) != 0) {
        return;
    }
    if (key.code >= 64 && key.code <= 95) {
        key.code -= 64;
    } else if (key.code >= 97 && key.code <= 122) {
        key.code -= 96;
    }
}

const char* controlCharName(uint32_t code) {
    switch (code) {
    case 27:
        return "Escape";
    case 13:
        return "CR";
    case 10:
        return "LF";
    case 8:
        return "Backspace";
    case 9:
        return "Tab";
    default:
        return nullptr;
    }
}

void renderChar(WideString& out, KeyStroke key) {
    // Only the low 16 bits of a character's code are significant.
    const uint32_t code = key.code & 0xFFFFu;
    const bool ctrl = (key.modifiers & kCtrl) != 0;
    const bool alt = (key.modifiers & kAlt) != 0;
    // The halves of a surrogate pair stay bare, side by side, so that a register holding typed
    // keys holds the whole character.
    const bool half =
        isHighSurrogate(static_cast<WideChar>(code)) || isLowSurrogate(static_cast<WideChar>(code));
    if (!ctrl && !alt && ((code >= 32 && code <= 127) || half)) {
        if (code == '<' || code == '\\') {
            out.appendChar(u'\\');
        }
        out.appendChar(static_cast<WideChar>(code));
        return;
    }
    out.appendChar(u'<');
    if (alt) {
        out.appendAscii("A-");
    }
    if ((key.modifiers & kShift) != 0) {
        out.appendAscii("S-");
    }
    if (code >= 32) {
        if (ctrl || code > 127) {
            out.appendAscii("C-");
        }
        out.appendChar(static_cast<WideChar>(code));
    } else if (const char* name = controlCharName(code); name != nullptr) {
        out.appendAscii(name);
    } else {
        out.appendAscii("C-");
        out.appendChar(static_cast<WideChar>(code + 64));
    }
    out.appendChar(u'>');
}

void renderVirtualKey(WideString& out, KeyStroke key) {
    for (const KeyName& row : kKeyNameTable) {
        // A zero in the virtual-key column marks a character row, not virtual key 0.
        if (row.virtualKey == 0 || row.virtualKey != key.code) {
            continue;
        }
        out.appendChar(u'<');
        if ((key.modifiers & kCtrl) != 0) {
            out.appendAscii("C-");
        }
        if ((key.modifiers & kAlt) != 0) {
            out.appendAscii("A-");
        }
        if ((key.modifiers & kShift) != 0) {
            out.appendAscii("S-");
        }
        out.appendAscii(row.name);
        out.appendChar(u'>');
        return;
    }
}

} // namespace

GrowArray<KeyStroke> parseKeyNotation(TextSpan text) {
    GrowArray<KeyStroke> keys;
    uint32_t i = 0;
    while (i < text.length) {
        KeyStroke key;
        i = parseOneKey(text, i, key);
        if (keys.push(key) != 0) {
            throw std::bad_alloc();
        }
    }
    return keys;
}

uint32_t parseOneKey(TextSpan text, uint32_t index, KeyStroke& key) {
    key = KeyStroke{};
    if (index >= text.length) {
        return index;
    }
    const WideChar first = text[index];
    if (first == u'\\') {
        if (index + 1 < text.length) {
            key = {text[index + 1], KeyKind::Char, 0};
            return index + 2;
        }
        key = {first, KeyKind::Char, 0};
        return index + 1;
    }
    if (first == u'<') {
        uint32_t j = index + 1;
        for (uint32_t next = parseModifierPrefix(text, j, key); next != j;
             next = parseModifierPrefix(text, j, key)) {
            j = next;
        }
        const uint32_t end = matchKeyName(text, j, key);
        if (end == j) {
            // Not a bracketed key: the "<" stands alone, prefixes included, and what follows
            // is read as keys of its own.
            key = {first, KeyKind::Char, 0};
            return index + 1;
        }
        foldCtrlIntoCode(key);
        return end;
    }
    key = {first, KeyKind::Char, 0};
    return index + 1;
}

uint32_t parseModifierPrefix(TextSpan text, uint32_t index, KeyStroke& key) {
    if (index + 1 >= text.length || text[index + 1] != u'-') {
        return index;
    }
    const uint32_t bit = modifierForLetter(text[index]);
    if (bit == 0) {
        return index;
    }
    key.modifiers |= bit;
    return index + 2;
}

uint32_t matchKeyName(TextSpan text, uint32_t index, KeyStroke& key) {
    if (index >= text.length) {
        return index;
    }
    for (const KeyName& row : kKeyNameTable) {
        const uint32_t end = matchNameAt(text, index, row.name);
        // "Esc" in "<Escape>" is not followed by ">": the search goes on to "Escape".
        if (end == index || end >= text.length || text[end] != u'>') {
            continue;
        }
        if (row.virtualKey != 0) {
            key.code = row.virtualKey;
            key.kind = KeyKind::VirtualKey;
        } else {
            key.code = row.character;
            key.kind = KeyKind::Char;
        }
        return end + 1;
    }
    if (index + 1 < text.length && text[index + 1] == u'>') {
        key.code = text[index];
        key.kind = KeyKind::Char;
        return index + 2;
    }
    return index;
}

void renderKey(WideString& out, KeyStroke key) {
    if (key.kind == KeyKind::Char) {
        renderChar(out, key);
    } else if (key.kind == KeyKind::VirtualKey) {
        renderVirtualKey(out, key);
    }
}

} // namespace tavik
