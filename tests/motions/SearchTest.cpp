// Parsing typed searches (offsets, chains, the empty pattern) and running records over small
// texts: directions, the start position, wrapscan, case rules, the shared step budget, the
// column budget of a typed key, and the host calls of a long scan.
#include "motions/Search.h"
#include "MotionCase.h"
#include "memoryhost/HostOp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

using enum SearchOffsetKind;
using enum SearchParseStatus;

// What one pattern of a chain should come out as. A typed line without ";" gives one of these, and
// each further search after a ";" adds another.
struct ElementWant {
    bool backward;
    SearchOffsetKind kind;
    // Signed, and 1 when only the sign is typed: "e-2" gives -2, "+" gives 1, "-" gives -1 and
    // "12" gives 12.
    int32_t count;
    /// The pattern text; null for a pattern that does not compile.
    const char16_t* pattern;
};

// One typed line without its prompt, and what the parser should make of it.
struct ParseCase {
    const char16_t* text;
    // Both the prompt and the character that ends the pattern. With u'?' the slash in "a/b?" is an
    // ordinary character.
    WideChar delimiter;
    SearchParseStatus status;
    // Index of the first character the parser did not take: 4 for "foo/x", where x is no offset.
    // For a pattern that does not compile it is the start of that pattern, 6 in "foo/;/a\(", and
    // for ReuseLast it is 0.
    uint32_t stopIndex;
    // In chain order. A pattern that does not compile still has its entry here, as the last one;
    // ReuseLast expects none.
    std::vector<ElementWant> elements;
};

// Copies by length, so the result does not depend on a terminator behind the pattern text.
std::u16string patternText(const CompiledPattern& p) {
    return std::u16string(p.text, p.textLength);
}

// Some rows hold rules that are easy to miss. An escaped delimiter keeps its backslash in the
// pattern text. The empty pattern inside "foo/;//e" takes over foo from the element before it,
// with its own offset e. A ";" with nothing behind it is not consumed, so "foo/;" stops at 4. An
// offset of 99999999999 is held at 999999999 while all its digits are still taken.
TEST(ParseSearch, OffsetsChainsAndEmptyPatterns) {
    const ParseCase cases[] = {
        {u"foo", u'/', Parsed, 3, {{false, None, 0, u"foo"}}},
        {u"foo", u'?', Parsed, 3, {{true, None, 0, u"foo"}}},
        {u"foo/", u'/', Parsed, 4, {{false, None, 0, u"foo"}}},
        {u"a\\/b/", u'/', Parsed, 5, {{false, None, 0, u"a\\/b"}}},
        {u"a/b?", u'?', Parsed, 4, {{true, None, 0, u"a/b"}}},
        {u"foo/e", u'/', Parsed, 5, {{false, FromEnd, 0, u"foo"}}},
        {u"foo/e-2", u'/', Parsed, 7, {{false, FromEnd, -2, u"foo"}}},
        {u"foo/e+", u'/', Parsed, 6, {{false, FromEnd, 1, u"foo"}}},
        {u"foo/s+3", u'/', Parsed, 7, {{false, FromStart, 3, u"foo"}}},
        {u"foo/b-1", u'/', Parsed, 7, {{false, FromStart, -1, u"foo"}}},
        {u"foo/b", u'/', Parsed, 5, {{false, FromStart, 0, u"foo"}}},
        {u"foo/+1", u'/', Parsed, 6, {{false, Lines, 1, u"foo"}}},
        {u"foo/-", u'/', Parsed, 5, {{false, Lines, -1, u"foo"}}},
        {u"foo/+", u'/', Parsed, 5, {{false, Lines, 1, u"foo"}}},
        {u"foo/12", u'/', Parsed, 6, {{false, Lines, 12, u"foo"}}},
        {u"foo/99999999999", u'/', Parsed, 15, {{false, Lines, 999999999, u"foo"}}},
        {u"foo/x", u'/', Parsed, 4, {{false, None, 0, u"foo"}}},
        {u"foo/;/bar", u'/', Parsed, 9, {{false, None, 0, u"foo"}, {false, None, 0, u"bar"}}},
        {u"foo/e;?bar?s+1",
         u'/',
         Parsed,
         14,
         {{false, FromEnd, 0, u"foo"}, {true, FromStart, 1, u"bar"}}},
        {u"foo/;//e", u'/', Parsed, 8, {{false, None, 0, u"foo"}, {false, FromEnd, 0, u"foo"}}},
        {u"foo/;", u'/', Parsed, 4, {{false, None, 0, u"foo"}}},
        {u"", u'/', ReuseLast, 0, {}},
        {u"/e", u'/', ReuseLast, 0, {}},
        {u"?", u'?', ReuseLast, 0, {}},
        {u"a\\(", u'/', InvalidPattern, 0, {{false, None, 0, nullptr}}},
        {u"foo/;/a\\(",
         u'/',
         InvalidPattern,
         6,
         {{false, None, 0, u"foo"}, {false, None, 0, nullptr}}},
    };
    MemoryPlatform platform;
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(showText(c.text));
        // Fresh for each row, so patterns of the row before cannot be counted in the sizes below.
        SearchRecord record;
        const SearchParse parse =
            parseSearch(TextSpan::fromTerminated(c.text), c.delimiter, SearchOffsets::Allowed,
                        MagicLevel::Magic, platform, record);
        EXPECT_EQ(parse.status, c.status);
        EXPECT_EQ(parse.stopIndex, c.stopIndex);
        // Has to be an ASSERT: the loop below indexes both lists with the same i.
        ASSERT_EQ(record.patterns.size(), c.elements.size());
        for (size_t i = 0; i < c.elements.size(); ++i) {
            const SearchPattern& got = record.patterns[i];
            EXPECT_EQ(got.backward, c.elements[i].backward) << i;
            // Each element carries the delimiter of its own direction, not that of the first
            // prompt: in "foo/e;?bar?s+1" the second one has u'?'.
            EXPECT_EQ(got.delimiter, got.backward ? u'?' : u'/') << i;
            EXPECT_EQ(got.offsetKind, c.elements[i].kind) << i;
            EXPECT_EQ(got.offsetCount, c.elements[i].count) << i;
            // A broken pattern stays in the record with its error set. Its direction and offset
            // were compared above like those of the others; there is only no text to compare.
            if (c.elements[i].pattern == nullptr) {
                EXPECT_NE(got.pattern.error, PatternError::None) << i;
                continue;
            }
            EXPECT_EQ(showText(patternText(got.pattern)), showText(c.elements[i].pattern)) << i;
        }
    }
}

