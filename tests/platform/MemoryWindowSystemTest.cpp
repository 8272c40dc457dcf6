// The in-memory window system as the message hook meets it: retrieval through the hooks,
// TranslateMessage's characters, key state at retrieval, sent focus messages, subclasses,
// timers and the window search.
#include "platform/MemoryPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

// One call of the hook. shiftDown is read during the call, so it shows the key state at the moment
// the message is retrieved.
struct Seen {
    uintptr_t removeFlags;
    uint32_t message;
    uintptr_t wParam;
    bool shiftDown;
};

// A message hook that writes down what it sees. The platform hands the recorder back as context,
// which is how the static proc reaches it. platform has to be set before the first message, and
// handle has to hold the result of the installation, since proc passes it on.
struct HookRecorder {
    MemoryPlatform* platform = nullptr;
    HookHandle handle = 0;
    std::vector<Seen> seen;
    /// Turns every retrieved WM_KEYDOWN of this key into WM_NULL.
    uintptr_t neutralise = 0;

    static intptr_t proc(void* context, int32_t code, uintptr_t wParam, WindowMessage& message) {
        auto* self = static_cast<HookRecorder*>(context);
        // Noted before the change below, so seen keeps the message as it arrived.
        self->seen.push_back(Seen{wParam, message.message, message.wParam,
                                  self->platform->getKeyState(kVkShift) < 0});
        // Changes the message only when it is removed; a peek still shows the key. message is a
        // reference, so the pump goes on with WM_NULL.
        if (message.message == kWmKeyDown && message.wParam == self->neutralise &&
            wParam == kPmRemove) {
            message.message = kWmNull;
        }
        // Passing the call on lets older hooks see the message too, in its changed form.
        return self->platform->callNextHookEx(self->handle, code, wParam, message);
    }
};

struct Pane {
    std::vector<uint32_t> received;
};

// Gives each test a platform with one recording hook and one focused pane whose window procedure
// logs what it receives.
class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        hook.platform = &p;
        hook.handle =
            p.setWindowsHookEx(kWhGetMessage, &HookRecorder::proc, &hook, p.getCurrentThreadId());
        ASSERT_NE(hook.handle, 0u);
        pane = p.createWindow(0, ScreenRect{0, 0, 100, 100}, u"_WwG", u"", procFor(paneLog));
        // Keys go to the window with the focus. Taking the focus sends messages as well, so the
        // tests clear paneLog.received before the part they check.
        p.setFocus(pane);
    }

    // The procedure keeps a reference to log, so the Pane has to live as long as its window can
    // receive messages.
    MemoryPlatform::WindowProcedure procFor(Pane& log) {
        return [&log](WindowHandle, uint32_t message, uintptr_t, intptr_t) {
            log.received.push_back(message);
            return intptr_t{0};
        };
    }

    // What the host's loop does with each message: a peek, then GetMessage, translation and
    // dispatch.
    void pump() {
        WindowMessage msg;
        // Peeking first is what brings each message past the hook twice, once as a peek and once
        // as a removal. The loop ends when the queue is empty, so getMessage is not called without
        // a message waiting.
        while (p.peekMessage(msg, 0, 0, 0, kPmNoRemove)) {
            ASSERT_EQ(p.getMessage(msg, 0, 0, 0), 1);
            // Has to come before the next retrieval: the character it posts is then read ahead of
            // releases that are still waiting.
            p.translateMessage(msg);
            p.dispatchMessage(msg);
        }
    }

    MemoryPlatform p;
    HookRecorder hook;
    Pane paneLog;
    WindowHandle pane = 0;
};

// Types Shift+A and follows it through the pump. Both releases are already waiting when the A is
// translated, so the order of the messages shows that the posted character overtakes them.
TEST_F(WindowSystemTest, KeyDownIsSeenPeekedAndRemovedAndGivesItsCharacterBeforeTheRelease) {
    paneLog.received.clear();
    p.keyDown(kVkShift);
    p.keyDown('A');
    p.keyUp('A');
    p.keyUp(kVkShift);
    pump();
    std::vector<uint32_t> removed;
    for (const Seen& s : hook.seen) {
        if (s.removeFlags == kPmRemove) {
            removed.push_back(s.message);
        }
    }
    // The character is posted, and posted messages are read before the waiting releases.
    EXPECT_EQ(removed,
              (std::vector<uint32_t>{kWmKeyDown, kWmKeyDown, kWmChar, kWmKeyUp, kWmKeyUp}));
    // Five messages, each peeked and then removed, make ten entries. Even indexes are peeks and
    // odd ones removals, so 3 is the removal of the A key and 5 that of its character.
    EXPECT_EQ(hook.seen.size(), 2 * removed.size());
    ASSERT_EQ(hook.seen[3].message, kWmKeyDown);
    EXPECT_TRUE(hook.seen[3].shiftDown) << "Shift is down when its key's message is retrieved";
    ASSERT_EQ(hook.seen[5].message, kWmChar);
    EXPECT_EQ(hook.seen[5].wParam, u'A');
    EXPECT_TRUE(hook.seen[5].shiftDown) << "Shift is still down when the character is read";
    EXPECT_EQ(paneLog.received, removed);
}

