// The dialogs as the in-memory system shows them, driven through the add-in: what opening
// sets, what OK writes and applies, what Cancel and Esc leave alone, one settings dialog at a
// time, a keyboard dialog at each press of its button, and the welcome.
#include "DialogTemplates.h"
#include "WordDay.h"
#include "ui/StatusLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavik {
namespace {

// Opens the add-in's dialogs on the in-memory platform, works them with clicks and keys, and reads
// back windows, settings and stored values. The templates and the dialog windows are set up before
// the start, because activating the first document window shows the welcome; startPastWelcome()
// closes it for tests that want it out of the way. windowOf() leads from a model to its window and
// gives 0 once the dialog is closed, so a test that looks at a dialog afterwards keeps the handle.
// Clicks are sent and act at once, while keys are posted and take effect when the host's loop is
// pumped.
class DialogWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        defineDialogs(day.platform);
        day.addIn.setDialogWindows(&day.platform, 0);
        doc = &day.open(u"C:\\day.docx", u"word");
    }

    void start() {
        ASSERT_TRUE(succeeded(day.startAddIn()));
        day.word.activate(day.windowOf(*doc));
    }
    /// Starts and dismisses the welcome with Esc, which writes nothing.
    void startPastWelcome() {
        start();
        WelcomeDialog& welcome = day.addIn.dialogs().welcome();
        pressKey(windowOf(&welcome), kControlDontShowAgain, kVkEscape);
        ASSERT_FALSE(welcome.isOpen());
        ASSERT_EQ(windowOf(&welcome), 0u);
    }

    WindowHandle windowOf(const void* model) { return day.addIn.dialogDriver()->windowOf(model); }
    WindowHandle settingsWindow() { return windowOf(&day.addIn.dialogs().settingsDialog()); }
    void click(WindowHandle dialog, int32_t control) {
        (void)day.platform.sendMessage(day.platform.getDlgItem(dialog, control), kBmClick, 0, 0);
    }
    /// A key at a control of the dialog, through the host's loop and the add-in's hook.
    void pressKey(WindowHandle dialog, int32_t control, uint32_t vk) {
        ASSERT_TRUE(
            day.platform.postMessage(day.platform.getDlgItem(dialog, control), kWmKeyDown, vk, 0));
        day.word.pump();
    }
    bool checked(WindowHandle dialog, int32_t control) {
        return day.platform.isDlgButtonChecked(dialog, control) == kBstChecked;
    }
    /// The names of the values written, in writing order, into a store empty until then.
    void recordWrites() {
        day.platform.setStorePersister([this](const MemoryPlatform::StoredValues& values) {
            for (const auto& [name, value] : values) {
                // Names already noted are skipped: a call with Enable and then one with Enable and
                // IgnoreCapslock leave the two names in that order. A value written twice is
                // therefore listed once.
                if (std::find(written.begin(), written.end(), name) == written.end()) {
                    written.push_back(name);
                }
            }
            return kErrorSuccess;
        });
    }

    WordDay day;
    MemoryDocument* doc = nullptr;
    std::vector<std::u16string> written;
};

TEST_F(DialogWindowsTest, OpeningShowsTheStoredSettingsInACentredDialog) {
    // Four zero bytes make a DWORD of 0, so Beep is off. The other boxes have nothing stored and
    // show their defaults, which are all on.
    day.platform.putStoredValue(u"Beep", kRegDword, {0, 0, 0, 0});
    startPastWelcome();
    day.addIn.onSettingsButton();
    const WindowHandle dialog = settingsWindow();
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(day.platform.isWindowVisible(dialog));
    for (const DialogCheckBox& box : settingsDialogBoxes()) {
        EXPECT_EQ(checked(dialog, box.control), box.setting != SettingId::Beep) << box.text;
    }
    ScreenRect rect;
    ASSERT_TRUE(day.platform.getWindowRect(dialog, rect));
    // The template is 440 by 420, so centring it in 1024 by 768 puts its corner at 292, 174.
    EXPECT_EQ(rect.left, (1024 - 440) / 2);
    EXPECT_EQ(rect.top, (768 - 420) / 2);
}

