// The dialogs as Windows shows them: the DLL's templates make dialogs with the models' controls,
// texts and sizes, and clicks and keys through the dialog manager write the settings.
#include "AddInServer.h"
#include "host/AddIn.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavik {
namespace {

// Builds the expected contents of three dialog templates from the models' box lists and literal
// ids and texts, makes each dialog from the loaded DLL and compares. The flow tests drive an AddIn
// that shows its dialogs as windows: most clicks are sent straight to a control, while keys are
// posted and travel through a plain message loop. What a dialog wrote is read back from the
// registry under one test key. The fixture deletes that key before and after each test, so these
// tests must not run at the same time for one user.
constexpr const char16_t* kTestSettingsKey = u"Software\\TavikW.DialogTests";

// On Windows wchar_t and char16_t are both 16-bit units, so the key given to the platform can be
// handed to the registry functions unchanged.
const wchar_t* testKey() {
    return reinterpret_cast<const wchar_t*>(kTestSettingsKey);
}

// Each char becomes one wchar_t with no code page involved, so the result is right for ASCII texts
// only.
std::wstring widened(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// A text over 255 characters comes back cut, and a missing control gives an empty string because
// the buffer starts zeroed.
std::wstring itemText(HWND dialog, int control) {
    wchar_t buffer[256] = {};
    GetDlgItemTextW(dialog, control, buffer, 256);
    return buffer;
}

/// A control the template must have: its id, text and whether it is an automatic check box.
struct Control {
    int id;
    std::wstring text;
    bool checkBox;
};

// Width and height are in dialog units and cover the client area, without caption or frame.
struct Template {
    int id;
    const wchar_t* title;
    int width;
    int height;
    std::vector<Control> controls;
};

// Taking the expected boxes from the model's own list makes a box that exists in the model but not
// in the template fail the test.
std::vector<Control> boxesOf(const std::vector<DialogCheckBox>& boxes) {
    std::vector<Control> controls;
    for (const DialogCheckBox& box : boxes) {
        controls.push_back(Control{box.control, widened(box.text), true});
    }
    return controls;
}

// The settings dialog must stay first, because the code after the list adds its remaining controls
// through all[0].
std::vector<Template> templates() {
    std::vector<Template> all{
        {kSettingsDialogTemplate, L"Tavik Settings", 297, 279, boxesOf(settingsDialogBoxes())},
        {kKeyboardDialogTemplate, L"Tavik keyboard management", 168, 196,
         boxesOf(keyboardDialogBoxes())},
        {kWelcomeDialogTemplate,
         L"Tavik",
         254,
         191,
         {{kControlDontShowAgain, L"Don't show this message again", true},
          {1018, L"Welcome to Tavik!", false}}},
    };
    all[0].controls.push_back({kControlKeyboard, L"Keyboard...", false});
    all[0].controls.push_back({1018, L"Tavik for Word and Outlook", false});
    all[0].controls.push_back({1011, L"Tavik web site", false});
    all[0].controls.push_back({1023, L"Support forums", false});
    all[0].controls.push_back({1024, L"Tavik FAQ", false});
    all[0].controls.push_back({1010, L"Tavik documentation (local)", false});
    for (Template& dialog : all) {
        dialog.controls.push_back({kControlOk, L"OK", false});
        if (dialog.id != kWelcomeDialogTemplate) {
            dialog.controls.push_back({kControlCancel, L"Cancel", false});
        }
    }
    return all;
}

// Leaves every message to the dialog manager, so what the test sees comes from the template alone.
// TRUE for WM_INITDIALOG lets the system set the first focus.
INT_PTR CALLBACK plainDialog(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(DialogTemplates, EachMakesADialogWithItsTitleSizeFontAndControls) {
    AddInServer server;
    ASSERT_TRUE(server.loaded());
    for (const Template& expected : templates()) {
        SCOPED_TRACE(expected.id);
        HWND dialog = CreateDialogParamW(server.module(), MAKEINTRESOURCEW(expected.id), nullptr,
                                         plainDialog, 0);
        ASSERT_NE(dialog, nullptr) << GetLastError();
        wchar_t text[128] = {};
        GetWindowTextW(dialog, text, 128);
        EXPECT_STREQ(text, expected.title);
        // WS_CAPTION is itself two bits, so the masked style is compared with the whole mask; a
        // test for non-zero would pass with only one of the bits set.
        EXPECT_EQ(GetWindowLongW(dialog, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_SYSMENU),
                  WS_POPUP | WS_CAPTION | WS_SYSMENU);
        // MapDialogRect scales by the dialog's own font, so the comparison in pixels holds at any
        // screen resolution. The client area starts at 0,0, which makes its right and bottom its
        // width and height.
        RECT units{0, 0, expected.width, expected.height};
        ASSERT_TRUE(MapDialogRect(dialog, &units));
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, units.right);
        EXPECT_EQ(client.bottom, units.bottom);
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        // GetObjectW gives the face the font was asked for, not the one the system substitutes, so
        // installed fonts do not matter.
        EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");
        for (const Control& control : expected.controls) {
            SCOPED_TRACE(control.id);
            HWND item = GetDlgItem(dialog, control.id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(itemText(dialog, control.id), control.text);
            // The button type is a number in the low bits, not a flag: BS_AUTOCHECKBOX is 3 and
            // shares a bit with BS_DEFPUSHBUTTON, 1. Both outcomes are checked, so a plain control
            // that became a check box fails too.
            EXPECT_EQ((GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX,
                      control.checkBox);
        }
        DestroyWindow(dialog);
    }
}

TEST(DialogTemplates, TheButtonFaceAndTheDialogPictureAreBitmapsOfTheModule) {
    AddInServer server;
    ASSERT_TRUE(server.loaded());
    for (const auto& [id, size] : {std::pair{201, 16}, std::pair{409, 32}}) {
        SCOPED_TRACE(id);
        // Zero sizes without LR_DEFAULTSIZE keep the picture's stored size, which is what gets
        // measured below.
        HANDLE image = LoadImageW(server.module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                  LR_LOADMAP3DCOLORS);
        ASSERT_NE(image, nullptr);
        BITMAP bitmap{};
        GetObjectW(image, sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        DeleteObject(image);
    }
}

TEST(DialogTemplates, TheSettingsDialogsLinksAreTextsThatTellOfAClick) {
    AddInServer server;
    ASSERT_TRUE(server.loaded());
    HWND dialog = CreateDialogParamW(server.module(), MAKEINTRESOURCEW(kSettingsDialogTemplate),
                                     nullptr, plainDialog, 0);
    ASSERT_NE(dialog, nullptr);
    for (int control : {1010, 1011, 1023, 1024}) {
        SCOPED_TRACE(control);
        EXPECT_NE(findDialogLink(control), nullptr);
        wchar_t className[32] = {};
        GetClassNameW(GetDlgItem(dialog, control), className, 32);
        EXPECT_STREQ(className, L"Static");
        // A static control tells its parent of clicks only when it has SS_NOTIFY.
        EXPECT_NE(GetWindowLongW(GetDlgItem(dialog, control), GWL_STYLE) & SS_NOTIFY, 0);
    }
    DestroyWindow(dialog);
}

/// The add-in with its dialogs over the system, its settings under a test key, its hook
/// installed; the test's loop is a host's: it knows nothing of dialogs.
class DialogFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an interrupted run may have left, which would spoil the counts of stored
        // values.
        RegDeleteTreeW(HKEY_CURRENT_USER, testKey());
        ASSERT_TRUE(server.loaded());
        addIn = std::make_unique<AddIn>(settings, platform, platform, platform, platform);
        addIn->setDialogWindows(&platform, handleValue(server.module()));
        ASSERT_TRUE(addIn->installHook());
    }
    void TearDown() override {
        // The add-in goes while the platform, settings and module it was given still exist, and
        // before the key is deleted.
        addIn.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, testKey());
    }

    // Empties the queue and returns without waiting. There is no IsDialogMessageW here, so Enter
    // and Esc can work in a dialog only through the add-in's own handling, which is why SetUp
    // installs the hook.
    void pump() {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The driver looks a window up by the address of its model, so pass the very object the add-in
    // holds.
    HWND windowOf(const void* model) { return asWindow(addIn->dialogDriver()->windowOf(model)); }
    // Sent, so the button has handled the click when this returns and no pump is needed.
    void click(HWND dialog, int control) {
        SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0);
    }
    // Posted, because a sent key would bypass the message queue and so the loop under test. The
    // last argument, 1, is a repeat count of one.
    void pressKey(HWND dialog, int control, WPARAM vk) {
        ASSERT_TRUE(PostMessageW(GetDlgItem(dialog, control), WM_KEYDOWN, vk, 1));
        pump();
    }
    /// The stored value, or -1 when there is none.
    int64_t stored(const wchar_t* name) {
        DWORD value = 0;
        DWORD size = sizeof(value);
        return RegGetValueW(HKEY_CURRENT_USER, testKey(), name, RRF_RT_REG_DWORD, nullptr, &value,
                            &size) == ERROR_SUCCESS
                   ? static_cast<int64_t>(value)
                   : -1;
    }
    // A key that does not exist counts as 0 values; a set unnamed value is counted like the
    // others.
    DWORD storedCount() {
        HKEY key = nullptr;
        DWORD values = 0;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, testKey(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr);
            RegCloseKey(key);
        }
        return values;
    }

    // Members are destroyed in reverse order, so the server declared first outlives everything
    // that uses its module.
    AddInServer server;
    Settings settings;
    Win32Platform platform{kTestSettingsKey};
    std::unique_ptr<AddIn> addIn;
};

TEST_F(DialogFlowTest, EnterInTheSettingsDialogWritesEveryBoxAndSwitchesTheAddInOffAtOnce) {
    addIn->onSettingsButton();
    HWND dialog = windowOf(&addIn->dialogs().settingsDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    RECT rect{};
    GetWindowRect(dialog, &rect);
    // Centred across the screen: a dialog 452 pixels wide on a 1024 pixel screen starts at (1024 -
    // 452) / 2 = 286.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
    for (const DialogCheckBox& box : settingsDialogBoxes()) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, box.control), BST_CHECKED) << box.text;
    }
    LOGFONTW plain{};
    LOGFONTW title{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(plain),
               &plain);
    // The returned size proves that the title has a font object of its own; without one the call
    // would give 0.
    ASSERT_EQ(GetObjectW(reinterpret_cast<HFONT>(
                             SendDlgItemMessageW(dialog, kControlTitle, WM_GETFONT, 0, 0)),
                         sizeof(title), &title),
              static_cast<int>(sizeof(title)));
    EXPECT_EQ(title.lfWeight, FW_BOLD);
    // Doubling keeps the sign that marks a character height: -11 becomes -22.
    EXPECT_EQ(title.lfHeight, 2 * plain.lfHeight);
    EXPECT_STREQ(title.lfFaceName, plain.lfFaceName);
    HDC dc = CreateCompatibleDC(nullptr);
    // Asks as a static control does before it paints: the answer is the background brush, and the
    // text colour is left behind in the device context.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(
                  SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1011)))),
              GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    DeleteDC(dc);

    // Both boxes were checked, so these clicks clear them; they are the two zeros expected below.
    click(dialog, 1003);
    click(dialog, 1002);
    EXPECT_EQ(storedCount(), 0u) << "nothing is written before OK";
    // The key goes to a check box, yet Enter must act as the default button, OK.
    pressKey(dialog, 1002, VK_RETURN);

    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(stored(L"Enable"), 0);
    EXPECT_EQ(stored(L"Beep"), 0);
    EXPECT_EQ(stored(L"Hlsearch"), 1);
    // Equal counts show that unchanged boxes are written too, and nothing besides the boxes.
    EXPECT_EQ(storedCount(), settingsDialogBoxes().size());
    EXPECT_FALSE(addIn->enabled());
    EXPECT_EQ(addIn->dialogDriver()->shownCount(), 0u);
}

