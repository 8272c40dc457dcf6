// The search motions through the motion runner: "/" and "?" with offsets and chains, n and N
// over the last search, the word searches with their case rule, and gd.
#include "MotionCase.h"
#include "motions/Search.h"

namespace tavik {
namespace {

using enum MotionId;
using enum Outcome;
// Named by the three cases here whose search ends through an e offset; the other rows leave their
// type at its default.
constexpr MotionType kInclusive = MotionType::Inclusive;

// Gives a case a last search without running a motion, so the cursor and the jump state stay
// untouched. The real parser fills view.search.last, so the record has the same shape as one left
// by a typed search. prompt sets the direction: u'/' records a forward search, u'?' a backward
// one.
void lastSearchIs(HostFixture& fixture, ViewState& view, const char16_t* text, WideChar prompt) {
    const SearchParse parse =
        parseSearch(TextSpan::fromTerminated(text), prompt, SearchOffsets::Allowed,
                    MagicLevel::Magic, fixture.platform(), view.search.last);
    // A failed ASSERT returns from this helper only. The flag below then stays as it was, and the
    // case goes on with the failure already recorded.
    ASSERT_EQ(parse.status, SearchParseStatus::Parsed);
    // parseSearch is handed the record alone, so the flag that stands beside it has to be raised
    // here.
    view.search.hasLast = true;
}
// Forward, one pattern and no offset: the plain record that most of the n, N and empty pattern
// cases start from.
void lastIsFoo(HostFixture& f, ViewState& v) {
    lastSearchIs(f, v, u"foo", u'/');
}
// A backward record, against which the cases show that n keeps the recorded direction and N flips
// it: from column 6 of "x a x b x", n goes back to column 4 and N on to column 8.
void lastIsBackwardX(HostFixture& f, ViewState& v) {
    lastSearchIs(f, v, u"x", u'?');
}
void lastIsFooNoWrap(HostFixture& f, ViewState& v) {
    lastIsFoo(f, v);
    v.search.options.wrapscan = false;
}
// A record with two patterns. On "x bar foo bar" from column 0 the whole chain would end on the
// bar at column 10, after foo; n has to stop at column 2, which shows that it runs the bar pattern
// alone.
void lastIsFooThenBar(HostFixture& f, ViewState& v) {
    lastSearchIs(f, v, u"foo/;/bar", u'/');
}
// The cursor rests on the last character of the match, inside it. From column 4 of "a foo foo", n
// must reach column 8, the end of the second foo. The same record shows that an empty pattern with
// its own +1 still uses the recorded e.
void lastIsFooEnd(HostFixture& f, ViewState& v) {
    lastSearchIs(f, v, u"foo/e", u'/');
}
// The cursor rests one column before the match, so a search from there would meet the same match
// again. In "a foo foo" the first foo starts at 2 and leaves the cursor at 1; n has to go on to
// the foo at 6 and stop at 5.
void lastIsFooBeforeStart(HostFixture& f, ViewState& v) {
    lastSearchIs(f, v, u"foo/b-1", u'/');
}
// Changes the option only. The case that uses it types its own pattern and needs no last search.
void noWrapscan(HostFixture&, ViewState& v) {
    v.search.options.wrapscan = false;
}

const MotionCase kSearchCases[] = {
    {.what = "slash finds the next match",
     .in = u"|a foo b foo",
     .id = Search,
     .out = u"a |foo b foo",
     .flags = kJump,
     .text = u"foo"},
    {.what = "question mark finds the previous match",
     .in = u"foo a |foo",
     .id = Search,
     .ch = u'x',
     .out = u"|foo a foo",
     .flags = kJump,
     .text = u"foo"},
    {.what = "a count finds the count th match",
     .in = u"|foo foo foo",
     .id = Search,
     .count = 2,
     .out = u"foo foo |foo",
     .flags = kJump,
     .text = u"foo"},
    {.what = "slash foo e lands on the last o inclusively",
     .in = u"|a foo",
     .id = Search,
     .out = u"a fo|o",
     .type = kInclusive,
     .flags = kJump,
     .text = u"foo/e"},
    {.what = "slash foo plus 1 goes to column 0 of the next line",
     .in = u"|a foo b\n  bar",
     .id = Search,
     .out = u"a foo b\n|  bar",
     .flags = kJump,
     .text = u"foo/+1"},
    {.what = "a chain finds bar after the first foo",
     .in = u"|bar foo bar",
     .id = Search,
     .out = u"bar foo |bar",
     .flags = kJump,
     .text = u"foo/;/bar"},
    {.what = "the search wraps at the end",
     .in = u"foo\n|bar",
     .id = Search,
     .out = u"|foo\nbar",
     .flags = kJump,
     .text = u"foo"},
    {.what = "without wrapscan the end stops the search",
     .in = u"foo\n|bar",
     .id = Search,
     .outcome = Fails,
     .setup = noWrapscan,
     .text = u"foo"},
    {.what = "no match fails", .in = u"|abc", .id = Search, .outcome = Fails, .text = u"xyz"},
    {.what = "a pattern that does not compile fails",
     .in = u"|a(b",
     .id = Search,
     .outcome = Fails,
     .text = u"a\\("},
    {.what = "an empty pattern without a last search fails",
     .in = u"|abc",
     .id = Search,
     .outcome = Fails,
     .text = u""},
    {.what = "an empty pattern reuses the last search",
     .in = u"|a foo",
     .id = Search,
     .out = u"a |foo",
     .flags = kJump,
     .setup = lastIsFoo,
     .text = u""},
    {.what = "an empty pattern takes the last offsets and ignores its own",
     .in = u"|a foo",
     .id = Search,
     .out = u"a fo|o",
     .type = kInclusive,
     .flags = kJump,
     .setup = lastIsFooEnd,
     .text = u"/+1"},
    {.what = "an empty question mark turns the last search back",
     .in = u"foo |a foo",
     .id = Search,
     .ch = u'x',
     .out = u"|foo a foo",
     .flags = kJump,
     .setup = lastIsFoo,
     .text = u""},
    {.what = "n repeats the last search",
     .in = u"foo |a foo",
     .id = SearchNext,
     .out = u"foo a |foo",
     .flags = kJump,
     .setup = lastIsFoo},
    {.what = "N goes the other way",
     .in = u"foo |a foo",
     .id = SearchPrevious,
     .out = u"|foo a foo",
     .flags = kJump,
     .setup = lastIsFoo},
    {.what = "n after a question mark search goes backward",
     .in = u"x a x |b x",
     .id = SearchNext,
     .out = u"x a |x b x",
     .flags = kJump,
     .setup = lastIsBackwardX},
    {.what = "N after a question mark search goes forward",
     .in = u"x a x |b x",
     .id = SearchPrevious,
     .out = u"x a x b |x",
     .flags = kJump,
     .setup = lastIsBackwardX},
    {.what = "n runs only the last pattern of a chain",
     .in = u"|x bar foo bar",
     .id = SearchNext,
     .out = u"x |bar foo bar",
     .flags = kJump,
     .setup = lastIsFooThenBar},
    {.what = "n with wrapscan continues at the top",
     .in = u"foo\n|foo",
     .id = SearchNext,
     .out = u"|foo\nfoo",
     .flags = kJump,
     .setup = lastIsFoo},
    {.what = "n past the last match without wrapscan fails",
     .in = u"foo\n|foo",
     .id = SearchNext,
     .outcome = Fails,
     .setup = lastIsFooNoWrap},
    {.what = "n after an end offset moves on to the next match",
     .in = u"a fo|o foo",
     .id = SearchNext,
     .out = u"a foo fo|o",
     .type = kInclusive,
     .flags = kJump,
     .setup = lastIsFooEnd},
    {.what = "n after an offset before the match does not find the same match",
     .in = u"a| foo foo",
     .id = SearchNext,
     .out = u"a foo| foo",
     .flags = kJump,
     .setup = lastIsFooBeforeStart},
    {.what = "a huge count of n ends where the repeating runs say",
     .in = u"|foo x foo",
     .id = SearchNext,
     .count = 999999999,
     .out = u"foo x |foo",
     .flags = kJump,
     .setup = lastIsFoo},
    {.what = "n without a last search fails", .in = u"|foo", .id = SearchNext, .outcome = Fails},
    {.what = "star finds the next whole word",
     .in = u"f|oo foobar foo",
     .id = StarSearch,
     .out = u"foo foobar |foo",
     .flags = kJump},
    {.what = "g star also finds the keyword inside words",
     .in = u"f|oo foobar foo",
     .id = StarSearch,
     .out = u"foo |foobar foo",
     .flags = kJump,
     .gForm = true},
    {.what = "star takes the keyword after blanks",
     .in = u"|  foo x foo",
     .id = StarSearch,
     .out = u"  foo x |foo",
     .flags = kJump},
    {.what = "star on Foo also finds foo under ignorecase and smartcase",
     .in = u"|Foo x foo",
     .id = StarSearch,
     .out = u"Foo x |foo",
     .flags = kJump},
    {.what = "star without a keyword fails", .in = u"ab |  ..", .id = StarSearch, .outcome = Fails},
    {.what = "hash finds the previous whole word",
     .in = u"foo foobar f|oo",
     .id = HashSearch,
     .out = u"|foo foobar foo",
     .flags = kJump},
    {.what = "g hash finds the previous keyword inside a word",
     .in = u"foo foobar f|oo",
     .id = HashSearch,
     .out = u"foo |foobar foo",
     .flags = kJump,
     .gForm = true},
    {.what = "gd finds the first use after the line before the brace",
     .in = u"int bar;\nvoid f()\n{\n  int bar = 1;\n  foo = |bar;\n}",
     .id = GotoDefinition,
     .out = u"int bar;\nvoid f()\n{\n  int |bar = 1;\n  foo = bar;\n}",
     .flags = kJump},
    {.what = "gd without a brace line starts at line 1",
     .in = u"bar = 1\nx = |bar",
     .id = GotoDefinition,
     .out = u"|bar = 1\nx = bar",
     .flags = kJump},
    {.what = "gd on the first use itself fails",
     .in = u"void f()\n{\n  int |bar = 1;\n}",
     .id = GotoDefinition,
     .outcome = Fails},
    {.what = "gd with only blanks after the cursor fails",
     .in = u"x|   ",
     .id = GotoDefinition,
     .outcome = Fails},
};

// Makes one test per row. The row's what is the text to look for in the table when one of them
// fails.
INSTANTIATE_TEST_SUITE_P(Searches, MotionCaseTest, testing::ValuesIn(kSearchCases), caseName);

// Runs one typed forward search; whatever args does not name here keeps its default. The arrival
// is only returned, so each call starts from the at it is given, but view is shared, and with it
// the last search passes from one call to the next.
MotionResult runSearch(HostFixture& fixture, ViewState& view, LineCol at, const char16_t* text) {
    MotionArgs args;
    args.motionId = Search;
    args.text = TextSpan::fromTerminated(text);
    return runMotion(fixture.main(), view, at, at, args);
}

// Three searches run on one view, and only the first succeeds. The two that follow fail in
// different ways and must both leave the record of the first in place.
TEST(SearchMotions, AFoundSearchBecomesTheLastSearch) {
    HostFixture fixture(u"a foo b bar");
    ViewState view;
    ASSERT_FALSE(runSearch(fixture, view, {1, 0}, u"foo/e").failed);
    ASSERT_TRUE(view.search.hasLast);
    // The kept text includes the offset but not the prompt. The string is built from a bare
    // pointer and so reads up to the terminating zero of the stored text.
    EXPECT_EQ(showText(std::u16string(view.search.last.text.data())), "foo/e");
    EXPECT_FALSE(view.search.last.fromWordSearch);
    // "xyz" parses and finds nothing, while "a\(" already fails to compile. Comparing the text
    // again after both shows that a search replaces the record only once it has found something.
    ASSERT_TRUE(runSearch(fixture, view, {1, 0}, u"xyz").failed);
    ASSERT_TRUE(runSearch(fixture, view, {1, 0}, u"a\\(").failed);
    EXPECT_EQ(showText(std::u16string(view.search.last.text.data())), "foo/e");
}

// Star and gd run one after the other on the same view. Star is judged by the record it leaves, gd
// by its arrival and its message.
TEST(SearchMotions, WordSearchesAndGdLeaveAWordRecord) {
    HostFixture fixture(u"foo x foo");
    ViewState view;
    MotionArgs args;
    args.motionId = StarSearch;
    ASSERT_FALSE(runMotion(fixture.main(), view, {1, 0}, {1, 0}, args).failed);
    EXPECT_TRUE(view.search.last.fromWordSearch);
    // The keyword is stored between word bounds, which is why star passes over foobar in the table
    // above.
    EXPECT_EQ(showText(std::u16string(view.search.last.text.data())), "\\<foo\\>");
    args.motionId = GotoDefinition;
    MotionResult r = runMotion(fixture.main(), view, {1, 6}, {1, 6}, args);
    EXPECT_EQ(r.position, (LineCol{1, 0}));
    // Checked with ASSERT because the text of the message is read next.
    ASSERT_TRUE(r.hasMessage);
    EXPECT_EQ(showText(std::u16string(r.message.data())), "/\\V\\<foo\\>");
}

// From column 1 of "x  " only blanks follow, so gd has no keyword to search for. The motion still
// counts as failed, but silentFailure is set with it and the message gives the reason.
TEST(SearchMotions, GdWithoutAKeywordSaysSoWithoutABeep) {
    HostFixture fixture(u"x  ");
    ViewState view;
    MotionArgs args;
    args.motionId = GotoDefinition;
    MotionResult r = runMotion(fixture.main(), view, {1, 1}, {1, 1}, args);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.silentFailure);
    ASSERT_TRUE(r.hasMessage);
    EXPECT_EQ(showText(std::u16string(r.message.data())), "No identifier under cursor");
    // Without a keyword no search takes place, so the view must not come out of this with a last
    // search that n could repeat.
    EXPECT_FALSE(view.search.hasLast);
}

} // namespace
} // namespace tavik
