// The add-in end to end in the fake Word: connected as Word connects it, served through the
// application's events, edited by keystrokes that go through the host's message loop and the
// add-in's hook.
#include "AddInDay.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Types key sequences into in-memory documents through AddInDay and checks the text, selection,
// windows and host calls they leave. Most tests open a document, connect the add-in, bring the
// window to the front and type. The target matters: keys() posts to the pane that the last open(),
// openMail() or activate() chose. The message queue is drained after each key, so results can be
// read at once, without waiting. Positions count from 0 at the document's start, with one for each
// paragraph break. The later tests make host calls fail for a while and then check that ordinary
// editing still works.
struct KeyCase {
    // Only a label for the failure trace; it plays no part in the check.
    const char* what;
    const char16_t* text;
    const char16_t* keys;
    const char16_t* expected;
    // Where the selection must start afterwards. In the dd row "one" and its break take 0 to 3, so
    // "three" starts at 4. In the ciw row "foo" fills 6 to 8 and <Esc> leaves the cursor on its
    // last letter, 8.
    TextPos cursor;
};

TEST(AddInEndToEnd, KeysEditTheDocumentThroughWordsObjects) {
    const KeyCase cases[] = {
        {"dd", u"one\ntwo\nthree", u"jdd", u"one\nthree", 4},
        {"3x", u"abcdef", u"l3x", u"aef", 1},
        {"ciw", u"alpha beta gamma", u"wciwfoo<Esc>", u"alpha foo gamma", 8},
        {"u", u"alpha beta", u"dwu", u"alpha beta", 0},
        {"/pat<CR>", u"one\ntwo pat\nthree", u"/pat<CR>x", u"one\ntwo at\nthree", 8},
        {":s", u"banana\nabc", u":s/a/b/<CR>", u"bbnana\nabc", 0},
    };
    // A new day for each row, so no mode, register or search pattern carries over from the row
    // before.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        AddInDay day;
        MemoryDocument& document = day.open(u"C:\\docs\\day.docx", c.text);
        ASSERT_EQ(day.connect(), S_OK);
        day.activate(document);
        day.keys(c.keys);
        EXPECT_EQ(day.text(document), c.expected);
        EXPECT_EQ(day.cursor(document), c.cursor);
    }
}

/// The selection is the block cursor over the character the engine's cursor stands on.
TEST(AddInEndToEnd, TheCursorIsTheSelectionOfOneCharacterAndVisualModeShowsTheCaret) {
    AddInDay day;
    MemoryDocument& document = day.open(u"C:\\docs\\day.docx", u"alpha beta\ngamma");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(document);
    // w goes from 0 to the b of "beta" at 6 and l to the e at 7, so the one-character selection
    // runs from 7 to 8.
    day.keys(u"wl");
    EXPECT_EQ(day.cursor(document), 7);
    EXPECT_EQ(day.cursorEnd(document), 8);
    day.keys(u"vl");
    GUITHREADINFO caret{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    caret.cbSize = sizeof caret;
    // The panes belong to this thread, since its own message loop serves them, so the caret is
    // looked up here too.
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &caret));
    EXPECT_EQ(caret.hwndCaret, day.pane(document));
    // The in-memory layout: boxes of 8 by 16 pixels from the pane's corner.
    EXPECT_EQ(caret.rcCaret.left, 8 * 8);
    EXPECT_EQ(caret.rcCaret.top, 0);
    // Leaves visual mode before the day disconnects.
    day.keys(u"<Esc>");
}

TEST(AddInEndToEnd, TheOverlayLiesAlongThePanesFootAndIsPainted) {
    AddInDay day;
    MemoryDocument& document = day.open(u"C:\\docs\\day.docx", u"alpha");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(document);
    day.keys(u"i");
    HWND overlay = day.overlay(document);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(IsWindowVisible(overlay));
    RECT pane{};
    RECT bar{};
    GetWindowRect(day.pane(document), &pane);
    GetWindowRect(overlay, &bar);
    EXPECT_GT(bar.right - bar.left, (pane.right - pane.left) / 2);
    // The bar's top may lie at most three bar heights above the pane's lower edge. With a pane
    // ending at 600 and a bar 20 high, 540 is the highest allowed.
    EXPECT_GE(bar.top, pane.bottom - 3 * (bar.bottom - bar.top));
    EXPECT_FALSE(GetUpdateRect(overlay, nullptr, FALSE)) << "painted once the loop ran";
    day.keys(u"<Esc>");
}

