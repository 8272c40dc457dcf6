// Conversions between the platform's plain numbers and texts and the system's handles and
// strings, shared by the platform's files.
#pragma once

#include "foundation/TextSpan.h"
#include "platform/Platform.h"

#include <windows.h>

#include <string>

namespace tavik {

static_assert(sizeof(wchar_t) == sizeof(WideChar), "the system's wide characters are UTF-16");

template <typename Handle> Handle asHandle(uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

template <typename Handle> uintptr_t handleValue(Handle handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

inline HWND asWindow(WindowHandle window) {
    return asHandle<HWND>(window);
}

inline const wchar_t* asWide(const WideChar* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

inline wchar_t* asWide(WideChar* text) {
    return reinterpret_cast<wchar_t*>(text);
}

/// A span as the zero-terminated string the system's calls take.
inline std::wstring terminated(TextSpan text) {
    return text.data == nullptr ? std::wstring() : std::wstring(asWide(text.data), text.length);
}

inline RECT asRect(const ScreenRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline ScreenRect fromRect(const RECT& rect) {
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

inline MSG asMsg(const WindowMessage& message) {
    MSG msg{};
    msg.hwnd = asWindow(message.window);
    msg.message = message.message;
    msg.wParam = message.wParam;
    msg.lParam = message.lParam;
    msg.time = message.time;
    msg.pt = POINT{message.point.x, message.point.y};
    return msg;
}

inline WindowMessage fromMsg(const MSG& msg) {
    return WindowMessage{handleValue(msg.hwnd),
                         msg.message,
                         msg.wParam,
                         msg.lParam,
                         static_cast<uint32_t>(msg.time),
                         ScreenPoint{msg.pt.x, msg.pt.y}};
}

} // namespace tavik
