// %, [(, [{, ]) and ]}: brackets under the cursor and found on the line, comments, preprocessor
// lines, percentages, and the pair finders across line ends.
#include "motions/Brackets.h"
#include "MotionCase.h"

namespace tavik {
namespace {

using enum MotionId;
// An inclusive motion takes in the character it lands on, so an operator run with % from one
// bracket covers both. A bracket or comment match has this type.
constexpr MotionType kInclusive = MotionType::Inclusive;
// Preprocessor matches and percentages pick out lines instead of characters, so these cases expect
// this type, and the column they land in serves the cursor alone.
constexpr MotionType kLinewise = MotionType::Linewise;

const MotionCase kMatchPairCases[] = {
    {.what = "percent on an opening paren goes to its close",
     .in = u"f|(a(b)c)",
     .id = MatchPair,
     .out = u"f(a(b)c|)",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent off a bracket matches the next one on the line",
     .in = u"f(a(|b)c)",
     .id = MatchPair,
     .out = u"f(a|(b)c)",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent on a close bracket goes back across lines",
     .in = u"{\n  [x]\n|}",
     .id = MatchPair,
     .out = u"|{\n  [x]\n}",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent on an angle bracket matches it",
     .in = u"|<a>",
     .id = MatchPair,
     .out = u"<a|>",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent never scans for angle brackets",
     .in = u"<|a>",
     .id = MatchPair,
     .outcome = Outcome::Fails},
    {.what = "percent beyond the last character starts on it",
     .in = u"(x)|",
     .id = MatchPair,
     .out = u"|(x)",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent fails on an unbalanced bracket",
     .in = u"|(a(b)",
     .id = MatchPair,
     .outcome = Outcome::Fails},
    {.what = "brackets inside quotes count like any other",
     .in = u"|(\")\")",
     .id = MatchPair,
     .out = u"(\"|)\")",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent on a comment start goes to its end",
     .in = u"|/* a\n b */ x",
     .id = MatchPair,
     .out = u"/* a\n b *|/ x",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent on the star of a comment start",
     .in = u"/|* a */",
     .id = MatchPair,
     .out = u"/* a *|/",
     .type = kInclusive,
     .flags = kJump},
    {.what = "percent on a comment end goes back to its start",
     .in = u"x /* a\n b *|/",
     .id = MatchPair,
     .out = u"x |/* a\n b */",
     .type = kInclusive,
     .flags = kJump},
    {.what = "comments do not nest",
     .in = u"|/* /* */ */",
     .id = MatchPair,
     .out = u"/* /* *|/ */",
     .type = kInclusive,
     .flags = kJump},
    {.what = "an unclosed comment fails",
     .in = u"|/* a",
     .id = MatchPair,
     .outcome = Outcome::Fails},
    {.what = "a comment end split by a line end is none",
     .in = u"|/* *\n/",
     .id = MatchPair,
     .outcome = Outcome::Fails},
    {.what = "ifdef goes to its else past a nested block",
     .in = u"|#ifdef X\n#if Y\n#else\n#endif\n#else\n#endif",
     .id = MatchPair,
     .out = u"#ifdef X\n#if Y\n#else\n#endif\n|#else\n#endif",
     .type = kLinewise,
     .flags = kJump},
    {.what = "else goes to the endif",
     .in = u"#if X\n|#elif Y\n#endif",
     .id = MatchPair,
     .out = u"#if X\n#elif Y\n|#endif",
     .type = kLinewise,
     .flags = kJump},
    {.what = "endif goes back to its opening line",
     .in = u"#if X\n#if Y\n#endif\n#else\n|#endif",
     .id = MatchPair,
     .out = u"|#if X\n#if Y\n#endif\n#else\n#endif",
     .type = kLinewise,
     .flags = kJump},
    {.what = "blanks inside a preprocessor line are removed",
     .in = u"  |# if X\n # endif",
     .id = MatchPair,
     .out = u"  # if X\n| # endif",
     .type = kLinewise,
     .flags = kJump},
    {.what = "a bracket on a preprocessor line wins after the first non-blank",
     .in = u"#if |(A)\n#endif",
     .id = MatchPair,
     .out = u"#if (A|)\n#endif",
     .type = kInclusive,
     .flags = kJump},
    {.what = "a preprocessor line without brackets matches from any column",
     .in = u"#if A|B\n#endif",
     .id = MatchPair,
     .out = u"#if AB\n|#endif",
     .type = kLinewise,
     .flags = kJump},
    {.what = "an unclosed preprocessor block fails",
     .in = u"|#if X\n x",
     .id = MatchPair,
     .outcome = Outcome::Fails},
    {.what = "a line without brackets fails",
     .in = u"a |b c",
     .id = MatchPair,
     .outcome = Outcome::Fails},
    {.what = "fifty percent of seven lines is line four",
     .in = u"|1\n2\n3\n  4\n5\n6\n7",
     .id = MatchPair,
     .count = 50,
     .out = u"1\n2\n3\n  |4\n5\n6\n7",
     .type = kLinewise,
     .flags = kJump},
    {.what = "two hundred percent is the last line",
     .in = u"|1\n2\n3",
     .id = MatchPair,
     .count = 200,
     .out = u"1\n2\n|3",
     .type = kLinewise,
     .flags = kJump},
    {.what = "one percent is the first line",
     .in = u"1\n2\n|3",
     .id = MatchPair,
     .count = 1,
     .out = u"|1\n2\n3",
     .type = kLinewise,
     .flags = kJump},
};

// GoogleTest wants the names made by caseName to be unique within a suite and to hold nothing but
// letters, digits and underscores. The prefix keeps this table apart from the others that run
// through MotionCaseTest.
INSTANTIATE_TEST_SUITE_P(MatchPair, MotionCaseTest, testing::ValuesIn(kMatchPairCases), caseName);

// The search starts beside the cursor, so a bracket under it is not counted, and a balanced pair
// on the way cancels out. With count 2 in ((a (b c))) the cursor on c passes the open paren at
// column 4 and stops at the one in column 1. A count too large still succeeds if one level was
// found: 5 with two levels around the cursor ends on the outer one. It fails when there is no
// level at all.
const MotionCase kUnmatchedCases[] = {
    {.what = "open bracket paren goes to the enclosing open paren",
     .in = u"f(a, g(b), |c)",
     .id = UnmatchedParenBackward,
     .out = u"f|(a, g(b), c)",
     .flags = kJump},
    {.what = "a count moves one level out per run",
     .in = u"((a (b |c)))",
     .id = UnmatchedParenBackward,
     .count = 2,
     .out = u"(|(a (b c)))",
     .flags = kJump},
    {.what = "a count beyond the outermost level stops there",
     .in = u"(a (b |c))",
     .id = UnmatchedParenBackward,
     .count = 5,
     .out = u"|(a (b c))",
     .flags = kJump},
    {.what = "close bracket paren goes to the enclosing close paren",
     .in = u"f(|a, g(b), c)",
     .id = UnmatchedParenForward,
     .out = u"f(a, g(b), c|)",
     .flags = kJump},
    {.what = "open bracket brace crosses lines",
     .in = u"{\n  {x}\n  |y\n}",
     .id = UnmatchedBraceBackward,
     .out = u"|{\n  {x}\n  y\n}",
     .flags = kJump},
    {.what = "close bracket brace crosses lines",
     .in = u"{\n  |y {x}\n}",
     .id = UnmatchedBraceForward,
     .out = u"{\n  y {x}\n|}",
     .flags = kJump},
    {.what = "open bracket paren without one fails",
     .in = u"a |b)",
     .id = UnmatchedParenBackward,
     .outcome = Outcome::Fails},
    {.what = "the cursor's own paren does not count",
     .in = u"(a |)",
     .id = UnmatchedParenForward,
     .outcome = Outcome::Fails},
};

// These cases share the test body of the table above; a new case needs no more than a new row.
INSTANTIATE_TEST_SUITE_P(Unmatched, MotionCaseTest, testing::ValuesIn(kUnmatchedCases), caseName);

// Calls the pair finders directly, without a motion, so that the bare positions and the empty
// result can be checked. GoogleTest builds a new object for each test, so no test sees another's
// document.
class PairFinderTest : public testing::Test {
protected:
    // Lines count from 1 and columns from 0. The outer pair is {1, 1} and {3, 1}, the inner one
    // {2, 0} and {2, 2}. The positions in the tests below rest on this text.
    HostFixture fixture{u"a(b\n(c)\nd)e"};
    // Must stay below the fixture: members are initialised in the order they are declared, and
    // this one is taken from it.
    TextDocument doc = fixture.main();
};

TEST_F(PairFinderTest, FindMatchCountsNestingAcrossLines) {
    // The inner open at {2, 0} raises the depth and the close at {2, 2} lowers it again, so the
    // close at {3, 1} is the first to bring it to zero.
    EXPECT_EQ(motion::findMatch(doc, {1, 1}, u'(', u')', motion::Direction::Forward),
              (LineCol{3, 1}));
    EXPECT_EQ(motion::findMatch(doc, {3, 1}, u'(', u')', motion::Direction::Backward),
              (LineCol{1, 1}));
    // The caller chooses the direction, not the bracket at the start. Forward from the last close
    // there is only the e, so the result is empty.
    EXPECT_FALSE(motion::findMatch(doc, {3, 1}, u'(', u')', motion::Direction::Forward));
}

TEST_F(PairFinderTest, FindUnmatchedSkipsBalancedPairs) {
    // Going back from the d, the close at {2, 2} is met first and uses up the open at {2, 0}; the
    // open at {1, 1} is left over.
    EXPECT_EQ(motion::findUnmatched(doc, {3, 0}, u'(', u')', motion::Direction::Backward),
              (LineCol{1, 1}));
    EXPECT_EQ(motion::findUnmatched(doc, {2, 1}, u'(', u')', motion::Direction::Backward),
              (LineCol{2, 0}));
    // Nothing stands before the start, so the result is empty rather than some default position.
    EXPECT_FALSE(motion::findUnmatched(doc, {1, 0}, u'(', u')', motion::Direction::Backward));
}

// A position on either bracket belongs to that bracket's own pair, not to the pair around it.
TEST_F(PairFinderTest, EnclosingPairFromInsideOnAndOnTheClose) {
    auto inside = motion::findEnclosingPair(doc, {3, 0}, u'(', u')');
    // An assertion that ends the test is needed here, since the lines below read through the
    // result and it may be empty.
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->open, (LineCol{1, 1}));
    EXPECT_EQ(inside->close, (LineCol{3, 1}));
    auto onOpen = motion::findEnclosingPair(doc, {2, 0}, u'(', u')');
    ASSERT_TRUE(onOpen);
    EXPECT_EQ(onOpen->close, (LineCol{2, 2}));
    auto onClose = motion::findEnclosingPair(doc, {2, 2}, u'(', u')');
    ASSERT_TRUE(onClose);
    EXPECT_EQ(onClose->open, (LineCol{2, 0}));
    // Both pairs are closed before the e, so nothing encloses it.
    EXPECT_FALSE(motion::findEnclosingPair(doc, {3, 2}, u'(', u')'));
}

} // namespace
} // namespace tavik
