// Pattern matching as a table: pattern, text, options, where the first match starts, its
// text and the text of each group.
#include "PatternTestSupport.h"
#include "vocabulary/EditorOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

// Each row of the table goes through the whole path: compile the pattern, derive a case rule from
// the compiled result, search a small text for the first match and compare its start, text and
// groups. The option bits enter at two points, since the magic bit picks the level before
// compiling and the two case bits are applied after it. Platform, pattern and lines are built anew
// in each test, so rows share no state and their order carries no meaning. Three separate tests
// then call the matcher and the case rule directly for what a row cannot express, such as a start
// column of -1 or the extent of a match.
constexpr uint32_t kNoOptions = 0;
// Separate bits let one row combine options: "Foo" on "foo" matches with this bit alone, but not
// when kSmartcase is added.
constexpr uint32_t kIgnorecase = 1u << 0;
constexpr uint32_t kSmartcase = 1u << 1;
constexpr uint32_t kNomagic = 1u << 2;

// Only the line field is compared with this value. In rows that use it, the column 0 and the empty
// match text are fillers that no check reads.
constexpr int32_t kNone = -1;

// The pointers refer to string literals, which live as long as the program, so copies of a row
// stay valid wherever the test framework keeps them.
struct MatchCase {
    const char16_t* pattern;
    const char16_t* text;
    uint32_t options;
    /// Where the match starts (column in characters), or kNone.
    int32_t line;
    int32_t col;
    // An empty string here means a match of length zero, which differs from no match: "a*" on
    // "baaa" succeeds at column 0 without taking a character.
    const char16_t* match;
    /// Group texts from group 1 on; nullptr for a group that took no part.
    std::vector<const char16_t*> groups = {};
};

// GoogleTest prints the parameter of a failed test with this operator; without it the report would
// show the raw bytes of the struct. Only the pattern is printed.
std::ostream& operator<<(std::ostream& os, const MatchCase& c) {
    std::string s;
    for (const char16_t* p = c.pattern; *p != 0; ++p) {
        s += *p < 128 ? static_cast<char>(*p) : '?';
    }
    return os << s;
}

