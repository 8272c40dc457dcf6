// Searches under option values that case files cannot set yet: wrapscan off, incsearch off,
// and the match that incremental search selects in the host.
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

// Types searches on short texts and checks the cursor after each step, with wrapscan or incsearch
// set on the engine's options before the keys that depend on it. Two of the tests split a search
// over several typeKeys calls, because the state of interest is the one before Enter or Escape.
// Lines count from 1 and columns from 0.
TEST(SearchOptions, WithoutWrapscanNPastTheLastMatchBeepsAndStays) {
    const std::u16string text = u"foo x\nfoo";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.engine().options().setValue(OptionId::Wrapscan, false);
    session.typeKeys(u"/foo<CR>"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{2, 0}));
    session.typeKeys(u"n"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{2, 0}));
    EXPECT_EQ(session.platform().beepCount(), 1u);
    session.engine().options().setValue(OptionId::Wrapscan, true);
    session.typeKeys(u"n"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{1, 0}));
    // Still the one beep from the failed n: wrapping round is not a failure.
    EXPECT_EQ(session.platform().beepCount(), 1u);
}

TEST(SearchOptions, WithoutIncsearchTheCursorWaitsForEnter) {
    const std::u16string text = u"a b c";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.engine().options().setValue(OptionId::Incsearch, false);
    session.typeKeys(u"/c"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{1, 0}));
    session.typeKeys(u"<CR>"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{1, 4}));
}

TEST(SearchOptions, IncrementalSearchSelectsTheMatchInTheHost) {
    const std::u16string text = u"x\na foo b";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(u"/fo"_ts);
    // Kept by reference, so the same record shows the two-character match now and the
    // one-character block cursor after Escape.
    const CursorRecord& record = session.editor().cursorRecord();
    EXPECT_EQ(session.cursor(), (LineCol{2, 2}));
    // The first line takes two positions, x and its break, and "a " two more, so the match starts
    // at 4 and the two typed characters end at 6.
    EXPECT_EQ(record.selectionStartPos, 4);
    EXPECT_EQ(record.selectionEndPos, 6);
    session.typeKeys(u"<Esc>"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{1, 0}));
    EXPECT_EQ(record.selectionEndPos - record.selectionStartPos, 1) << "the block cursor again";
}

} // namespace
} // namespace tavik
