// The add-in's own windows over Win32: classes whose procedure takes a context, kept beside
// the class by its atom for the one window procedure the system calls; the windows, their
// placement, painting and extra memory.
#include "Win32Handles.h"
#include "Win32Platform.h"

#include <map>

namespace tavik {
namespace {

struct ClassProcedure {
    WindowProc procedure = nullptr;
    void* context = nullptr;
};

/// Window classes are the process's, so is the table of their procedures.
std::map<ATOM, ClassProcedure>& classProcedures() {
    static std::map<ATOM, ClassProcedure> procedures;
    return procedures;
}

LRESULT CALLBACK classWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto atom = static_cast<ATOM>(GetClassWord(window, GCW_ATOM));
    const auto& procedures = classProcedures();
    const auto found = procedures.find(atom);
    if (found == procedures.end()) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    try {
        return found->second.procedure(found->second.context, handleValue(window), message, wParam,
                                       lParam);
    } catch (...) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

uint16_t Win32Platform::registerClassA(const WindowClass& windowClass) {
    if (windowClass.procedure == nullptr) {
        return 0;
    }
    WNDCLASSA system{};
    system.style = windowClass.style;
    system.lpfnWndProc = classWindowProc;
    system.cbClsExtra = windowClass.classExtra;
    system.cbWndExtra = windowClass.windowExtra;
    system.hInstance = asHandle<HINSTANCE>(windowClass.instance);
    system.hIcon = asHandle<HICON>(windowClass.icon);
    system.hCursor = asHandle<HCURSOR>(windowClass.cursor);
    system.hbrBackground = asHandle<HBRUSH>(windowClass.background);
    system.lpszMenuName = windowClass.menuName;
    system.lpszClassName = windowClass.className;
    const ATOM atom = RegisterClassA(&system);
    if (atom == 0) {
        return 0;
    }
    classProcedures()[atom] = ClassProcedure{windowClass.procedure, windowClass.context};
    classes_.push_back(RegisteredClass{atom, windowClass.instance});
    return atom;
}

void Win32Platform::unregisterClasses() {
    for (const RegisteredClass& registered : classes_) {
        UnregisterClassA(MAKEINTATOM(registered.atom), asHandle<HINSTANCE>(registered.instance));
        classProcedures().erase(registered.atom);
    }
    classes_.clear();
}

uintptr_t Win32Platform::loadCursor(ModuleInstance instance, uintptr_t id) {
    return handleValue(LoadCursorA(asHandle<HINSTANCE>(instance), MAKEINTRESOURCEA(id)));
}

WindowHandle Win32Platform::createWindowExA(uint32_t exStyle, const char* className,
                                            const char* title, uint32_t style, int32_t x, int32_t y,
                                            int32_t width, int32_t height, WindowHandle parent,
                                            uintptr_t menu, ModuleInstance instance, void* param) {
    return handleValue(CreateWindowExA(exStyle, className, title, style, x, y, width, height,
                                       asWindow(parent), asHandle<HMENU>(menu),
                                       asHandle<HINSTANCE>(instance), param));
}

bool Win32Platform::destroyWindow(WindowHandle window) {
    return DestroyWindow(asWindow(window)) != FALSE;
}

bool Win32Platform::showWindow(WindowHandle window, int32_t command) {
    return ShowWindow(asWindow(window), command) != FALSE;
}

bool Win32Platform::isWindowVisible(WindowHandle window) {
    return IsWindowVisible(asWindow(window)) != FALSE;
}

bool Win32Platform::updateWindow(WindowHandle window) {
    return UpdateWindow(asWindow(window)) != FALSE;
}

bool Win32Platform::moveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width,
                               int32_t height, bool repaint) {
    return MoveWindow(asWindow(window), x, y, width, height, repaint ? TRUE : FALSE) != FALSE;
}

bool Win32Platform::setWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x,
                                 int32_t y, int32_t width, int32_t height, uint32_t flags) {
    return SetWindowPos(asWindow(window), asWindow(insertAfter), x, y, width, height, flags) !=
           FALSE;
}

bool Win32Platform::invalidateRect(WindowHandle window, const ScreenRect* rect, bool erase) {
    const RECT area = rect == nullptr ? RECT{} : asRect(*rect);
    return InvalidateRect(asWindow(window), rect == nullptr ? nullptr : &area,
                          erase ? TRUE : FALSE) != FALSE;
}

bool Win32Platform::getUpdateRect(WindowHandle window, ScreenRect* rect, bool erase) {
    RECT area{};
    const BOOL has =
        GetUpdateRect(asWindow(window), rect == nullptr ? nullptr : &area, erase ? TRUE : FALSE);
    if (rect != nullptr) {
        *rect = fromRect(area);
    }
    return has != FALSE;
}

DeviceContext Win32Platform::beginPaint(WindowHandle window, PaintInfo& info) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(asWindow(window), &paint);
    info.dc = handleValue(dc);
    info.erase = paint.fErase != FALSE;
    info.paint = fromRect(paint.rcPaint);
    return info.dc;
}

bool Win32Platform::endPaint(WindowHandle window, const PaintInfo& info) {
    // EndPaint reads the device context of the record; the rest is given back as it came.
    PAINTSTRUCT paint{};
    paint.hdc = asHandle<HDC>(info.dc);
    paint.fErase = info.erase ? TRUE : FALSE;
    paint.rcPaint = asRect(info.paint);
    return EndPaint(asWindow(window), &paint) != FALSE;
}

intptr_t Win32Platform::setWindowLongPtr(WindowHandle window, int32_t index, intptr_t value) {
    return SetWindowLongPtrA(asWindow(window), index, value);
}

intptr_t Win32Platform::getWindowLongPtr(WindowHandle window, int32_t index) {
    return GetWindowLongPtrA(asWindow(window), index);
}

intptr_t Win32Platform::defWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
    return DefWindowProcA(asWindow(window), message, wParam, lParam);
}

} // namespace tavik