TEST(AddInEndToEnd, CtrlCReachesWordAndTheChordSwitchesTheAddInOffAndOn) {
    AddInDay day;
    MemoryDocument& document = day.open(u"C:\\docs\\day.docx", u"abc");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(document);
    // Drops what opening and activating sent to the pane, so that a key found below can only come
    // from the chord.
    day.word.clearPaneMessages();
    day.keys(u"<C-c>");
    bool reached = false;
    for (const FakePaneMessage& m : day.word.paneMessages()) {
        // A Ctrl chord is posted as a key press with the letter's virtual key code, which is the
        // capital, so 'C' is looked for and not 'c'.
        reached = reached || (m.message == WM_KEYDOWN && m.wParam == 'C');
    }
    EXPECT_TRUE(reached) << "Ctrl-C is left to Word";
    EXPECT_EQ(day.text(document), u"abc");

    day.keys(u"<C-S-A-v>x");
    EXPECT_EQ(day.text(document), u"xabc") << "switched off, Word types at a plain caret";
    // The 0 returns to the start of the line, so that x removes the letter Word typed there and
    // not one of "abc".
    day.keys(u"<C-S-A-v>0x");
    EXPECT_EQ(day.text(document), u"abc") << "switched on again, x deletes";
}

TEST(AddInEndToEnd, TwoWindowsEachHaveTheirEditor) {
    AddInDay day;
    MemoryDocument& first = day.open(u"C:\\docs\\one.docx", u"one\ntwo");
    MemoryDocument& second = day.open(u"C:\\docs\\two.docx", u"three\nfour");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(first);
    day.keys(u"x");
    day.activate(second);
    day.keys(u"jdd");
    day.activate(first);
    // The first window's cursor is where its own x left it, on the first line. So j reaches "two"
    // and x takes its t, whatever was done in the second window.
    day.keys(u"jx");
    EXPECT_EQ(day.text(first), u"ne\nwo");
    EXPECT_EQ(day.text(second), u"three");
    EXPECT_NE(day.overlay(first), nullptr);
    EXPECT_NE(day.overlay(second), nullptr);
}

TEST(AddInEndToEnd, SavingAndClosingEndTheOpenUndoStepFirst) {
    AddInDay day;
    MemoryDocument& first = day.open(u"C:\\docs\\one.docx", u"one");
    MemoryDocument& second = day.open(u"C:\\docs\\two.docx", u"two");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(first);
    // No <Esc> follows, so the insertion is still going on when the document is saved.
    day.keys(u"ihey ");
    EXPECT_TRUE(day.hasUndoGroupMark(first)) << "INSERT mode keeps its undo step open";
    day.word.save(first);
    EXPECT_FALSE(day.hasUndoGroupMark(first)) << "DocumentBeforeSave closed the step";
    EXPECT_EQ(first.saveCount(), 1u);
    day.keys(u"<Esc>");

    day.activate(second);
    day.keys(u"x");
    day.word.close(first);
    day.activate(second);
    // x has turned "two" into "wo" with the cursor at 0, so the a goes in front and gives "awo".
    day.keys(u"ia<Esc>");
    EXPECT_EQ(day.text(second), u"awo");
    day.keys(u":q<CR>");
    EXPECT_EQ(day.word.memory().documentCount(), 0) << ":q closes through Document.Close";
}

