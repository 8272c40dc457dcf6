// Win32Platform against the system under wine: each block of the platform interface where the
// system agrees with the in-memory platform's behaviour.
#include "win32/Win32Platform.h"
#include "TopDownDib.h"
#include "config/SettingsStore.h"
#include "platform/CaseMappingTable.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace tavik {
namespace {

// Exercises the platform layer through real system objects and checks the outcome either through
// the same layer or by asking Win32 directly. The window tests share a fixture that registers a
// class whose procedure appends to a log; messages reach it by a direct send or by a post followed
// by pump(), and the hook and subclass recorders sit in front of that procedure. The settings
// tests share one registry key that is deleted before and after each of them. The painting tests
// draw into a bitmap in memory and count its pixels.
constexpr const char16_t* kTestSettingsKey = u"Software\\TavikW.Tests";
constexpr const char* kTestClass = "TavikPlatformTest";

uintptr_t moduleInstance() {
    return reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
}

/// The message on which the test window's procedure throws, as an allocation failure would.
constexpr uint32_t kWmFailing = WM_USER + 9;

/// A window of a class registered through the platform, whose procedure logs what it gets.
struct LoggingWindow {
    std::vector<WindowMessage> received;

    // The context registered with the class comes back as the first argument, which is how a plain
    // function finds the log of the running test. The failing message throws before anything is
    // recorded, so it does not show up in received. The message then goes on to DefWindowProcA, so
    // the window keeps its normal behaviour while being watched.
    static intptr_t proc(void* context, WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
        if (message == kWmFailing) {
            throw std::bad_alloc();
        }
        static_cast<LoggingWindow*>(context)->received.push_back(
            WindowMessage{window, message, wParam, lParam, 0, ScreenPoint{}});
        return DefWindowProcA(reinterpret_cast<HWND>(window), message, wParam, lParam);
    }

    // Compares only the message and wParam; window and lParam are ignored. Entries are not
    // consumed, so a message logged earlier in the test still matches later.
    bool got(uint32_t message, uintptr_t wParam) const {
        for (const WindowMessage& m : received) {
            if (m.message == message && m.wParam == wParam) {
                return true;
            }
        }
        return false;
    }
};

// One GetMessage hook and what it saw. The procedure hands handle to callNextHookEx, so handle has
// to be assigned from setWindowsHookEx before the first message is pumped.
struct HookRecorder {
    Win32Platform* platform = nullptr;
    HookHandle handle = 0;
    std::vector<uint32_t> seen;
    /// Every retrieved WM_KEYDOWN of this key is turned into WM_NULL.
    uintptr_t neutralise = 0;
    /// A WM_KEYDOWN of this key makes the procedure throw, as an allocation failure would.
    uintptr_t failOn = 0;

    static intptr_t proc(void* context, int32_t code, uintptr_t removeFlags,
                         WindowMessage& message) {
        auto* self = static_cast<HookRecorder*>(context);
        // The throw comes before the push_back, so a message that fails here is missing from seen.
        // With failOn left at 0 no key posted by these tests matches.
        if (message.message == kWmKeyDown && message.wParam == self->failOn) {
            throw std::bad_alloc();
        }
        self->seen.push_back(message.message);
        // Only the removing pass is rewritten; the earlier peek of the same message leaves it as
        // it was. seen already holds the original message by now, and since the change is made
        // before callNextHookEx, older hooks and the message loop both get WM_NULL.
        if (message.message == kWmKeyDown && message.wParam == self->neutralise &&
            removeFlags == kPmRemove) {
            message.message = kWmNull;
        }
        return self->platform->callNextHookEx(self->handle, code, removeFlags, message);
    }
};

class Win32PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs for each test with a new platform object but the same class name, so the first
        // registration succeeds only if the name is free again after the previous test. The class
        // context points at log, a member of the fixture.
        WindowClass windowClass;
        windowClass.procedure = &LoggingWindow::proc;
        windowClass.context = &log;
        windowClass.instance = moduleInstance();
        windowClass.className = kTestClass;
        ASSERT_NE(p.registerClassA(windowClass), 0);
        EXPECT_EQ(p.registerClassA(windowClass), 0) << "a class is registered once";
        // Other tests rely on these numbers and the title: the frame is expected at left 100 with
        // width 400, and the title "probe" is measured as 5 characters.
        window = p.createWindowExA(0, kTestClass, "probe", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300,
                                   0, 0, moduleInstance(), nullptr);
        ASSERT_NE(window, 0u);
    }

    // Some tests destroy the window themselves, hence the check. Where it still exists it has to
    // go here, while log is alive, because its procedure goes on writing to log during
    // destruction.
    void TearDown() override {
        if (p.isWindow(window)) {
            EXPECT_TRUE(p.destroyWindow(window));
        }
    }

    // What the host's message loop does: a peek, then GetMessage, translation and dispatch.
    void pump() {
        WindowMessage msg;
        // The peek leaves the message queued and getMessage then takes it, so an installed hook
        // sees each message twice. Zero for window and range lets everything on the thread
        // through, including the WM_CHAR that translateMessage posts, which a later turn of the
        // loop picks up. The loop ends when the queue is empty.
        while (p.peekMessage(msg, 0, 0, 0, kPmNoRemove)) {
            // A result of 1 means an ordinary message; WM_QUIT or an error would end the loop here
            // with a failure.
            ASSERT_EQ(p.getMessage(msg, 0, 0, 0), 1);
            p.translateMessage(msg);
            p.dispatchMessage(msg);
        }
    }

    Win32Platform p{kTestSettingsKey};
    LoggingWindow log;
    WindowHandle window = 0;
};

