// Host calls of single keys and of a macro with WinWordWrap on: a key measures a display column
// only when a vertical motion needs it, and a display line once within a key, a paragraph that
// does not wrap by the boxes of its ends, a paragraph's start not at all; and of case changes,
// which the host's Case makes in one call where it agrees.
#include "memoryhost/HostOp.h"
#include "session/MemorySession.h"
#include "support/CacheChecker.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

struct KeyCost {
    const char* title;
    TextSpan keys;
    /// At most this many calls, and this many character boxes.
    uint64_t calls;
    uint32_t boxes;
};

// Each key also reads the host selection, checks the story against the caches and writes the
// cursor back; the boxes are what measuring display lines costs.
constexpr KeyCost kCosts[] = {
    {"l measures no display column", u"l"_ts, 11, 0},
    {"0 on a paragraph's start measures nothing", u"0"_ts, 11, 0},
    {"0 off it measures its display line once", u"l0"_ts, 26, 2},
    {"x measures nothing until a vertical motion", u"x"_ts, 19, 0},
    // The x before them left its three marks on one range: these place two apart, once.
    {"r replaces a character and keeps the line's text", u"rz"_ts, 26, 0},
    {"~ reads the changed character back and keeps the line's text", u"~"_ts, 21, 0},
    {"j to a display line's start takes the host's line keys", u"j"_ts, 15, 0},
    {"j off it measures two rows, its own and the next paragraph's", u"lj"_ts, 30, 4},
    {"a macro line of 0, x and j", u"@a"_ts, 30, 0},
    // The host types; its line count is kept when the story grew by the character alone.
    {"i and two characters the host types", u"iab"_ts, 47, 0},
    // The walk takes its first place from the key's own read of the selection.
    {"u undoes the x: three host steps", u"u"_ts, 29, 0},
    {"u and Ctrl-R", u"u<C-R>"_ts, 58, 0},
    {"yl and p through the probe range", u"ylp"_ts, 42, 0},
};

struct PutCost {
    const char* title;
    TextSpan keys;
    /// At most this many calls through the host's clipboard, and through the engine's registers.
    uint64_t hostPaste;
    uint64_t enginePut;
};

// A put of text with no line break takes it into the held line without reading the line, its
// rows or the line count again: after yl (23 calls, 20 into a register) p costs 19 or 20.
constexpr PutCost kPutCosts[] = {
    {"yl and p", u"ylp"_ts, 42, 40},
    {"yl and P", u"ylP"_ts, 42, 40},
    {"yl and 3p: the host pastes three times", u"yl3p"_ts, 55, 47},
    {"yl, p and .", u"ylp."_ts, 60, 58},
};

std::u16string tenLines() {
    std::u16string text;
    for (int i = 1; i <= 10; ++i) {
        text += u"line " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
                u" with some words\r";
    }
    return text;
}

// The keys typed on ten lines once the caches are loaded and the macro recorded; only they
// count.
void typeMeasured(MemorySession& session, TextSpan keys) {
    session.settings().setSetting(SettingId::WinWordWrap, true);
    session.placeCursor(LineCol{2, 4});
    session.typeKeys(u"qa0xjqk"_ts);
    session.app().resetCallCounts();
    session.typeKeys(keys);
}

TEST(KeyCalls, KeysCostAFewCallsEach) {
    for (const KeyCost& c : kCosts) {
        const std::u16string text = tenLines();
        MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        typeMeasured(session, c.keys);
        EXPECT_LE(session.app().totalCalls(), c.calls) << c.title;
        EXPECT_LE(session.app().callCount(HostOp::WindowGetPoint), c.boxes) << c.title;
        EXPECT_TRUE(checkCaches(session.editor()).empty()) << c.title;
    }
}

TEST(KeyCalls, APutOfOneLinesTextPatchesTheCaches) {
    for (const PutCost& c : kPutCosts) {
        for (const bool hostClipboard : {true, false}) {
            const std::u16string text = tenLines();
            MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
            session.settings().setSetting(SettingId::UseWordCopy, hostClipboard);
            typeMeasured(session, c.keys);
            EXPECT_LE(session.app().totalCalls(), hostClipboard ? c.hostPaste : c.enginePut)
                << c.title << (hostClipboard ? ", the host's clipboard" : ", a register");
            EXPECT_TRUE(checkCaches(session.editor()).empty()) << c.title;
        }
    }
}

