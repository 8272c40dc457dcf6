// The add-in's overlays through a user's day: the status strip on each pane with the mode and
// the keys typed, following the pane when it moves and the focus when it changes, hidestatus,
// and the output area of a listing until the key that dismisses it.
#include "WordDay.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Two rectangles are equal when all four edges are. The checks below write EXPECT_TRUE(a == b),
// because argument-dependent lookup from inside EXPECT_EQ does not search an unnamed namespace and
// would miss this operator.
bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class OverlayDayTest : public ::testing::Test {
protected:
    // The order matters: the document is open before the add-in connects, and its window is
    // activated before activeEditor is asked for the editor serving it.
    void SetUp() override {
        doc = &day.open(u"C:\\notes.docx", u"one\ntwo\nthree");
        ASSERT_TRUE(succeeded(day.startAddIn()));
        day.word.activate(day.windowOf(*doc));
        pane = day.paneOf(*doc);
        editor = day.addIn.activeEditor();
        ASSERT_NE(editor, nullptr);
    }

    // The pane's screen rectangle moved to the origin, so that right and bottom are its width and
    // height. Overlay placements are compared in these pane-relative coordinates.
    ScreenRect paneSize() {
        ScreenRect rect;
        EXPECT_TRUE(day.platform.getWindowRect(pane, rect));
        return ScreenRect{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    }

    /// The texts the window's last painting drew, in order.
    std::vector<std::u16string> painted(WindowHandle window) {
        std::vector<std::u16string> out;
        for (const auto& text : day.platform.painting(window).texts) {
            out.push_back(text.text);
        }
        return out;
    }

    // Looks the overlay up anew at each call and dereferences it unchecked, so it may be called
    // only while the pane has one. A test that closes the document has to take the handle first.
    WindowHandle strip() { return editor->overlayOn(pane)->window(); }

    WordDay day;
    MemoryDocument* doc = nullptr;
    WindowHandle pane = 0;
    ServedWindow* editor = nullptr;
};

TEST_F(OverlayDayTest, TheStripSitsOnThePanesBottomAndShowsTheModeAndTheKeysTyped) {
    ASSERT_NE(strip(), 0u);
    const ScreenRect size = paneSize();
    // 10 points at 96 dots per inch are 13 pixels; a line is a quarter more.
    EXPECT_EQ(day.platform.fontFace(day.addIn.font().font()), u"Courier New");
    // A negative height asks Windows for a character height, without the internal leading; 10 * 96
    // / 72 is 13.3, taken as 13.
    EXPECT_EQ(day.platform.fontHeight(day.addIn.font().font()), -13);
    // Four pixels are left free on the left, right and bottom, and the height is the 16-pixel
    // line: 13 plus a quarter of it, 3 in whole pixels.
    EXPECT_TRUE(day.platform.placement(strip()) ==
                (ScreenRect{4, size.bottom - 4 - 16, size.right - 4, size.bottom - 4}));
    EXPECT_TRUE(day.platform.isWindowVisible(strip()));
    EXPECT_EQ(painted(strip()),
              std::vector<std::u16string>{u" Tavik for Word & Outlook, version 3.8.1 "
                                          u"(https://tavik.example.org/)"});

    // The literal is split after the escape character because a hexadecimal escape takes every hex
    // digit that follows: \x1b2d in one piece would be the single character 0x1B2D.
    day.word.typeText(u"\x1b"
                      u"2d"_ts);
    const MemoryPlatform::Painting painting = day.platform.painting(strip());
    ASSERT_EQ(painting.texts.size(), 1u);
    const MemoryPlatform::PaintedText& text = painting.texts[0];
    EXPECT_EQ(text.text, u"-- NORMAL -- 2d");
    EXPECT_EQ(text.x, 2);
    EXPECT_EQ(text.y, 0);
    EXPECT_TRUE(text.clipped);
    const int32_t width = size.right - 8;
    // The strip is 8 pixels narrower than the pane, 4 on each side, and the text is clipped one
    // pixel inside the 16-pixel box so that it cannot paint over the border.
    EXPECT_TRUE(text.clip == (ScreenRect{1, 1, width - 1, 15}));
    EXPECT_EQ(text.font, day.addIn.font().font());
    EXPECT_EQ(text.color, rgbColor(0, 0, 0));
    EXPECT_EQ(text.background, 0xDCFFFFu);
    ASSERT_EQ(painting.rects.size(), 1u);
    EXPECT_TRUE(painting.rects[0].rect == (ScreenRect{0, 0, width, 16}));
    EXPECT_EQ(painting.rects[0].brush, 0xDCFFFFu);
    EXPECT_EQ(painting.rects[0].pen, rgbColor(0, 0, 0));

    day.word.typeText(u"d"_ts);
    EXPECT_EQ(painted(strip()), std::vector<std::u16string>{u"-- NORMAL -- "});
    day.word.typeText(u"v"_ts);
    EXPECT_EQ(painted(strip()), std::vector<std::u16string>{u"-- VISUAL -- "});
}

TEST_F(OverlayDayTest, TheStripFollowsThePaneWhenTheWindowIsResized) {
    day.windowOf(*doc).setViewSize(30, 6);
    const ScreenRect size = paneSize();
    EXPECT_TRUE(day.platform.placement(strip()) ==
                (ScreenRect{4, size.bottom - 20, size.right - 4, size.bottom - 4}));
}

TEST_F(OverlayDayTest, OfTwoPanesOnlyTheOneWithTheFocusShowsItsStrip) {
    MemoryWindow& window = day.windowOf(*doc);
    ASSERT_TRUE(succeeded(window.setSplit(true)));
    // The word processor places the new pane's system window with the next message.
    day.word.typeText(u"l"_ts);
    const WindowHandle lower = window.paneWindow(2);
    ASSERT_NE(lower, 0u);
    ASSERT_TRUE(succeeded(window.activate(*window.pane(2))));
    // The new pane gets its strip with its first key.
    day.word.typeText(u"l"_ts);
    StatusOverlay* lowerStrip = editor->overlayOn(lower);
    ASSERT_NE(lowerStrip, nullptr);
    EXPECT_TRUE(day.platform.isWindowVisible(lowerStrip->window()));
    EXPECT_FALSE(day.platform.isWindowVisible(strip()));

    // Only the focus moves here, with no key typed, and that alone must swap the two strips.
    day.platform.setFocus(pane);
    EXPECT_TRUE(day.platform.isWindowVisible(strip()));
    EXPECT_FALSE(day.platform.isWindowVisible(lowerStrip->window()));
}

TEST_F(OverlayDayTest, WithHidestatusTheStripShowsOnlyWhileThereIsSomethingToSay) {
    day.addIn.engine().options().setValue(OptionId::Hidestatus, true);
    day.word.typeText(u"\x1b"_ts);
    EXPECT_FALSE(day.platform.isWindowVisible(strip()));
    day.word.typeText(u":"_ts);
    EXPECT_TRUE(day.platform.isWindowVisible(strip()));
    EXPECT_EQ(painted(strip()), std::vector<std::u16string>{u":_"});
    day.word.typeText(u"\x1b"_ts);
    EXPECT_FALSE(day.platform.isWindowVisible(strip()));
    // Taking the focus back does not show an empty strip.
    day.platform.setFocus(0);
    day.platform.setFocus(pane);
    EXPECT_FALSE(day.platform.isWindowVisible(strip()));
}

TEST_F(OverlayDayTest, AListingShowsNewestLastAboveTheStripAndTheNextKeyOnlyDismissesIt) {
    day.word.typeText(u":%p\r"_ts);
    const OutputArea& area = day.addIn.outputArea();
    ASSERT_NE(area.window(), 0u);
    EXPECT_EQ(area.parent(), pane);
    const ScreenRect size = paneSize();
    // The area ends 30 pixels above the pane's bottom, 10 above the strip's top edge, and is 50
    // high: three lines of 16 and a one-pixel border above and below.
    EXPECT_TRUE(day.platform.placement(area.window()) ==
                (ScreenRect{4, size.bottom - 30 - 50, size.right - 4, size.bottom - 30}));
    const MemoryPlatform::Painting painting = day.platform.painting(area.window());
    ASSERT_EQ(painting.texts.size(), 3u);
    // Lines are painted upwards from the newest, at y 33, 17 and 1, so texts[0] is the last line
    // of the listing and texts[2] the first.
    EXPECT_EQ(painting.texts[0].text, u"three");
    EXPECT_EQ(painting.texts[0].y, 49 - 16);
    EXPECT_TRUE(painting.texts[0].clip == (ScreenRect{1, 33, size.right - 9, 48}));
    EXPECT_EQ(painting.texts[2].text, u"one");
    EXPECT_EQ(painting.texts[2].y, 1);
    EXPECT_EQ(painted(strip()), std::vector<std::u16string>{u"Press any key to continue"});

    // In Normal mode this x would delete a character; the unchanged text below shows that the key
    // was used up by the dismissal.
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(area.window(), 0u);
    EXPECT_TRUE(area.lines().empty());
    EXPECT_EQ(day.text(*doc), u"one\ntwo\nthree");
    EXPECT_EQ(painted(strip()), std::vector<std::u16string>{u"-- NORMAL -- "});
    EXPECT_EQ(day.platform.windowCount(kOverlayClass), 1u);
}

TEST_F(OverlayDayTest, ALongListingNeverCoversMoreThanHalfThePaneAndKeepsTheNewestLines) {
    std::u16string text;
    for (int i = 1; i <= 40; ++i) {
        text += u"line " + std::u16string(1, static_cast<char16_t>(u'A' + (i % 26))) + u"\n";
    }
    MemoryDocument& longer = day.open(u"C:\\long.docx", text.c_str());
    editor = day.addIn.activeEditor();
    pane = day.paneOf(longer);
    day.word.typeText(u":%p\r"_ts);
    const OutputArea& area = day.addIn.outputArea();
    ASSERT_NE(area.window(), 0u);
    const ScreenRect size = paneSize();
    const ScreenRect at = day.platform.placement(area.window());
    EXPECT_EQ(at.bottom - at.top, size.bottom / 2);
    const MemoryPlatform::Painting painting = day.platform.painting(area.window());
    ASSERT_FALSE(painting.texts.empty());
    // The last line printed is the empty paragraph after the last "line".
    EXPECT_EQ(painting.texts[1].text, u"line O");
    EXPECT_LT(painting.texts.size(), 41u);
}

TEST_F(OverlayDayTest, TheFocusMovingToAnotherServedPaneClosesTheListing) {
    MemoryDocument& other = day.open(u"C:\\other.docx", u"other");
    day.word.activate(day.windowOf(*doc));
    day.word.typeText(u":%p\r"_ts);
    ASSERT_NE(day.addIn.outputArea().window(), 0u);
    day.word.activate(day.windowOf(other));
    EXPECT_EQ(day.addIn.outputArea().window(), 0u);
    // The wait must end together with the window, or the first key typed in the other document
    // would be swallowed as the dismissal.
    EXPECT_FALSE(day.addIn.engine().waitingForKey());
}

TEST_F(OverlayDayTest, AStripTheSystemRefusesIsNotAskedForAgainAndKeysStillWork) {
    day.platform.failNextWindowCreation();
    MemoryDocument& other = day.open(u"C:\\other.docx", u"abc");
    ServedWindow* second = day.addIn.activeEditor();
    ASSERT_NE(second, nullptr);
    StatusOverlay* refused = second->overlayOn(day.paneOf(other));
    ASSERT_NE(refused, nullptr);
    // The overlay object exists without a window, and the same object is returned after the next
    // key: it stands as the record that the creation was tried.
    EXPECT_EQ(refused->window(), 0u);
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(other), u"bc");
    EXPECT_EQ(second->overlayOn(day.paneOf(other)), refused);
}

TEST_F(OverlayDayTest, ClosingTheDocumentDestroysItsStripWithThePane) {
    const WindowHandle window = strip();
    day.word.closeDocument(*doc);
    EXPECT_FALSE(day.platform.windowExists(window));
    EXPECT_EQ(editor->overlayOn(pane), nullptr);
    EXPECT_EQ(day.platform.windowCount(kOverlayClass), 0u);
}

} // namespace
} // namespace tavik
