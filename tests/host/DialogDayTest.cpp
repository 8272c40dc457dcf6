// The toolbar button and the dialogs through a user's day: the welcome at the first window,
// the settings dialog switching the add-in off or changing how INSERT mode types.
#include "WordDay.h"
#include "ui/StatusLine.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Plays a user's actions on the welcome and settings dialogs and checks settings, painted text and
// typed characters afterwards. Each test calls start first: it opens a document holding "word",
// starts the add-in and activates the window, and the helpers need the pane and active editor this
// yields. A dialog change takes effect through the confirm call, so the tests set a box, confirm,
// and then type to see who handles the key.
class DialogDayTest : public ::testing::Test {
protected:
    void start() {
        doc = &day.open(u"C:\\day.docx", u"word");
        ASSERT_TRUE(succeeded(day.startAddIn()));
        day.word.activate(day.windowOf(*doc));
        pane = day.paneOf(*doc);
    }

    // Collects the texts painted on the overlay over the pane. It follows activeEditor and
    // overlayOn without a null test, so it must run after start.
    std::vector<std::u16string> strip() {
        std::vector<std::u16string> out;
        const WindowHandle window = day.addIn.activeEditor()->overlayOn(pane)->window();
        for (const auto& text : day.platform.painting(window).texts) {
            out.push_back(text.text);
        }
        return out;
    }

    // Counts the character messages that reached the pane and skips key-downs and releases, so one
    // typed letter counts as 1. Call clearDelivered before the key of interest to leave earlier
    // ones out.
    uint32_t charsAtPane() {
        uint32_t n = 0;
        for (uint32_t message : day.keyMessagesAt(pane)) {
            n += message == kWmChar ? 1 : 0;
        }
        return n;
    }

    WordDay day;
    MemoryDocument* doc = nullptr;
    WindowHandle pane = 0;
};

TEST_F(DialogDayTest, TheWelcomeComesBackAtEveryStartUntilItsBoxIsTickedAndOkPressed) {
    start();
    WelcomeDialog& welcome = day.addIn.dialogs().welcome();
    ASSERT_TRUE(welcome.isOpen());
    EXPECT_FALSE(welcome.topmost());
    // Cancelling leaves the setting on, which is what brings the welcome back at the next start.
    welcome.cancel();
    EXPECT_TRUE(day.settings.settingOn(SettingId::ShowWelcome));
    day.word.activate(day.windowOf(*doc));
    EXPECT_FALSE(welcome.isOpen()) << "only the first activation considers it";

    // Opened by hand, because a further activation in the same session no longer does it.
    welcome.open(false);
    welcome.setDontShowAgain(true);
    day.addIn.confirmWelcome();
    EXPECT_FALSE(day.settings.settingOn(SettingId::ShowWelcome));
}

TEST_F(DialogDayTest, ClickingTheButtonTwiceBringsTheOpenDialogToTheFront) {
    start();
    day.addIn.onSettingsButton();
    day.addIn.onSettingsButton();
    EXPECT_TRUE(day.addIn.dialogs().settingsDialog().isOpen());
    // The first click opens the dialog and the second adds the one request to bring it forward.
    EXPECT_EQ(day.addIn.dialogs().frontRequests(), 1u);
}

TEST_F(DialogDayTest, ClearingEnableTavikSwitchesTheAddInOffAtOnceAndKeysReachTheHost) {
    start();
    day.addIn.onSettingsButton();
    CheckBoxDialog& dialog = day.addIn.dialogs().settingsDialog();
    ASSERT_TRUE(dialog.isChecked(1003));
    ASSERT_TRUE(dialog.setChecked(1003, false));
    day.addIn.confirmDialog(dialog);
    EXPECT_FALSE(day.addIn.enabled());
    EXPECT_EQ(strip(), std::vector<std::u16string>{u" Tavik disabled - use Tavik settings or "
                                                   u"Ctrl-Shift-Alt-V to toggle it back on"});
    // With the add-in on, x in normal mode would delete the w. Here it arrives as plain text in
    // front of "word".
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(*doc), u"xword");
}

TEST_F(DialogDayTest, WordLikeInsertModeTurnedOffMakesTheEngineTypeTheNextInsertKey) {
    start();
    day.word.typeText(u"i"_ts);
    day.word.clearDelivered();
    day.word.typeText(u"a"_ts);
    EXPECT_EQ(charsAtPane(), 1u) << "the host types while the setting is on";

    // INSERT mode is left first, so that the changed setting is met by a fresh i below.
    day.word.typeText(u"\x1b"_ts);
    day.addIn.onSettingsButton();
    CheckBoxDialog& dialog = day.addIn.dialogs().settingsDialog();
    ASSERT_TRUE(dialog.setChecked(1026, false));
    day.addIn.confirmDialog(dialog);
    EXPECT_FALSE(day.settings.settingOn(SettingId::WordLikeInsertMode));

    day.word.typeText(u"i"_ts);
    day.word.clearDelivered();
    day.word.typeText(u"b"_ts);
    EXPECT_EQ(charsAtPane(), 0u) << "the engine typed it";
    // The first a made "aword", Esc put the cursor back on that a, and i followed by b inserted
    // before it, giving "baword".
    EXPECT_EQ(day.text(*doc), u"baword");
}

} // namespace
} // namespace tavik
