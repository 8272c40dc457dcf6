// Modeless dialogs over the dialog manager: one system dialog procedure for all, which reaches
// each dialog's procedure and context through the record kept in the dialog's user data.
#include "Win32Handles.h"
#include "Win32Platform.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

namespace tavik {
namespace {

INT_PTR CALLBACK dialogThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
    }
    auto* dialog = reinterpret_cast<Win32Platform::Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (dialog == nullptr) {
        // The messages before WM_INITDIALOG (WM_SETFONT) are the dialog manager's.
        return FALSE;
    }
    dialog->window = handleValue(window);
    INT_PTR result = FALSE;
    try {
        // The record stands in for the creation parameter, which only this file knows.
        result = dialog->proc(dialog->context, handleValue(window), message, wParam,
                              message == WM_INITDIALOG ? 0 : lParam);
    } catch (...) {
        result = FALSE;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        dialog->owner->dropDialog(dialog);
    }
    return result;
}

} // namespace

WindowHandle Win32Platform::createDialogParam(ModuleInstance instance, int32_t templateId,
                                              WindowHandle owner, DialogProc proc, void* context) {
    if (proc == nullptr) {
        return 0;
    }
    auto dialog = std::make_unique<Dialog>();
    dialog->owner = this;
    dialog->proc = proc;
    dialog->context = context;
    Dialog* record = dialog.get();
    dialogs_.push_back(std::move(dialog));
    const HWND window = CreateDialogParamW(
        asHandle<HINSTANCE>(instance), MAKEINTRESOURCEW(static_cast<WORD>(templateId)),
        asWindow(owner), dialogThunk, reinterpret_cast<LPARAM>(record));
    if (window == nullptr) {
        dropDialog(record);
    }
    return handleValue(window);
}

void Win32Platform::dropDialog(const Dialog* dialog) {
    for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
        if (it->get() == dialog) {
            dialogs_.erase(it);
            return;
        }
    }
}

WindowHandle Win32Platform::getDlgItem(WindowHandle dialog, int32_t control) {
    return handleValue(GetDlgItem(asWindow(dialog), control));
}

bool Win32Platform::checkDlgButton(WindowHandle dialog, int32_t control, uint32_t check) {
    return CheckDlgButton(asWindow(dialog), control, check) != FALSE;
}

uint32_t Win32Platform::isDlgButtonChecked(WindowHandle dialog, int32_t control) {
    return IsDlgButtonChecked(asWindow(dialog), control);
}

bool Win32Platform::isDialogMessage(WindowHandle dialog, const WindowMessage& message) {
    MSG msg = asMsg(message);
    return IsDialogMessageW(asWindow(dialog), &msg) != FALSE;
}

bool Win32Platform::setForegroundWindow(WindowHandle window) {
    return SetForegroundWindow(asWindow(window)) != FALSE;
}

int32_t Win32Platform::getSystemMetrics(int32_t index) {
    return GetSystemMetrics(index);
}

bool Win32Platform::shellExecute(WindowHandle owner, TextSpan verb, TextSpan file, int32_t show) {
    // The shell answers a number above 32 for success.
    const HINSTANCE result = ShellExecuteW(asWindow(owner), terminated(verb).c_str(),
                                           terminated(file).c_str(), nullptr, nullptr, show);
    return reinterpret_cast<intptr_t>(result) > 32;
}

ColorRef Win32Platform::getSysColor(int32_t index) {
    return GetSysColor(index);
}

GdiObject Win32Platform::getSysColorBrush(int32_t index) {
    return handleValue(GetSysColorBrush(index));
}

uintptr_t Win32Platform::setCursor(uintptr_t cursor) {
    return handleValue(SetCursor(asHandle<HCURSOR>(cursor)));
}

bool Win32Platform::getFontObject(GdiObject font, FontSpec& out, WideChar* face, int32_t capacity) {
    LOGFONTW system{};
    if (capacity < 1 ||
        GetObjectW(asHandle<HGDIOBJ>(font), sizeof(system), &system) != sizeof(system)) {
        return false;
    }
    out = FontSpec{};
    out.height = system.lfHeight;
    out.weight = system.lfWeight;
    out.italic = system.lfItalic != FALSE;
    out.underline = system.lfUnderline != FALSE;
    out.strikeOut = system.lfStrikeOut != FALSE;
    out.charset = system.lfCharSet;
    out.pitchAndFamily = system.lfPitchAndFamily;
    const std::wstring name(system.lfFaceName);
    const size_t n = std::min(name.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(name.data(), n, asWide(face));
    face[n] = 0;
    out.faceName = face;
    return true;
}

} // namespace tavik