const MatchCase kCases[] = {
    // Literals, "." and alternation.
    {u"foo", u"a foo b", kNoOptions, 0, 2, u"foo"},
    {u"a.c", u"xabc", kNoOptions, 0, 1, u"abc"},
    {u"a.c", u"a\nc", kNoOptions, kNone, 0, u""},
    {u"a\\|b", u"xxb", kNoOptions, 0, 2, u"b"},
    {u"a\\|b", u"ba", kNoOptions, 0, 0, u"b"},
    {u"ab\\|a", u"ab", kNoOptions, 0, 0, u"ab"},
    {u"\\va|b", u"cb", kNoOptions, 0, 1, u"b"},
    {u"\\v(x)y", u"axy", kNoOptions, 0, 1, u"xy", {u"x"}},
    {u"\\v(a|b)+", u"abba", kNoOptions, 0, 0, u"abba", {u"a"}},
    // Magic levels.
    {u"\\V.", u"a.b", kNoOptions, 0, 1, u"."},
    {u"\\V.", u"abc", kNoOptions, kNone, 0, u""},
    {u"\\V\\.", u"abc", kNoOptions, 0, 0, u"a"},
    {u"\\Ma*", u"aa*", kNoOptions, 0, 1, u"a*"},
    {u"\\Ma\\*", u"aaab", kNoOptions, 0, 0, u"aaa"},
    {u"\\v\\{", u"a{", kNoOptions, 0, 1, u"{"},
    {u"\\va{2}", u"aaa", kNoOptions, 0, 0, u"aa"},
    {u"\\v<foo>", u"foobar foo", kNoOptions, 0, 7, u"foo"},
    {u"\\ma.\\Va.", u"xaza.", kNoOptions, 0, 1, u"aza."},
    {u"a.c", u"abc a.c", kNomagic, 0, 4, u"a.c"},
    {u"a\\.c", u"abc", kNomagic, 0, 0, u"abc"},
    {u"a*", u"aa*", kNomagic, 0, 1, u"a*"},
    {u"a\\*b", u"aab", kNomagic, 0, 0, u"aab"},
    {u"[b]", u"a[b]b", kNomagic, 0, 1, u"[b]"},
    {u"\\m[b]", u"a[b]b", kNomagic, 0, 2, u"b"},
    // "^" and "$" by position.
    {u"a^b", u"a^b", kNoOptions, 0, 0, u"a^b"},
    {u"a$b", u"xa$b", kNoOptions, 0, 1, u"a$b"},
    {u"^a", u"ba\na", kNoOptions, 1, 0, u"a"},
    {u"a$", u"ab\nba", kNoOptions, 1, 1, u"a"},
    {u"\\v^a", u"ba\na", kNoOptions, 1, 0, u"a"},
    {u"^*", u"a*\n*b", kNoOptions, 1, 0, u"*"},
    {u"\\V^a", u"^a", kNoOptions, 0, 0, u"^a"},
    {u"\\V\\^a", u"^a\na", kNoOptions, 1, 0, u"a"},
    {u"\\^a", u"b^a", kNoOptions, 0, 1, u"^a"},
    {u"x\\_^a", u"x\na", kNoOptions, kNone, 0, u""},
    {u"x\\_$\\n\\_^a", u"x\na", kNoOptions, 0, 0, u"x\na"},
    {u"a$\\c", u"ab\nA", kNoOptions, 1, 0, u"A"},
    // Case.
    {u"foo\\c", u"xFOO", kNoOptions, 0, 1, u"FOO"},
    {u"\\cfoo", u"FoO", kNoOptions, 0, 0, u"FoO"},
    {u"Foo", u"foo", kIgnorecase | kSmartcase, kNone, 0, u""},
    {u"foo", u"FOO", kIgnorecase | kSmartcase, 0, 0, u"FOO"},
    {u"Foo", u"foo", kIgnorecase, 0, 0, u"foo"},
    {u"foo\\C", u"FOO", kIgnorecase, kNone, 0, u""},
    {u"\\u", u"ab", kIgnorecase, kNone, 0, u""},
    {u"[[:upper:]]", u"ab", kIgnorecase, kNone, 0, u""},
    {u"[A-Z]", u"1b", kIgnorecase, 0, 1, u"b"},
    {u"[\u00e9]", u"\u00c9", kIgnorecase, 0, 0, u"\u00c9"},
    {u"\u00e9", u"\u00c9", kIgnorecase, 0, 0, u"\u00c9"},
    {u"\\(a\\)\\1", u"aA", kIgnorecase, 0, 0, u"aA", {u"a"}},
    // Counted repeats.
    {u"a\\{2,3}", u"aa", kNoOptions, 0, 0, u"aa"},
    {u"a\\{2,3}", u"aaa", kNoOptions, 0, 0, u"aaa"},
    {u"a\\{2,3}", u"aaaa", kNoOptions, 0, 0, u"aaa"},
    {u"a\\{2,3}", u"a", kNoOptions, kNone, 0, u""},
    {u"a\\{-2,3}", u"aaaa", kNoOptions, 0, 0, u"aa"},
    {u"a\\{2}", u"aaa", kNoOptions, 0, 0, u"aa"},
    {u"a\\{,2}", u"aaa", kNoOptions, 0, 0, u"aa"},
    {u"a\\{2,}", u"aaaaa", kNoOptions, 0, 0, u"aaaaa"},
    {u"a\\{}", u"aaab", kNoOptions, 0, 0, u"aaa"},
    {u"a\\{-}b", u"aaab", kNoOptions, 0, 0, u"aaab"},
    {u"a\\{-1,}", u"aaa", kNoOptions, 0, 0, u"a"},
    {u"a\\{3,1}", u"aaaa", kNoOptions, 0, 0, u"aaa"},
    {u"a\\{-3,1}", u"aaaa", kNoOptions, 0, 0, u"a"},
    {u"ab\\{2\\}", u"abbb", kNoOptions, 0, 0, u"abb"},
    {u"a\\{0}b", u"aab", kNoOptions, 0, 2, u"b"},
    {u"\\(ab\\)\\{2}", u"abababab", kNoOptions, 0, 0, u"abab", {u"ab"}},
    {u"\\(a\\{2}\\)\\{2}", u"aaaaa", kNoOptions, 0, 0, u"aaaa", {u"aa"}},
    {u"\\(\\)\\{2,}x", u"x", kNoOptions, 0, 0, u"x", {u""}},
    // Other multis.
    {u"ab*", u"abbbc", kNoOptions, 0, 0, u"abbb"},
    {u"ab\\+", u"acabb", kNoOptions, 0, 2, u"abb"},
    {u"ab\\=c", u"ac", kNoOptions, 0, 0, u"ac"},
    {u"ab\\?c", u"abc", kNoOptions, 0, 0, u"abc"},
    {u"a*", u"baaa", kNoOptions, 0, 0, u""},
    {u"*a", u"x*a", kNoOptions, 0, 1, u"*a"},
    {u"\\(a*\\)*b", u"aab", kNoOptions, 0, 0, u"aab", {u""}},
    {u"\\(a\\|b\\)*c", u"abac", kNoOptions, 0, 0, u"abac", {u"a"}},
    {u"\\(ab\\)\\+", u"xababa", kNoOptions, 0, 1, u"abab", {u"ab"}},
    {u"\\(x\\)\\=y", u"y", kNoOptions, 0, 0, u"y", {nullptr}},
    {u"\\%(ab\\)\\+", u"ababx", kNoOptions, 0, 0, u"abab", {nullptr}},
    // Classes.
    {u"\\s\\+", u"a \t b", kNoOptions, 0, 1, u" \t "},
    {u"\\S\\+", u"  ab ", kNoOptions, 0, 2, u"ab"},
    {u"\\d\\+", u"ab123c", kNoOptions, 0, 2, u"123"},
    {u"\\D\\+", u"12ab3", kNoOptions, 0, 2, u"ab"},
    {u"\\x\\+", u"xyzBEEFg", kNoOptions, 0, 3, u"BEEF"},
    {u"\\X", u"0aG", kNoOptions, 0, 2, u"G"},
    {u"\\o\\+", u"9078", kNoOptions, 0, 1, u"07"},
    {u"\\O", u"78", kNoOptions, 0, 1, u"8"},
    {u"\\w\\+", u"+a_1+", kNoOptions, 0, 1, u"a_1"},
    {u"\\w", u"\u00e9a", kNoOptions, 0, 1, u"a"},
    {u"\\w", u"\u00e9", kNoOptions, kNone, 0, u""},
    {u"\\W", u"a\u00e9", kNoOptions, 0, 1, u"\u00e9"},
    {u"\\h\\+", u"1_ab2", kNoOptions, 0, 1, u"_ab"},
    {u"\\H", u"_a1", kNoOptions, 0, 2, u"1"},
    {u"\\a\\+", u"_ab1", kNoOptions, 0, 1, u"ab"},
    {u"\\A", u"ab1", kNoOptions, 0, 2, u"1"},
    {u"\\l\\+", u"ABcdE", kNoOptions, 0, 2, u"cd"},
    {u"\\L", u"abC", kNoOptions, 0, 2, u"C"},
    {u"\\u\\+", u"abCDe", kNoOptions, 0, 2, u"CD"},
    {u"\\U", u"ABc", kNoOptions, 0, 2, u"c"},
    {u"\\i\\+", u"-a_9-", kNoOptions, 0, 1, u"a_9"},
    {u"\\I\\+", u"9a_9", kNoOptions, 0, 1, u"a_"},
    {u"\\k\\+", u"-a_9-", kNoOptions, 0, 1, u"a_9"},
    {u"\\K\\+", u"9a_9", kNoOptions, 0, 1, u"a_"},
    {u"\\f\\+", u" a/b.c\\1 ", kNoOptions, 0, 1, u"a/b.c\\1"},
    {u"\\F\\+", u"1a/b.c1", kNoOptions, 0, 1, u"a/b.c"},
    {u"\\p\\+", u"\ta b~\t", kNoOptions, 0, 1, u"a b~"},
    {u"\\P\\+", u"1a b2", kNoOptions, 0, 1, u"a b"},
    {u"\\p", u"\u00e9", kNoOptions, kNone, 0, u""},
    {u"\\_s\\+", u"a \n b", kNoOptions, 0, 1, u" \n "},
    {u"x\\_s*y", u"x \n y", kNoOptions, 0, 0, u"x \n y"},
    {u"a\\_.b", u"a\nb", kNoOptions, 0, 0, u"a\nb"},
    {u"a\\_.b", u"axb", kNoOptions, 0, 0, u"axb"},
    // Bracket expressions.
    {u"[a-c]\\+", u"xabcd", kNoOptions, 0, 1, u"abc"},
    {u"[[:alpha:]]\\+", u"12abcD3", kNoOptions, 0, 2, u"abcD"},
    {u"[[:alpha:]]", u"\u00e9", kNoOptions, kNone, 0, u""},
    {u"[^a-z]", u"ab\u00e9", kNoOptions, 0, 2, u"\u00e9"},
    {u"[a-\u00ff]", u"\u00e9b", kNoOptions, 0, 1, u"b"},
    {u"[^ab]", u"ab\nc", kNoOptions, 1, 0, u"c"},
    {u"\\_[^ab]", u"ab\nc", kNoOptions, 0, 2, u"\n"},
    {u"[]x]", u"a]", kNoOptions, 0, 1, u"]"},
    {u"[^]]", u"]a", kNoOptions, 0, 1, u"a"},
    {u"[\\]]", u"a]", kNoOptions, 0, 1, u"]"},
    {u"[a\\-z]", u"b-", kNoOptions, 0, 1, u"-"},
    {u"[a-]", u"b-", kNoOptions, 0, 1, u"-"},
    {u"[\\\\]", u"a\\", kNoOptions, 0, 1, u"\\"},
    {u"[\\x]", u"ax", kNoOptions, 0, 1, u"x"},
    {u"[\\t]", u"a\tb", kNoOptions, 0, 1, u"\t"},
    {u"[[:digit:]x]\\+", u"ab1x2", kNoOptions, 0, 2, u"1x2"},
    {u"[[:space:]]", u"a\tb", kNoOptions, 0, 1, u"\t"},
    {u"[[:blank:]]", u"a b", kNoOptions, 0, 1, u" "},
    {u"[[:punct:]]\\+", u"ab.,!c", kNoOptions, 0, 2, u".,!"},
    {u"[[:alnum:]]\\+", u"-a1-", kNoOptions, 0, 1, u"a1"},
    {u"[[:lower:]]\\+", u"ABcdE", kNoOptions, 0, 2, u"cd"},
    {u"[[:xdigit:]]\\+", u"xyzF0g", kNoOptions, 0, 3, u"F0"},
    {u"[[:print:]]\\+", u"\ta b\t", kNoOptions, 0, 1, u"a b"},
    {u"[[:graph:]]\\+", u" ab ", kNoOptions, 0, 1, u"ab"},
    {u"[[:cntrl:]]", u"a\tb", kNoOptions, 0, 1, u"\t"},
    {u"[[:tab:]]", u"a\tb", kNoOptions, 0, 1, u"\t"},
    {u"[[:escape:]]", u"a\u001bb", kNoOptions, 0, 1, u"\u001b"},
    {u"[[:backspace:]]", u"a\bb", kNoOptions, 0, 1, u"\b"},
    {u"[[:return:]]", u"a\u000ab", kNoOptions, kNone, 0, u""},
    {u"a\\_[b]*c", u"ab\nbc", kNoOptions, 0, 0, u"ab\nbc"},
    {u"a[\\n]b", u"a\nb", kNoOptions, 0, 0, u"a\nb"},
    // Groups, back-references, \zs, \ze, "\&".
    {u"\\(ab\\)\\1", u"xabab", kNoOptions, 0, 1, u"abab", {u"ab"}},
    {u"\\(a\\)\\%(b\\)\\(c\\)", u"abc", kNoOptions, 0, 0, u"abc", {u"a", u"c"}},
    {u"\\(a\\(b\\)\\)c", u"abc", kNoOptions, 0, 0, u"abc", {u"ab", u"b"}},
    {u"\\(a\\|b\\)\\1", u"abb", kNoOptions, 0, 1, u"bb", {u"b"}},
    {u"\\1a", u"a", kNoOptions, 0, 0, u"a"},
    {u"\\(a\\n\\)\\1", u"a\na\nb", kNoOptions, 0, 0, u"a\na\n", {u"a\n"}},
    {u"x\\zsy", u"axy", kNoOptions, 0, 2, u"y"},
    {u"x\\zey", u"axy", kNoOptions, 0, 1, u"x"},
    {u"a\\zsb\\zec", u"abc", kNoOptions, 0, 1, u"b"},
    {u"foo\\&....", u"xfoo\nfoo1", kNoOptions, 1, 0, u"foo1"},
    {u".*bar\\&foo", u"foo bar", kNoOptions, 0, 0, u"foo"},
    {u"\\<foo\\>", u"foobar foo", kNoOptions, 0, 7, u"foo"},
    {u"\\<\u00e9", u"a\u00e9 \u00e9", kNoOptions, 0, 3, u"\u00e9"},
    {u"o\\>", u"oo o", kNoOptions, 0, 1, u"o"},
    // Line ends and escapes.
    {u"a\\nb", u"xa\nby", kNoOptions, 0, 1, u"a\nb"},
    {u"a\\n", u"a", kNoOptions, kNone, 0, u""},
    {u"\\n\\n", u"a\n\nb", kNoOptions, 0, 1, u"\n\n"},
    {u"\\t", u"a\tb", kNoOptions, 0, 1, u"\t"},
    {u"\\e", u"a\u001b", kNoOptions, 0, 1, u"\u001b"},
    {u"\\\\", u"a\\b", kNoOptions, 0, 1, u"\\"},
    {u"\\%x\\%y", u"axy", kNoOptions, 0, 1, u"xy"},
    {u"\\q", u"aq", kNoOptions, 0, 1, u"q"},
    {u"\\zq", u"azq", kNoOptions, 0, 1, u"zq"},
    {u"", u"abc", kNoOptions, 0, 0, u""},
};

