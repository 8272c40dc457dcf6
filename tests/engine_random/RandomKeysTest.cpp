// Seeded random keys over small documents: after every key the caches agree with the host, the
// cursor lies inside the story (in NORMAL mode on a character of its line), no surrogate stands
// without its other half and the engine is in one of its modes.
#include "RandomKeys.h"
#include "foundation/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace tavik {
namespace {

const StartDocument kDocuments[] = {
    {"EmptyStory", u"", 20, 5, noSetup},
    {"OneLine", u"The quick brown fox jumps over the lazy dog.", 80, 25, noSetup},
    {"BlanksAndPunctuation",
     u"  Leading blanks, then (brackets) and {braces}!\n\tTabbed; 'quoted' -- dashes... end.\n"
     u"foo.bar(baz)[0] = \"x\";  ",
     80, 25, noSetup},
    {"EmptyLines", u"first\n\n\nfourth line\n\n", 20, 4, noSetup},
    {"WrappedParagraphs",
     u"A long paragraph that wraps in a narrow pane, so that gj and gk have lines to walk. "
     u"It goes on.\nshort\nAnother one: wrapping words, wrapping words, wrapping.",
     16, 4, noSetup},
    {"Field", u"A field here: X and after it.\nSecond line.", 40, 6,
     [](MemoryDocument& d) { return d.markField(story::kMainText, 14, 5); }},
    {"TrackedDeletion", u"Keep this, drop that, keep the rest.\nAnd a second line.", 40, 6,
     [](MemoryDocument& d) { return d.markDeleted(story::kMainText, 11, 21); }},
    {"TableCell", u"Before the table.\nCell one.\nCell two, longer.\nAfter the table.", 40, 6,
     [](MemoryDocument& d) { return d.makeCell(story::kMainText, 2, 3); }},
    {"Mixed", u"naïve café — 中文 (text)\nfield Y here, gone here.\n\ncell\nlast", 16, 4,
     [](MemoryDocument& d) {
         return d.markField(story::kMainText, 29, 3) && d.markDeleted(story::kMainText, 39, 44) &&
                d.makeCell(story::kMainText, 4, 4);
     }},
    {"Emoji",
     u"Emoji \U0001F600 and \U0001F44D\U0001F3FD "
     u"ok\n\U0001F600\U0001F600\t\U00020000x\n\n\t\U0001F680",
     24, 5, noSetup},
    {"CombiningMarks",
     u"cafe\u0301 nai\u0308ve a\u0323\u0302 x\n\u0301lone "
     u"mark\n\u4E2D\u6587\u0301\tq\u0307\U0001D165\n\U0001F600\u0301 end",
     20, 5, noSetup},
};

constexpr uint32_t kKeysPerRun = 400;

class RandomKeysTest : public testing::TestWithParam<RunParam> {
protected:
    static void SetUpTestSuite() { noteCrashes(); }
};

TEST_P(RandomKeysTest, KeepCachesCursorAndModeSound) {
    const StartDocument& start = kDocuments[GetParam().document];
    RandomRun run(start, GetParam(), 0);
    ASSERT_TRUE(start.setup(run.session().document())) << start.name << " setup";
    EXPECT_EQ(run.run(kKeysPerRun, [] { return std::string(); }), "");
}

// Every motion with the largest counts, from the first and the last line, in both line
// modes: each run that cannot go on must end the count, or the key takes for ever.
TEST(HugeCounts, EveryMotionEndsAtTheEdgesOfTheStory) {
    noteCrashes();
    const char16_t* text = u"{ first line\n  second (line) here.\n\n}\nfourth line. Last words";
    const auto length = static_cast<uint32_t>(std::char_traits<char16_t>::length(text));
    for (bool winWordWrap : {true, false}) {
        for (const char* start : {"gg0", "G$"}) {
            for (const char* count : hugeCounts()) {
                for (const char* motion : motionKeys()) {
                    const std::string keys = std::string(start) + count + motion;
                    SCOPED_TRACE(keys + (winWordWrap ? " with WinWordWrap" : ""));
                    noteStep("huge count stopped at " + keys);
                    MemorySession session(TextSpan(text, length));
                    session.window().setViewSize(12, 4);
                    session.settings().setSetting(SettingId::WinWordWrap, winWordWrap);
                    WideString notation;
                    ASSERT_TRUE(decodeUtf8(keys.data(), static_cast<uint32_t>(keys.size()),
                                           notation, BadBytes::Refuse));
                    alarm(kKeySeconds);
                    session.typeKeys(notation.span());
                    alarm(0);
                    EXPECT_EQ(session.engine().mode(), Mode::Normal);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, RandomKeysTest, testing::ValuesIn(runsOver(kDocuments, false)),
                         [](const testing::TestParamInfo<RunParam>& info) {
                             return runName(kDocuments, info.param);
                         });

} // namespace
} // namespace tavik