TEST_F(Win32PlatformTest, ClipboardKeepsTextAndARegisteredFormat) {
    const uint32_t format = p.registerClipboardFormat(u"VimClipboard2"_ts);
    // The system numbers registered formats from 0xC000 to 0xFFFF. The number belongs to the name:
    // asking again gives the same one, another name gives another, and an empty name gives 0.
    ASSERT_GE(format, 0xC000u);
    EXPECT_EQ(p.registerClipboardFormat(u"VimClipboard2"_ts), format);
    EXPECT_NE(p.registerClipboardFormat(u"MSDEVColumnSelect"_ts), format);
    EXPECT_EQ(p.registerClipboardFormat(u""_ts), 0u);

    const uint8_t kind[4] = {2, 0, 0, 0};
    const std::u16string text = u"caf\u00e9 \u0436";
    // The terminator is counted because CF_UNICODETEXT is zero-terminated and the text is later
    // rebuilt from a bare pointer. Six characters plus the terminator make 7 * 2 = 14 bytes.
    const auto textBytes = static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t));
    ASSERT_TRUE(p.openClipboard(window));
    ASSERT_TRUE(p.emptyClipboard());
    ASSERT_TRUE(p.setClipboardData(format, kind, sizeof kind));
    ASSERT_TRUE(p.setClipboardData(kClipboardUnicodeText,
                                   reinterpret_cast<const uint8_t*>(text.c_str()), textBytes));
    ASSERT_TRUE(p.closeClipboard());

    ASSERT_TRUE(p.openClipboard(window));
    EXPECT_TRUE(p.isClipboardFormatAvailable(format));
    EXPECT_GE(p.countClipboardFormats(), 2u);
    GrowArray<uint8_t> out;
    ASSERT_TRUE(p.getClipboardData(format, out));
    // At least, not exactly, because the memory block that the clipboard returns can be larger
    // than the data put into it.
    ASSERT_GE(out.count(), 4u);
    EXPECT_EQ(out[0], 2);
    ASSERT_TRUE(p.getClipboardData(kClipboardUnicodeText, out));
    ASSERT_GE(out.count(), textBytes);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out.begin())), text);
    // The clipboard is still open here, so the failed read below comes from the missing data and
    // not from a closed clipboard.
    ASSERT_TRUE(p.emptyClipboard());
    EXPECT_FALSE(p.getClipboardData(format, out));
    EXPECT_TRUE(p.closeClipboard());
    // Closing works only while the clipboard is open, so the second close reports failure.
    EXPECT_FALSE(p.closeClipboard());
}