class PatternMatchTest : public ::testing::TestWithParam<MatchCase> {};

// A failed ASSERT ends only the row at hand; the EXPECT checks let one run report a wrong start,
// text and group together.
TEST_P(PatternMatchTest, FirstMatch) {
    const MatchCase& c = GetParam();
    MemoryPlatform platform;
    CompiledPattern pattern;
    // spanOf stores a pointer and a length, not a copy, so this string has to stay alive and
    // unchanged while the span is in use.
    const std::u16string text(c.pattern);
    // The comparison turns the bit around, as the function is given whether magic is on. Under
    // kNomagic "[b]" is literal text and matches at column 1 of "a[b]b", while "\m[b]" switches
    // back to a set and matches the "b" at column 2.
    const MagicLevel level = startLevelFor((c.options & kNomagic) == 0);
    ASSERT_EQ(compilePattern(spanOf(text), level, 0, platform, pattern), PatternError::None);
    // This has to follow the compile, because the rule depends on what the compiled pattern holds:
    // with both options on, "foo" ignores case and "Foo" does not.
    const CaseRule rule =
        caseRuleFor(pattern, (c.options & kIgnorecase) != 0, (c.options & kSmartcase) != 0);
    const VectorLines lines(c.text);
    // Starts are tried line by line and column by column, so the leftmost start wins over the
    // order of branches: "a\|b" on "ba" gives "b" at column 0. The column just past the last
    // character is tried too, which is how "\_[^ab]" can match the line end at column 2 of
    // "ab\nc".
    const MatchResult result = findFirst(pattern, lines, rule, platform);
    // The outcome is compared with NoMatch itself, so a search that ends with some other outcome
    // than a match does not pass as a correct refusal.
    if (c.line == kNone) {
        EXPECT_EQ(result.outcome, MatchOutcome::NoMatch);
        return;
    }
    // The spans below are meaningful only after a match, so a failure stops here and prints the
    // compiled program to show what was run.
    ASSERT_EQ(result.outcome, MatchOutcome::Matched) << dumpProgram(pattern);
    // Positions count bytes and a char16_t unit takes two, so "foo" in "a foo b", at column 2,
    // must start at byte 4.
    EXPECT_EQ(result.match.start, (MatchPos{c.line, 2 * c.col}));
    // With the start already checked, the text also pins down the end: "a\{2,3}" on "aaaa" has to
    // stop after three characters. Line ends inside the match come back as "\n", so rows that
    // cross lines can be written as plain strings.
    EXPECT_TRUE(lines.textOf(result.match) == c.match) << dumpProgram(pattern);
    // Slot 0 of the result is the whole match, hence the shift by one. "\(a\)\%(b\)\(c\)" lists
    // "a" and "c", which are compared with slots 1 and 2. Groups that a row does not list are not
    // checked.
    for (size_t g = 0; g < c.groups.size(); ++g) {
        const MatchSpan& span = result.groups[g + 1];
        // A null pointer and an empty string say different things: "\(x\)\=y" on "y" leaves its
        // group unset, while "\(\)\{2,}x" sets its group to an empty span.
        if (c.groups[g] == nullptr) {
            EXPECT_FALSE(span.isSet()) << "group " << g + 1;
        } else {
            // The span must be known to be set before textOf uses its positions as indexes into
            // the lines.
            ASSERT_TRUE(span.isSet()) << "group " << g + 1;
            EXPECT_TRUE(lines.textOf(span) == c.groups[g]) << "group " << g + 1;
        }
    }
}

