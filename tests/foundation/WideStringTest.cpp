/*
 * Pins down how a growable UTF-16 string keeps its buffer and finds its end. Capacity counts the
 * closing zero, length runs to the first zero, and assigning a null string leaves the target null
 * with both at 0. A source may lie in the string's own buffer, and bytes that are not valid UTF-8
 * come out as U+FFFD.
 */
#include "foundation/WideString.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(WideString, NullSourceMakesTheTargetNull) {
    WideString s(u"abc"_ts);
    WideString null;
    s.assign(null);
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(s.capacity(), 0u);
    EXPECT_EQ(s.length(), 0u);
}

TEST(WideString, AssignIsExactAndAppendsGrowByHalfAgain) {
    WideString s;
    EXPECT_EQ(s.appendChar(u'x'), 0u);
    EXPECT_EQ(s.capacity(), 8u);
    s.assign(u"hello world"_ts);
    // Eleven units and the closing zero need exactly 12.
    EXPECT_EQ(s.capacity(), 12u);
    s.append(u"!!"_ts);
    // Thirteen units and the zero need 14, and half again on 12 gives 18.
    EXPECT_EQ(s.capacity(), 18u);
    EXPECT_EQ(s, u"hello world!!"_ts);
    s.assign(u"hi"_ts);
    EXPECT_EQ(s.capacity(), 18u) << "a large enough buffer is kept";
    EXPECT_EQ(s.appendChar(u'!'), 2u);
    // A string built unit by unit or line by line moves a logarithmic number of times.
    for (auto append : {+[](WideString& w) { w.appendChar(u'a'); },
                        +[](WideString& w) { w.append(u"line\n"_ts); }}) {
        WideString built;
        int moves = 0;
        for (int i = 0; i < 100000; ++i) {
            const uint32_t before = built.capacity();
            append(built);
            moves += built.capacity() != before ? 1 : 0;
        }
        // Growing by half from 8 reaches the 500,000 units of the second builder in under 30
        // moves; growth by a small fixed amount would go far past 40.
        EXPECT_LT(moves, 40);
    }
}

TEST(WideString, EmbeddedZeroEndsTheString) {
    WideString s(u"ab"_ts);
    EXPECT_EQ(s.appendChar(0), 2u);
    EXPECT_EQ(s.length(), 2u);
    EXPECT_EQ(s.appendChar(u'c'), 2u) << "the next character lands on the zero";
}

TEST(WideString, AssignFromItsOwnTextIsSafe) {
    WideString s(u"abcdef"_ts);
    s.assign(s.span().subspan(2, 3));
    EXPECT_EQ(s, u"cde"_ts);
    s.append(s.span());
    EXPECT_EQ(s, u"cdecde"_ts);
}

TEST(WideString, FromBytesDecodesUtf8AndMarksBadBytes) {
    struct Case {
        const char* bytes;
        std::u16string expected;
    } cases[] = {
        {"plain", u"plain"},
        {"caf\xc3\xa9", u"caf\u00e9"},
        {"\xe2\x80\x9cq\xe2\x80\x9d", u"\u201cq\u201d"},
        {"\xf0\x9f\x98\x80", u"\xd83d\xde00"},
        {"a\xffz", u"a\ufffdz"},
        {"\xc3", u"\ufffd"},
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"\xc0\xaf", u"\ufffd\ufffd"},
    };
    for (const auto& c : cases) {
        WideString s;
        // The length stops at the first zero byte, so no case can hold one.
        s.fromBytes(c.bytes, static_cast<uint32_t>(std::char_traits<char>::length(c.bytes)));
        EXPECT_EQ(std::u16string(s.data(), s.length()), c.expected) << c.bytes;
    }
}

} // namespace
} // namespace tavik