TEST(AddInEndToEnd, ExCommandsOpenAndAddDocumentsThroughWord) {
    AddInDay day;
    MemoryDocument& document = day.open(u"C:\\docs\\day.docx", u"alpha");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(document);
    // Calls made while connecting and activating must not be counted as the work of :new.
    day.word.counter().reset();
    day.keys(u":new<CR>");
    EXPECT_EQ(day.word.memory().documentCount(), 2);
    EXPECT_EQ(day.word.counter().perMember().count("Documents.Add()"), 1u);
    // Brings the first document's window back to the front, so that :e is typed there with the
    // added document still open.
    day.activate(document);
    day.keys(u":e C:\\docs\\other.docx<CR>");
    // Stops the test here if the third document is missing, since the next line reads it by its
    // number, counted from 1.
    ASSERT_EQ(day.word.memory().documentCount(), 3);
    EXPECT_EQ(day.word.memory().document(3)->path(), u"C:\\docs\\other.docx");
}

TEST(AddInEndToEnd, WordsStartMakesTheToolbarWhoseButtonsClickIsConnected) {
    AddInDay day;
    MemoryDocument& document = day.open(u"C:\\docs\\day.docx", u"alpha");
    ASSERT_EQ(day.connect(), S_OK);
    const std::shared_ptr<MemoryBar> bar = day.word.bars().find(u"Tavik");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->position, 1);
    EXPECT_FALSE(bar->temporary);
    ASSERT_EQ(bar->controls.size(), 1u);
    const std::shared_ptr<MemoryBarControl> button = bar->controls.front();
    EXPECT_EQ(button->caption, u"Tavik Settings...");
    EXPECT_EQ(button->type, 1);
    EXPECT_TRUE(button->temporary);
    EXPECT_EQ(button->style, 3);
    EXPECT_EQ(button->picture, 1) << "the module's bitmap as a picture object";
    EXPECT_EQ(button->tag, u"Tavik");
    EXPECT_TRUE(button->enabled);
    EXPECT_TRUE(button->visible);

    // The Click subscription is checked only after a window has been activated, because it is that
    // window's editor that subscribes.
    day.activate(document);
    EXPECT_EQ(button->subscribers.size(), 1u) << "the window's editor listens to the button";
    ASSERT_EQ(day.disconnect(), S_OK);
    EXPECT_TRUE(button->subscribers.empty()) << "disconnection lets go of the Click";

    // disconnect() dropped the previous Connect object, so this connection makes a new one, which
    // must find the existing bar and button instead of adding a second pair.
    ASSERT_EQ(day.connect(), S_OK);
    EXPECT_EQ(day.word.bars().barCount(), 1u);
    EXPECT_EQ(bar->controls.size(), 1u) << "a later start finds the button";
}

TEST(AddInEndToEnd, InOutlookAMailBeingWrittenIsServedAndAReceivedOneIsNot) {
    AddInDay day(FrameStyle::Inspector);
    // Connected before any mail is open, so both mails appear while the add-in is already running.
    ASSERT_EQ(day.connect(), S_OK);
    MemoryDocument& received = day.openMail(u"Hello", u"a received note", true);
    day.keys(u"x");
    EXPECT_EQ(day.text(received), u"xa received note") << "left to Word";

    MemoryDocument& reply = day.openMail(u"RE: Hello", u"thanks for the note", false);
    // dw leaves "for the note", w goes to "the" and cw puts a in its place. <Esc> leaves the
    // cursor on that a, at 4.
    day.keys(u"dwwcwa<Esc>");
    EXPECT_EQ(day.text(reply), u"for a note");
    day.keys(u":wq<CR>");
    EXPECT_TRUE(reply.isOpen()) << ":wq is refused in a mail";
    EXPECT_EQ(reply.saveCount(), 0u);
    EXPECT_NE(day.overlay(reply), nullptr);
    ASSERT_EQ(day.disconnect(), S_OK);
    // The selection still covers the a from 4 to 5, so the typed x replaces it.
    day.keys(u"x");
    EXPECT_EQ(day.text(reply), u"for x note")
        << "disconnected, Word types over the selection the cursor left";
}

