// The dialogs' models: what opening reads, what OK writes and what Cancel leaves.
#include "ui/Dialogs.h"
#include "platform/MemoryPlatform.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Each box set goes through two rounds on one Settings: every box flipped then cancelled, and
// every box flipped then confirmed.
TEST(Dialogs, OkWritesEveryBoxOfTheSettingsAndKeyboardDialogsAndCancelNone) {
    struct Case {
        std::vector<DialogCheckBox> boxes;
        const char* description;
    };
    const Case cases[] = {
        {settingsDialogBoxes(), "settings dialog: 14 settings, ShowWelcome and the keys not"},
        {keyboardDialogBoxes(), "keyboard dialog: the 28 key settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        Settings settings;
        MemoryPlatform platform;
        CommandEngine engine(settings, platform);
        CheckBoxDialog dialog(c.boxes);
        dialog.open(settings);
        for (const DialogCheckBox& box : c.boxes) {
            EXPECT_EQ(dialog.isChecked(box.control), settings.settingOn(box.setting)) << box.text;
            ASSERT_TRUE(dialog.setChecked(box.control, !settings.settingOn(box.setting)));
        }
        // Baseline for both outcomes: Cancel has to leave these values, and after OK every setting
        // is judged against them.
        const Settings before = settings;
        dialog.cancel();
        for (const DialogCheckBox& box : c.boxes) {
            EXPECT_EQ(settings.settingOn(box.setting), before.settingOn(box.setting));
        }
        dialog.open(settings);
        for (const DialogCheckBox& box : c.boxes) {
            // Boxes get an explicit value, the opposite of the stored setting, so this round does
            // not depend on what the cancelled one left checked.
            ASSERT_TRUE(dialog.setChecked(box.control, !settings.settingOn(box.setting)));
        }
        dialog.confirm(engine);
        EXPECT_FALSE(dialog.isOpen());
        for (int32_t id = 0; id < kSettingCount; ++id) {
            const auto setting = static_cast<SettingId>(id);
            bool inDialog = false;
            for (const DialogCheckBox& box : c.boxes) {
                inDialog = inDialog || box.setting == setting;
            }
            // The inequality works as an exclusive or: a setting with a box must have flipped, one
            // without must not. For a setting that was on, a box gives true != true, so off is
            // expected; no box gives false != true, so it stays on.
            EXPECT_EQ(settings.settingOn(setting), inDialog != before.settingOn(setting)) << id;
        }
    }
}

TEST(Dialogs, OkStoresAndAppliesWhatItWrites) {
    Settings settings;
    MemoryPlatform platform;
    CommandEngine engine(settings, platform);
    CheckBoxDialog dialog(settingsDialogBoxes());
    dialog.open(settings);
    for (const DialogCheckBox& box : settingsDialogBoxes()) {
        if (box.setting == SettingId::Ignorecase) {
            ASSERT_TRUE(dialog.setChecked(box.control, false));
        }
    }
    // The box is already cleared but the option is still on: edits wait in the dialog until OK.
    ASSERT_TRUE(engine.options().optionValue(OptionId::Ignorecase));
    dialog.confirm(engine);
    // The option the setting starts follows at once, and the store keeps the value.
    EXPECT_FALSE(engine.options().optionValue(OptionId::Ignorecase));
    EXPECT_EQ(platform.storedValues().count(u"Ignorecase"), 1u);
}

TEST(Dialogs, TheKeyboardBoxesRunFromCtrlAToCtrlZThenEscAndTheFunctionKeys) {
    const std::vector<DialogCheckBox> boxes = keyboardDialogBoxes();
    // Fatal, because the indexes below reach 27 and would run past the end of a shorter list.
    ASSERT_EQ(boxes.size(), 28u);
    EXPECT_EQ(boxes[0].control, 1041);
    EXPECT_EQ(boxes[0].setting, SettingId::PassCtrlA);
    EXPECT_STREQ(boxes[25].text, "Ctrl-Z");
    // Counting up from 1041, the letter at index 25 gets 1041 + 25 = 1066. The box after it has a
    // lower number, so list order is not control order.
    EXPECT_EQ(boxes[25].control, 1066);
    EXPECT_EQ(boxes[25].setting, SettingId::PassCtrlZ);
    EXPECT_EQ(boxes[26].control, 1037);
    EXPECT_EQ(boxes[27].setting, SettingId::PassFunctionKeys);
}

TEST(Dialogs, EachKeyboardPressOpensAFurtherDialogAndTheWelcomeBoxStartsCleared) {
    Settings settings;
    MemoryPlatform platform;
    CommandEngine engine(settings, platform);
    DialogSet dialogs;
    (void)dialogs.openSettings(settings);
    (void)dialogs.openKeyboard(settings);
    (void)dialogs.openKeyboard(settings);
    // Each openKeyboard adds a dialog instead of reusing the open one; the settings dialog is not
    // counted.
    EXPECT_EQ(dialogs.keyboardDialogCount(), 2u);

    dialogs.considerWelcome(settings, true);
    ASSERT_TRUE(dialogs.welcome().isOpen());
    EXPECT_TRUE(dialogs.welcome().topmost());
    dialogs.welcome().confirm(engine);
    // Confirmed with its box untouched, the welcome dialog leaves ShowWelcome on.
    EXPECT_TRUE(settings.settingOn(SettingId::ShowWelcome));
    settings.setSetting(SettingId::ShowWelcome, false);
    dialogs.considerWelcome(settings, false);
    EXPECT_FALSE(dialogs.welcome().isOpen());
}

} // namespace
} // namespace tavik
