// The wide-character table against the C library's wcwidth, which the terminal draws by.
#include "foundation/TextChars.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace tavik {
namespace {

TEST(WidthTableTest, WideCharactersAreThoseTheCLibraryDrawsTwoCellsWide) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no UTF-8 locale";
    }
    for (char32_t cp = 0; cp < 0x110000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) {
            continue;
        }
        ASSERT_EQ(isWideChar(cp), ::wcwidth(static_cast<wchar_t>(cp)) == 2)
            << std::hex << static_cast<uint32_t>(cp);
    }
    std::setlocale(LC_CTYPE, "C");
}

} // namespace
} // namespace tavik