// The tests are named by their index in the table, counted from 0, so a row inserted in the middle
// renumbers the rows after it.
INSTANTIATE_TEST_SUITE_P(Table, PatternMatchTest, ::testing::ValuesIn(kCases));

TEST(PatternMatch, StartAtLineEndAndGroupZero) {
    MemoryPlatform platform;
    CompiledPattern pattern;
    ASSERT_EQ(compilePattern(u"\\n"_ts, MagicLevel::Magic, 0, platform, pattern),
              PatternError::None);
    const VectorLines lines(u"ab\ncd");
    // Column -1 asks for a start at the line end. The table cannot cover this, as findFirst passes
    // only columns from 0 up, so matchAt is called directly.
    const MatchResult r = matchAt(pattern, lines, MatchPos{0, -1}, CaseRule::MatchCase, platform);
    ASSERT_TRUE(r.matched());
    // The reported start is a real position, not the -1 passed in: "ab" has two characters, so its
    // line end is at byte 4.
    EXPECT_EQ(r.match.start, (MatchPos{0, 4}));
    // Taking a line end leads to byte 0 of the next line, not to a column beyond the end of the
    // old one.
    EXPECT_EQ(r.match.end, (MatchPos{1, 0}));
    EXPECT_EQ(r.groups[0].end, r.match.end);
}

