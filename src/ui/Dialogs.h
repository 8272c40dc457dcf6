// The settings, keyboard and welcome dialogs as models of their check boxes and buttons: each
// reads the settings when it opens and writes them, through one function, when confirmed.
#pragma once

#include "config/Settings.h"
#include "engine/CommandEngine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tavik {

/// A check box of a dialog and the setting it shows and edits.
struct DialogCheckBox {
    int32_t control;
    SettingId setting;
    const char* text;
};

/// Control ids of the buttons the dialogs share, and of the settings dialog's own.
inline constexpr int32_t kControlOk = 1;
inline constexpr int32_t kControlCancel = 2;
inline constexpr int32_t kControlKeyboard = 1025;
inline constexpr int32_t kControlDontShowAgain = 1019;
/// The title of the settings and welcome dialogs, drawn large and bold.
inline constexpr int32_t kControlTitle = 1018;

/// The module's dialog templates.
inline constexpr int32_t kKeyboardDialogTemplate = 410;
inline constexpr int32_t kSettingsDialogTemplate = 411;
inline constexpr int32_t kWelcomeDialogTemplate = 414;

/// A text of the settings dialog that opens a web page, or a file of the add-in's folder, when
/// clicked.
struct DialogLink {
    int32_t control;
    /// A web address, or a path below the folder of the add-in's module when local.
    const char* target;
    bool local;
    const char* description;
};

/// The settings dialog's links.
std::span<const DialogLink> dialogLinks();
/// The link of the control; null when the control is none.
const DialogLink* findDialogLink(int32_t control);

/// Every write a dialog makes goes through here: stored as it is made and applied at once.
void writeDialogSetting(CommandEngine& engine, SettingId id, bool on);

/// A dialog of check boxes over settings, open or closed.
class CheckBoxDialog {
public:
    explicit CheckBoxDialog(std::vector<DialogCheckBox> boxes) : boxes_(std::move(boxes)) {}

    /// Sets every box from its setting.
    void open(const Settings& settings);
    bool isOpen() const { return open_; }
    /// The user ticks or clears a box; false for a control the dialog does not have.
    bool setChecked(int32_t control, bool on);
    bool isChecked(int32_t control) const;
    /// OK: every box's setting is written, changed or not, in the table's order; then closed.
    void confirm(CommandEngine& engine);
    /// Cancel or closing: nothing is written.
    void cancel() { open_ = false; }
    const std::vector<DialogCheckBox>& boxes() const { return boxes_; }

private:
    std::vector<DialogCheckBox> boxes_;
    std::vector<bool> checked_;
    bool open_ = false;
};

/// The settings dialog's boxes, in the order they are written.
std::vector<DialogCheckBox> settingsDialogBoxes();
/// The keyboard dialog's boxes: Ctrl-A to Ctrl-Z, then Esc in NORMAL mode and the function keys.
std::vector<DialogCheckBox> keyboardDialogBoxes();

/// The welcome dialog: its one box starts cleared whatever was chosen before.
class WelcomeDialog {
public:
    void open(bool topmost);
    bool isOpen() const { return open_; }
    bool topmost() const { return topmost_; }
    void setDontShowAgain(bool on) { dontShowAgain_ = on; }
    bool dontShowAgain() const { return dontShowAgain_; }
    /// OK: ShowWelcome is written, off when the box is ticked.
    void confirm(CommandEngine& engine);
    void cancel() { open_ = false; }

private:
    bool open_ = false;
    bool topmost_ = false;
    bool dontShowAgain_ = false;
};

/// The add-in's dialogs: one settings dialog at a time, a further keyboard dialog at each press
/// of "Keyboard...", and the welcome dialog.
class DialogSet {
public:
    DialogSet();
    /// The toolbar button: opens the settings dialog, or brings the open one to the front.
    CheckBoxDialog& openSettings(const Settings& settings);
    /// "Keyboard..." in the settings dialog.
    CheckBoxDialog& openKeyboard(const Settings& settings);
    /// At the first window activation, when ShowWelcome is on; topmost in Outlook.
    void considerWelcome(const Settings& settings, bool topmost);

    CheckBoxDialog& settingsDialog() { return settings_; }
    uint32_t keyboardDialogCount() const { return static_cast<uint32_t>(keyboard_.size()); }
    CheckBoxDialog& keyboardDialog(uint32_t index) { return *keyboard_[index]; }
    WelcomeDialog& welcome() { return welcome_; }
    /// How often an open settings dialog was brought to the front.
    uint32_t frontRequests() const { return frontRequests_; }

private:
    CheckBoxDialog settings_;
    std::vector<std::unique_ptr<CheckBoxDialog>> keyboard_;
    WelcomeDialog welcome_;
    uint32_t frontRequests_ = 0;
};

} // namespace tavik