class Win32SettingsTest : public ::testing::Test {
protected:
    // The result is ignored because the key normally does not exist yet; this only clears what an
    // interrupted run left behind. TearDown does demand success, so every test of this fixture has
    // to create the key.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, path()); }
    void TearDown() override {
        EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, path()), ERROR_SUCCESS);
    }
    // wchar_t and char16_t are both 16 bits wide on Windows, so the same characters can be given
    // to the Win32 functions.
    static const wchar_t* path() { return reinterpret_cast<const wchar_t*>(kTestSettingsKey); }

    Win32Platform p{kTestSettingsKey};
};

TEST_F(Win32SettingsTest, ValuesAreWrittenReadAndMeasuredAsTheRegistryKeepsThem) {
    SettingsKey key = 0;
    // The second argument decides whether a missing key is created: false reports that it was not
    // found, true on the next line makes it.
    EXPECT_EQ(p.regOpenSettingsKey(kKeyRead, false, key), kErrorFileNotFound);
    ASSERT_EQ(p.regOpenSettingsKey(kKeyWrite, true, key), kErrorSuccess);
    const uint32_t one = 1;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&one);
    ASSERT_EQ(p.regSetValue(key, u"Beep"_ts, kRegDword, bytes, 4), kErrorSuccess);
    ASSERT_EQ(p.regSetValue(key, u""_ts, kRegDword, bytes, 4), kErrorSuccess);
    ASSERT_EQ(p.regCloseKey(key), kErrorSuccess);

    ASSERT_EQ(p.regOpenSettingsKey(kKeyRead, false, key), kErrorSuccess);
    uint32_t type = 0;
    uint8_t data[4] = {};
    uint32_t size = sizeof data;
    ASSERT_EQ(p.regQueryValue(key, u"Beep"_ts, type, data, size), kErrorSuccess);
    EXPECT_EQ(type, kRegDword);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(data[0], 1);
    // size goes in as the room available and comes back as the room needed. With 2 bytes offered
    // for a 4-byte value the call reports more data and sets size to 4, so a caller learns how
    // much to provide.
    size = 2;
    EXPECT_EQ(p.regQueryValue(key, u""_ts, type, data, size), kErrorMoreData);
    EXPECT_EQ(size, 4u);
    size = sizeof data;
    EXPECT_EQ(p.regQueryValue(key, u"Smartcase"_ts, type, data, size), kErrorFileNotFound);
    EXPECT_EQ(p.regCloseKey(key), kErrorSuccess);

    DWORD stored = 0;
    DWORD storedSize = sizeof stored;
    // Reads past the platform, straight from the registry, so a name handled wrongly in the same
    // way on writing and on reading would still be noticed.
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, path(), nullptr, RRF_RT_REG_DWORD, nullptr, &stored,
                           &storedSize),
              ERROR_SUCCESS)
        << "the unnamed value is the key's default value";
    EXPECT_EQ(stored, 1u);
}

TEST_F(Win32SettingsTest, LoadingTakesDwordsOnlyAndWritingStoresZeroOrOne) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const DWORD five = 5;
    const DWORD zero = 0;
    // Three stored shapes: a number other than 0 or 1, a value of the wrong type, and a plain
    // zero. The string takes 4 bytes because it is one 16-bit character and its terminator.
    RegSetValueExW(key, L"Hlsearch", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), 4);
    RegSetValueExW(key, L"Beep", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"0"), 4);
    RegSetValueExW(key, L"PassCtrlC", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), 4);
    RegCloseKey(key);

    Settings settings;
    // Switched off first so that finding it on afterwards can only come from the stored 5, which
    // shows that any nonzero number counts as on.
    settings.setSetting(SettingId::Hlsearch, false);
    ASSERT_EQ(loadSettings(settings, p), kErrorSuccess);
    EXPECT_TRUE(settings.settingOn(SettingId::Hlsearch));
    EXPECT_TRUE(settings.settingOn(SettingId::Beep)) << "a text value is not a setting";
    EXPECT_FALSE(settings.settingOn(SettingId::PassCtrlC));
    // No value was written for this setting, so it keeps the state a new Settings object starts
    // with.
    EXPECT_TRUE(settings.settingOn(SettingId::PassFunctionKeys));

    ASSERT_EQ(writeSetting(settings, p, SettingId::PassEscNormal, true), kErrorSuccess);
    DWORD stored = 0;
    DWORD size = sizeof stored;
    // The value name in the registry is longer than the enumerator's name, and it is the registry
    // name that has to stay stable for stored settings to be found again.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, path(), L"PassEscNormalPassFnKeys", RRF_RT_REG_DWORD,
                           nullptr, &stored, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(stored, 1u);
}

