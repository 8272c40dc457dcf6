// The dialogs' check boxes, what opening reads and what OK writes.
#include "Dialogs.h"

namespace tavik {
namespace {

/// The settings dialog, in the order OK writes the settings.
constexpr DialogCheckBox kSettingsBoxes[] = {
    {1003, SettingId::Enable, "Enable Tavik"},
    {1000, SettingId::IgnoreCapslock, "Ignore CAPS LOCK state in NORMAL"},
    {1001, SettingId::DefaultWinClipboard, "Default to Windows clipboard"},
    {1002, SettingId::Beep, "Beep on errors"},
    {1006, SettingId::Ignorecase, "ignorecase"},
    {1009, SettingId::Smartcase, "smartcase"},
    {1015, SettingId::Hlsearch, "hlsearch"},
    {1014, SettingId::Incsearch, "incsearch"},
    {1017, SettingId::WinWordWrap, "Windows-like word wrap navigation"},
    {1019, SettingId::ForceNoSmartPaste, "Force no smart cut and paste"},
    {1020, SettingId::UpdateDisplay, "Update display during long commands"},
    {1021, SettingId::EmulateViCaret, "Emulate vi/vim block caret"},
    {1022, SettingId::UseWordCopy, "Use Word's formatted copy/paste for system clipboard"},
    {1026, SettingId::WordLikeInsertMode, "Implement insert mode passing all input to Word"},
};

// Where local is true, DialogDriver::openLink puts the module folder in front of the target; the
// other targets go to the shell as they stand. It widens each target char by char, so these
// strings must stay plain ASCII.
constexpr DialogLink kLinks[] = {
    {1011, "https://tavik.example.org/", false, "the product's web site"},
    {1023, "https://tavik.example.org/forum", false, "the support forums"},
    {1024, "https://tavik.example.org/faq", false, "the questions asked most"},
    {1010, "Doc\\TavikDoc.html", true, "the documentation installed with the add-in"},
};

// Indexed by the loop counter in keyboardDialogBoxes(), so the order must stay alphabetical with
// all 26 entries present.
constexpr const char* kCtrlLetters[] = {
    "Ctrl-A", "Ctrl-B", "Ctrl-C", "Ctrl-D", "Ctrl-E", "Ctrl-F", "Ctrl-G", "Ctrl-H", "Ctrl-I",
    "Ctrl-J", "Ctrl-K", "Ctrl-L", "Ctrl-M", "Ctrl-N", "Ctrl-O", "Ctrl-P", "Ctrl-Q", "Ctrl-R",
    "Ctrl-S", "Ctrl-T", "Ctrl-U", "Ctrl-V", "Ctrl-W", "Ctrl-X", "Ctrl-Y", "Ctrl-Z"};
// Ctrl-A is 1041 and Ctrl-Z 1041 + 25 = 1066, just below the function keys' 1067.
constexpr int32_t kFirstCtrlControl = 1041;

} // namespace

void writeDialogSetting(CommandEngine& engine, SettingId id, bool on) {
    // A store that refuses the value still leaves the setting in force for the session.
    (void)engine.writeSetting(id, on);
}

// The span views a constant array of static storage, so callers may keep it, and pointers into it,
// without owning anything.
std::span<const DialogLink> dialogLinks() {
    return kLinks;
}

const DialogLink* findDialogLink(int32_t control) {
    for (const DialogLink& link : kLinks) {
        if (link.control == control) {
            return &link;
        }
    }
    // Null tells DialogDriver::onCommand that the click belongs to no link, and it leaves the
    // message unhandled.
    return nullptr;
}

std::vector<DialogCheckBox> settingsDialogBoxes() {
    return std::vector<DialogCheckBox>(std::begin(kSettingsBoxes), std::end(kSettingsBoxes));
}

std::vector<DialogCheckBox> keyboardDialogBoxes() {
    std::vector<DialogCheckBox> boxes;
    // Ctrl-A to Ctrl-Z follow one another in controls and settings alike.
    for (int32_t i = 0; i < 26; ++i) {
        // For i = 3 this gives control 1044, the setting three after PassCtrlA and the text
        // "Ctrl-D". An enumerator inserted among those 26 settings would make the later boxes edit
        // the wrong ones.
        boxes.push_back(
            DialogCheckBox{kFirstCtrlControl + i,
                           static_cast<SettingId>(static_cast<int32_t>(SettingId::PassCtrlA) + i),
                           kCtrlLetters[i]});
    }
    boxes.push_back(DialogCheckBox{1037, SettingId::PassEscNormal, "ESC in Normal mode"});
    boxes.push_back(DialogCheckBox{1067, SettingId::PassFunctionKeys, "Function key combinations"});
    return boxes;
}

void CheckBoxDialog::open(const Settings& settings) {
    // checked_ runs parallel to boxes_ by index. Without the clear, a model opened a second time
    // would append and go on showing the old states.
    checked_.clear();
    for (const DialogCheckBox& box : boxes_) {
        checked_.push_back(settings.settingOn(box.setting));
    }
    open_ = true;
}

bool CheckBoxDialog::setChecked(int32_t control, bool on) {
    // A closed model refuses changes. The test on open_ also guards the index, since checked_ is
    // empty until the first open().
    for (size_t i = 0; i < boxes_.size() && open_; ++i) {
        if (boxes_[i].control == control) {
            checked_[i] = on;
            return true;
        }
    }
    return false;
}

bool CheckBoxDialog::isChecked(int32_t control) const {
    // The second bound makes a model that was never opened answer false. After closing, the last
    // states can still be read.
    for (size_t i = 0; i < boxes_.size() && i < checked_.size(); ++i) {
        if (boxes_[i].control == control) {
            return checked_[i];
        }
    }
    return false;
}

void CheckBoxDialog::confirm(CommandEngine& engine) {
    // A second confirm writes nothing.
    if (!open_) {
        return;
    }
    for (size_t i = 0; i < boxes_.size(); ++i) {
        writeDialogSetting(engine, boxes_[i].setting, checked_[i]);
    }
    // Closed only after the writes; DialogDriver::close then finds the model closed and does not
    // cancel it.
    open_ = false;
}

void WelcomeDialog::open(bool topmost) {
    open_ = true;
    topmost_ = topmost;
    dontShowAgain_ = false;
}

void WelcomeDialog::confirm(CommandEngine& engine) {
    if (open_) {
        // The box has the opposite sense of the setting: ticked writes false, left clear writes
        // true.
        writeDialogSetting(engine, SettingId::ShowWelcome, !dontShowAgain_);
        open_ = false;
    }
}

DialogSet::DialogSet() : settings_(settingsDialogBoxes()) {}

CheckBoxDialog& DialogSet::openSettings(const Settings& settings) {
    if (settings_.isOpen()) {
        // The open model is not read again from the settings. Only the request is counted here;
        // DialogDriver::showCheckBoxes raises the window.
        ++frontRequests_;
    } else {
        settings_.open(settings);
    }
    return settings_;
}

CheckBoxDialog& DialogSet::openKeyboard(const Settings& settings) {
    // Each model is allocated on its own, so references handed out earlier stay valid when the
    // vector grows. Closed models stay in the vector, which keeps indexes stable and counts them
    // in keyboardDialogCount().
    keyboard_.push_back(std::make_unique<CheckBoxDialog>(keyboardDialogBoxes()));
    keyboard_.back()->open(settings);
    return *keyboard_.back();
}

void DialogSet::considerWelcome(const Settings& settings, bool topmost) {
    // With the setting off the model is left as it was, so callers learn from isOpen() whether
    // there is a welcome to show.
    if (settings.settingOn(SettingId::ShowWelcome)) {
        welcome_.open(topmost);
    }
}

} // namespace tavik
