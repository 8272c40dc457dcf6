// The cursor as the user sees it in the word processor: the host selection over the character
// under the cursor in NORMAL mode, a caret block or bar over the cursor in the VISUAL modes, a
// plain caret in INSERT mode and with the block caret setting off.
#include "WordDay.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

constexpr int32_t kBoxWidth = 9;
constexpr int32_t kBoxHeight = 18;

class CaretDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = &day.open(u"C:\\caret.docx", u"abcdef\nsecond line");
        day.windowOf(*doc).setBoxSize(kBoxWidth, kBoxHeight);
        ASSERT_TRUE(succeeded(day.startAddIn()));
        day.word.activate(day.windowOf(*doc));
    }

    /// The host selection of the window's active pane, as [start, end).
    std::pair<TextPos, TextPos> hostSelection() {
        const TrackedSpan& span = day.windowOf(*doc).activePaneModel().view().selection();
        return {span.start(), span.end()};
    }

    ScreenRect caret() const { return day.platform.caretRect(); }

    WordDay day;
    MemoryDocument* doc = nullptr;
};

TEST_F(CaretDayTest, InNormalModeTheHostSelectsTheCharacterUnderTheCursorAndNoCaretIsDrawn) {
    day.word.typeText(u"ll"_ts);
    EXPECT_EQ(hostSelection(), (std::pair<TextPos, TextPos>{2, 3}));
    EXPECT_EQ(day.platform.caretWindow(), 0u);
}

TEST_F(CaretDayTest, VisualModesDrawTheCaretOverTheCursorCharacterOrAsABar) {
    struct Case {
        const char16_t* keys;
        int32_t width;
        const char* description;
    };
    const Case cases[] = {
        {u"Vll", kBoxWidth, "linewise: a block one character wide"},
        {u"vll", 2, "characterwise: a bar before the cursor's character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        day.word.typeText(u"\x1b"
                          u"0"_ts);
        day.word.typeText(TextSpan::fromTerminated(c.keys));
        ASSERT_EQ(day.platform.caretWindow(), day.paneOf(*doc));
        EXPECT_TRUE(day.platform.caretVisible());
        const ScreenRect rect = caret();
        EXPECT_EQ(rect.right - rect.left, c.width);
        EXPECT_EQ(rect.bottom - rect.top, kBoxHeight);
        // Two characters right of the line's first one.
        day.word.typeText(u"h"_ts);
        EXPECT_EQ(rect.left - caret().left, kBoxWidth);
    }
}

TEST_F(CaretDayTest, InsertModeAndTheSettingOffLeaveAPlainCaretAtTheCursor) {
    day.word.typeText(u"li"_ts);
    EXPECT_EQ(hostSelection(), (std::pair<TextPos, TextPos>{1, 1}));
    EXPECT_EQ(day.platform.caretWindow(), 0u);

    day.word.typeText(u"\x1b"_ts);
    day.settings.setSetting(SettingId::EmulateViCaret, false);
    day.word.typeText(u"l"_ts);
    EXPECT_EQ(hostSelection(), (std::pair<TextPos, TextPos>{1, 1}));
    EXPECT_EQ(day.platform.caretWindow(), 0u);
}

TEST_F(CaretDayTest, TheCaretLeavesWithTheFocusAndLeavingVisualModeRemovesIt) {
    day.word.typeText(u"V"_ts);
    ASSERT_NE(day.platform.caretWindow(), 0u);
    day.word.typeText(u"\x1b"_ts);
    EXPECT_EQ(day.platform.caretWindow(), 0u);
    day.word.typeText(u"V"_ts);
    day.platform.setFocus(day.platform.createWindow(0, ScreenRect{}, "Dialog"));
    EXPECT_EQ(day.platform.caretWindow(), 0u);
}

} // namespace
} // namespace tavik
