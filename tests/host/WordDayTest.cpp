// A user's day in the word processor with the add-in: documents opened before it starts, keys
// in the panes of two windows, saving and closing with undo groups open, the host's own
// shortcuts, the on/off chord, clicks and drags.
#include "WordDay.h"
#include "support/CacheChecker.h"
#include "ui/StatusLine.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

std::u16string statusOf(CommandEngine& engine) {
    WideChar buffer[kStatusCapacity];
    const uint32_t n = statusText(engine, buffer);
    return std::u16string(buffer, n);
}

class WordDayTest : public ::testing::Test {
protected:
    // Both documents are opened before the start, but only the second is activated, so at first
    // the add-in has two documents and one editor.
    void SetUp() override {
        first = &day.open(u"C:\\letters\\first.docx", u"alpha one\nalpha two");
        second = &day.open(u"C:\\letters\\second.docx", u"beta one\nbeta two\nbeta three");
        ASSERT_TRUE(succeeded(day.startAddIn()));
        day.word.activate(day.windowOf(*second));
    }

    // Goes through all editors, not just the active one, since a change of window or document
    // could leave a stale cache in one no longer in use.
    void expectHonestCaches() {
        for (uint32_t i = 0; i < day.addIn.editorCount(); ++i) {
            EXPECT_TRUE(checkCaches(day.addIn.editor(i)->editor()).empty());
        }
    }

    WordDay day;
    MemoryDocument* first = nullptr;
    MemoryDocument* second = nullptr;
};

TEST_F(WordDayTest, DocumentsOpenBeforeTheStartAreListedAndDdWorksInTheActivatedWindow) {
    ASSERT_EQ(day.addIn.documentCount(), 2u);
    EXPECT_EQ(day.addIn.documentName(0), u"C:\\letters\\first.docx"_ts);
    EXPECT_EQ(day.addIn.documentName(1), u"C:\\letters\\second.docx"_ts);
    ASSERT_EQ(day.addIn.editorCount(), 1u);
    ServedWindow* editor = day.addIn.activeEditor();
    ASSERT_NE(editor, nullptr);
    // Document numbers are zero-based places in the add-in's list, here in the order of opening,
    // so second.docx is 1.
    EXPECT_EQ(editor->documentNumber(), 1);
    EXPECT_EQ(editor->documentWindow(), day.word.viewWindow(day.windowOf(*second)));
    EXPECT_EQ(editor->topWindow(), day.word.frameWindow(day.windowOf(*second)));

    day.word.clearDelivered();
    day.word.typeText(u"dd"_ts);
    EXPECT_EQ(day.text(*second), u"beta two\nbeta three");
    EXPECT_EQ(day.text(*first), u"alpha one\nalpha two");
    // The characters were consumed: the pane saw the key-downs and releases only.
    for (uint32_t message : day.keyMessagesAt(day.paneOf(*second))) {
        EXPECT_NE(message, kWmChar);
    }
    expectHonestCaches();
}

TEST_F(WordDayTest, ActivatingAnotherDocumentClosesTheGroupLeftOpen) {
    day.word.typeText(u"ihello"_ts);
    // The pointer is taken before the switch, because afterwards activeEditor is the one of
    // first.docx, and the depth that must fall to 0 belongs to the old one.
    ServedWindow* editor = day.addIn.activeEditor();
    EXPECT_EQ(editor->editor().undoDepth(), 1);
    day.word.activate(day.windowOf(*first));
    EXPECT_EQ(editor->editor().undoDepth(), 0);
    EXPECT_EQ(day.addIn.editorCount(), 2u);
    EXPECT_EQ(day.addIn.activeEditor()->documentNumber(), 0);
}

TEST_F(WordDayTest, SavingClosesTheOpenUndoGroupFirstSoNoMarkerIsSaved) {
    day.word.typeText(u"ihello "_ts);
    EXPECT_EQ(day.text(*second).substr(0, 6), u"hello ");
    ASSERT_EQ(day.addIn.activeEditor()->editor().undoDepth(), 1);
    ASSERT_TRUE(succeeded(day.word.saveDocument(*second)));
    // The depth of 0 after the save would not show the order of events; this count does, as a save
    // made while the group was still open would raise it.
    EXPECT_EQ(day.word.savesWithGroupMark(), 0u);
    EXPECT_EQ(second->saveCount(), 1u);
    EXPECT_EQ(day.addIn.activeEditor()->editor().undoDepth(), 0);
}

TEST_F(WordDayTest, ClosingADocumentWithAGroupOpenEmptiesItsEntryAndOthersGoOn) {
    day.word.typeText(u"ihello"_ts);
    day.word.closeDocument(*second);
    EXPECT_FALSE(day.addIn.documentServed(1));
    EXPECT_TRUE(day.addIn.documentServed(0));
    day.word.activate(day.windowOf(*first));
    // The i put the engine into Insert mode, and Escape makes sure it is in Normal mode, so that
    // the x is a command and deletes the a of "alpha".
    day.word.pressKey(0x1B, 0);
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(*first), u"lpha one\nalpha two");
    expectHonestCaches();
}

