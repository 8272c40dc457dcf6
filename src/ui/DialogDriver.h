// The dialog models shown as the system's modeless dialogs: opening sets the boxes from the
// model, OK reads them back into it and has the owner confirm, Cancel and closing write nothing.
#pragma once

#include "Dialogs.h"
#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavik {

/// What the dialogs' buttons ask of the add-in.
class DialogActions {
public:
    virtual ~DialogActions() = default;
    /// OK in a settings or keyboard dialog, its boxes read into the model.
    virtual void confirmDialog(CheckBoxDialog& dialog) = 0;
    /// OK in the welcome dialog, its box read into the model.
    virtual void confirmWelcome() = 0;
    /// "Keyboard..." in the settings dialog.
    virtual void openKeyboardDialog() = 0;
};

class DialogDriver {
public:
    /// moduleFolder ends in a separator; the local links are below it.
    DialogDriver(DialogWindows& system, ModuleInstance module, std::u16string moduleFolder,
                 DialogActions& actions)
        : system_(system), module_(module), moduleFolder_(std::move(moduleFolder)),
          actions_(actions) {}
    /// Destroys the dialogs still shown, their models cancelled.
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    /// Shows the open model in a dialog made from the template, centred on the screen, or
    /// brings its dialog to the front when it has one. A dialog that cannot be made cancels
    /// the model, so that the next request tries again; false then.
    bool showCheckBoxes(int32_t templateId, CheckBoxDialog& model);
    /// The open welcome model's dialog, made topmost when the model asks for it.
    bool showWelcome(WelcomeDialog& model);
    /// Lets the dialog the message is for handle it (Tab, Enter, Esc); true when one did,
    /// and the message must then not be dispatched again.
    bool routeMessage(const WindowMessage& message);

    /// The dialog showing the model; 0 when none does.
    WindowHandle windowOf(const void* model) const;
    uint32_t shownCount() const;

private:
    /// One dialog on the screen and the model it shows: check boxes or the welcome.
    struct Shown {
        DialogDriver* driver = nullptr;
        WindowHandle window = 0;
        CheckBoxDialog* boxes = nullptr;
        WelcomeDialog* welcome = nullptr;
        /// The title's font, made for the dialog and deleted with it.
        GdiObject titleFont = 0;
        /// The links' underlined font, made when the first link paints.
        GdiObject linkFont = 0;
        /// Destroyed, waiting for the dialog's last message.
        bool closed = false;
    };

    static intptr_t procedure(void* context, WindowHandle dialog, uint32_t message,
                              uintptr_t wParam, intptr_t lParam);
    intptr_t onMessage(Shown& shown, WindowHandle dialog, uint32_t message, uintptr_t wParam,
                       intptr_t lParam);
    bool onCommand(Shown& shown, int32_t control);
    bool show(int32_t templateId, std::unique_ptr<Shown> shown);
    void setBoxes(const Shown& shown);
    void readBoxes(const Shown& shown);
    void centre(WindowHandle dialog);
    /// The title, where the dialog has one, in the dialog's font made bold and twice as high.
    void emboldenTitle(Shown& shown);
    /// The dialog's font with its height multiplied, another weight and underlined or not;
    /// 0 when it cannot be made.
    GdiObject deriveFont(WindowHandle dialog, int32_t heightFactor, int32_t weight, bool underline);
    bool isLink(const Shown& shown, WindowHandle control);
    /// A link's text in blue, underlined, on the dialog's face colour, whose brush is
    /// answered; 0 for any other text.
    GdiObject paintLink(Shown& shown, DeviceContext dc, WindowHandle control);
    /// The hand over a link.
    bool pointAtLink(Shown& shown, WindowHandle control);
    void openLink(WindowHandle dialog, const DialogLink& link);
    /// The dialog is being destroyed: a model still open was closed without OK, and the
    /// record no longer stands for a model or a window.
    void close(Shown& shown);
    void erase(const Shown& shown);

    DialogWindows& system_;
    ModuleInstance module_;
    std::u16string moduleFolder_;
    DialogActions& actions_;
    std::vector<std::unique_ptr<Shown>> shown_;
};

} // namespace tavik