TEST_F(WindowSystemTest, KeyStateFollowsRetrievalNotTheKeyboard) {
    p.keyDown(kVkShift);
    // A negative key state means down. The key was pressed, but its message still waits in the
    // queue, so the state has not changed yet.
    EXPECT_GE(p.getKeyState(kVkShift), 0) << "nothing retrieved yet";
    pump();
    EXPECT_LT(p.getKeyState(kVkShift), 0);
}

// The hook turns the key into WM_NULL on removal. The pump then finds no key to translate, so no
// character follows, and the pane receives the empty message in place of the key.
TEST_F(WindowSystemTest, NeutralisedKeyDownIsNeitherDispatchedNorTranslated) {
    hook.neutralise = 'X';
    paneLog.received.clear();
    p.keyDown('X');
    pump();
    EXPECT_EQ(paneLog.received, (std::vector<uint32_t>{kWmNull}));
}

// Each row holds down some keys, presses one more and names the characters that must come out.
// Control with C gives 3, since 'C' is 67 and 67 - 64 is 3. Control and Alt with Q give "@" on the
// German layout and nothing on the American one. With Alt alone the character comes as WM_SYSCHAR,
// so the row names the message to collect.
TEST_F(WindowSystemTest, TranslationFollowsTheLayout) {
    struct Case {
        KeyboardLayout layout;
        std::vector<uint32_t> held;
        uint32_t vk;
        std::vector<uintptr_t> chars;
        uint32_t charMessage;
    };
    const Case cases[] = {
        {KeyboardLayout::UnitedStates, {}, 'Q', {u'q'}, kWmChar},
        {KeyboardLayout::UnitedStates, {kVkControl}, 'C', {3}, kWmChar},
        {KeyboardLayout::UnitedStates, {kVkControl}, 0xDB, {27}, kWmChar},
        {KeyboardLayout::UnitedStates, {kVkControl, kVkMenu}, 'Q', {}, kWmChar},
        {KeyboardLayout::German, {kVkControl, kVkMenu}, 'Q', {u'@'}, kWmChar},
        {KeyboardLayout::German, {}, 'Y', {u'y'}, kWmChar},
        {KeyboardLayout::UnitedStates, {kVkMenu}, 'F', {u'f'}, kWmSysChar},
        {KeyboardLayout::UnitedStates, {}, 0x25, {}, kWmChar},
    };
    for (const Case& c : cases) {
        // A platform for each row, because the held keys are not released and would stay down for
        // the next one.
        MemoryPlatform q;
        WindowHandle w = q.createWindow(0, ScreenRect{}, u"_WwG", u"", nullptr);
        q.setFocus(w);
        q.setKeyboardLayout(c.layout);
        for (uint32_t vk : c.held) {
            q.keyDown(vk);
        }
        q.keyDown(c.vk);
        std::vector<uintptr_t> chars;
        WindowMessage msg;
        // Nothing is dispatched here; the posted characters are picked up as later turns retrieve
        // them. On an empty queue getMessage must return something other than 1, or the loop would
        // not end.
        while (q.getMessage(msg, 0, 0, 0) == 1) {
            q.translateMessage(msg);
            if (msg.message == c.charMessage) {
                chars.push_back(msg.wParam);
            }
        }
        EXPECT_EQ(chars, c.chars) << "key " << c.vk;
    }
}

TEST_F(WindowSystemTest, FocusMessagesAreSentPastTheHooksToTheSubclassesFirst) {
    // Static, so that the lambda below can use it without a capture. It outlives the test, hence
    // the clear that follows.
    static std::vector<std::string> calls;
    calls.clear();
    // Captures nothing and gets the platform through ref, the last argument given to
    // setWindowSubclass. It has to call defSubclassProc, as otherwise the window procedure of the
    // pane would not see the message.
    SubclassProc outer = [](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp, uintptr_t,
                            uintptr_t ref) -> intptr_t {
        calls.push_back("subclass " + std::to_string(m));
        return reinterpret_cast<MemoryPlatform*>(ref)->defSubclassProc(w, m, wp, lp);
    };
    ASSERT_TRUE(p.setWindowSubclass(pane, outer, 1, reinterpret_cast<uintptr_t>(&p)));
    Pane otherLog;
    WindowHandle other = p.createWindow(0, ScreenRect{}, u"Other", u"", procFor(otherLog));
    hook.seen.clear();
    paneLog.received.clear();
    p.setFocus(other);
    p.setFocus(pane);
    // Focus messages are sent straight to the window and do not go through the queue, so the
    // retrieval hook sees none of them.
    EXPECT_TRUE(hook.seen.empty());
    // 8 is WM_KILLFOCUS and 7 is WM_SETFOCUS: the pane first loses the focus to the other window
    // and then gets it back.
    EXPECT_EQ(calls, (std::vector<std::string>{"subclass 8", "subclass 7"}));
    EXPECT_EQ(paneLog.received, (std::vector<uint32_t>{kWmKillFocus, kWmSetFocus}));
    EXPECT_TRUE(p.removeWindowSubclass(pane, outer, 1));
    EXPECT_EQ(p.subclassCount(pane), 0u);
}

