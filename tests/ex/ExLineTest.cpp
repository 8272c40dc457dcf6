// What the case files cannot say: the answer No to the backwards-range question, and the
// lines the printing commands hand to the output area.
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

// Carries the stored length over explicitly, so the comparison does not depend on a terminator.
std::u16string text(const WideString& s) {
    return std::u16string(s.data(), s.length());
}

TEST(ExLine, NoToTheBackwardsRangeQuestionChangesNothing) {
    MemorySession session(u"a\nb\nc\nd"_ts);
    // The answer has to be in place before the keys are typed, because the question is raised and
    // answered while typeKeys runs.
    session.platform().setMessageBoxAnswer(kAnswerNo);
    session.typeKeys(u":3,1d<CR>"_ts);
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(session.platform().messageBoxCount(), 1u);
    EXPECT_EQ(text(session.platform().lastMessageBoxText()), u"Backwards range given, swap?");
    // Declining is not treated as an error: the box appears once and no beep follows.
    EXPECT_EQ(session.platform().beepCount(), 0u);
}

TEST(ExLine, AForwardRangeAsksNothing) {
    MemorySession session(u"a\nb\nc"_ts);
    session.typeKeys(u":1,2d<CR>"_ts);
    EXPECT_EQ(session.platform().messageBoxCount(), 0u);
}

TEST(ExLine, PrintGivesEachLineToTheOutputArea) {
    MemorySession session(u"one\ntwo\nthree"_ts);
    session.typeKeys(u":2,3p<CR>"_ts);
    const auto& lines = session.engine().outputLines();
    // A wrong count has to stop the test here, since the next lines index the first two entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text(lines[0]), u"two");
    EXPECT_EQ(text(lines[1]), u"three");
}

TEST(ExLine, NumberRightAlignsTheLineNumberInSixColumns) {
    MemorySession session(u"a\nb\nc\nd\ne\nf\nseventh"_ts);
    session.typeKeys(u":7nu<CR>"_ts);
    const auto& lines = session.engine().outputLines();
    ASSERT_EQ(lines.size(), 1u);
    // Five spaces and the digit fill the six columns, and one more space parts the number from the
    // text.
    EXPECT_EQ(text(lines[0]), u"     7 seventh");
}

TEST(ExLine, NumberWithACountPrintsThatManyLines) {
    MemorySession session(u"a\nb\nc\nd"_ts);
    session.typeKeys(u":2# 2<CR>"_ts);
    const auto& lines = session.engine().outputLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text(lines[1]), u"     3 c");
}

} // namespace
} // namespace tavik