// Follows two keys through pump(). The A message becomes WM_NULL while it is being removed, so
// translateMessage has no key to turn into a character and the window gets neither the key nor an
// 'a'. B passes unchanged and yields both.
TEST_F(Win32PlatformTest, TheHookSeesPostedKeysAndANeutralisedOneIsNeitherTranslatedNorDispatched) {
    HookRecorder hook;
    hook.platform = &p;
    hook.neutralise = 'A';
    hook.handle =
        p.setWindowsHookEx(kWhGetMessage, &HookRecorder::proc, &hook, p.getCurrentThreadId());
    ASSERT_NE(hook.handle, 0u);
    EXPECT_EQ(p.setWindowsHookEx(4, &HookRecorder::proc, &hook, p.getCurrentThreadId()), 0u)
        << "only the message hook's procedure has this shape";

    ASSERT_TRUE(p.postMessage(window, kWmKeyDown, 'A', 1));
    ASSERT_TRUE(p.postMessage(window, kWmKeyDown, 'B', 1));
    pump();
    EXPECT_FALSE(log.got(kWmKeyDown, 'A'));
    EXPECT_FALSE(log.got(kWmChar, 'a'));
    EXPECT_TRUE(log.got(kWmKeyDown, 'B'));
    EXPECT_TRUE(log.got(kWmChar, 'b')) << "translation posts the character behind the key";
    // Two posted keys, each peeked once and removed once, give 4 entries. The WM_CHAR for B adds
    // more, so the count is a lower bound.
    EXPECT_GE(hook.seen.size(), 4u) << "each message is seen peeked and removed";

    EXPECT_TRUE(p.unhookWindowsHookEx(hook.handle));
    EXPECT_FALSE(p.unhookWindowsHookEx(hook.handle));
}

// The hook installed last runs first and reaches the older one through callNextHookEx. When it
// throws instead, the platform has to carry the message on, or the older hook and the window would
// miss it.
TEST_F(Win32PlatformTest, HooksChainNewestFirstAndAThrowingOnePassesTheMessageOn) {
    HookRecorder older;
    older.platform = &p;
    older.handle =
        p.setWindowsHookEx(kWhGetMessage, &HookRecorder::proc, &older, p.getCurrentThreadId());
    HookRecorder newer;
    newer.platform = &p;
    newer.failOn = 'X';
    newer.handle =
        p.setWindowsHookEx(kWhGetMessage, &HookRecorder::proc, &newer, p.getCurrentThreadId());
    ASSERT_NE(older.handle, 0u);
    ASSERT_NE(newer.handle, 0u);

    ASSERT_TRUE(p.postMessage(window, kWmKeyDown, 'Y', 1));
    ASSERT_TRUE(p.postMessage(window, kWmKeyDown, 'X', 1));
    pump();
    // Counts key-down messages only, since seen also holds the WM_CHAR messages that translation
    // adds.
    const auto keyDowns = [](const std::vector<uint32_t>& seen) {
        return std::count(seen.begin(), seen.end(), kWmKeyDown);
    };
    // Each key passes the hooks twice, on the peek and on the removal. The newer hook records Y
    // twice and throws on X before recording, which makes 2; the older one records both keys
    // twice, which makes 4.
    EXPECT_EQ(keyDowns(newer.seen), 2) << "Y peeked and removed";
    EXPECT_EQ(keyDowns(older.seen), 4) << "X reached the older hook past the failing one";
    EXPECT_TRUE(log.got(kWmKeyDown, 'Y'));
    EXPECT_TRUE(log.got(kWmKeyDown, 'X')) << "a failing hook leaves the message to the host";
    EXPECT_TRUE(p.unhookWindowsHookEx(newer.handle));
    EXPECT_TRUE(p.unhookWindowsHookEx(older.handle));
}

struct SubclassLog {
    std::vector<uint32_t> messages;
    uintptr_t refData = 0;
    Win32Platform* platform = nullptr;

