// The dialogs on the screen: their procedure, what opening sets and OK reads.
#include "DialogDriver.h"

#include <algorithm>

namespace tavik {
namespace {

constexpr ColorRef kLinkColor = rgbColor(0, 0, 255);

} // namespace

DialogDriver::~DialogDriver() {
    while (!shown_.empty()) {
        Shown* first = shown_.front().get();
        // Its WM_NCDESTROY erases it; one the system no longer knows is erased here.
        if (first->window != 0) {
            (void)system_.destroyWindow(first->window);
        }
        if (!shown_.empty() && shown_.front().get() == first) {
            close(*first);
            erase(*first);
        }
    }
}

bool DialogDriver::showCheckBoxes(int32_t templateId, CheckBoxDialog& model) {
    if (const WindowHandle window = windowOf(&model); window != 0) {
        return system_.setForegroundWindow(window);
    }
    auto shown = std::make_unique<Shown>();
    shown->boxes = &model;
    return show(templateId, std::move(shown));
}

bool DialogDriver::showWelcome(WelcomeDialog& model) {
    if (windowOf(&model) != 0) {
        return true;
    }
    auto shown = std::make_unique<Shown>();
    shown->welcome = &model;
    if (!show(kWelcomeDialogTemplate, std::move(shown))) {
        return false;
    }
    if (model.topmost()) {
        // Placed in the topmost band where it is, at its size.
        (void)system_.setWindowPos(windowOf(&model), kHwndTopmost, 0, 0, 0, 0,
                                   kSwpNoMove | kSwpNoSize);
    }
    return true;
}

bool DialogDriver::show(int32_t templateId, std::unique_ptr<Shown> shown) {
    // Closed dialogs whose last message the system did not pass on.
    std::erase_if(shown_, [](const std::unique_ptr<Shown>& old) { return old->closed; });
    shown->driver = this;
    Shown* record = shown.get();
    // The record exists before the dialog: WM_INITDIALOG comes during its creation.
    shown_.push_back(std::move(shown));
    const WindowHandle window =
        system_.createDialogParam(module_, templateId, 0, &DialogDriver::procedure, record);
    if (window == 0) {
        close(*record);
        erase(*record);
        return false;
    }
    (void)system_.showWindow(window, kSwShow);
    return true;
}

bool DialogDriver::routeMessage(const WindowMessage& message) {
    // A closed dialog has no window, and one being made has none yet.
    // A dialog that does not take the message has done nothing with it, so the table stands
    // until one takes it, which may close its dialog.
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i]->window != 0 && system_.isDialogMessage(shown_[i]->window, message)) {
            return true;
        }
    }
    return false;
}

WindowHandle DialogDriver::windowOf(const void* model) const {
    if (model == nullptr) {
        return 0;
    }
    for (const auto& shown : shown_) {
        if (shown->boxes == model || shown->welcome == model) {
            return shown->window;
        }
    }
    return 0;
}

uint32_t DialogDriver::shownCount() const {
    return static_cast<uint32_t>(std::count_if(shown_.begin(), shown_.end(),
                                               [](const auto& shown) { return !shown->closed; }));
}

intptr_t DialogDriver::procedure(void* context, WindowHandle dialog, uint32_t message,
                                 uintptr_t wParam, intptr_t lParam) {
    auto* shown = static_cast<Shown*>(context);
    return shown->driver->onMessage(*shown, dialog, message, wParam, lParam);
}

intptr_t DialogDriver::onMessage(Shown& shown, WindowHandle dialog, uint32_t message,
                                 uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case kWmInitDialog:
        shown.window = dialog;
        setBoxes(shown);
        emboldenTitle(shown);
        centre(dialog);
        // The system then gives the first control the focus.
        return true;
    case kWmCommand:
        return (wParam >> 16) == kBnClicked && onCommand(shown, static_cast<uint16_t>(wParam));
    case kWmClose:
        return onCommand(shown, kControlCancel);
    case kWmCtlColorStatic:
        return static_cast<intptr_t>(paintLink(shown, static_cast<DeviceContext>(wParam),
                                               static_cast<WindowHandle>(lParam)));
    case kWmSetCursor:
        return pointAtLink(shown, static_cast<WindowHandle>(wParam));
    case kWmDestroy:
        close(shown);
        return true;
    case kWmNcDestroy:
        // The dialog's last message: its record goes.
        erase(shown);
        return true;
    default:
        return false;
    }
}

bool DialogDriver::onCommand(Shown& shown, int32_t control) {
    const WindowHandle window = shown.window;
    switch (control) {
    case kControlOk:
        readBoxes(shown);
        if (shown.boxes != nullptr) {
            actions_.confirmDialog(*shown.boxes);
        } else {
            actions_.confirmWelcome();
        }
        (void)system_.destroyWindow(window);
        return true;
    case kControlCancel:
        // Destroying the dialog cancels its model.
        (void)system_.destroyWindow(window);
        return true;
    case kControlKeyboard:
        actions_.openKeyboardDialog();
        return true;
    default:
        break;
    }
    if (const DialogLink* link = findDialogLink(control); link != nullptr) {
        openLink(window, *link);
        return true;
    }
    // The boxes are read at OK; a click on one is the system's to show.
    return false;
}