TEST_F(DialogWindowsTest, TheTitlesAreInTheDialogFontBoldAndTwiceAsHigh) {
    // The welcome is left open here, since its title is compared along with that of the settings
    // dialog.
    start();
    const WindowHandle welcome = windowOf(&day.addIn.dialogs().welcome());
    day.addIn.onSettingsButton();
    for (WindowHandle dialog : {welcome, settingsWindow()}) {
        const GdiObject plain = day.platform.windowFont(dialog);
        const GdiObject title =
            day.platform.windowFont(day.platform.getDlgItem(dialog, kControlTitle));
        ASSERT_NE(title, 0u);
        EXPECT_EQ(day.platform.fontFace(title), day.platform.fontFace(plain));
        EXPECT_EQ(day.platform.fontHeight(title), 2 * day.platform.fontHeight(plain));
        EXPECT_EQ(day.platform.fontWeight(title), kFwBold);
    }
    // Fetched before Cancel, because the title control goes away with the dialog. An empty face
    // name for the old handle then shows that the font object was deleted and not leaked.
    const GdiObject settingsTitle =
        day.platform.windowFont(day.platform.getDlgItem(settingsWindow(), kControlTitle));
    click(settingsWindow(), kControlCancel);
    EXPECT_EQ(day.platform.fontFace(settingsTitle), u"") << "deleted with its dialog";
}

TEST_F(DialogWindowsTest, EnterWritesEveryBoxInOrderAndTheAddInFollowsAtOnce) {
    startPastWelcome();
    day.addIn.onSettingsButton();
    const WindowHandle dialog = settingsWindow();
    click(dialog, 1003);
    click(dialog, 1015);
    EXPECT_FALSE(checked(dialog, 1003));
    recordWrites();
    // Enter is pressed at a check box and not at the OK button, so the dialog has to treat it as
    // OK from there as well.
    pressKey(dialog, 1015, kVkReturn);

    // Fourteen names are written although two boxes were clicked: OK stores each value, changed or
    // not.
    EXPECT_EQ(written,
              (std::vector<std::u16string>{
                  u"Enable", u"IgnoreCapslock", u"DefaultWinClipboard", u"Beep", u"Ignorecase",
                  u"Smartcase", u"Hlsearch", u"Incsearch", u"WinWordWrap", u"ForceNoSmartPaste",
                  u"UpdateDisplay", u"EmulateViCaret", u"UseWordCopy", u"WordLikeInsertMode"}));
    EXPECT_FALSE(day.settings.settingOn(SettingId::Hlsearch));
    EXPECT_FALSE(day.addIn.enabled());
    EXPECT_FALSE(day.platform.windowExists(dialog));
    EXPECT_FALSE(day.addIn.dialogs().settingsDialog().isOpen());
    // With the engine still on, x would be a command and delete the w, leaving "ord".
    day.word.typeText(u"x"_ts);
    EXPECT_EQ(day.text(*doc), u"xword") << "switched off, the keys reach the host";
}

TEST_F(DialogWindowsTest, CancelAndEscCloseWritingNothingAndTheNextOpeningStartsAfresh) {
    startPastWelcome();
    // Recording starts before the first click, so a box that wrote its value at once, without
    // waiting for OK, would be caught too.
    recordWrites();
    day.addIn.onSettingsButton();
    WindowHandle dialog = settingsWindow();
    click(dialog, 1002);
    click(dialog, kControlCancel);
    EXPECT_FALSE(day.platform.windowExists(dialog));

    day.addIn.onSettingsButton();
    dialog = settingsWindow();
    EXPECT_TRUE(checked(dialog, 1002)) << "the cancelled tick is gone";
    click(dialog, 1002);
    pressKey(dialog, 1002, kVkEscape);
    EXPECT_FALSE(day.platform.windowExists(dialog));
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(day.settings.settingOn(SettingId::Beep));
    EXPECT_FALSE(day.addIn.dialogs().settingsDialog().isOpen());
}

TEST_F(DialogWindowsTest, ASecondRequestBringsTheOpenSettingsDialogToTheFront) {
    startPastWelcome();
    day.addIn.onSettingsButton();
    const WindowHandle dialog = settingsWindow();
    // Opening the dialog does not set the foreground window. The handle found there after the
    // second request can therefore only come from that request.
    EXPECT_EQ(day.platform.foregroundWindow(), 0u);
    day.addIn.onSettingsButton();
    EXPECT_EQ(settingsWindow(), dialog);
    EXPECT_EQ(day.platform.foregroundWindow(), dialog);
    EXPECT_EQ(day.addIn.dialogDriver()->shownCount(), 1u);
}