    // refData carries the address of the log itself, so the object must outlive the subclass.
    // WM_USER + 1 is answered here with 42 and goes no further; other messages continue down the
    // chain.
    static intptr_t proc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                         uintptr_t, uintptr_t refData) {
        auto* self = reinterpret_cast<SubclassLog*>(refData);
        self->messages.push_back(message);
        self->refData = refData;
        return message == WM_USER + 1
                   ? 42
                   : self->platform->defSubclassProc(window, message, wParam, lParam);
    }
};

TEST_F(Win32PlatformTest, ASubclassSeesSentMessagesFirstUntilRemovedOrTheWindowGoes) {
    SubclassLog sub;
    sub.platform = &p;
    const auto ref = reinterpret_cast<uintptr_t>(&sub);
    ASSERT_TRUE(p.setWindowSubclass(window, &SubclassLog::proc, 1, ref));
    EXPECT_EQ(p.sendMessage(window, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(sub.refData, ref);
    EXPECT_FALSE(log.got(WM_USER + 1, 0)) << "the subclass answered for the window";
    p.sendMessage(window, WM_USER + 2, 0, 0);
    EXPECT_TRUE(log.got(WM_USER + 2, 0)) << "passed on to the window's own procedure";

    // A subclass is identified by its procedure and id together. Once that pair is removed, a
    // second removal finds nothing.
    EXPECT_TRUE(p.removeWindowSubclass(window, &SubclassLog::proc, 1));
    EXPECT_FALSE(p.removeWindowSubclass(window, &SubclassLog::proc, 1));
    sub.messages.clear();
    // With the subclass gone the message reaches the window's own procedure, whose default
    // handling answers 0 instead of 42.
    EXPECT_EQ(p.sendMessage(window, WM_USER + 1, 0, 0), 0);
    EXPECT_TRUE(sub.messages.empty());

    ASSERT_TRUE(p.setWindowSubclass(window, &SubclassLog::proc, 2, ref));
    ASSERT_TRUE(p.destroyWindow(window));
    ASSERT_FALSE(sub.messages.empty());
    // WM_NCDESTROY is the last message a window receives, so it must also be the last one the
    // subclass sees. The record is dropped with it, without a call to removeWindowSubclass.
    EXPECT_EQ(sub.messages.back(), static_cast<uint32_t>(WM_NCDESTROY));
    EXPECT_FALSE(p.removeWindowSubclass(window, &SubclassLog::proc, 2))
        << "the record went with the window";
}

// Tries both ways into the procedure, a direct send and a dispatch from the queue. In each case
// the exception must stop inside the platform; the send then answers 0, as default handling does.
TEST_F(Win32PlatformTest, AThrowingWindowProcedureLeavesTheMessageToTheDefault) {
    EXPECT_EQ(p.sendMessage(window, kWmFailing, 0, 0), 0);
    ASSERT_TRUE(p.postMessage(window, kWmFailing, 0, 0));
    pump();
    EXPECT_TRUE(p.isWindow(window));
}

TEST_F(Win32PlatformTest, ATimerPostsItsIdUntilKilled) {
    ASSERT_TRUE(p.setTimer(window, 7, 10));
    WindowMessage msg;
    // getMessage waits until something arrives for this window, and other messages may come before
    // the timer's. Each is dispatched before the check, so the WM_TIMER that ends the loop has
    // also reached the log.
    do {
        ASSERT_EQ(p.getMessage(msg, window, 0, 0), 1);
        p.dispatchMessage(msg);
    } while (msg.message != kWmTimer);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_TRUE(log.got(kWmTimer, 7));
    EXPECT_TRUE(p.killTimer(window, 7));
    EXPECT_FALSE(p.killTimer(window, 7));
    EXPECT_FALSE(p.setTimer(0x7FFF0, 1, 10)) << "no such window";
}

TEST_F(Win32PlatformTest, TheCaretIsMadeMovedAndDestroyed) {
    ASSERT_TRUE(p.createCaret(window, 0, 3, 16));
    EXPECT_TRUE(p.setCaretPos(12, 30));
    // The position is read back with the Win32 call, so the test does not depend on the platform's
    // own idea of where the caret is.
    POINT at{};
    ASSERT_TRUE(GetCaretPos(&at));
    EXPECT_EQ(at.x, 12);
    EXPECT_EQ(at.y, 30);
    EXPECT_TRUE(p.showCaret(window));
    EXPECT_TRUE(p.destroyCaret());
}

TEST_F(Win32PlatformTest, WindowsAreFoundAndMeasuredAndKeepProperties) {
    ScreenRect frame;
    ASSERT_TRUE(p.getWindowRect(window, frame));
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.right - frame.left, 400);
    ScreenRect client;
    ASSERT_TRUE(p.getClientRect(window, client));
    EXPECT_EQ(client.left, 0);
    EXPECT_GT(client.right, 0);
    // A point 50 to the right of the frame's left edge. The client area begins inside the border,
    // so its client x must come out below 50.
    ScreenPoint point{frame.left + 50, frame.top + 60};
    ASSERT_TRUE(p.screenToClient(window, point));
    EXPECT_LT(point.x, 50);

    const char16_t* wideClass = u"TavikPlatformTest";
    EXPECT_EQ(p.findWindowEx(0, 0, wideClass, u"probe"), window);
    // The search starts after the given window, so it would find only a second match, and there is
    // none.
    EXPECT_EQ(p.findWindowEx(0, window, wideClass, u"probe"), 0u);
    WideChar buffer[64] = {};
    EXPECT_EQ(p.getClassName(window, buffer, 64), 17);
    EXPECT_EQ(std::u16string(buffer), wideClass);
    EXPECT_EQ(p.getWindowTextLength(window), 5);
    // The buffer size includes the terminator: room for 3 holds "pr" and the zero, and the result
    // counts just the 2 letters.
    EXPECT_EQ(p.getWindowText(window, buffer, 3), 2);
    EXPECT_EQ(std::u16string(buffer), u"pr");
    EXPECT_EQ(p.getParent(window), 0u);

    EXPECT_TRUE(p.setProp(window, u"TavikEditor", 0x1234));
    EXPECT_EQ(p.getProp(window, u"TavikEditor"), 0x1234u);
    EXPECT_EQ(p.removeProp(window, u"TavikEditor"), 0x1234u);
    // Zero stands for an absent property, so the removed value can no longer be told from one that
    // was not set.
    EXPECT_EQ(p.getProp(window, u"TavikEditor"), 0u);

    const WindowHandle child = p.createWindowExA(0, kTestClass, "child", kWsChild, 5, 6, 50, 20,
                                                 window, 0, moduleInstance(), nullptr);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(p.getParent(child), window);
    // The result is the earlier visibility, not success. The child was created without the visible
    // style, so false is expected.
    EXPECT_FALSE(p.showWindow(child, kSwShow)) << "it was hidden before";
    // The no-size flag makes the system ignore the two zeros given as width and height; the width
    // checked below is still 50.
    EXPECT_TRUE(p.setWindowPos(child, 0, 10, 11, 0, 0, kSwpNoSize));
    ScreenRect moved;
    ASSERT_TRUE(p.getWindowRect(child, moved));
    EXPECT_EQ(moved.right - moved.left, 50);
    // Returns the value that was replaced, here the initial 0.
    EXPECT_EQ(p.setWindowLongPtr(child, GWLP_USERDATA, 99), 0);
    EXPECT_EQ(p.getWindowLongPtr(child, GWLP_USERDATA), 99);
    ASSERT_TRUE(p.destroyWindow(window));
    EXPECT_FALSE(p.isWindow(child)) << "children go with their parent";
    EXPECT_FALSE(p.isWindow(window));
}

/// A memory device context painting into a 32-bit DIB whose pixels the test reads.
class PaintTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 40;

    // Selecting the bitmap pushes out the one the new device context came with. That one is kept
    // in previous because it has to be put back before the cleanup.
    void SetUp() override {
        dc = p.createCompatibleDC(0);
        ASSERT_NE(dc, 0u);
        void* bits = nullptr;
        bitmap = createTopDownDib(reinterpret_cast<HDC>(dc), kWidth, kHeight, &bits);
        ASSERT_NE(bitmap, nullptr);
        pixels = static_cast<const uint32_t*>(bits);
        previous = p.selectObject(dc, reinterpret_cast<uintptr_t>(bitmap));
        ASSERT_NE(previous, 0u);
    }

    // The order matters: a bitmap cannot be deleted properly while it is selected, so the earlier
    // one goes back first. Deleting the bitmap also frees the memory behind pixels.
    void TearDown() override {
        p.selectObject(dc, previous);
        DeleteObject(bitmap);
        EXPECT_TRUE(p.deleteDC(dc));
    }

    /// Pixels of the colour (0x00RRGGBB as a DIB holds it) within a rectangle.
    int count(uint32_t rgb, int left, int top, int right, int bottom) const {
        // GDI may hold drawing calls back in a batch; without the flush the memory could still
        // show the state before them.
        GdiFlush();
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Rows of 32-bit pixels need no padding, so row y starts at y * kWidth. The top
                // byte is unused in this format and masked off. The right and bottom edges are
                // exclusive.
                n += (pixels[y * kWidth + x] & 0xFFFFFF) == rgb ? 1 : 0;
            }
        }
        return n;
    }

    Win32Platform p;
    DeviceContext dc = 0;
    HBITMAP bitmap = nullptr;
    const uint32_t* pixels = nullptr;
    GdiObject previous = 0;
};

