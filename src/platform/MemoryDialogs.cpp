// Dialogs in memory: a dialog is a top-level window whose procedure is the dialog procedure,
// its controls child windows with their ids, texts and check states.
#include "MemoryPlatform.h"

namespace tavik {
namespace {

constexpr int32_t kIdOk = 1;
constexpr int32_t kIdCancel = 2;

uintptr_t commandOf(int32_t control) {
    return static_cast<uintptr_t>(static_cast<uint16_t>(control)) | (uintptr_t{kBnClicked} << 16);
}

const char16_t* classOf(MemoryPlatform::ControlKind kind) {
    return kind == MemoryPlatform::ControlKind::Text ? u"Static" : u"Button";
}

} // namespace

WindowHandle MemoryPlatform::createDialogParam(ModuleInstance, int32_t templateId,
                                               WindowHandle owner, DialogProc proc, void* context) {
    const auto found = templates_.find(templateId);
    if (found == templates_.end() || proc == nullptr) {
        return 0;
    }
    const DialogTemplate& shape = found->second;
    const WindowHandle dialog =
        createWindow(owner, ScreenRect{0, 0, shape.width, shape.height}, u"#32770", shape.title,
                     [proc, context](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
                         return proc(context, w, m, wp, lp);
                     });
    for (const DialogControl& control : shape.controls) {
        const bool checkBox = control.kind == ControlKind::CheckBox;
        const WindowHandle child =
            createWindow(dialog, ScreenRect{}, classOf(control.kind), control.text,
                         [this, checkBox](WindowHandle w, uint32_t m, uintptr_t, intptr_t) {
                             return m == kBmClick ? clickControl(w, checkBox) : intptr_t{0};
                         });
        find(child)->controlId = control.id;
    }
    sendMessage(dialog, kWmInitDialog, 0, 0);
    return windowExists(dialog) ? dialog : 0;
}

intptr_t MemoryPlatform::clickControl(WindowHandle control, bool checkBox) {
    Window* self = find(control);
    if (self == nullptr) {
        return 0;
    }
    self->checked = checkBox ? !self->checked : self->checked;
    return sendMessage(self->parent, kWmCommand, commandOf(self->controlId),
                       static_cast<intptr_t>(control));
}

WindowHandle MemoryPlatform::getDlgItem(WindowHandle dialog, int32_t control) {
    for (const auto& [handle, w] : windows_) {
        if (dialog != 0 && w.parent == dialog && w.controlId == control) {
            return handle;
        }
    }
    return 0;
}

bool MemoryPlatform::checkDlgButton(WindowHandle dialog, int32_t control, uint32_t check) {
    Window* w = find(getDlgItem(dialog, control));
    if (w == nullptr) {
        return false;
    }
    w->checked = check == kBstChecked;
    return true;
}

uint32_t MemoryPlatform::isDlgButtonChecked(WindowHandle dialog, int32_t control) {
    const Window* w = find(getDlgItem(dialog, control));
    return w != nullptr && w->checked ? kBstChecked : kBstUnchecked;
}

bool MemoryPlatform::isDialogMessage(WindowHandle dialog, const WindowMessage& message) {
    WindowHandle target = message.window;
    while (target != 0 && target != dialog) {
        target = getParent(target);
    }
    if (dialog == 0 || target != dialog) {
        return false;
    }
    if (message.message == kWmKeyDown &&
        (message.wParam == kVkReturn || message.wParam == kVkEscape)) {
        sendMessage(dialog, kWmCommand, commandOf(message.wParam == kVkReturn ? kIdOk : kIdCancel),
                    0);
    } else {
        dispatchMessage(message);
    }
    return true;
}

bool MemoryPlatform::setForegroundWindow(WindowHandle window) {
    if (!windowExists(window)) {
        return false;
    }
    foreground_ = window;
    return true;
}

int32_t MemoryPlatform::getSystemMetrics(int32_t index) {
    return index == kSmCxScreen ? screenWidth_ : index == kSmCyScreen ? screenHeight_ : 0;
}

bool MemoryPlatform::shellExecute(WindowHandle, TextSpan, TextSpan file, int32_t) {
    opened_.emplace_back(file.data, file.length);
    return true;
}

bool MemoryPlatform::isTopmost(WindowHandle window) const {
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.topmost;
}

} // namespace tavik