/// A Word that rejects every call, or fails chosen ones, is survived: no fault reaches Word,
/// and once Word answers the add-in edits again.
TEST(AddInEndToEnd, ABusyOrFailingWordIsSurvived) {
    AddInDay day;
    MemoryDocument& document = day.open(u"C:\\docs\\day.docx", u"one two\nthree\nfour");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(document);
    day.word.counter().setRejecting(true);
    day.keys(u"xddwciwnew<Esc>:s/o/0/g<CR>u/three<CR>");
    day.word.counter().setRejecting(false);
    // What the rejected keys did to the text is not fixed, so the document is emptied and typed
    // anew before it is compared.
    day.keys(u"<Esc>ggdGione two<Esc>");
    EXPECT_EQ(day.text(document), u"one two") << "the next key is the add-in's again";

    const HostOp failing[] = {HostOp::RangeText,      HostOp::RangeSetText,
                              HostOp::SelectionStart, HostOp::BookmarksAdd,
                              HostOp::DocumentUndo,   HostOp::RangeDelete,
                              HostOp::WindowGetPoint, HostOp::CharactersEnumerate};
    // One operation fails at a time, under keys that delete, insert, undo, substitute and select.
    // The text is not compared inside the loop, only after the last round.
    for (HostOp op : failing) {
        day.word.memory().failOperation(op, 0, -1);
        day.keys(u"xjddkwcwzz<Esc>u:s/t/T/<CR>vjd");
        day.word.memory().clearFailures();
        // Ends whatever mode the failing keys left behind, now that calls succeed again.
        day.keys(u"<Esc>");
    }
    day.keys(u"<Esc>ggdGione<Esc>");
    EXPECT_EQ(day.text(document), u"one") << "failed calls leave the add-in at work";
}

/// Word rejects every call of one key: the add-in cannot tell the key is its own, so it leaves
/// the key to Word, which types it over the block cursor's character; the next key is the
/// add-in's again and starts from where Word left the selection.
TEST(AddInEndToEnd, AKeyWhoseCallsAreAllRejectedGoesToWordAndTheNextKeyWorks) {
    AddInDay day;
    MemoryDocument& document = day.open(u"C:\\docs\\day.docx", u"one two\nthree");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(document);
    // Puts the block cursor on the t of "two", at 4, the character that Word will type over.
    day.keys(u"w");
    day.word.clearPaneMessages();
    day.word.counter().reset();
    day.word.counter().setRejecting(true);
    day.keys(u"x");
    day.word.counter().setRejecting(false);
    // Shows that the add-in did try to handle the key, and that it did not reach Word merely
    // because nobody looked at it.
    EXPECT_GT(day.word.counter().total(), 0u) << "the key called Word";
    bool reached = false;
    for (const FakePaneMessage& m : day.word.paneMessages()) {
        reached = reached || (m.message == WM_CHAR && m.wParam == 'x');
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(day.text(document), u"one xwo\nthree");
    // Word typed its x at 4 and went on to 5, so this x deletes the w there and "one xwo" becomes
    // "one xo".
    day.keys(u"x");
    EXPECT_EQ(day.text(document), u"one xo\nthree");
    EXPECT_EQ(day.cursor(document), 5);
}

/// Another program closes a document and no event tells the add-in: its keys meet objects that
/// answer RPC_E_DISCONNECTED until the windows go, and the other document is served as before.
TEST(AddInEndToEnd, ADocumentClosedBehindTheAddInsBackIsSurvived) {
    AddInDay day;
    MemoryDocument& gone = day.open(u"C:\\docs\\gone.docx", u"one\ntwo");
    MemoryDocument& other = day.open(u"C:\\docs\\other.docx", u"three\nfour");
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(gone);
    day.keys(u"jx");
    day.word.closeUnseen(gone);
    // The keys still go to the closed document's pane, because keys() posts to the pane chosen by
    // activate(gone). They pass through normal, insert, visual and command-line input, ending with
    // a :q for a document that is already closed.
    day.keys(u"xddwcwnew<Esc>u:s/o/0/<CR>/t<CR>ihello<Esc>vjd:q<CR>");
    day.word.placeWindows();
    day.pump();
    day.word.counter().setDisconnecting(false);
    day.activate(other);
    day.keys(u"jdd");
    EXPECT_EQ(day.text(other), u"three");
    EXPECT_EQ(day.word.memory().documentCount(), 1);
    // Disconnecting must succeed too, although one of the served documents went away without an
    // event.
    ASSERT_EQ(day.disconnect(), S_OK);
}

} // namespace
} // namespace tavik