TEST_F(PaintTest, RectanglesTakeTheDeviceContextsBrushAndPenColours) {
    // The two colour setters affect only the stock DC brush and DC pen, so these must be selected
    // for the rectangle to use the colours.
    ASSERT_NE(p.selectObject(dc, p.getStockObject(kDcBrush)), 0u);
    ASSERT_NE(p.selectObject(dc, p.getStockObject(kDcPen)), 0u);
    EXPECT_NE(p.setDCBrushColor(dc, rgbColor(255, 0, 0)), kInvalidColor);
    EXPECT_NE(p.setDCPenColor(dc, rgbColor(0, 0, 255)), kInvalidColor);
    // The setter returns the colour it replaces, so setting the same one again proves that the
    // first call took effect.
    EXPECT_EQ(p.setDCBrushColor(dc, rgbColor(255, 0, 0)), rgbColor(255, 0, 0));
    ASSERT_TRUE(p.rectangle(dc, 10, 10, 20, 20));
    // The right and bottom edges are not drawn, so the shape covers 10 by 10 pixels. The one-pixel
    // frame takes 4 * 9 = 36 and leaves 8 * 8 = 64 inside.
    EXPECT_EQ(count(0xFF0000, 0, 0, kWidth, kHeight), 8 * 8) << "the inside, in the brush";
    EXPECT_EQ(count(0x0000FF, 0, 0, kWidth, kHeight), 4 * 9) << "the frame, in the pen";
    EXPECT_EQ(p.setDCBrushColor(0, 0), kInvalidColor);
}