// A macro editing every line holds the lines it reads through its edits and measures no line
// twice: a bounded number of calls a line, and every line edited.
TEST(KeyCalls, AMacroOverEveryLineCostsAFewCallsALine) {
    constexpr int kLines = 3000;
    std::u16string text;
    for (int i = 1; i <= kLines; ++i) {
        text += u"xline " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" words";
        text += i < kLines ? u"\r" : u"";
    }
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.settings().setSetting(SettingId::WinWordWrap, true);
    const std::string count = std::to_string(kLines - 2);
    const std::u16string keys = u"qa0xjq" + std::u16string(count.begin(), count.end()) + u"@a";
    session.typeKeys(TextSpan(keys.data(), static_cast<uint32_t>(keys.size())));
    const std::vector<std::u16string> lines = session.lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
    EXPECT_EQ(lines[0], u"line b words");
    EXPECT_EQ(lines[kLines - 2],
              u"line " + std::u16string(1, static_cast<char16_t>(u'a' + (kLines - 1) % 26)) +
                  u" words");
    EXPECT_EQ(lines[kLines - 1][0], u'x');
    EXPECT_LE(session.app().totalCalls(), 71u * kLines / 10);
    EXPECT_TRUE(checkCaches(session.editor()).empty());
}

// { and } read the lines they pass in bulk, up the story as well as down it, a call for
// thousands of lines, and land where vim does.
TEST(KeyCalls, ParagraphMotionsReadThePassedLinesInBulk) {
    struct Walk {
        const char* title;
        TextSpan keys;
        LineCol cursor;
    };
    const Walk kWalks[] = {
        {"{ to the empty line above", u"{"_ts, LineCol{5001, 0}},
        {"} to the empty line below", u"}"_ts, LineCol{15001, 0}},
        {"{{ on to the story's start", u"{{"_ts, LineCol{1, 0}},
        {"}} on to the last character", u"}}"_ts, LineCol{20001, 41}},
    };
    std::u16string text;
    for (int i = 1; i <= 20001; ++i) {
        text += i == 5001 || i == 15001 ? u"" : u"a line of the story, as long as the others";
        text += i < 20001 ? u"\r" : u"";
    }
    for (const Walk& w : kWalks) {
        MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        session.placeCursor(LineCol{10000, 3});
        session.typeKeys(u"l"_ts);
        session.app().resetCallCounts();
        session.typeKeys(w.keys);
        EXPECT_EQ(session.cursor(), w.cursor) << w.title;
        EXPECT_LE(session.app().totalCalls(), 120u) << w.title;
        EXPECT_TRUE(checkCaches(session.editor()).empty()) << w.title;
    }
}

TEST(KeyCalls, CaseChangesTakeTheHostsCaseAndReplaceOnlyWhereItDiffers) {
    std::u16string text;
    for (int i = 0; i < 2000; ++i) {
        text += u"line with some Words\r";
    }
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.app().resetCallCounts();
    session.typeKeys(u"gUG"_ts);
    EXPECT_EQ(session.app().callCount(HostOp::RangeSetCase), 1u);
    EXPECT_EQ(session.app().callCount(HostOp::RangeSetText), 0u);
    EXPECT_LE(session.app().totalCalls(), 2000u / 10);
    EXPECT_EQ(session.lines()[1999], u"LINE WITH SOME WORDS");
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(session.lines()[1999], u"line with some Words");

    // The long s has no upper case that maps back to it: those runs are replaced.
    const std::u16string paragraph =
        std::u16string(8000, u'a') + u"\u017f\u017f" + std::u16string(8000, u'B') + u"\u017f";
    MemorySession longLine(TextSpan(paragraph.data(), static_cast<uint32_t>(paragraph.size())));
    longLine.app().resetCallCounts();
    longLine.typeKeys(u"V~"_ts);
    EXPECT_EQ(longLine.app().callCount(HostOp::RangeSetCase), 2u);
    EXPECT_EQ(longLine.app().callCount(HostOp::RangeSetText), 2u);
    EXPECT_EQ(longLine.lines()[0],
              std::u16string(8000, u'A') + u"SS" + std::u16string(8000, u'b') + u"S");
    EXPECT_TRUE(checkCaches(longLine.editor()).empty());
}

} // namespace
} // namespace tavik
