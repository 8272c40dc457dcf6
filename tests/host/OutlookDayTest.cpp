// A day in the mail program with the add-in: received mail left alone, a reply served in its
// inspector's Word view, the commands that would save or close the mail refused.
#include "OutlookDay.h"
#include "ui/StatusLine.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

class OutlookDayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(succeeded(day.startConnector())); }

    // Drops the last character of the main story, its closing paragraph mark, so that expectations
    // hold only the words. The story must not be empty, since pop_back on an empty string is
    // undefined.
    std::u16string text(MemoryDocument& document) const {
        std::u16string text = document.storyText(story::kMainText);
        text.pop_back();
        return text;
    }

    OutlookDay day;
};

TEST_F(OutlookDayTest, AReceivedMessageIsLeftAloneAndAReplyIsServedInItsInspector) {
    MemoryInspector& received = day.openMail(true, u"Lunch", u"See you at noon");
    EXPECT_EQ(day.addIn(), nullptr) << "a mail only read starts nothing";
    // With no add-in alive the key goes straight to the simulated Word, which inserts it at the
    // start of the text; a serving engine would have taken x as a delete.
    day.outlook.word().typeText(u"x"_ts);
    EXPECT_EQ(text(*received.document), u"xSee you at noon");

    MemoryInspector& reply = day.openMail(false, u"RE: Lunch", u"Fine by me");
    ASSERT_NE(day.addIn(), nullptr);
    AddIn& addIn = *day.addIn();
    EXPECT_TRUE(addIn.fromOutlook());
    ASSERT_EQ(addIn.editorCount(), 1u);
    ServedWindow* editor = addIn.activeEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->topWindow(), reply.frame);
    // In Normal mode dw removes "Fine " with its space and leaves "by me". The received mail is
    // read again below to show that these keys went to the reply alone.
    day.outlook.word().typeText(u"dw"_ts);
    EXPECT_EQ(text(*reply.document), u"by me");
    EXPECT_EQ(text(*received.document), u"xSee you at noon");
}

TEST_F(OutlookDayTest, OldVersionsAndItemsOfOtherEditorsAreNotWatched) {
    OutlookDay old;
    old.outlook.version = u"11.0.8169";
    ASSERT_TRUE(succeeded(old.startConnector()));
    // Starting succeeds on version 11.0.8169 as well, so the status alone does not tell whether
    // the connector will serve anything; watching does.
    EXPECT_FALSE(old.connector.watching());
    (void)old.openMail(false, u"Draft", u"text");
    EXPECT_EQ(old.addIn(), nullptr);

    // The capture is initialised before the assignment replaces the member, so inner holds the
    // handler installed so far. Setting the type to 2 before calling it means that handler sees
    // the type from its first look at the inspector.
    day.outlook.onNewInspector = [inner = day.outlook.onNewInspector](MemoryInspector& i) {
        i.editorType = 2;
        inner(i);
    };
    (void)day.openMail(false, u"Plain", u"text");
    EXPECT_EQ(day.connector.watcherCount(), 0u);
    EXPECT_EQ(day.addIn(), nullptr);
}

struct Refusal {
    const char* description;
    // Typed as they stand: the colon commands need the closing \r as Enter to run, while ZZ is
    // complete at its second key.
    const char16_t* keys;
};

// Each would save or close the mail under the mail editor.
constexpr Refusal kRefusals[] = {
    {"ZZ writes and closes", u"ZZ"}, {":wq writes and closes", u":wq\r"}, {":w writes", u":w\r"},
    {":q closes", u":q\r"},          {":x writes and closes", u":x\r"},
};

TEST_F(OutlookDayTest, CommandsThatSaveOrCloseTheMailAreRefusedWithTheMessage) {
    MemoryInspector& reply = day.openMail(false, u"RE: Plans", u"Agreed");
    ASSERT_NE(day.addIn(), nullptr);
    MemoryApplication& word = day.outlook.word().application();
    // One mail serves all the rows, so a command that did close it would upset the rows after it
    // too.
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.description);
        day.outlook.word().typeText(TextSpan::fromTerminated(refusal.keys));
        WideChar buffer[kStatusCapacity];
        const uint32_t n = statusText(day.addIn()->engine(), buffer);
        EXPECT_NE(std::u16string(buffer, n).find(u"Command not available in Outlook. Please use "
                                                 u"Ctrl-Return to send, or Ctrl-F4 to close "
                                                 u"window."),
                  std::u16string::npos);
        EXPECT_TRUE(word.events().empty()) << "nothing saved or closed";
        EXPECT_TRUE(reply.document->window(1)->isOpen());
        // Without this the next row would find the message left by the row before and pass even if
        // its own command gave none.
        day.addIn()->engine().clearMessage();
    }
}

TEST_F(OutlookDayTest, AtShutdownTheMailDocumentsAreForgottenNotReleased) {
    MemoryInspector& reply = day.openMail(false, u"RE: Report", u"Attached");
    ASSERT_NE(day.addIn(), nullptr);
    day.connector.stop();
    EXPECT_EQ(day.platform.hookCount(), 0u);
    // The table's entry and the active document are left counted, with Outlook.
    EXPECT_EQ(day.outlook.extraReferences(*reply.document), 2u);
}

TEST_F(OutlookDayTest, TheWelcomeAtTheFirstReplyStandsTopmostOverTheInspector) {
    (void)day.openMail(false, u"RE: Lunch", u"Fine by me");
    ASSERT_NE(day.addIn(), nullptr);
    WelcomeDialog& welcome = day.addIn()->dialogs().welcome();
    ASSERT_TRUE(welcome.isOpen());
    const WindowHandle dialog = day.addIn()->dialogDriver()->windowOf(&welcome);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(day.platform.isTopmost(dialog));
    EXPECT_TRUE(day.platform.isWindowVisible(dialog));
}

} // namespace
} // namespace tavik