TEST_F(PaintTest, AFixedPitchFontPaintsTextInsideItsClip) {
    EXPECT_GT(p.getDeviceCaps(dc, kLogPixelsY), 0);
    FontSpec wanted;
    // A negative height asks for the size of the characters themselves; a positive one would mean
    // the whole cell, including internal leading.
    wanted.height = -16;
    wanted.pitchAndFamily = kFixedPitchModern;
    wanted.faceName = u"Courier New";
    const GdiObject font = p.createFontIndirect(wanted);
    ASSERT_NE(font, 0u);
    const GdiObject before = p.selectObject(dc, font);
    ASSERT_NE(before, 0u);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(reinterpret_cast<HDC>(dc), &metrics));
    EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit set means variable";

    // The bitmap starts out black. Without the white fill, black text could not be told from the
    // background.
    ASSERT_TRUE(PatBlt(reinterpret_cast<HDC>(dc), 0, 0, kWidth, kHeight, WHITENESS));
    p.setBkColor(dc, rgbColor(255, 255, 255));
    p.setTextColor(dc, rgbColor(0, 0, 0));
    const ScreenRect clip{0, 0, 60, kHeight};
    // Fourteen wide letters starting at x = 2 run well past the clip at x = 60, so the empty right
    // half shows that the clipping worked and not that the text was short.
    const std::u16string text = u"WWWWWWWWWWWWWW";
    ASSERT_TRUE(p.extTextOutW(dc, 2, 2, kEtoClipped, &clip, text.data(),
                              static_cast<uint32_t>(text.size()), nullptr));
    EXPECT_GT(count(0x000000, 0, 0, 60, kHeight), 20) << "the glyphs are painted";
    EXPECT_EQ(count(0x000000, 60, 0, kWidth, kHeight), 0) << "nothing beyond the clip";
    // selectObject returns what it displaces, which confirms that the font was in use. It also has
    // to leave the device context before it is deleted.
    EXPECT_EQ(p.selectObject(dc, before), font);
    EXPECT_TRUE(p.deleteObject(font));
}

