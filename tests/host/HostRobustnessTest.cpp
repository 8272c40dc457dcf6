// Key translation as a table of keyboard states, random keys and clicks against the hook's
// promises, and bad input: destroyed windows, documents closed behind the add-in's back, failing
// host calls during start-up, and outsized captions and class names.
#include "WordDay.h"
#include "host/KeyTranslation.h"
#include "support/CacheChecker.h"

#include <gtest/gtest.h>

#include <random>

namespace tavik {
namespace {

// Tests keyboard handling from a single message up to whole editing sessions, then makes the host
// fail beneath it. Translation is checked on a bare platform, where the modifiers are pressed and
// one message is handed to translateKeyMessage. The other tests run a WordDay, where keys travel
// through the message loop and the add-in's hook, and judge by document text, caches, windows or
// the number of hooks. Injected failures last until clearFailures, so it comes before any check of
// normal working. A failing host may cost a key or the start itself, but no hook may remain after
// shutdown or a failed start.
TEST(KeyTranslation, EachRuleOfTheKeyboardMessages) {
    using L = KeyboardLayout;
    using O = KeyOutcome;
    constexpr KeyKind C = KeyKind::Char;
    constexpr KeyKind V = KeyKind::VirtualKey;
    struct Case {
        L layout;
        uint32_t held;
        uint32_t message;
        uint32_t vk;
        O outcome;
        KeyStroke key;
        const char* description;
    };
    // With Ctrl, a key that has an ASCII control character gives that character: D gives 4, [
    // gives 27 and ^ gives 30, where the Shift needed to type ^ is dropped. The digit 1 has none
    // and keeps its code. Ctrl+Alt is also how AltGr arrives, so the layout decides: on the German
    // one Q types @ and is left to its character message, while on the United States one no
    // character would follow and the key has to be taken at key-down.
    const Case cases[] = {
        {L::UnitedStates, 0, kWmKeyDown, 'D', O::NotAKey, {}, "letters come as characters"},
        {L::UnitedStates, kCtrl, kWmKeyDown, 'D', O::Key, {4, C, kCtrl}, "Ctrl+D at key-down"},
        {L::UnitedStates, kCtrl, kWmKeyDown, 0xDB, O::Key, {27, C, kCtrl}, "Ctrl+[ is Esc"},
        {L::German, kCtrl, kWmKeyDown, 0xBA, O::Key, {27, C, kCtrl}, "the key right of P"},
        {L::UnitedStates, kCtrl | kShift, kWmKeyDown, '6', O::Key, {30, C, kCtrl}, "Ctrl+^"},
        {L::UnitedStates, kCtrl, kWmKeyDown, '1', O::Key, {'1', C, kCtrl}, "Ctrl+1 stays 1"},
        {L::German, kCtrl | kAlt, kWmKeyDown, 'Q', O::NotAKey, {}, "AltGr+Q types @"},
        {L::UnitedStates,
         kCtrl | kAlt,
         kWmKeyDown,
         'Q',
         O::Key,
         {'Q', C, kCtrl | kAlt},
         "Ctrl+Alt+Q types nothing"},
        {L::UnitedStates, kAlt, kWmKeyDown, 0x25, O::Key, {0x25, V, 0}, "Alt dropped"},
        {L::UnitedStates, kShift, kWmKeyDown, 0x1B, O::Key, {27, C, kShift}, "Esc"},
        {L::UnitedStates, kCtrl, kWmKeyDown, ' ', O::NotAKey, {}, "Ctrl+Space by WM_CHAR"},
        {L::UnitedStates,
         kCtrl | kShift,
         kWmKeyDown,
         ' ',
         O::Key,
         {' ', C, kCtrl | kShift},
         "Ctrl+Shift+Space"},
        {L::UnitedStates, kCtrl, kWmChar, 3, O::Swallow, {}, "the character of Ctrl+C"},
        {L::UnitedStates, 0, kWmChar, 13, O::Key, {13, C, 0}, "Enter"},
        {L::UnitedStates, kCtrl | kAlt, kWmChar, '@', O::Key, {'@', C, 0}, "AltGr character"},
        {L::UnitedStates, 0, kWmChar, 127, O::Swallow, {}, "Ctrl+Backspace's DEL"},
        {L::UnitedStates, kAlt, kWmSysKeyDown, 0x26, O::Key, {0x26, V, kAlt}, "Alt+Up"},
        {L::UnitedStates, kAlt, kWmSysKeyDown, 'F', O::NotAKey, {}, "Alt+F: the menu"},
        {L::UnitedStates, kAlt, kWmSysChar, 'f', O::Key, {'f', C, kAlt}, "Alt+f"},
        {L::UnitedStates, 0, kWmKeyUp, 'D', O::NotAKey, {}, "releases are not keys"},
    };
    for (const Case& c : cases) {
        MemoryPlatform p;
        WindowHandle w = p.createWindow(0, ScreenRect{}, u"_WwG", u"", nullptr);
        p.setFocus(w);
        p.setKeyboardLayout(c.layout);
        const uint32_t modifiers[][2] = {{kCtrl, kVkControl}, {kAlt, kVkMenu}, {kShift, kVkShift}};
        for (const auto& held : modifiers) {
            if ((c.held & held[0]) != 0) {
                p.keyDown(held[1]);
            }
        }
        WindowMessage m;
        // On Windows the key state changes as messages are taken from the queue, so the modifiers
        // count as held only after the queue has been emptied.
        while (p.getMessage(m, 0, 0, 0) == 1) {
        }
        const LayoutKey* key = findLayoutKey(c.layout, c.vk);
        // Packs the message's lParam as Windows does, with a repeat count of 1 in the low word and
        // the scan code from bit 16: scan code 0x10 gives 0x00100001. A code the layout does not
        // have gets scan code 0.
        const auto lParam =
            static_cast<intptr_t>(1u | ((key == nullptr ? 0 : key->scanCode) << 16));
        const KeyTranslation t = translateKeyMessage(p, c.message, c.vk, lParam);
        EXPECT_EQ(t.outcome, c.outcome) << c.description;
        if (c.outcome == KeyOutcome::Key) {
            EXPECT_EQ(t.key, c.key) << c.description;
        }
    }
}

TEST(HostRandom, RandomKeysAndClicksNeverLoseAKeyOfAnotherWindowOrTheCaches) {
    WordDay day;
    MemoryDocument& a = day.open(u"a.docx", u"one two three\nfour five\nsix");
    MemoryDocument& b = day.open(u"b.docx", u"seven\neight nine");
    ASSERT_TRUE(succeeded(day.startAddIn()));
    day.word.activate(day.windowOf(a));
    uint32_t otherKeys = 0;
    const WindowHandle other = day.platform.createWindow(
        0, ScreenRect{}, u"Edit", u"", [&otherKeys](WindowHandle, uint32_t m, uintptr_t, intptr_t) {
            // Releases are left out of the count, as they would hide a key-down that got lost.
            otherKeys += m == kWmKeyDown || m == kWmChar ? 1 : 0;
            return intptr_t{0};
        });
    // The seed is fixed and the generator's sequence is laid down by the standard, so a failing
    // step number can be reached again. An added or removed draw changes all the steps after it.
    std::mt19937 random(20240611);
    const uint32_t keys[] = {'H', 'J', 'K', 'L',  'W',  'B',  'X', 'D',  'U', 'V',
                             'I', 'A', 'O', 0x1B, 0x25, 0x27, 'C', 0x20, '4', 0xBF};
    for (int step = 0; step < 300; ++step) {
        // Of ten values one activates a document, one moves the focus to the foreign window, one
        // clicks in the text and the other seven press a key.
        const uint32_t what = random() % 10;
        MemoryDocument& doc = random() % 2 == 0 ? a : b;
        if (what == 0) {
            day.word.activate(day.windowOf(doc));
        } else if (what == 1) {
            day.platform.setFocus(other);
        } else if (what == 2) {
            const auto length = static_cast<TextPos>(doc.storyText(story::kMainText).size());
            day.word.click(day.windowOf(doc), static_cast<TextPos>(random() % length));
        } else {
            // Shift is held for one key in five, and Ctrl for a ninth of the rest, about 9 in 100.
            const uint32_t modifiers = random() % 5 == 0 ? kShift : random() % 9 == 0 ? kCtrl : 0;
            day.word.clearDelivered();
            // Read before the press, because the key belongs to the window that has the focus now.
            // One press can bring both a key-down and a character, so the count has to grow but
            // not by a fixed amount.
            const WindowHandle focus = day.platform.getFocus();
            const uint32_t before = otherKeys;
            day.word.pressKey(keys[random() % std::size(keys)], modifiers);
            if (focus == other) {
                EXPECT_GT(otherKeys, before) << "step " << step << ": another window's key";
            }
        }
        for (uint32_t i = 0; i < day.addIn.editorCount(); ++i) {
            if (day.addIn.editor(i)->hasDocument()) {
                // What every key does first: the caches catch up with the host's own edits.
                day.addIn.editor(i)->editor().validateCaches();
                const auto problems = checkCaches(day.addIn.editor(i)->editor());
                // The message is built only when the check fails, so front() is not called on an
                // empty list.
                ASSERT_TRUE(problems.empty()) << "step " << step << ": " << problems.front();
            }
        }
    }
}

TEST(HostBadInput, MessagesForDestroyedWindowsAndADocumentClosedBehindTheBack) {
    WordDay day;
    MemoryDocument& a = day.open(u"a.docx", u"alpha");
    MemoryDocument& b = day.open(u"b.docx", u"beta");
    ASSERT_TRUE(succeeded(day.startAddIn()));
    day.word.activate(day.windowOf(a));
    const WindowHandle pane = day.paneOf(a);
    // The key is queued but not yet pumped when the document closes, so the loop then meets
    // messages for a pane that no longer exists.
    day.platform.keyDown('X');
    day.platform.keyUp('X');
    ASSERT_TRUE(succeeded(a.close()));
    day.word.pump();
    EXPECT_FALSE(day.platform.isWindow(pane));
    day.word.activate(day.windowOf(b));
    day.word.typeText(u"x"_ts);
    // In the remaining document x still works as a command and deletes the b of "beta".
    EXPECT_EQ(day.text(b), u"eta");
}

TEST(HostBadInput, EveryFailingHostCallOfTheStartLeavesASoundAddIn) {
    const HostOp steps[] = {
        HostOp::ApplicationDocuments, HostOp::DocumentsCount,       HostOp::DocumentsItem,
        HostOp::DocumentFullName,     HostOp::DocumentActiveWindow, HostOp::DocumentWindows,
        HostOp::WindowsCount,         HostOp::WindowsItem,          HostOp::WindowCaption,
        HostOp::ApplicationCaption,   HostOp::WindowDocument};
    for (HostOp op : steps) {
        WordDay day;
        MemoryDocument& a = day.open(u"a.docx", u"alpha");
        day.word.application().failOperation(op, 0, -1);
        // Starting may succeed or fail under these failures, and either is accepted. What counts
        // is that the calls return and that shutdown, which also follows a failed start, leaves no
        // hook.
        if (succeeded(day.startAddIn())) {
            (void)day.addIn.attachToDocument(&a, nullptr);
        }
        day.word.application().clearFailures();
        day.word.typeText(u"x"_ts);
        day.addIn.shutdown();
        EXPECT_EQ(day.platform.hookCount(), 0u);
    }
    // A failure to subscribe to the host's events has to fail the start, and the start has to
    // remove its hooks itself, since no shutdown follows here.
    WordDay day;
    day.events.failNextAdvise();
    EXPECT_FALSE(succeeded(day.startAddIn()));
    EXPECT_EQ(day.platform.hookCount(), 0u);
}

/// A key during which the host answers nothing (a busy word processor) leaves the next key to
/// the engine again, without the window being activated anew.
TEST(HostBadInput, AKeyDuringWhichEveryHostCallFailsLeavesTheNextOneToTheEngine) {
    WordDay day;
    MemoryDocument& a = day.open(u"a.docx", u"one two\nthree");
    ASSERT_TRUE(succeeded(day.startAddIn()));
    day.word.activate(day.windowOf(a));
    for (uint32_t op = 0; op < kHostOpCount; ++op) {
        day.word.application().failOperation(static_cast<HostOp>(op), 0, -1);
    }
    day.word.typeText(u"j"_ts);
    day.word.application().clearFailures();
    // The host types j over the selected o, giving "jne two", and x as a command then deletes the
    // n. Had the host been given x as well, the text would contain an x.
    day.word.typeText(u"x"_ts);
    // The word processor typed the first key over the cursor's character; x is the engine's.
    EXPECT_EQ(day.text(a), u"je two\nthree");
}

TEST(HostBadInput, OutsizedCaptionsAndClassNamesAreNoMatchAndNoCrash) {
    WordDay day;
    const std::u16string longName = std::u16string(10000, u'w') + u".docx";
    MemoryDocument& a = day.open(longName.c_str(), u"alpha");
    MemoryDocument& b = day.open(u"b.docx", u"beta");
    const WindowHandle view = day.word.viewWindow(day.windowOf(a));
    // The name begins like a pane's class and is 4 + 124 = 128 characters long, so a comparison of
    // the beginning alone would take this window for a pane. It is a child of the real view, so
    // its place in the window tree does not rule it out.
    const std::u16string longClass = u"_WwG" + std::u16string(124, u'g');
    const WindowHandle impostor =
        day.platform.createWindow(view, ScreenRect{}, longClass, u"", nullptr);
    // This title equals the first 10000 characters of the long document name, so titles cut to a
    // buffer's length would look alike.
    day.platform.setWindowText(day.word.viewWindow(day.windowOf(b)), std::u16string(10000, u'w'));
    ASSERT_TRUE(succeeded(day.startAddIn()));
    day.word.activate(day.windowOf(a));
    ASSERT_EQ(day.addIn.editorCount(), 1u);
    EXPECT_EQ(day.addIn.editor(0)->documentWindow(), view) << "whole titles compared";
    EXPECT_FALSE(day.addIn.editor(0)->ownsWindow(impostor));
    day.word.activate(day.windowOf(b));
    // The second document still gets an editor, but one tied to no window.
    EXPECT_EQ(day.addIn.activeEditor()->documentWindow(), 0u) << "a title that does not match";
}

} // namespace
} // namespace tavik
