// Allocation failure at every throwing array allocation a command makes (the engine's
// strings): the program's operator new[] is replaced so that the nth one from a chosen
// moment fails. The in-memory host's own allocations are left alone, as the word processor does
// not fail halfway through a call. Whatever allocation fails, the engine ends the key sound: no
// undo group open, no half-typed command or queued key, NORMAL mode, caches that agree with the
// host, and text that one u gives back whole.
#include "session/MemorySession.h"
#include "support/CacheChecker.h"
#include "support/FailingArrays.h"
#include "vocabulary/KeyNotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

struct Scenario {
    const char* what;
    const char16_t* text;
    /// Typed before the failure is armed.
    const char16_t* before;
    /// One command, typed with the nth allocation failing.
    const char16_t* keys;
};

const Scenario kScenarios[] = {
    {"x with a count", u"alpha beta\ngamma", u"", u"3x"},
    {"dw", u"alpha beta\ngamma", u"", u"dw"},
    {"yy then p", u"alpha beta\ngamma", u"yy", u"2p"},
    {"J", u"alpha\n  beta\ngamma", u"", u"J"},
    {"case change to the end", u"alpha beta", u"", u"g~$"},
    {"INSERT typing with a count", u"alpha\nbeta", u"", u"3ifoo<CR>bar<Esc>"},
    {"o and typing", u"alpha\nbeta", u"", u"obar<Esc>"},
    {"a search", u"alpha beta\nalpha", u"", u"/alp<CR>"},
    {"a macro", u"one two three four", u"qaxwq", u"3@a"},
    {"the word under the cursor", u"one two one two", u"", u"*"},
    {"a block insert", u"abc\ndef\nghi", u"", u"l<C-V>jjIxy<Esc>"},
};

/// The failures stop here: a command that allocates more is cut at its first this many.
constexpr long long kMostAllocations = 3000;

std::vector<std::u16string> typeArmed(MemorySession& session, const GrowArray<KeyStroke>& keys,
                                      long long failAt) {
    failArrayAllocation(failAt);
    // The keys after the one that met the failure would run as commands of their own.
    for (uint32_t i = 0; i < keys.count() && !arrayAllocationFailed(); ++i) {
        (void)session.typeNotationKey(keys[i]);
    }
    stopFailingArrayAllocations();
    return session.lines();
}

TEST(AllocationFailure, EveryAllocationOfACommandMayFail) {
    for (const Scenario& s : kScenarios) {
        const std::u16string text = s.text;
        long long failAt = 0;
        for (; failAt < kMostAllocations; ++failAt) {
            MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
            // The engine does all the typing and keeps its own registers: the allocations are
            // its own, not the host's keyboard's.
            session.settings().setSetting(SettingId::WordLikeInsertMode, false);
            session.settings().setSetting(SettingId::DefaultWinClipboard, false);
            session.settings().setSetting(SettingId::UseWordCopy, false);
            session.placeCursor(LineCol{1, 0});
            const std::u16string before = s.before;
            (void)session.typeKeys(TextSpan(before.data(), static_cast<uint32_t>(before.size())));
            const std::u16string notation = s.keys;
            const GrowArray<KeyStroke> keys =
                parseKeyNotation(TextSpan(notation.data(), static_cast<uint32_t>(notation.size())));
            const std::vector<std::u16string> start = session.lines();
            const std::vector<std::u16string> after = typeArmed(session, keys, failAt);
            if (!arrayAllocationFailed()) {
                break;
            }
            SCOPED_TRACE(std::string(s.what) + ", allocation " + std::to_string(failAt));
            EXPECT_EQ(session.editor().undoDepth(), 0);
            EXPECT_EQ(session.engine().pendingKeyCount(), 0u);
            EXPECT_TRUE(session.engine().parser().isIdle());
            EXPECT_STREQ(session.modeName(), "NORMAL");
            const std::vector<std::string> faults = checkCaches(session.editor());
            EXPECT_TRUE(faults.empty()) << faults.front();
            if (after != start) {
                // Whatever the host did before the failure is one step.
                (void)session.typeKeys(TextSpan(u"u", 1));
                EXPECT_EQ(session.lines(), start);
            }
            if (testing::Test::HasFailure()) {
                return;
            }
        }
        EXPECT_GT(failAt, 0) << s.what << ": no allocation failed";
    }
}

} // namespace
} // namespace tavik