TEST(PatternMatch, ExtentIgnoresMatchStartAndEnd) {
    MemoryPlatform platform;
    CompiledPattern pattern;
    ASSERT_EQ(compilePattern(u"a\\zsb\\zec"_ts, MagicLevel::Magic, 0, platform, pattern),
              PatternError::None);
    const VectorLines lines(u"abc");
    const MatchResult r = matchAt(pattern, lines, MatchPos{0, 0}, CaseRule::MatchCase, platform);
    ASSERT_TRUE(r.matched());
    // The extent covers everything the pattern consumed, "a", "b" and "c", which is bytes 0 to 6.
    // The match keeps only what lies between \zs and \ze, the "b" at bytes 2 to 4.
    EXPECT_EQ(r.extent.start, (MatchPos{0, 0}));
    EXPECT_EQ(r.extent.end, (MatchPos{0, 6}));
    EXPECT_EQ(r.match.start, (MatchPos{0, 2}));
    EXPECT_EQ(r.match.end, (MatchPos{0, 4}));
}

TEST(PatternMatch, CaseRuleFollowsOptions) {
    MemoryPlatform platform;
    CompiledPattern lower;
    CompiledPattern upper;
    ASSERT_EQ(compilePattern(u"foo"_ts, MagicLevel::Magic, 0, platform, lower), PatternError::None);
    ASSERT_EQ(compilePattern(u"Foo"_ts, MagicLevel::Magic, 0, platform, upper), PatternError::None);
    // The two flags are ignorecase and smartcase, in that order. Smartcase changes the outcome
    // just for the pattern with a capital: "Foo" matches case with both on and ignores it with
    // ignorecase alone.
    EXPECT_EQ(caseRuleFor(lower, false, false), CaseRule::MatchCase);
    EXPECT_EQ(caseRuleFor(lower, true, true), CaseRule::IgnoreCase);
    EXPECT_EQ(caseRuleFor(upper, true, true), CaseRule::MatchCase);
    EXPECT_EQ(caseRuleFor(upper, true, false), CaseRule::IgnoreCase);
    // The overload that reads the editor's options has to give the same answers as the one taking
    // two flags, so the case with both on is repeated through it.
    EditorOptions options;
    options.setValue(OptionId::Ignorecase, true);
    options.setValue(OptionId::Smartcase, true);
    EXPECT_EQ(caseRuleFor(upper, options), CaseRule::MatchCase);
    EXPECT_EQ(caseRuleFor(lower, options), CaseRule::IgnoreCase);
}

} // namespace
} // namespace tavik
