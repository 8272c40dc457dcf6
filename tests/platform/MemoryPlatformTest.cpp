/*
 * Drives the in-memory platform directly through its clipboard, windows with their timers, and
 * character case. Each test builds its own platform, so nothing carries over from one to the next.
 */
#include "platform/MemoryPlatform.h"
#include "CaseMappingTable.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(MemoryPlatform, ClipboardNeedsToBeOpenAndKeepsFormats) {
    MemoryPlatform p;
    uint32_t fmt = p.registerClipboardFormat(u"VimClipboard2"_ts);
    EXPECT_EQ(p.registerClipboardFormat(u"VimClipboard2"_ts), fmt);
    EXPECT_NE(p.registerClipboardFormat(u"MSDEVColumnSelect"_ts), fmt);
    const uint8_t data[4] = {1, 0, 0, 0};
    // Writing is refused until the clipboard has been opened, and a second open is refused while
    // the first is held.
    EXPECT_FALSE(p.setClipboardData(fmt, data, 4));
    ASSERT_TRUE(p.openClipboard(0));
    EXPECT_FALSE(p.openClipboard(0));
    ASSERT_TRUE(p.emptyClipboard());
    ASSERT_TRUE(p.setClipboardData(fmt, data, 4));
    GrowArray<uint8_t> out;
    ASSERT_TRUE(p.getClipboardData(fmt, out));
    EXPECT_EQ(out.count(), 4u);
    EXPECT_TRUE(p.closeClipboard());
    // Text from another program replaces the contents, so the format stored above is no longer
    // available.
    p.putForeignText(u"from elsewhere"_ts);
    EXPECT_FALSE(p.isClipboardFormatAvailable(fmt));
    EXPECT_EQ(p.clipboardText(), u"from elsewhere"_ts);
}

TEST(MemoryPlatform, WindowsConvertScreenToClient) {
    MemoryPlatform p;
    WindowHandle w = p.createWindow(0, ScreenRect{100, 50, 740, 450}, "_WwG");
    ScreenRect client;
    ASSERT_TRUE(p.getClientRect(w, client));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 400);
    ScreenPoint pt{108, 66};
    ASSERT_TRUE(p.screenToClient(w, pt));
    // Client coordinates count from the window's corner: 108 - 100 = 8 and 66 - 50 = 16.
    EXPECT_EQ(pt.x, 8);
    EXPECT_EQ(pt.y, 16);
    EXPECT_TRUE(p.setTimer(w, 1953066345, 1000));
    EXPECT_EQ(p.timerPeriod(w, 1953066345), 1000u);
    // Destroying the window takes its timer along; a period of 0 means no timer.
    p.destroyWindow(w);
    EXPECT_EQ(p.timerPeriod(w, 1953066345), 0u);
    EXPECT_FALSE(p.getClientRect(w, client));
}

TEST(MemoryPlatform, CaseMappingCoversAccentedLetters) {
    MemoryPlatform p;
    expectCaseMapping(p);
}

} // namespace
} // namespace tavik
