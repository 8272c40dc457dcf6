// Dialogs in memory: a dialog is a top-level window whose procedure is the dialog procedure,
// its controls child windows with their ids, texts and check states.
#include "MemoryPlatform.h"

#include <algorithm>
#include <utility>

namespace tavik {
namespace {

// The command ids that isDialogMessage sends for Return (kIdOk) and Escape (kIdCancel).
constexpr int32_t kIdOk = 1;
constexpr int32_t kIdCancel = 2;
/// The templates' font: 8 points at 96 dots per inch.
constexpr int32_t kTemplateFontHeight = -11;
constexpr WideChar kTemplateFace[] = u"MS Shell Dlg";
/// The system's colour brushes, one a colour index from here.
constexpr GdiObject kSysColorBrushes = 0x7000;

// Packs a click's wParam: control id in the low 16 bits, notification code above them. The cast to
// uint16_t keeps a negative id out of the upper half: -1 becomes 0xFFFF instead of setting every
// higher bit.
uintptr_t commandOf(int32_t control) {
    return static_cast<uintptr_t>(static_cast<uint16_t>(control)) | (uintptr_t{kBnClicked} << 16);
}

const char16_t* classOf(MemoryPlatform::ControlKind kind) {
    return kind == MemoryPlatform::ControlKind::Text ? u"Static" : u"Button";
}

} // namespace

// Builds the whole dialog before the procedure hears of kWmInitDialog. An unknown template or a
// null procedure gives 0 before any window is made.
WindowHandle MemoryPlatform::createDialogParam(ModuleInstance, int32_t templateId,
                                               WindowHandle owner, DialogProc proc, void* context) {
    const auto found = templates_.find(templateId);
    if (found == templates_.end() || proc == nullptr) {
        return 0;
    }
    const DialogTemplate& shape = found->second;
    const WindowHandle dialog = createWindow(
        owner, ScreenRect{0, 0, shape.width, shape.height}, u"#32770", shape.title,
        [this, proc, context](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
            const intptr_t handled = proc(context, w, m, wp, lp);
            // What the procedure leaves is the dialog manager's.
            return handled == 0 && m == kWmGetFont ? static_cast<intptr_t>(windowFont(w)) : handled;
        });
    FontSpec font;
    font.height = kTemplateFontHeight;
    font.faceName = kTemplateFace;
    // The font goes straight into the window's record, so the procedure gets no kWmSetFont for it.
    find(dialog)->font = createFontIndirect(font);
    for (const DialogControl& control : shape.controls) {
        const bool checkBox = control.kind == ControlKind::CheckBox;
        // Controls get an empty rectangle, as the lookups here go by id and not by place. The
        // check-box flag is fixed in the handler at creation.
        const WindowHandle child =
            createWindow(dialog, ScreenRect{}, classOf(control.kind), control.text,
                         [this, checkBox](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t) {
                             return controlMessage(w, m, wp, checkBox);
                         });
        // getDlgItem matches on this id, so it must be stored before kWmInitDialog, when the
        // procedure may first ask for its controls.
        find(child)->controlId = control.id;
    }
    sendMessage(dialog, kWmInitDialog, 0, 0);
    // The procedure may destroy its own dialog while it handles kWmInitDialog; the caller then
    // gets 0 and not a dead handle.
    return windowExists(dialog) ? dialog : 0;
}

intptr_t MemoryPlatform::controlMessage(WindowHandle control, uint32_t message, uintptr_t wParam,
                                        bool checkBox) {
    Window* self = find(control);
    if (self == nullptr) {
        return 0;
    }
    switch (message) {
    case kBmClick:
        // The check flips before the parent is told, so a handler that calls isDlgButtonChecked
        // reads the new state. self must not be used after the send, because the parent may
        // destroy the control in response.
        self->checked = checkBox ? !self->checked : self->checked;
        return sendMessage(self->parent, kWmCommand, commandOf(self->controlId),
                           static_cast<intptr_t>(control));
    case kWmSetFont:
        self->font = static_cast<GdiObject>(wParam);
        return 0;
    case kWmGetFont:
        return static_cast<intptr_t>(self->font);
    default:
        return 0;
    }
}

// Finds direct children only. Dialog 0 must match nothing, or windows without a parent would pass
// for its controls.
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
    // A value other than kBstChecked clears the check.
    w->checked = check == kBstChecked;
    return true;
}

uint32_t MemoryPlatform::isDlgButtonChecked(WindowHandle dialog, int32_t control) {
    const Window* w = find(getDlgItem(dialog, control));
    return w != nullptr && w->checked ? kBstChecked : kBstUnchecked;
}

// True means the message has been handled here, so the caller must not dispatch it again. The walk
// up the parents also accepts messages for windows nested deeper than the dialog's own controls.
bool MemoryPlatform::isDialogMessage(WindowHandle dialog, const WindowMessage& message) {
    WindowHandle target = message.window;
    while (target != 0 && target != dialog) {
        target = getParent(target);
    }
    // The walk ends at 0 when the dialog is not among the ancestors, so a dialog of 0 would
    // otherwise match every foreign message.
    if (dialog == 0 || target != dialog) {
        return false;
    }
    if (message.message == kWmKeyDown &&
        (message.wParam == kVkReturn || message.wParam == kVkEscape)) {
        // The key itself is not dispatched: the dialog gets the command whichever control the key
        // was meant for, with 0 in place of a control handle.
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
    // Nothing is started; the file name is kept by its length, so it needs no terminator.
    opened_.emplace_back(file.data, file.length);
    return true;
}

// The face name in out points into the caller's buffer and is valid only as long as that buffer
// is.
bool MemoryPlatform::getFontObject(GdiObject font, FontSpec& out, WideChar* face,
                                   int32_t capacity) {
    const auto found = fonts_.find(font);
    if (found == fonts_.end() || capacity < 1) {
        return false;
    }
    out = found->second.made;
    // One place is held back for the terminator: with a capacity of 4, "Arial" comes back as
    // "Ari".
    const size_t n = std::min(found->second.face.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(found->second.face.data(), n, face);
    face[n] = 0;
    out.faceName = face;
    return true;
}

GdiObject MemoryPlatform::windowFont(WindowHandle window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? 0 : found->second.font;
}

ColorRef MemoryPlatform::getSysColor(int32_t) {
    return rgbColor(240, 240, 240);
}

GdiObject MemoryPlatform::getSysColorBrush(int32_t index) {
    return kSysColorBrushes + static_cast<GdiObject>(index);
}

uintptr_t MemoryPlatform::setCursor(uintptr_t cursor) {
    return std::exchange(cursor_, cursor);
}

bool MemoryPlatform::isTopmost(WindowHandle window) const {
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.topmost;
}

} // namespace tavik