TEST(Win32CaseMapping, LettersOfManyScriptsMapAndOthersStay) {
    Win32Platform p;
    expectCaseMapping(p);
}

TEST(Win32Keyboard, TheLayoutGivesCharactersOfVirtualKeys) {
    Win32Platform p;
    uint8_t state[kKeyboardStateSize] = {};
    ASSERT_TRUE(p.getKeyboardState(state));
    // The result is negative while a key is held down, so this requires that Shift is up.
    EXPECT_GE(p.getKeyState(kVkShift), 0);
    EXPECT_EQ(p.mapVirtualKey('A', kMapVkToChar), static_cast<uint32_t>('A'));
    uint8_t none[kKeyboardStateSize] = {};
    WideChar out[4] = {};
    ASSERT_EQ(p.toUnicode('A', p.mapVirtualKey('A', 0), none, out, 4, 0), 1);
    EXPECT_EQ(out[0], u'a');
    // The high bit marks a key as down. The same key that gave 'a' with an empty state now gives
    // 'A', so the answer follows the array passed in and not the real keyboard.
    none[kVkShift] = 0x80;
    ASSERT_EQ(p.toUnicode('A', p.mapVirtualKey('A', 0), none, out, 4, 0), 1);
    EXPECT_EQ(out[0], u'A');
}

TEST(Win32Files, TheEnvironmentModuleAndFilesAreRead) {
    Win32Platform p;
    // Longer than MAX_PATH, which is 260, so a buffer of that fixed size would not hold it.
    const std::wstring longValue(300, L'x');
    ASSERT_TRUE(SetEnvironmentVariableW(L"TAVIK_TEST_HOME", longValue.c_str()));
    WideString value;
    ASSERT_TRUE(p.getEnvironmentVariable(u"TAVIK_TEST_HOME"_ts, value));
    EXPECT_EQ(value.length(), 300u);
    // An empty variable and a missing one both have length 0; only the returned bool tells them
    // apart.
    SetEnvironmentVariableW(L"TAVIK_TEST_EMPTY", L"");
    EXPECT_TRUE(p.getEnvironmentVariable(u"TAVIK_TEST_EMPTY"_ts, value));
    EXPECT_EQ(value.length(), 0u);
    EXPECT_FALSE(p.getEnvironmentVariable(u"TAVIK_TEST_UNSET"_ts, value));

    WideString module;
    ASSERT_TRUE(p.getModuleFileName(module));
    const std::u16string name(module.data(), module.length());
    EXPECT_NE(name.find(u"windows_platform_tests.exe"), std::u16string::npos);

    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring path = std::wstring(folder) + L"tavik-platform-test.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, ":set ts=4\r\n", 11, &written, nullptr);
    CloseHandle(file);
    const TextSpan span(reinterpret_cast<const WideChar*>(path.c_str()),
                        static_cast<uint32_t>(path.size()));
    std::string bytes;
    ASSERT_TRUE(p.readWholeFile(span, 100, bytes));
    EXPECT_EQ(bytes, ":set ts=4\r\n");
    // The file holds 11 bytes, so a limit of 10 is one too few. The refusal also clears the text
    // left over from the successful read. That read kept the \r\n, so the bytes come back
    // unconverted.
    EXPECT_FALSE(p.readWholeFile(span, 10, bytes)) << "larger than allowed";
    EXPECT_TRUE(bytes.empty());
    DeleteFileW(path.c_str());
    EXPECT_FALSE(p.readWholeFile(span, 100, bytes));
    EXPECT_TRUE(p.messageBeep(kBeepDefault));
}

} // namespace
} // namespace tavik