void DialogDriver::openLink(WindowHandle dialog, const DialogLink& link) {
    std::u16string target = link.local ? moduleFolder_ : std::u16string();
    for (const char* c = link.target; *c != 0; ++c) {
        target += static_cast<char16_t>(*c);
    }
    // A page or file the shell cannot open leaves the dialog as it is.
    (void)system_.shellExecute(dialog, u"open"_ts,
                               TextSpan(target.data(), static_cast<uint32_t>(target.size())),
                               kSwShowNormal);
}

void DialogDriver::setBoxes(const Shown& shown) {
    if (shown.welcome != nullptr) {
        (void)system_.checkDlgButton(shown.window, kControlDontShowAgain,
                                     shown.welcome->dontShowAgain() ? kBstChecked : kBstUnchecked);
        return;
    }
    for (const DialogCheckBox& box : shown.boxes->boxes()) {
        (void)system_.checkDlgButton(shown.window, box.control,
                                     shown.boxes->isChecked(box.control) ? kBstChecked
                                                                         : kBstUnchecked);
    }
}

void DialogDriver::readBoxes(const Shown& shown) {
    if (shown.welcome != nullptr) {
        shown.welcome->setDontShowAgain(
            system_.isDlgButtonChecked(shown.window, kControlDontShowAgain) == kBstChecked);
        return;
    }
    for (const DialogCheckBox& box : shown.boxes->boxes()) {
        (void)shown.boxes->setChecked(
            box.control, system_.isDlgButtonChecked(shown.window, box.control) == kBstChecked);
    }
}

void DialogDriver::centre(WindowHandle dialog) {
    ScreenRect rect;
    if (!system_.getWindowRect(dialog, rect)) {
        return;
    }
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    // Moved before it is first shown: nothing to repaint yet.
    (void)system_.moveWindow(dialog, (system_.getSystemMetrics(kSmCxScreen) - width) / 2,
                             (system_.getSystemMetrics(kSmCyScreen) - height) / 2, width, height,
                             false);
}

void DialogDriver::emboldenTitle(Shown& shown) {
    const WindowHandle title = system_.getDlgItem(shown.window, kControlTitle);
    if (title == 0) {
        return;
    }
    shown.titleFont = deriveFont(shown.window, 2, kFwBold, false);
    if (shown.titleFont != 0) {
        (void)system_.sendMessage(title, kWmSetFont, shown.titleFont, 0);
    }
}

GdiObject DialogDriver::deriveFont(WindowHandle dialog, int32_t heightFactor, int32_t weight,
                                   bool underline) {
    const auto dialogFont = static_cast<GdiObject>(system_.sendMessage(dialog, kWmGetFont, 0, 0));
    FontSpec font;
    // LF_FACESIZE characters, the terminator among them.
    WideChar face[32] = {};
    if (!system_.getFontObject(dialogFont, font, face, 32)) {
        return 0;
    }
    // Face, character set, italic and strike-out stay the dialog's.
    font.height *= heightFactor;
    font.weight = weight;
    font.underline = underline;
    return system_.createFontIndirect(font);
}

bool DialogDriver::isLink(const Shown& shown, WindowHandle control) {
    for (const DialogLink& link : dialogLinks()) {
        if (control != 0 && system_.getDlgItem(shown.window, link.control) == control) {
            return true;
        }
    }
    return false;
}

GdiObject DialogDriver::paintLink(Shown& shown, DeviceContext dc, WindowHandle control) {
    if (!isLink(shown, control)) {
        // Other texts paint as the dialog manager paints them.
        return 0;
    }
    if (shown.linkFont == 0) {
        shown.linkFont = deriveFont(shown.window, 1, kFwNormal, true);
    }
    if (shown.linkFont != 0) {
        (void)system_.selectObject(dc, shown.linkFont);
    }
    (void)system_.setTextColor(dc, kLinkColor);
    (void)system_.setBkColor(dc, system_.getSysColor(kColorBtnFace));
    return system_.getSysColorBrush(kColorBtnFace);
}

bool DialogDriver::pointAtLink(Shown& shown, WindowHandle control) {
    if (!isLink(shown, control)) {
        return false;
    }
    (void)system_.setCursor(system_.loadCursor(0, kIdcHand));
    (void)system_.setWindowLongPtr(shown.window, kDwlpMsgResult, 1);
    return true;
}

void DialogDriver::close(Shown& shown) {
    for (GdiObject* font : {&shown.titleFont, &shown.linkFont}) {
        if (*font != 0) {
            (void)system_.deleteObject(*font);
            *font = 0;
        }
    }
    if (shown.boxes != nullptr && shown.boxes->isOpen()) {
        shown.boxes->cancel();
    }
    if (shown.welcome != nullptr && shown.welcome->isOpen()) {
        shown.welcome->cancel();
    }
    shown.boxes = nullptr;
    shown.welcome = nullptr;
    shown.window = 0;
    shown.closed = true;
}

void DialogDriver::erase(const Shown& shown) {
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        if (it->get() == &shown) {
            shown_.erase(it);
            return;
        }
    }
}

} // namespace tavik