TEST_F(DialogWindowsTest, EachKeyboardPressOpensADialogOfTheTwentyEightKeyBoxes) {
    startPastWelcome();
    day.addIn.onSettingsButton();
    click(settingsWindow(), kControlKeyboard);
    click(settingsWindow(), kControlKeyboard);
    ASSERT_EQ(day.addIn.dialogs().keyboardDialogCount(), 2u);
    // Both dialogs stay open side by side, and the test works on the second to show that accepting
    // it leaves the first alone.
    const WindowHandle first = windowOf(&day.addIn.dialogs().keyboardDialog(0));
    const WindowHandle second = windowOf(&day.addIn.dialogs().keyboardDialog(1));
    ASSERT_NE(first, second);
    ASSERT_EQ(keyboardDialogBoxes().size(), 28u);
    for (const DialogCheckBox& box : keyboardDialogBoxes()) {
        // Nothing is stored yet, so these are the defaults: Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and the
        // function keys go to the host, and the other boxes are clear.
        const bool on =
            box.setting == SettingId::PassCtrlC || box.setting == SettingId::PassCtrlV ||
            box.setting == SettingId::PassCtrlX || box.setting == SettingId::PassCtrlZ ||
            box.setting == SettingId::PassFunctionKeys;
        EXPECT_EQ(checked(second, box.control), on) << box.text;
    }

    // Both boxes start clear, so these clicks tick them; OK then switches on PassCtrlA and
    // PassEscNormal.
    click(second, 1041);
    click(second, 1037);
    recordWrites();
    click(second, kControlOk);
    EXPECT_EQ(written.size(), 28u);
    EXPECT_EQ(written.front(), u"PassCtrlA");
    EXPECT_EQ(written.back(), u"") << "the function keys, in the unnamed value, last";
    EXPECT_TRUE(day.settings.settingOn(SettingId::PassCtrlA));
    EXPECT_TRUE(day.settings.settingOn(SettingId::PassEscNormal));
    EXPECT_TRUE(day.platform.windowExists(first));
    EXPECT_TRUE(day.platform.windowExists(settingsWindow()));
}

TEST_F(DialogWindowsTest, TheWelcomeAtTheFirstWindowWritesShowWelcomeFromItsBox) {
    start();
    WelcomeDialog& welcome = day.addIn.dialogs().welcome();
    const WindowHandle dialog = windowOf(&welcome);
    ASSERT_NE(dialog, 0u);
    // The box is the inverse of its setting: ShowWelcome is on and the box is clear. Ticking it
    // and accepting switches ShowWelcome off.
    EXPECT_FALSE(checked(dialog, kControlDontShowAgain));
    EXPECT_FALSE(day.platform.isTopmost(dialog)) << "in Word it need not be";
    click(dialog, kControlDontShowAgain);
    pressKey(dialog, kControlDontShowAgain, kVkReturn);
    EXPECT_FALSE(day.platform.windowExists(dialog));
    EXPECT_FALSE(day.settings.settingOn(SettingId::ShowWelcome));
    EXPECT_EQ(day.platform.storedValues().size(), 1u) << "ShowWelcome alone";
}

TEST_F(DialogWindowsTest, TheLinksOpenTheirPagesAndTheDocumentationBesideTheModule) {
    day.platform.setModuleFileName(u"C:\\Tavik\\tavik.dll");
    // SetUp already made this call, before the module had its name, so it is repeated. The
    // documentation is looked for from the module's folder: C:\Tavik\tavik.dll leads to
    // C:\Tavik\Doc\TavikDoc.html.
    day.addIn.setDialogWindows(&day.platform, 0);
    startPastWelcome();
    day.addIn.onSettingsButton();
    // The documentation link, 1010, is clicked last, and the opened files are expected in the
    // order of the clicks.
    for (int32_t link : {1011, 1023, 1024, 1010}) {
        click(settingsWindow(), link);
    }
    EXPECT_EQ(day.platform.openedFiles(),
              (std::vector<std::u16string>{
                  u"https://tavik.example.org/", u"https://tavik.example.org/forum",
                  u"https://tavik.example.org/faq", u"C:\\Tavik\\Doc\\TavikDoc.html"}));
    EXPECT_NE(settingsWindow(), 0u) << "the dialog stays open";
}

