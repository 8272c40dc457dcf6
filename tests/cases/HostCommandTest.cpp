// Commands whose effect lies in the host rather than the text: ZZ, the window commands with
// their panes, u and Ctrl-O after an edit the user made in the word processor itself, and a
// confirm question the user leaves for the word processor.
#include "session/MemorySession.h"
#include "vocabulary/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

// Returns the raw story with its closing paragraph mark, which is why the tests expect "foo bar\r"
// where lines() would give "foo bar".
std::u16string mainText(MemorySession& session) {
    return session.document().storyText(story::kMainText);
}

// In "ab" the columns 0 and 1 hold characters and column 2 is the place after them, where a NORMAL
// mode cursor may not rest. The cursor is therefore reported as {1, 1}.
TEST(HostCommands, AHostCaretAfterTheLastCharacterGivesTheCursorThatCharacter) {
    const std::u16string text = u"ab\ncd";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    // Where the host's typing or a click leaves its caret; Alt-x goes to the host.
    session.placeCursor({1, 2});
    session.typeKeys(u"<A-x>"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{1, 1}));
    EXPECT_STREQ(session.modeName(), "NORMAL");
}

// The match asked about may have moved or gone: the question ends as q would, keeping what was
// replaced as one undo step, and the keys after it are commands again.
TEST(HostCommands, AClickOrAKeyLeftToTheHostEndsAConfirmQuestion) {
    const std::u16string text = u"a a a\nlast";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(u":s/a/b/gc<CR>y"_ts);
    session.placeCursor({2, 1});
    session.typeKeys(u"x"_ts);
    EXPECT_EQ(session.editor().undoDepth(), 0);
    EXPECT_EQ(mainText(session), u"b a a\rlst\r");
    session.typeKeys(u"uu"_ts);
    EXPECT_EQ(mainText(session), u"a a a\rlast\r");

    session.typeKeys(u":s/a/b/gc<CR>y"_ts);
    session.engine().hostTakesKey(session.editor(), KeyStroke{ctrlChar('Z'), KeyKind::Char, kCtrl});
    EXPECT_EQ(session.editor().undoDepth(), 0);
    EXPECT_FALSE(session.engine().questionPending());
}

TEST(HostCommands, ZZSavesAndClosesTheDocument) {
    const std::u16string text = u"foo";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(u"ZZ"_ts);
    EXPECT_EQ(session.document().saveCount(), 1u);
    EXPECT_FALSE(session.document().isOpen());
}

TEST(HostCommands, ZZKeepsADocumentThatWasNotSavedOpen) {
    const std::u16string text = u"foo";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    // The first save fails, and only that one. ZZ must then stop before closing, or the text would
    // be lost; the beep tells the user.
    session.app().failOperation(HostOp::DocumentSave, 0, 1);
    session.typeKeys(u"ZZ"_ts);
    EXPECT_EQ(session.document().saveCount(), 0u);
    EXPECT_TRUE(session.document().isOpen());
    EXPECT_EQ(session.platform().beepCount(), 1u);
}

TEST(HostCommands, ZZInAMailMessageOnlyExplains) {
    const std::u16string text = u"foo";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.document().setMailMessage(true);
    // The flag is set before this call, so the editor is handed a document that already is a mail
    // message.
    session.editor().attachDocument(HostRef<HostDocument>::share(&session.document()));
    session.placeCursor({1, 0});
    session.typeKeys(u"ZZ"_ts);
    // No save and a document still open show that ZZ stopped before either half of its work; the
    // status line then has to hold the explanation.
    EXPECT_EQ(session.document().saveCount(), 0u);
    EXPECT_TRUE(session.document().isOpen());
    const TextSpan status = session.engine().viewState().statusMessage.span();
    EXPECT_EQ(std::u16string(status.data, status.length),
              u"Command not available in Outlook. Please use Ctrl-Return to send, or Ctrl-F4 to "
              u"close window.");
}

// Every ex command that saves or closes leaves a mail message to the mail editor.
TEST(HostCommands, SavingAndClosingExCommandsInAMailMessageOnlyExplain) {
    // Each command gets a fresh session, so a message left by one cannot make the next one pass.
    for (const char16_t* keys : {u":wq<CR>", u":x<CR>", u":w<CR>", u":q!<CR>", u":xa<CR>",
                                 u":wa<CR>", u":qa<CR>", u":bd<CR>"}) {
        const std::u16string text = u"foo";
        MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        session.document().setMailMessage(true);
        session.editor().attachDocument(HostRef<HostDocument>::share(&session.document()));
        session.placeCursor({1, 0});
        session.typeKeys(TextSpan(keys, static_cast<uint32_t>(std::u16string(keys).size())));
        // Commands that save or close hand their wishes to the host through this list, so an empty
        // one shows that nothing was asked for. keys[1] is the character after the colon, printed
        // as its code: 119 for :wq and for :w.
        EXPECT_TRUE(session.engine().takeDocumentRequests().empty())
            << "after key " << static_cast<int>(keys[1]);
        const TextSpan status = session.engine().viewState().statusMessage.span();
        EXPECT_EQ(std::u16string(status.data, status.length),
                  u"Command not available in Outlook. Please use Ctrl-Return to send, or Ctrl-F4 "
                  u"to close window.");
    }
}

