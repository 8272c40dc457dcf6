// How many calls into Word's object model a key costs, counted by the fake Word server's
// Invoke counter on a small and a large document; printed, not held to a number.
#include "AddInDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace tavik {
namespace {

std::u16string paragraphs(int32_t count) {
    std::u16string text;
    for (int32_t i = 0; i < count; ++i) {
        text += u"the quick brown fox jumps over the lazy dog " + std::u16string(1, u'a' + i % 26);
        text += u'\n';
    }
    text += u"end";
    return text;
}

TEST(HostCallsPerKey, AreCountedOnASmallAndALargeDocument) {
    struct Size {
        const char* name;
        int32_t paragraphs;
    };
    const Size sizes[] = {{"small (20 paragraphs)", 20}, {"large (20,000 paragraphs)", 20000}};
    struct Key {
        const char* name;
        const char16_t* keys;
    };
    const Key keys[] = {{"j", u"j"}, {"x", u"x"}, {"w", u"w"}, {"dd", u"dd"}, {"u", u"u"}};
    std::printf("host calls per key (Invokes on the fake Word server)\n");
    for (const Size& size : sizes) {
        AddInDay day;
        const std::u16string text = paragraphs(size.paragraphs);
        MemoryDocument& document = day.open(u"C:\\docs\\calls.docx", text.c_str());
        ASSERT_EQ(day.connect(), S_OK);
        day.activate(document);
        // The first key after activation fills the caches; the figures are for later keys.
        day.keys(u"jk");
        std::string line = std::string("  ") + size.name + ":";
        std::vector<std::pair<std::string_view, uint64_t>> ddCalls;
        for (const Key& key : keys) {
            day.word.counter().reset();
            day.keys(key.keys);
            const uint64_t calls = day.word.counter().total();
            EXPECT_GT(calls, 0u);
            line += std::string(" ") + key.name + "=" + std::to_string(calls);
            if (std::string(key.name) == "dd") {
                ddCalls.assign(day.word.counter().perMember().begin(),
                               day.word.counter().perMember().end());
            }
        }
        std::printf("%s\n", line.c_str());
        // Where the calls of dd go, the most called members first.
        std::sort(ddCalls.begin(), ddCalls.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string members = "    dd:";
        for (size_t i = 0; i < ddCalls.size() && i < 6; ++i) {
            members +=
                " " + std::string(ddCalls[i].first) + "=" + std::to_string(ddCalls[i].second);
        }
        std::printf("%s\n", members.c_str());
        // The lines and "end": dd took one line and u gave it back.
        EXPECT_EQ(document.paragraphCount(story::kMainText), size.paragraphs + 1);
    }
}

} // namespace
} // namespace tavik