TEST_F(DialogWindowsTest, TheLinksPaintBlueAndUnderlinedAndShowTheHand) {
    startPastWelcome();
    day.addIn.onSettingsButton();
    const WindowHandle dialog = settingsWindow();
    const DeviceContext dc = day.platform.createCompatibleDC(0);
    // Sends the message a dialog gets before one of its static controls is drawn. The handler may
    // set colour and font in the device context and return a background brush; 0 leaves the
    // drawing to the system's defaults.
    const auto paint = [&](int32_t control) {
        return static_cast<GdiObject>(day.platform.sendMessage(
            dialog, kWmCtlColorStatic, dc,
            static_cast<intptr_t>(day.platform.getDlgItem(dialog, control))));
    };
    EXPECT_EQ(paint(kControlTitle), 0u) << "not a link: the system's colours";
    EXPECT_EQ(paint(1011), day.platform.getSysColorBrush(kColorBtnFace));
    // Setting a text colour returns the one it replaces, so this reads back what the handler
    // chose.
    EXPECT_EQ(day.platform.setTextColor(dc, 0), rgbColor(0, 0, 255));
    // The font is read back in the same way: selecting any other font into the device context
    // returns the one the handler had selected, whose underline and face are then examined.
    FontSpec other;
    other.faceName = u"Other";
    FontSpec linkFont;
    WideChar face[32] = {};
    ASSERT_TRUE(day.platform.getFontObject(
        day.platform.selectObject(dc, day.platform.createFontIndirect(other)), linkFont, face, 32));
    EXPECT_TRUE(linkFont.underline);
    EXPECT_EQ(day.platform.fontFace(day.platform.windowFont(dialog)), face);

    // A result of 1 says that the dialog has set the cursor itself, and 0 lets the system go on
    // and set its own.
    const auto point = [&](int32_t control) {
        return day.platform.sendMessage(dialog, kWmSetCursor,
                                        day.platform.getDlgItem(dialog, control), 0);
    };
    EXPECT_EQ(point(1002), 0) << "a check box keeps the system's cursor";
    EXPECT_EQ(point(1010), 1);
    EXPECT_EQ(day.platform.cursor(), kIdcHand);
}

TEST_F(DialogWindowsTest, ADialogThatCannotBeMadeLeavesTheModelClosedForTheNextRequest) {
    // No templates are defined on this platform, so no dialog can be made on it.
    MemoryPlatform other;
    day.addIn.setDialogWindows(&other, 0);
    startPastWelcome();
    day.addIn.onSettingsButton();
    // A model left open here would make the next request look like a second one, which only brings
    // an existing window to the front, and the dialog could never be shown again.
    EXPECT_FALSE(day.addIn.dialogs().settingsDialog().isOpen());
    day.addIn.setDialogWindows(&day.platform, 0);
    day.addIn.onSettingsButton();
    EXPECT_TRUE(day.addIn.dialogs().settingsDialog().isOpen());
    EXPECT_NE(settingsWindow(), 0u);
}

TEST_F(DialogWindowsTest, ShuttingDownDestroysTheDialogsStillShown) {
    start();
    day.addIn.onSettingsButton();
    click(settingsWindow(), kControlKeyboard);
    const WindowHandle settings = settingsWindow();
    // The three are the welcome, which start() leaves open, the settings dialog and one keyboard
    // dialog. "#32770" is the window class Windows gives to dialogs.
    ASSERT_EQ(day.platform.windowCount("#32770"), 3u);
    day.addIn.shutdown();
    EXPECT_EQ(day.platform.windowCount("#32770"), 0u);
    EXPECT_FALSE(day.platform.windowExists(settings));
    EXPECT_FALSE(day.addIn.dialogs().settingsDialog().isOpen());
    EXPECT_FALSE(day.addIn.dialogs().welcome().isOpen());
}

} // namespace
} // namespace tavik