TEST_F(WordDayTest, CtrlCWithPassCtrlCCopiesInTheHostAndTheEngineSeesNothing) {
    ASSERT_TRUE(day.settings.settingOn(SettingId::PassCtrlC));
    // v with two moves puts the cursor on the t, so the engine's selection is "bet", but the
    // host's own ends at the caret before the t. That is why "be" is expected on the clipboard.
    day.word.typeText(u"vll"_ts);
    ASSERT_STREQ(day.modeName(), "VISUAL");
    day.word.clearDelivered();
    day.word.pressKey('C', kCtrl);
    // The host copies what it shows selected: up to the caret that marks the cursor.
    EXPECT_EQ(day.platform.clipboardText(), u"be"_ts);
    EXPECT_STREQ(day.modeName(), "VISUAL");
    const std::vector<uint32_t> keys = day.keyMessagesAt(day.paneOf(*second));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), kWmKeyDown), 2) << "Ctrl and C";
    EXPECT_EQ(std::count(keys.begin(), keys.end(), kWmChar), 0) << "the control character";
    EXPECT_EQ(day.text(*second), u"beta one\nbeta two\nbeta three");
}

TEST_F(WordDayTest, CtrlCInNormalModeCollapsesTheBlockCursorSoNothingIsCopied) {
    // The block cursor is a one-character selection in the host, so a copy with it in place would
    // replace this text with a single letter.
    day.platform.putForeignText(u"kept"_ts);
    day.word.typeText(u"l"_ts);
    day.word.pressKey('C', kCtrl);
    EXPECT_EQ(day.platform.clipboardText(), u"kept"_ts);
}

TEST_F(WordDayTest, TheChordSwitchesOffAndOnAndOffKeysReachTheHost) {
    day.word.pressKey('V', kCtrl | kShift | kAlt);
    EXPECT_FALSE(day.addIn.enabled());
    EXPECT_NE(statusOf(day.addIn.engine()).find(u"Tavik disabled"), std::u16string::npos);
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(*second).substr(0, 3), u"xbe") << "the host typed it before the b";
    day.word.pressKey('V', kCtrl | kShift | kAlt);
    EXPECT_TRUE(day.addIn.enabled());
    EXPECT_EQ(statusOf(day.addIn.engine()).find(u"Tavik disabled"), std::u16string::npos);
    // The host's x left its caret between x and b, so the engine's x deletes the b: "xbeta"
    // becomes "xeta".
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(*second).substr(0, 3), u"xet") << "x deleted at the host's caret";
    expectHonestCaches();
}

TEST_F(WordDayTest, TheChordOutsideADocumentPaneDoesNothing) {
    // A window that is not a document pane takes the focus, here one of the Windows dialog class,
    // and the chord must then leave the add-in on.
    const WindowHandle dialog =
        day.platform.createWindow(0, ScreenRect{}, u"#32770", u"Find", nullptr);
    day.platform.setFocus(dialog);
    day.word.pressKey('V', kCtrl | kShift | kAlt);
    EXPECT_TRUE(day.addIn.enabled());
}

TEST_F(WordDayTest, AClickMovesTheCursorAndXDeletesThere) {
    // Position 5 counts from 0 past "beta ", so the click lands on the o of "one".
    day.word.click(day.windowOf(*second), 5);
    EXPECT_STREQ(day.modeName(), "NORMAL");
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(*second), u"beta ne\nbeta two\nbeta three");
    expectHonestCaches();
}

TEST_F(WordDayTest, ADragEntersVisualModeAndDDeletesTheSelection) {
    // The first paragraph takes positions 0 to 8 with its mark, so 9 to 13 covers the word "beta"
    // of the second line.
    day.word.drag(day.windowOf(*second), 9, 13);
    EXPECT_STREQ(day.modeName(), "VISUAL");
    day.word.typeText(u"d"_ts);
    EXPECT_EQ(day.text(*second), u"beta one\n two\nbeta three");
    EXPECT_STREQ(day.modeName(), "NORMAL");
    expectHonestCaches();
}

TEST_F(WordDayTest, ShiftLetterIsLeftAtKeyDownAndItsCapitalConsumed) {
    day.word.clearDelivered();
    // Typing a capital presses Shift first, hence two key-downs at the pane; the character message
    // that follows is consumed and does not arrive there.
    day.word.typeText(u"A"_ts);
    ASSERT_STREQ(day.modeName(), "INSERT");
    const std::vector<uint32_t> keys = day.keyMessagesAt(day.paneOf(*second));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), kWmKeyDown), 2) << "Shift and A reach it";
    EXPECT_EQ(std::count(keys.begin(), keys.end(), kWmChar), 0);
}