TEST_F(DialogFlowTest, APostedClickOnCancelClosesTheDialogWritingNothing) {
    addIn->onSettingsButton();
    HWND dialog = windowOf(&addIn->dialogs().settingsDialog());
    click(dialog, 1002);
    // Posted, so the click waits in the queue and reaches the button through the host's loop.
    ASSERT_TRUE(PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0));
    pump();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(storedCount(), 0u);
    EXPECT_TRUE(settings.settingOn(SettingId::Beep));
    EXPECT_FALSE(addIn->dialogs().settingsDialog().isOpen());
}

TEST_F(DialogFlowTest, OneSettingsDialogAtATimeAndEachKeyboardPressOpensAKeyboardDialog) {
    addIn->onSettingsButton();
    HWND dialog = windowOf(&addIn->dialogs().settingsDialog());
    addIn->onSettingsButton();
    EXPECT_EQ(windowOf(&addIn->dialogs().settingsDialog()), dialog);

    click(dialog, kControlKeyboard);
    ASSERT_EQ(addIn->dialogs().keyboardDialogCount(), 1u);
    HWND keyboard = windowOf(&addIn->dialogs().keyboardDialog(0));
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(addIn->dialogDriver()->shownCount(), 2u);
    // These boxes do not all start checked: PassCtrlB is stored as 0 below without a click. Each
    // is therefore compared with its setting.
    for (const DialogCheckBox& box : keyboardDialogBoxes()) {
        EXPECT_EQ(IsDlgButtonChecked(keyboard, box.control) == BST_CHECKED,
                  settings.settingOn(box.setting))
            << box.text;
    }
    click(keyboard, 1041);
    pressKey(keyboard, 1041, VK_RETURN);
    EXPECT_FALSE(IsWindow(keyboard));
    EXPECT_EQ(stored(L"PassCtrlA"), 1);
    EXPECT_EQ(stored(L"PassCtrlB"), 0);
    EXPECT_EQ(stored(L""), 1) << "the function keys, in the unnamed value";
    // The settings dialog is still open behind this one, and the count shows that it has written
    // nothing.
    EXPECT_EQ(storedCount(), keyboardDialogBoxes().size());

    pressKey(dialog, 1003, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(storedCount(), keyboardDialogBoxes().size()) << "Esc wrote nothing";
}

} // namespace
} // namespace tavik