// With offsets refused the parser ends right behind the closing delimiter, at index 4 of "foo/e",
// and leaves the e to the caller. The table above has the same text with offsets allowed, where it
// stops at 5 with FromEnd.
TEST(ParseSearch, OffsetsCanBeRefused) {
    MemoryPlatform platform;
    SearchRecord record;
    const SearchParse parse =
        parseSearch(TextSpan::fromTerminated(u"foo/e"), u'/', SearchOffsets::NotAllowed,
                    MagicLevel::Magic, platform, record);
    EXPECT_EQ(parse.status, Parsed);
    EXPECT_EQ(parse.stopIndex, 4u);
    ASSERT_EQ(record.patterns.size(), 1u);
    EXPECT_EQ(record.patterns[0].offsetKind, None);
}

// One search over a small text. The rows fill the members by position, so their order matters: a
// row that changes a late member has to spell out those before it, and a new member belongs at the
// end.
struct DocumentCase {
    const char* what;
    /// The text with "|" at the start position.
    const char16_t* in;
    // The line as typed after the prompt, offsets and chain included.
    const char16_t* search;
    WideChar delimiter = u'/';
    /// The text with "|" where the cursor arrives; null when the search fails.
    const char16_t* out = nullptr;
    // With all three options on, as they are by default here, a search may pass the end of the
    // text, "foo" also finds FOO, and "Foo" finds only Foo.
    bool wrapscan = true;
    bool ignorecase = true;
    bool smartcase = true;
    SearchScope scope = SearchScope::Chain;
    // Reversed turns the recorded direction round: the "?" record for ab, started at column 3 of
    // "ab x ab", arrives at 5 instead of 0.
    SearchDirection direction = SearchDirection::AsRecorded;
    // True for the rows that end with an e offset. The chain "foo/e;/bar" expects false, because
    // its last element has none.
    bool inclusive = false;
};

