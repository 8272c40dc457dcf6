// The window system over Win32: keyboard state and layout, the thread's messages, window
// queries and properties, and the caret.
#include "Win32Handles.h"
#include "Win32Platform.h"

namespace tavik {

int16_t Win32Platform::getKeyState(int32_t vk) {
    return GetKeyState(vk);
}

bool Win32Platform::getKeyboardState(uint8_t* state) {
    return state != nullptr && GetKeyboardState(state) != FALSE;
}

int32_t Win32Platform::toUnicode(uint32_t vk, uint32_t scanCode, const uint8_t* state,
                                 WideChar* buffer, int32_t capacity, uint32_t flags) {
    return ToUnicode(vk, scanCode, state, asWide(buffer), capacity, flags);
}

uint32_t Win32Platform::mapVirtualKey(uint32_t code, uint32_t mapType) {
    return MapVirtualKeyW(code, mapType);
}

uint32_t Win32Platform::getCurrentThreadId() {
    return GetCurrentThreadId();
}

bool Win32Platform::postMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam) {
    return PostMessageW(asWindow(window), message, wParam, lParam) != FALSE;
}

intptr_t Win32Platform::sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
    return SendMessageW(asWindow(window), message, wParam, lParam);
}

bool Win32Platform::peekMessage(WindowMessage& out, WindowHandle window, uint32_t first,
                                uint32_t last, uint32_t removeFlags) {
    MSG msg{};
    if (PeekMessageW(&msg, asWindow(window), first, last, removeFlags) == FALSE) {
        return false;
    }
    out = fromMsg(msg);
    return true;
}

int32_t Win32Platform::getMessage(WindowMessage& out, WindowHandle window, uint32_t first,
                                  uint32_t last) {
    MSG msg{};
    const BOOL result = GetMessageW(&msg, asWindow(window), first, last);
    if (result != -1) {
        out = fromMsg(msg);
    }
    return result;
}

bool Win32Platform::translateMessage(const WindowMessage& message) {
    const MSG msg = asMsg(message);
    return TranslateMessage(&msg) != FALSE;
}

intptr_t Win32Platform::dispatchMessage(const WindowMessage& message) {
    const MSG msg = asMsg(message);
    return DispatchMessageW(&msg);
}

WindowHandle Win32Platform::findWindowEx(WindowHandle parent, WindowHandle childAfter,
                                         const WideChar* className, const WideChar* title) {
    return handleValue(
        FindWindowExW(asWindow(parent), asWindow(childAfter), asWide(className), asWide(title)));
}

int32_t Win32Platform::getClassName(WindowHandle window, WideChar* buffer, int32_t capacity) {
    return GetClassNameW(asWindow(window), asWide(buffer), capacity);
}

int32_t Win32Platform::getWindowTextLength(WindowHandle window) {
    return GetWindowTextLengthW(asWindow(window));
}

int32_t Win32Platform::getWindowText(WindowHandle window, WideChar* buffer, int32_t capacity) {
    return GetWindowTextW(asWindow(window), asWide(buffer), capacity);
}

WindowHandle Win32Platform::getParent(WindowHandle window) {
    return handleValue(GetParent(asWindow(window)));
}

bool Win32Platform::isWindow(WindowHandle window) {
    return IsWindow(asWindow(window)) != FALSE;
}

bool Win32Platform::getWindowRect(WindowHandle window, ScreenRect& out) {
    RECT rect{};
    if (GetWindowRect(asWindow(window), &rect) == FALSE) {
        return false;
    }
    out = fromRect(rect);
    return true;
}

WindowHandle Win32Platform::getCapture() {
    return handleValue(GetCapture());
}

bool Win32Platform::setProp(WindowHandle window, const WideChar* name, uintptr_t data) {
    return SetPropW(asWindow(window), asWide(name), asHandle<HANDLE>(data)) != FALSE;
}

uintptr_t Win32Platform::getProp(WindowHandle window, const WideChar* name) {
    return handleValue(GetPropW(asWindow(window), asWide(name)));
}

uintptr_t Win32Platform::removeProp(WindowHandle window, const WideChar* name) {
    return handleValue(RemovePropW(asWindow(window), asWide(name)));
}

bool Win32Platform::createCaret(WindowHandle window, uintptr_t bitmap, int32_t width,
                                int32_t height) {
    return CreateCaret(asWindow(window), asHandle<HBITMAP>(bitmap), width, height) != FALSE;
}

bool Win32Platform::showCaret(WindowHandle window) {
    return ShowCaret(asWindow(window)) != FALSE;
}

bool Win32Platform::setCaretPos(int32_t x, int32_t y) {
    return SetCaretPos(x, y) != FALSE;
}

bool Win32Platform::destroyCaret() {
    return DestroyCaret() != FALSE;
}

} // namespace tavik