// With a period of 100, nothing is due after 50. At 110 the first message is posted, and at 310
// two more periods have passed, but that message is still unread and the queue keeps just the one.
TEST_F(WindowSystemTest, TimersPostOneMessageAtATimeAndStopWhenKilled) {
    ASSERT_TRUE(p.setTimer(pane, 7, 100));
    p.advanceTime(50);
    EXPECT_EQ(p.queuedMessageCount(), 0u);
    p.advanceTime(60);
    p.advanceTime(200);
    EXPECT_EQ(p.queuedMessageCount(), 1u);
    paneLog.received.clear();
    pump();
    EXPECT_EQ(paneLog.received, (std::vector<uint32_t>{kWmTimer}));
    ASSERT_TRUE(p.killTimer(pane, 7));
    // A full period after the kill; a timer still running would have posted again.
    p.advanceTime(100);
    paneLog.received.clear();
    pump();
    EXPECT_TRUE(paneLog.received.empty());
}

// The second argument of findWindowEx is the child to continue after, with 0 for the beginning,
// and a null class or title matches any. Children come in the order they were created: a, then b,
// then 0 when none is left.
TEST_F(WindowSystemTest, WindowSearchByClassAndTitleInWindowOrder) {
    WindowHandle frame = p.createWindow(0, ScreenRect{}, u"OpusApp", u"Word", nullptr);
    WindowHandle a = p.createWindow(frame, ScreenRect{}, u"_WwB", u"a.docx", nullptr);
    WindowHandle b = p.createWindow(frame, ScreenRect{}, u"_WwB", u"b.docx", nullptr);
    EXPECT_EQ(p.findWindowEx(0, 0, u"OpusApp", u"Word"), frame);
    EXPECT_EQ(p.findWindowEx(frame, 0, u"_WwB", nullptr), a);
    EXPECT_EQ(p.findWindowEx(frame, a, u"_WwB", nullptr), b);
    EXPECT_EQ(p.findWindowEx(frame, 0, nullptr, u"b.docx"), b);
    EXPECT_EQ(p.findWindowEx(frame, b, u"_WwB", nullptr), 0u);
    // One character more than fits: a buffer of 128 holds 127 and the terminator.
    std::u16string longClass(128, u'c');
    WindowHandle odd = p.createWindow(0, ScreenRect{}, longClass, u"", nullptr);
    WideChar buffer[128];
    EXPECT_EQ(p.getClassName(odd, buffer, 128), 127) << "truncated, terminator included";
    EXPECT_EQ(buffer[127], 0);
    EXPECT_TRUE(p.setProp(a, u"Tavik.Interceptor", 5));
    EXPECT_EQ(p.getProp(a, u"Tavik.Interceptor"), 5u);
    EXPECT_EQ(p.getProp(b, u"Tavik.Interceptor"), 0u);
    // Destroying the frame takes its children with it; a window that is gone has no parent.
    p.destroyWindow(frame);
    EXPECT_FALSE(p.isWindow(a));
    EXPECT_EQ(p.getParent(a), 0u);
}

// Puts a second recorder in front of the one from SetUp. Both pass each call on, so their counts
// stay equal.
TEST_F(WindowSystemTest, HooksChainNewestFirstAndUnhookRemovesOnlyTheirOwn) {
    HookRecorder second;
    second.platform = &p;
    second.handle =
        p.setWindowsHookEx(kWhGetMessage, &HookRecorder::proc, &second, p.getCurrentThreadId());
    // This install and the next are refused with 0, one for its thread and one by the failure
    // armed in between. The results are not stored, so second.handle stays good for the unhook
    // below.
    EXPECT_EQ(p.setWindowsHookEx(kWhGetMessage, &HookRecorder::proc, &second, 99), 0u);
    p.failNextHookInstall();
    EXPECT_EQ(p.setWindowsHookEx(kWhGetMessage, &HookRecorder::proc, &second, 1), 0u);
    hook.seen.clear();
    p.keyDown('Z');
    pump();
    EXPECT_EQ(second.seen.size(), hook.seen.size());
    EXPECT_TRUE(p.unhookWindowsHookEx(second.handle));
    // A handle works once. The count of 1 that follows is the hook from SetUp, so neither the
    // refused installs nor the second unhook touched the chain.
    EXPECT_FALSE(p.unhookWindowsHookEx(second.handle));
    EXPECT_EQ(p.hookCount(), 1u);
}

} // namespace
} // namespace tavik