TEST_F(WordDayTest, ACapitalTypedWithShiftStaysACapitalWhileCapsLockIsIgnored) {
    ASSERT_TRUE(day.settings.settingOn(SettingId::IgnoreCapslock));
    // A small v would give VISUAL, so VISUAL LINE shows that the case made by Shift came through.
    day.word.typeText(u"V"_ts);
    EXPECT_STREQ(day.modeName(), "VISUAL LINE");
}

TEST_F(WordDayTest, WriteNextBufferAndQuitAreCarriedOutInWordAfterTheKey) {
    // The engine's buffer list holds the documents a key was typed in.
    day.word.activate(day.windowOf(*first));
    // Besides entering first.docx in the buffer list, this moves its cursor from the a to the l,
    // which the x after :bn later deletes.
    day.word.typeText(u"l"_ts);
    day.word.activate(day.windowOf(*second));
    MemoryApplication& word = day.word.application();
    // The x makes a change for :w to save; only the save is recorded, under the file's name
    // without its folder.
    day.word.typeText(u"x:w\r"_ts);
    ASSERT_EQ(word.events().size(), 1u);
    EXPECT_EQ(word.events()[0], (HostEvent{HostOp::DocumentSave, u"second.docx", 0}));

    day.word.typeText(u":bn\r"_ts);
    ServedWindow* editor = day.addIn.activeEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->documentWindow(), day.word.viewWindow(day.windowOf(*first)));
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(*first), u"apha one\nalpha two") << "the cursor is where it was left";

    day.word.typeText(u":q!\r"_ts);
    ASSERT_EQ(word.events().size(), 2u);
    EXPECT_EQ(word.events()[1], (HostEvent{HostOp::DocumentClose, u"first.docx", 0}));
    // Closing the first document leaves the second at number 1: the entry is emptied in place and
    // the numbers after it do not move up.
    EXPECT_FALSE(day.addIn.documentServed(0));
    EXPECT_TRUE(day.addIn.documentServed(1));
    expectHonestCaches();
}

struct AttachFailure {
    const char* description;
    HostOp op;
    const char16_t* text;
};

constexpr AttachFailure kAttachFailures[] = {
    {"the windows collection cannot be had", HostOp::DocumentWindows, u"doc.get_Windows() failed"},
    {"the windows cannot be counted", HostOp::WindowsCount, u"Windows.get_Count() failed"},
};

// A null window makes the add-in ask the document for its active window. With that call failing it
// turns to the windows collection, and each row breaks one step of that second way; the message
// box must name the broken step, not the first failure.
TEST_F(WordDayTest, AttachingWithoutAnActiveWindowTellsWhichHostCallFailed) {
    for (const AttachFailure& failure : kAttachFailures) {
        SCOPED_TRACE(failure.description);
        const uint32_t shown = day.platform.messageBoxCount();
        day.word.application().failOperation(HostOp::DocumentActiveWindow, 0, 1);
        day.word.application().failOperation(failure.op, 0, 1);
        EXPECT_FALSE(succeeded(day.addIn.attachToDocument(first, nullptr)));
        EXPECT_EQ(day.platform.messageBoxCount(), shown + 1);
        EXPECT_EQ(day.platform.lastMessageBoxText(), TextSpan::fromTerminated(failure.text));
        day.word.application().clearFailures();
    }
}

TEST_F(WordDayTest, TheMappingTimerMessageIsHandledAndStillReachesTheHost) {
    const WindowHandle pane = day.paneOf(*second);
    // A period of 10 is due once the time has moved by 20, and pump then delivers the timer
    // message. The add-in kills the timer yet passes the message on, as the one delivery shows.
    ASSERT_TRUE(day.platform.setTimer(pane, kMappingTimerId, 10));
    day.platform.advanceTime(20);
    day.word.clearDelivered();
    day.word.pump();
    EXPECT_EQ(day.platform.timerPeriod(pane, kMappingTimerId), 0u) << "the timer is killed";
    ASSERT_EQ(day.word.delivered().size(), 1u);
    EXPECT_EQ(day.word.delivered()[0].message, kWmTimer);
}

TEST_F(WordDayTest, ShutdownRemovesTheHookAndEverySubclassAndLaterEventsAreIgnored) {
    const WindowHandle pane = day.paneOf(*second);
    EXPECT_EQ(day.platform.hookCount(), 1u);
    EXPECT_EQ(day.platform.subclassCount(pane), 1u);
    day.addIn.shutdown();
    EXPECT_EQ(day.platform.hookCount(), 0u);
    EXPECT_EQ(day.platform.subclassCount(pane), 0u);
    EXPECT_FALSE(day.events.advised());
    EXPECT_EQ(day.addIn.state(), AddInState::ShutDown);
    // Word goes on without it; its selection still covers the block cursor's character.
    day.word.typeText(u"x"_ts);
    // Typing over the selected b replaces it, so "beta" becomes "xeta"; with the selection
    // collapsed before the b it would begin "xbe".
    EXPECT_EQ(day.text(*second).substr(0, 3), u"xet");
    EXPECT_FALSE(succeeded(day.addIn.attachToDocument(second, nullptr)));
}

} // namespace
} // namespace tavik