// A match at the start position does not count, yet wrapping may come back to it: from column 2 of
// "x ab" the search arrives at column 2 again. A line offset is held inside the text, so "+5" from
// a match on the last line stays there at column 0. In a chain each element starts where the one
// before left the cursor: "foo/e;/bar" goes to column 2 of "foo bar bar" and from there to 4.
TEST(SearchDocument, FindsFromTheStartInTheRecordsDirection) {
    const DocumentCase cases[] = {
        {"forward on the start line", u"|a foo foo", u"foo", u'/', u"a |foo foo"},
        {"a match at the start does not count", u"a |foo foo", u"foo", u'/', u"a foo |foo"},
        {"forward onto a later line", u"|ab\nxx\ncab", u"ab", u'/', u"ab\nxx\nc|ab"},
        {"forward wraps to the top", u"ab\n|xx", u"ab", u'/', u"|ab\nxx"},
        {"the only match is found again after wrapping", u"x |ab", u"ab", u'/', u"x |ab"},
        {"no wrap without wrapscan", u"ab\n|xx", u"ab", u'/', nullptr, false},
        {"backward takes the nearest match before", u"ab ab |ab", u"ab", u'?', u"ab |ab ab"},
        {"backward onto an earlier line takes its last match", u"ab ab\n|x", u"ab", u'?',
         u"ab |ab\nx"},
        {"backward wraps to the bottom", u"|x\nab ab", u"ab", u'?', u"x\nab |ab"},
        {"no match anywhere", u"|abc\ndef", u"xyz", u'/', nullptr},
        {"an empty line matches ^$", u"|ab\n\ncd", u"^$", u'/', u"ab\n|\ncd"},
        {"a match across a line end", u"|xa\nbx", u"a\\nb", u'/', u"x|a\nbx"},
        {"\\zs moves the match start", u"|foobar", u"foo\\zsbar", u'/', u"foo|bar"},
        {"smartcase ignores case for lower-case patterns", u"|x FOO", u"foo", u'/', u"x |FOO"},
        {"smartcase matches case with an upper-case letter", u"|x foo Foo", u"Foo", u'/',
         u"x foo |Foo"},
        {"without ignorecase case counts", u"|x FOO foo", u"foo", u'/', u"x FOO |foo", true, false},
        {"\\c overrides", u"|x FOO", u"\\cFoO", u'/', u"x |FOO", true, false},
        {"\\C overrides", u"|x FOO foo", u"\\Cfoo", u'/', u"x FOO |foo"},
        {"e puts the cursor on the last character", u"|x foo", u"foo/e", u'/', u"x fo|o", true,
         true, true, SearchScope::Chain, SearchDirection::AsRecorded, true},
        {"e-1", u"|x foo", u"foo/e-1", u'/', u"x f|oo", true, true, true, SearchScope::Chain,
         SearchDirection::AsRecorded, true},
        {"s+2 counts from the start", u"|x foo", u"foo/s+2", u'/', u"x fo|o"},
        {"b-1 may leave the match", u"|x foo", u"foo/b-1", u'/', u"x| foo"},
        {"a line offset goes to column 0", u"|x\nab foo\ncd", u"foo/+1", u'/', u"x\nab foo\n|cd"},
        {"a line offset stops at the last line", u"|x\nab foo", u"foo/+5", u'/', u"x\n|ab foo"},
        {"a negative line offset", u"|x\ny\nab foo", u"foo/-1", u'/', u"x\n|y\nab foo"},
        {"a chain searches on from the first match", u"|bar foo x bar", u"foo/;/bar", u'/',
         u"bar foo x |bar"},
        {"a chain element turns back", u"bar |x foo bar", u"foo/;?bar", u'/', u"|bar x foo bar"},
        {"a chain element starts after the previous offset", u"|foo bar bar", u"foo/e;/bar", u'/',
         u"foo |bar bar"},
        {"only the last pattern runs when asked", u"|bar foo bar", u"foo/;/bar", u'/',
         u"bar foo |bar", true, true, true, SearchScope::LastOnly},
        {"the reversed direction", u"ab |x ab", u"ab", u'?', u"ab x |ab", true, true, true,
         SearchScope::Chain, SearchDirection::Reversed},
        {"a failing chain element fails the search", u"|foo", u"foo/;/bar", u'/', nullptr},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the marker out of the text, so the document holds only what lies around it.
        MarkedText in = parseMarked(c.in);
        HostFixture fixture(in.text);
        SearchRecord record;
        // A failure here ends the whole test and not just this row, since nothing below makes
        // sense without a parsed record.
        ASSERT_EQ(parseSearch(TextSpan::fromTerminated(c.search), c.delimiter,
                              SearchOffsets::Allowed, MagicLevel::Magic, fixture.platform(), record)
                      .status,
                  Parsed);
        SearchRequest request;
        request.start = in.cursor;
        request.options.wrapscan = c.wrapscan;
        request.options.ignorecase = c.ignorecase;
        request.options.smartcase = c.smartcase;
        request.scope = c.scope;
        request.direction = c.direction;
        const SearchResult r = searchDocument(record, fixture.main(), request);
        // Asked before found, and for the failing rows too: they must fail because there is no
        // match, not because the budget ran out.
        EXPECT_FALSE(r.workLimit);
        if (c.out == nullptr) {
            EXPECT_FALSE(r.found);
            continue;
        }
        ASSERT_TRUE(r.found);
        // Only the place of the marker in out is compared; its other characters are there for the
        // reader.
        EXPECT_EQ(r.position, parseMarked(c.out).cursor) << show(r.position);
        EXPECT_EQ(r.inclusive, c.inclusive);
    }
}

