// The classification tables against the C library they were taken from, where that library is
// at hand, and a few characters whose class the word motions depend on.
#include "foundation/CharClass.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <cwctype>
#include <locale.h>
#endif

namespace tavik {
namespace {

// Fixes the choices that are easy to get wrong. NUL counts as blank, the no-break spaces U+00A0
// and U+2007 belong to neither class, and neither do lone surrogate halves.
TEST(CharClass, KnownCharacters) {
    struct Row {
        WideChar ch;
        bool blank;
        bool word;
    };
    const Row rows[] = {
        {0, true, false},       {u' ', true, false},    {u'\t', true, false},
        {u'\r', true, false},   {u'a', false, true},    {u'Z', false, true},
        {u'7', false, true},    {u'_', false, true},    {u'-', false, false},
        {u'.', false, false},   {0x7F, false, false},   {0x00A0, false, false},
        {0x00E9, false, true},  {0x0660, false, true},  {0x4E2D, false, true},
        {0x3000, true, false},  {0x2007, false, false}, {0x2028, true, false},
        {0xD800, false, false}, {0xDFFF, false, false}, {0xFFFF, false, false},
    };
    for (const Row& row : rows) {
        // The cast makes the stream print a hexadecimal number instead of treating the unit as a
        // character.
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(row.ch));
        EXPECT_EQ(isBlankChar(row.ch), row.blank);
        EXPECT_EQ(isWordChar(row.ch), row.word);
    }
}

#ifdef __linux__
TEST(CharClass, EveryCodeUnitIsClassedAsGlibcUtf8ClassesIt) {
    // A separate locale object leaves the process's own locale alone, so other tests are not
    // affected. It has to be released with freelocale.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == static_cast<locale_t>(nullptr)) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    int mismatches = 0;
    // The counter is wider than 16 bits because a 16-bit one would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const auto ch = static_cast<WideChar>(unit);
        // Surrogates are expected in neither class without asking the library. NUL as blank and
        // the underscore as a word character are the other two additions to its answers.
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        const bool blank = unit == 0 || (!surrogate && iswspace_l(unit, utf8) != 0);
        const bool word = unit == '_' || (!surrogate && iswalnum_l(unit, utf8) != 0);
        if (isBlankChar(ch) != blank || isWordChar(ch) != word) {
            ADD_FAILURE() << "U+" << std::hex << unit << ": blank " << isBlankChar(ch) << " word "
                          << isWordChar(ch);
            // Ten reports are enough to show a broken table. The loop is left with break, not
            // return, so that the locale is still freed.
            if (++mismatches == 10) {
                break;
            }
        }
    }
    freelocale(utf8);
}
#endif

} // namespace
} // namespace tavik
