// How many calls into Word's object model a key costs, counted by the fake Word server's
// Invoke counter on a small and a large document, beside the same keys on the in-memory host
// in the same state: printed, and held under generous bounds so that a key that starts
// calling much more fails.
#include "AddInDay.h"
#include "session/MemorySession.h"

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
        // A match for the search every few lines.
        text += i % 8 == 5 ? u" pat\n" : u"\n";
    }
    text += u"end";
    return text;
}

struct Key {
    const char* name;
    const char16_t* keys;
    /// At most this many calls on either document; several times what they take now.
    uint64_t bound;
};

// In order, each from where the one before left the cursor.
constexpr Key kKeys[] = {
    {"j", u"j", 120},           {"k", u"k", 120},   {"w", u"w", 120},
    {"x", u"x", 150},           {"dd", u"dd", 250}, {"u", u"u", 250},
    {"0", u"0", 120},           {"$", u"$", 120},   {"/pat<CR>", u"/pat<CR>", 400},
    {"qa0xjq", u"qa0xjq", 400}, {"@a", u"@a", 250}, {"5@a (per line)", u"5@a", 250},
};

TEST(HostCallsPerKey, AreCountedOnASmallAndALargeDocumentBesideTheInMemoryHost) {
    const int32_t sizes[] = {20, 20000};
    std::printf("host calls per key: Invokes on the fake Word server / calls on the in-memory "
                "host\n");
    for (const int32_t size : sizes) {
        SCOPED_TRACE(size);
        AddInDay day;
        const std::u16string text = paragraphs(size);
        MemoryDocument& document = day.open(u"C:\\docs\\calls.docx", text.c_str());
        ASSERT_EQ(day.connect(), S_OK);
        day.activate(document);
        MemorySession memory(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        // The first key after activation fills the caches; the figures are for later keys.
        day.keys(u"jk");
        (void)memory.typeKeys(u"jk"_ts);
        std::printf("  %d paragraphs:\n", size);
        std::vector<std::pair<std::string_view, uint64_t>> ddCalls;
        for (const Key& key : kKeys) {
            const std::u16string keys = key.keys;
            const uint64_t lines = keys.starts_with(u"5@") ? 5 : 1;
            day.word.counter().reset();
            day.keys(keys);
            const uint64_t invokes = day.word.counter().total() / lines;
            memory.app().resetCallCounts();
            (void)memory.typeKeys(TextSpan(keys.data(), static_cast<uint32_t>(keys.size())));
            const uint64_t calls = memory.app().totalCalls() / lines;
            // Every Invoke is one call of the in-memory host behind the fake Word, except the
            // look at Bookmarks.ShowHidden before a hidden bookmark is found, which that host
            // does not need.
            const auto& members = day.word.counter().perMember();
            const auto shown = members.find("Bookmarks.ShowHidden");
            EXPECT_EQ(day.word.counter().total() - (shown == members.end() ? 0 : shown->second),
                      memory.app().totalCalls())
                << key.name;
            std::printf("    %-16s %6llu / %6llu\n", key.name,
                        static_cast<unsigned long long>(invokes),
                        static_cast<unsigned long long>(calls));
            EXPECT_GT(invokes, 0u) << key.name;
            EXPECT_LE(invokes, key.bound) << key.name;
            EXPECT_LE(calls, key.bound) << key.name;
            if (std::string_view(key.name) == "dd") {
                ddCalls.assign(day.word.counter().perMember().begin(),
                               day.word.counter().perMember().end());
            }
        }
        // Where the calls of dd go, the most called members first.
        std::sort(ddCalls.begin(), ddCalls.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string members = "    dd:";
        for (size_t i = 0; i < ddCalls.size() && i < 6; ++i) {
            members +=
                " " + std::string(ddCalls[i].first) + "=" + std::to_string(ddCalls[i].second);
        }
        std::printf("%s\n", members.c_str());
        // Both hosts did the same edits: dd took a line and u gave it back, and the macro's
        // six runs each took a character off a line.
        EXPECT_EQ(day.text(document), [&] {
            std::u16string lines;
            memory.forEachLine([&](const std::u16string& line) { lines += line + u"\n"; });
            lines.pop_back();
            return lines;
        }());
        EXPECT_EQ(document.paragraphCount(story::kMainText), size + 1);
    }
}

} // namespace
} // namespace tavik