/// The record of a "/" line holding text, which must parse.
SearchRecord typedSearch(HostFixture& fixture, const char16_t* text) {
    SearchRecord record;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    // After a failed parse the caller goes on with whatever the record holds.
    EXPECT_EQ(parseSearch(TextSpan::fromTerminated(text), u'/', SearchOffsets::Allowed,
                          MagicLevel::Magic, fixture.platform(), record)
                  .status,
              Parsed);
    return record;
}

/// count lines of width letters "a", each ending in a line break.
std::u16string linesOfA(int count, size_t width) {
    // The text ends with a line break, so what a caller appends stands on line count + 1.
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += std::u16string(width, u'a') + u"\n";
    }
    return text;
}

TEST(SearchDocument, ReportsTheMatchSpan) {
    HostFixture fixture(u"x foo\nab");
    const SearchResult r =
        searchDocument(typedSearch(fixture, u"o\\nab/+0"), fixture.main(), SearchRequest{});
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.matchStart, (LineCol{1, 4}));
    EXPECT_EQ(r.matchEnd, (LineCol{2, 2}));
    EXPECT_EQ(r.position, (LineCol{1, 0}));
}

// The two nested stars can divide a run of a's in a great many ways, and with no b in the text
// every one of them fails. The search then gives up with workLimit set, which is what tells this
// result from a plain miss.
TEST(SearchDocument, ARunOutBudgetFailsTheSearchLikeNoMatch) {
    HostFixture fixture(linesOfA(200, 40));
    const SearchResult r =
        searchDocument(typedSearch(fixture, u"\\(a*\\)*b"), fixture.main(), SearchRequest{});
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.workLimit);
}

// 20000 lines of 220 letters make 4,400,000 columns, none of which holds an x. The word bounds
// take up no text, so the match starts on the x itself, at column 2 of the appended line.
TEST(SearchDocument, AWordSearchSkipsTheColumnsItsFirstLetterIsNotIn) {
    // Trying every one of these columns would run out of steps long before the last line.
    HostFixture fixture(linesOfA(20000, 220) + u"a xyzzy");
    const SearchResult r =
        searchDocument(typedSearch(fixture, u"\\<xyzzy\\>"), fixture.main(), SearchRequest{});
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.matchStart, (LineCol{20001, 2}));
}

// The text before the match has 80,000 letters and the budget of 1000 equals the width of 25
// lines, so the search has to end long before xyzzy. It reports this through workLimit, just as it
// does when the steps run out.
TEST(SearchDocument, AColumnBudgetEndsTheSearchAsTheStepBudgetDoes) {
    HostFixture fixture(linesOfA(2000, 40) + u"xyzzy");
    const SearchRecord record = typedSearch(fixture, u"xyzzy");
    SearchRequest request;
    request.columnBudget = 1000;
    const SearchResult bounded = searchDocument(record, fixture.main(), request);
    EXPECT_FALSE(bounded.found);
    EXPECT_TRUE(bounded.workLimit);
    // Zero means no column limit. The same record and start now reach the match, so it was the
    // column budget alone that stopped the first search.
    request.columnBudget = 0;
    EXPECT_TRUE(searchDocument(record, fixture.main(), request).found);
}

// Counts the calls to the host application during two fruitless scans of the same unchanged text.
// The first may fetch the lines in large pieces; the second must find them already kept.
TEST(SearchDocument, AScanReadsLinesInBulkAndAnotherReadsThemNoMore) {
    HostFixture fixture(linesOfA(20000, 50));
    const SearchRecord record = typedSearch(fixture, u"zzzz");
    SearchRequest request;
    // Starting in the middle with wrapscan on makes the scan cover the lines from 7000 to the end
    // and then those from the top.
    request.start = LineCol{7000, 0};
    request.options.wrapscan = true;
    // Reset after the setup and the parsing, so that only the calls of the search are counted.
    fixture.app().resetCallCounts();
    EXPECT_FALSE(searchDocument(record, fixture.main(), request).found);
    // At most 200 calls for 20000 lines; one call per line would be a hundred times that.
    EXPECT_LE(fixture.app().totalCalls(), 20000u / 100);
    fixture.app().resetCallCounts();
    // Another start than before, so the kept text must also include the lines that the first scan
    // reached only after wrapping.
    request.start = LineCol{1, 0};
    EXPECT_FALSE(searchDocument(record, fixture.main(), request).found);
    // No text may be fetched again. The few calls allowed below leave room for other questions to
    // the host.
    EXPECT_EQ(fixture.app().callCount(HostOp::RangeText), 0u);
    EXPECT_LE(fixture.app().totalCalls(), 4u);
}

} // namespace
} // namespace tavik
