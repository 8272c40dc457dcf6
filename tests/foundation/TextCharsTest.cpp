// User-perceived characters: where they start and end in UTF-16 text, and the combining-mark
// table against glibc's widths where the C library is at hand.
#include "foundation/TextChars.h"

#include <gtest/gtest.h>

#include <string>

#ifdef __linux__
#include <clocale>
#include <cwchar>
#endif

namespace tavik {
namespace {

TextSpan spanOf(const std::u16string& text) {
    return TextSpan(text.data(), static_cast<uint32_t>(text.size()));
}

// Each row: a text, and for every unit the [start, end) of the character it belongs to.
TEST(TextChars, CharactersTakeTheirPairsAndMarks) {
    struct Row {
        const char* name;
        std::u16string text;
        std::u16string starts;
        std::u16string ends;
    };
    const Row rows[] = {
        {"plain", u"ab", {0, 1}, {1, 2}},
        {"pair", u"a\U0001F600b", {0, 1, 1, 3}, {1, 3, 3, 4}},
        {"accent", u"e\u0301x", {0, 0, 2}, {2, 2, 3}},
        {"two marks", u"a\u0323\u0302", {0, 0, 0}, {3, 3, 3}},
        {"mark on a pair", u"\U0001F600\u0301", {0, 0, 0}, {3, 3, 3}},
        {"mark beyond the BMP", u"q\U0001D165", {0, 0, 0}, {3, 3, 3}},
        {"mark first", u"\u0301a", {0, 1}, {1, 2}},
        {"lone high", u"\xD83D" u"a", {0, 1}, {1, 2}},
        {"lone low", u"a\xDE00", {0, 1}, {1, 2}},
        {"tab and wide", u"\t\u4E2D", {0, 1}, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (uint32_t i = 0; i < row.text.size(); ++i) {
            EXPECT_EQ(charStart(spanOf(row.text), i), row.starts[i]) << "unit " << i;
            EXPECT_EQ(charEnd(spanOf(row.text), i), row.ends[i]) << "unit " << i;
        }
        const auto length = static_cast<uint32_t>(row.text.size());
        EXPECT_EQ(charStart(spanOf(row.text), length), length);
        EXPECT_EQ(charEnd(spanOf(row.text), length), length);
    }
}

TEST(TextChars, CodePointsDecodePairsAndKeepLoneHalves) {
    const std::u16string text = u"\U0001F600\xD83D";
    EXPECT_EQ(codePointAt(spanOf(text), 0), U'\U0001F600');
    EXPECT_EQ(codePointAt(spanOf(text), 1), 0xDE00u);
    EXPECT_EQ(codePointAt(spanOf(text), 2), 0xD83Du);
}

#ifdef __linux__
// glibc knows every mark (a spacing one may be wide), and no character it draws with no width
// is anything but a mark, a format character, a control or a conjoining jamo.
TEST(TextChars, MarksAgreeWithGlibcWidths) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    struct Range {
        char32_t first;
        char32_t last;
    };
    // Format characters and conjoining jamo of Unicode 14.
    const Range others[] = {
        {0x0000, 0x0000},   {0x061C, 0x061C},   {0x1160, 0x11FF},   {0x180E, 0x180E},
        {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
        {0xD7B0, 0xD7FF},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x13430, 0x13438},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    auto isOther = [&others](char32_t cp) {
        for (const Range& r : others) {
            if (r.first <= cp && cp <= r.last) {
                return true;
            }
        }
        return false;
    };
    int marks = 0;
    for (char32_t cp = 0; cp < 0x110000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        const int width = wcwidth(static_cast<wchar_t>(cp));
        if (isCombiningMark(cp)) {
            ++marks;
            EXPECT_GE(width, 0) << std::hex << static_cast<uint32_t>(cp);
        } else if (width == 0) {
            EXPECT_TRUE(isOther(cp)) << std::hex << static_cast<uint32_t>(cp);
        }
    }
    EXPECT_GT(marks, 2000);
}
#endif

} // namespace
} // namespace tavik
