// Bounded work: patterns that backtrack exponentially end within the step budget on a long
// line and report it, and the budget does not get in the way of ordinary matches.
#include "PatternTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

struct BudgetCase {
    const char16_t* pattern;
    /// The line: 10,000 copies of fill, then tail.
    char16_t fill;
    const char16_t* tail;
    MatchOutcome outcome;
    /// The expected match end column when the outcome is Matched.
    int32_t endCol;
};

const BudgetCase kBudgetCases[] = {
    {u"\\(a*\\)*b", u'a', u"", MatchOutcome::WorkLimit, 0},
    {u"\\(.*\\)\\{1,50}x", u'a', u"", MatchOutcome::WorkLimit, 0},
    {u"\\(a\\|aa\\)*b", u'a', u"", MatchOutcome::WorkLimit, 0},
    {u"\\(a*\\)*b", u'a', u"b", MatchOutcome::Matched, 10001},
    {u"\\(.*\\)\\{1,50}x", u'a', u"x", MatchOutcome::Matched, 10001},
    {u"a*b", u'a', u"b", MatchOutcome::Matched, 10001},
    {u"\\(a\\)\\1*$", u'a', u"", MatchOutcome::Matched, 10000},
};

class PatternBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(PatternBudgetTest, LongLineEndsWithinTheBudget) {
    const BudgetCase& c = GetParam();
    MemoryPlatform platform;
    CompiledPattern pattern;
    ASSERT_EQ(compilePattern(TextSpan::fromTerminated(c.pattern), MagicLevel::Magic, 0, platform,
                             pattern),
              PatternError::None);
    const VectorLines lines(std::u16string(10000, c.fill) + c.tail);
    const MatchResult r = findFirst(pattern, lines, CaseRule::MatchCase, platform);
    ASSERT_EQ(r.outcome, c.outcome);
    if (c.outcome == MatchOutcome::Matched) {
        EXPECT_EQ(r.match.start, (MatchPos{0, 0}));
        EXPECT_EQ(r.match.end, (MatchPos{0, 2 * c.endCol}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PatternBudgetTest, ::testing::ValuesIn(kBudgetCases));

TEST(PatternBudget, SpentBudgetFailsEveryLaterAttempt) {
    MemoryPlatform platform;
    CompiledPattern pattern;
    ASSERT_EQ(compilePattern(u"a*b"_ts, MagicLevel::Magic, 0, platform, pattern),
              PatternError::None);
    const VectorLines lines(u"aaaab");
    PatternMatcher matcher(pattern, lines, CaseRule::MatchCase, platform, 5);
    EXPECT_EQ(matcher.matchAt(MatchPos{0, 0}).outcome, MatchOutcome::WorkLimit);
    EXPECT_EQ(matcher.stepsLeft(), 0u);
    EXPECT_EQ(matcher.matchAt(MatchPos{0, 8}).outcome, MatchOutcome::WorkLimit);
    PatternMatcher fresh(pattern, lines, CaseRule::MatchCase, platform);
    EXPECT_TRUE(fresh.matchAt(MatchPos{0, 0}).matched());
}

} // namespace
} // namespace tavik
