// :g/re/d and :%s//g over random lines against what they stand for: :g/re/d against one :d
// typed for each matching line in turn (the registers and cursor included), :%s against the
// same replacements made in the test; one u brings the lines back.
#include "session/MemorySession.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavik {
namespace {

struct Outcome {
    std::vector<std::u16string> lines;
    LineCol cursor;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Every run has a session of its own, so no register, undo step or cursor from one run can colour
// the next.
Outcome afterKeys(const std::u16string& text, const std::u16string& keys) {
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(TextSpan(keys.data(), static_cast<uint32_t>(keys.size())));
    return Outcome{session.lines(), session.cursor()};
}

// The fixed seed makes a failing round come back on the next run. The distribution's results are
// left to the standard library, so another library may draw other lines.
class RandomLines {
public:
    uint32_t pick(uint32_t low, uint32_t high) {
        return std::uniform_int_distribution<uint32_t>(low, high)(random_);
    }

    // Both bounds are inclusive, and the 6 below must stay the last index of pieces. A line is
    // empty when it gets no pieces or only empty ones, which gives ^$ something to match.
    std::vector<std::u16string> lines(uint32_t low, uint32_t high) {
        const std::u16string pieces[] = {u"", u"a", u"b", u"ab", u" ", u"ba", u"c"};
        std::vector<std::u16string> out(pick(low, high));
        for (std::u16string& line : out) {
            for (uint32_t k = pick(0, 4); k > 0; --k) {
                line += pieces[pick(0, 6)];
            }
        }
        return out;
    }

private:
    std::mt19937 random_{11};
};

// A pattern with the same test written by hand, so that the expected result does not lean on the
// engine's own matching. The two must agree for every line RandomLines can make.
struct LineTest {
    const char16_t* pattern;
    bool (*matches)(const std::u16string& line);
};

TEST(BulkEx, GlobalDeleteDeletesAsOneDOnEachMatchingLineInTurn) {
    const LineTest tests[] = {
        {u"a", [](const std::u16string& l) { return l.find(u'a') != std::u16string::npos; }},
        {u"^$", [](const std::u16string& l) { return l.empty(); }},
        {u"^b", [](const std::u16string& l) { return !l.empty() && l[0] == u'b'; }},
    };
    RandomLines random;
    for (int round = 0; round < 40; ++round) {
        const std::vector<std::u16string> lines = random.lines(10, 40);
        const LineTest& test = tests[random.pick(0, 2)];
        const bool invert = random.pick(0, 1) == 1;
        const std::u16string text = joinedLines(lines);
        std::u16string oneByOne;
        uint32_t gone = 0;
        for (uint32_t i = 0; i < lines.size(); ++i) {
            if (test.matches(lines[i]) != invert) {
                oneByOne += u":" + countKeys(i + 1 - gone++) + u"d<CR>";
            }
        }
        // Putting registers 1, 4 and 9 into the text brings their contents into the compared
        // lines, so a difference in how the deletions filled them shows.
        const std::u16string registers = u"\"1p\"4p\"9P";
        const std::u16string global =
            std::u16string(invert ? u":v/" : u":g/") + test.pattern + u"/d<CR>";
        const std::string title =
            "round " + std::to_string(round) + " " + std::string(global.begin(), global.end());
        EXPECT_EQ(afterKeys(text, global + registers), afterKeys(text, oneByOne + registers))
            << title;
        // The puts are left out here, since each would be a change of its own and one u would not
        // reach the deletion.
        EXPECT_EQ(afterKeys(text, global + u"u").lines, lines) << title << " undone";
    }
}

TEST(BulkEx, SubstituteEveryMatchReplacesEachInTurnAlongEveryLine) {
    // None of these has a character special to a pattern or a replacement, so a plain find and
    // replace gives the expected lines.
    const std::u16string patterns[] = {u"a", u"ab", u"b a"};
    const std::u16string replacements[] = {u"", u"X", u"xyz", u"ab", u"a b"};
    RandomLines random;
    for (int round = 0; round < 40; ++round) {
        const std::vector<std::u16string> lines = random.lines(1, 40);
        const std::u16string& pattern = patterns[random.pick(0, 2)];
        const std::u16string& with = replacements[random.pick(0, 4)];
        std::vector<std::u16string> expected = lines;
        for (std::u16string& line : expected) {
            // The search goes on after the text put in. With a replaced by ab, "aa" becomes "aba",
            // then "abab" from index 2; starting again at the same place would match the new a for
            // ever.
            for (size_t at = line.find(pattern); at != std::u16string::npos;
                 at = line.find(pattern, at + with.size())) {
                line.replace(at, pattern.size(), with);
            }
        }
        const std::u16string keys = u":%s/" + pattern + u"/" + with + u"/g<CR>";
        const std::string title =
            "round " + std::to_string(round) + " " + std::string(keys.begin(), keys.end());
        const std::u16string text = joinedLines(lines);
        EXPECT_EQ(afterKeys(text, keys).lines, expected) << title;
        EXPECT_EQ(afterKeys(text, keys + u"u").lines, lines) << title << " undone";
    }
}

} // namespace
} // namespace tavik
