// The dialog templates of the in-memory system, made from the dialog models' tables.
#include "DialogTemplates.h"
#include "ui/Dialogs.h"

#include <string>
#include <vector>

namespace tavik {
namespace {

using Kind = MemoryPlatform::ControlKind;

// Builds the settings, keyboard and welcome templates and registers them with the in-memory
// platform, which has to happen before a dialog is opened. Settings and keyboard share a builder
// that takes the check boxes from the model's table and adds OK and Cancel, so a box added to a
// table appears without a change here. The welcome is written out in full. Texts are widened char
// by char, which is right for ASCII only.
std::u16string widened(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

MemoryPlatform::DialogTemplate boxesTemplate(const char16_t* title,
                                             const std::vector<DialogCheckBox>& boxes) {
    MemoryPlatform::DialogTemplate dialog{title, 440, 420, {}};
    for (const DialogCheckBox& box : boxes) {
        dialog.controls.push_back({box.control, Kind::CheckBox, widened(box.text)});
    }
    dialog.controls.push_back({kControlOk, Kind::PushButton, u"OK"});
    dialog.controls.push_back({kControlCancel, Kind::PushButton, u"Cancel"});
    return dialog;
}

} // namespace

void defineDialogs(MemoryPlatform& platform) {
    MemoryPlatform::DialogTemplate settings =
        boxesTemplate(u"Tavik Settings", settingsDialogBoxes());
    settings.controls.push_back({kControlKeyboard, Kind::PushButton, u"Keyboard..."});
    settings.controls.push_back({kControlTitle, Kind::Text, u"Tavik for Word and Outlook"});
    // The links are ordinary text controls to the system; tests find them by number, so their text
    // does not matter.
    for (int32_t link : {1010, 1011, 1023, 1024}) {
        settings.controls.push_back({link, Kind::Text, u"link"});
    }
    platform.defineDialog(kSettingsDialogTemplate, settings);
    platform.defineDialog(kKeyboardDialogTemplate,
                          boxesTemplate(u"Tavik keyboard management", keyboardDialogBoxes()));
    platform.defineDialog(
        kWelcomeDialogTemplate,
        {u"Tavik",
         380,
         290,
         {{kControlDontShowAgain, Kind::CheckBox, u"Don't show this message again"},
          {kControlTitle, Kind::Text, u"Welcome to Tavik!"},
          {kControlOk, Kind::PushButton, u"OK"}}});
}

} // namespace tavik
