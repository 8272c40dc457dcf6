// What the case files cannot say: the answer No to the backwards-range question, the lines
// the printing commands hand to the output area, and the indents :> and :< leave.
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

std::u16string text(const WideString& s) {
    return std::u16string(s.data(), s.length());
}

TEST(ExLine, NoToTheBackwardsRangeQuestionChangesNothing) {
    MemorySession session(u"a\nb\nc\nd"_ts);
    // Set before the keys, because the question comes up while typeKeys is running the command.
    session.platform().setMessageBoxAnswer(kAnswerNo);
    session.typeKeys(u":3,1d<CR>"_ts);
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(session.platform().messageBoxCount(), 1u);
    EXPECT_EQ(text(session.platform().lastMessageBoxText()), u"Backwards range given, swap?");
    // Declining is no error: the range stays unswapped, nothing is deleted and there is no beep.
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
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text(lines[0]), u"two");
    EXPECT_EQ(text(lines[1]), u"three");
}

TEST(ExLine, NumberRightAlignsTheLineNumberInSixColumns) {
    MemorySession session(u"a\nb\nc\nd\ne\nf\nseventh"_ts);
    session.typeKeys(u":7nu<CR>"_ts);
    const auto& lines = session.engine().outputLines();
    ASSERT_EQ(lines.size(), 1u);
    // Five blanks and the 7 fill the six columns; one more blank parts the number from the text.
    EXPECT_EQ(text(lines[0]), u"     7 seventh");
}

TEST(ExLine, NumberWithACountPrintsThatManyLines) {
    MemorySession session(u"a\nb\nc\nd"_ts);
    session.typeKeys(u":2# 2<CR>"_ts);
    const auto& lines = session.engine().outputLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text(lines[1]), u"     3 c");
}

// Reads the level of each paragraph in order. Paragraphs are numbered from 1, so entry 0 of the
// result is paragraph 1.
std::vector<int32_t> indents(MemorySession& session) {
    std::vector<int32_t> out;
    for (int32_t p = 1; p <= static_cast<int32_t>(session.lines().size()); ++p) {
        out.push_back(session.document().indentLevel(story::kMainText, p));
    }
    return out;
}

struct ShiftRow {
    const char16_t* keys;
    std::vector<int32_t> indents;
    const char* description;
};

// By design :> and :< take no argument: vim's (where each level is a tab) shifts again for each
// further > or < and takes a count.
const ShiftRow kShiftRows[] = {
    {u":2,4>2<CR>", {0, 1, 1, 1, 0, 0}, "a count is passed over"},
    {u":>> 2<CR>", {1, 0, 0, 0, 0, 0}, "a further > too"},
    {u":%><CR>:2,3<<<CR>", {1, 0, 0, 1, 1, 1}, "and a further <"},
    {u":> x<CR>", {1, 0, 0, 0, 0, 0}, "and anything else"},
};

TEST(ExLine, ShiftTakesNoArgument) {
    for (const ShiftRow& row : kShiftRows) {
        SCOPED_TRACE(row.description);
        MemorySession session(u"a\nb\nc\nd\ne\nf"_ts);
        session.typeKeys(
            TextSpan(row.keys, static_cast<uint32_t>(std::u16string(row.keys).size())));
        EXPECT_EQ(indents(session), row.indents);
    }
}

} // namespace
} // namespace tavik