TEST(HostCommands, CtrlWSplitsWalksAndClosesPanes) {
    const std::u16string text = u"foo";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(u"<C-W>s"_ts);
    // Fatal, because the steps below mean nothing without a second pane.
    ASSERT_EQ(session.window().paneCount(), 2);
    // The index is noted and not assumed, so the test does not depend on which pane has the focus
    // after a split.
    const int32_t before = session.window().activePaneIndex();
    session.typeKeys(u"<C-W>w"_ts);
    EXPECT_NE(session.window().activePaneIndex(), before);
    session.typeKeys(u"<C-W>c"_ts);
    EXPECT_EQ(session.window().paneCount(), 1);
    EXPECT_TRUE(session.document().isOpen());
    // With a single pane left there is nothing to close but the document itself, so the same keys
    // now close it.
    session.typeKeys(u"<C-W>c"_ts);
    EXPECT_FALSE(session.document().isOpen());
}

// Each pane keeps its own cursor, and H measures in the pane that has the focus.
TEST(HostCommands, EachPaneKeepsItsCursorAndTheFocusFollowsThePane) {
    const std::u16string text = u"l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\nl10";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    // A view of four lines is smaller than the text of ten, so the panes have to scroll and H
    // depends on what its own pane shows.
    session.window().setViewSize(20, 4);
    session.placeCursor({1, 0});
    session.typeKeys(u"<C-W>s5j"_ts);
    ASSERT_EQ(session.cursor(), (LineCol{6, 0}));
    session.typeKeys(u"<C-W>w"_ts);
    EXPECT_EQ(session.window().activePaneIndex(), 2);
    EXPECT_EQ(session.editor().focusWindow(), session.window().paneWindow(2));
    EXPECT_EQ(session.cursor(), (LineCol{1, 0})) << "the lower pane's own cursor";
    // The lower pane shows lines 5 to 8; H takes the line below the top one, which the host
    // may show cut off.
    session.typeKeys(u"7jH"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{6, 0}));
    session.typeKeys(u"<C-W>wgg<C-W>w"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{6, 0}));
    session.typeKeys(u"vj<C-W>w"_ts);
    EXPECT_STREQ(session.modeName(), "VISUAL") << "the selection goes along, as in vim";
    EXPECT_EQ(session.cursor(), (LineCol{7, 0}));
    session.typeKeys(u"<Esc><C-W>w<C-W>c"_ts);
    EXPECT_EQ(session.window().paneCount(), 1);
    EXPECT_EQ(session.editor().focusWindow(), session.window().paneWindow(1));
    EXPECT_EQ(session.cursor(), (LineCol{7, 0})) << "the pane left is the upper one";
    EXPECT_EQ(session.platform().beepCount(), 0u);
}

TEST(HostCommands, UUndoesAnEditMadeInTheHost) {
    const std::u16string text = u"foo bar";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    const std::u16string typed = u"xy";
    // The text goes straight into the document, past the engine, at offset 4 just before "bar".
    // One u must take back this host edit although no command made it.
    ASSERT_TRUE(session.document().insertText(
        story::kMainText, 4, TextSpan(typed.data(), static_cast<uint32_t>(typed.size()))));
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(mainText(session), u"foo bar\r");
    session.typeKeys(u"<C-R>"_ts);
    EXPECT_EQ(mainText(session), u"foo xybar\r");
}

TEST(HostCommands, CtrlOFindsAJumpWhereAnEditInTheHostMovedIt) {
    const std::u16string text = u"one\ntwo words\nthree";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    // A thin caret: a block caret that the edits move would read as a selection made in the
    // host.
    session.settings().setSetting(SettingId::EmulateViCaret, false);
    session.placeCursor({2, 4});
    // G leaves {2, 4}, the w of "words", in the jump list and goes to the last line.
    session.typeKeys(u"G"_ts);
    const std::u16string added = u"zero\r";
    ASSERT_TRUE(session.document().insertText(
        story::kMainText, 0, TextSpan(added.data(), static_cast<uint32_t>(added.size()))));
    // After the insertion "two words" starts at offset 9: "zero\r" fills 0 to 4 and "one\r" 5 to
    // 8. Deleting 9 to 11 removes "tw", so the w of "words" moves from {2, 4} to {3, 2}.
    ASSERT_TRUE(session.document().deleteText(story::kMainText, 9, 11));
    session.typeKeys(u"<C-O>"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{3, 2})) << "a line above and two characters before it";
    session.typeKeys(u"<Tab>"_ts);
    EXPECT_EQ(session.cursor(), (LineCol{4, 0}));
    EXPECT_EQ(session.platform().beepCount(), 0u);
}

} // namespace
} // namespace tavik
