#include "CharClass.h"

#include <cwctype>
#include <locale.h>

namespace tavik {

namespace {

// Created on first use and kept for the life of the process: classification is read-only.
locale_t unicodeLocale() {
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

bool isSurrogate(WideChar ch) {
    return ch >= 0xD800 && ch <= 0xDFFF;
}

} // namespace

bool isBlankChar(WideChar ch) {
    if (ch == 0) {
        return true;
    }
    locale_t loc = unicodeLocale();
    if (loc == static_cast<locale_t>(nullptr) || ch < 128) {
        return ch == ' ' || (ch >= 9 && ch <= 13);
    }
    return !isSurrogate(ch) && iswspace_l(static_cast<wint_t>(ch), loc) != 0;
}

bool isWordChar(WideChar ch) {
    if (ch == '_') {
        return true;
    }
    if (ch < 128) {
        return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    }
    locale_t loc = unicodeLocale();
    return loc != static_cast<locale_t>(nullptr) && !isSurrogate(ch) &&
           iswalnum_l(static_cast<wint_t>(ch), loc) != 0;
}

uint32_t wordEraseStart(TextSpan text, uint32_t index, uint32_t floor) {
    while (index > floor && isBlankChar(text[index - 1])) {
        --index;
    }
    if (index > floor) {
        const bool word = isWordChar(text[index - 1]);
        while (index > floor && !isBlankChar(text[index - 1]) &&
               isWordChar(text[index - 1]) == word) {
            --index;
        }
    }
    return index;
}

} // namespace tavik
