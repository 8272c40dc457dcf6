// The characters the ex command line's grammar is written in: blanks, ASCII letters of names
// and digits of numbers.
#pragma once

#include "foundation/TextSpan.h"

namespace tavik {

/// A blank between the parts of an ex line: a space or a tab.
inline bool isExBlank(WideChar ch) {
    return ch == u' ' || ch == u'\t';
}

/// A letter of a command or option name.
inline bool isExLetter(WideChar ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

inline bool isExDigit(WideChar ch) {
    return ch >= u'0' && ch <= u'9';
}

/// The index of the first character from i on that is not a blank.
inline uint32_t skipExBlanks(TextSpan text, uint32_t i) {
    while (i < text.length && isExBlank(text[i])) {
        ++i;
    }
    return i;
}

/// The index of the first character from i on that is not a digit.
inline uint32_t skipExDigits(TextSpan text, uint32_t i) {
    while (i < text.length && isExDigit(text[i])) {
        ++i;
    }
    return i;
}

} // namespace tavik
