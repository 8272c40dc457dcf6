// :j over many lines against J typed once per join on the same text: lines of letters, blanks,
// tabs and white space only, joined over random ranges, and one u bringing the lines back.
#include "session/MemorySession.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavik {
namespace {

std::vector<std::u16string> afterKeys(const std::u16string& text, const std::u16string& keys) {
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(TextSpan(keys.data(), static_cast<uint32_t>(keys.size())));
    return session.lines();
}

TEST(JoinRange, JoinsAsJDoesOnePairAfterTheOther) {
    const std::u16string pieces[] = {u"", u"a", u"bc", u" ", u"\t", u"  ", u"d e"};
    std::mt19937 random(7);
    auto pick = [&](uint32_t low, uint32_t high) {
        return std::uniform_int_distribution<uint32_t>(low, high)(random);
    };
    for (int round = 0; round < 60; ++round) {
        std::vector<std::u16string> lines(pick(2, 7));
        for (std::u16string& line : lines) {
            for (uint32_t k = pick(0, 3); k > 0; --k) {
                line += pieces[pick(0, 6)];
            }
        }
        const auto count = static_cast<uint32_t>(lines.size());
        const uint32_t first = pick(1, count - 1);
        const uint32_t last = pick(first + 1, count + 1);
        const std::u16string text = joinedLines(lines);
        std::u16string byJ = u":" + countKeys(first) + u"<CR>";
        for (uint32_t i = first; i < last; ++i) {
            byJ += u"J";
        }
        const std::u16string range =
            u":" + countKeys(first) + u"," + countKeys(std::min(last, count)) + u"j<CR>";
        EXPECT_EQ(afterKeys(text, range), afterKeys(text, byJ))
            << "round " << round << " keys " << std::string(range.begin(), range.end());
        EXPECT_EQ(afterKeys(text, range + u"u"), lines) << "round " << round << " undone";
    }
}

} // namespace
} // namespace tavik
