// The core block over Win32: beeps and message boxes, the clipboard, window rectangles and
// focus, timers, case mapping, and the environment, module and file reads.
#include "Win32Platform.h"
#include "ModuleFileName.h"
#include "Win32Handles.h"

#include <algorithm>
#include <cstring>

namespace tavik {

Win32Platform::Win32Platform(std::u16string settingsKey) : settingsKey_(std::move(settingsKey)) {}

Win32Platform::~Win32Platform() {
    while (!dialogs_.empty()) {
        const Dialog* last = dialogs_.back().get();
        // Its WM_NCDESTROY drops it; one the system no longer knows is dropped here.
        DestroyWindow(asWindow(last->window));
        if (!dialogs_.empty() && dialogs_.back().get() == last) {
            dropDialog(last);
        }
    }
    while (!subclasses_.empty()) {
        const Subclass& last = *subclasses_.back();
        (void)removeWindowSubclass(last.window, last.proc, last.id);
    }
    unregisterClasses();
}

bool Win32Platform::messageBeep(uint32_t type) {
    return MessageBeep(type) != FALSE;
}

int32_t Win32Platform::messageBox(WindowHandle owner, TextSpan text, TextSpan caption,
                                  uint32_t type) {
    return MessageBoxW(asWindow(owner), terminated(text).c_str(), terminated(caption).c_str(),
                       type);
}

bool Win32Platform::openClipboard(WindowHandle owner) {
    return OpenClipboard(asWindow(owner)) != FALSE;
}

bool Win32Platform::closeClipboard() {
    return CloseClipboard() != FALSE;
}

bool Win32Platform::emptyClipboard() {
    return EmptyClipboard() != FALSE;
}

uint32_t Win32Platform::registerClipboardFormat(TextSpan name) {
    return name.length == 0 ? 0 : RegisterClipboardFormatW(terminated(name).c_str());
}

bool Win32Platform::isClipboardFormatAvailable(uint32_t format) {
    return IsClipboardFormatAvailable(format) != FALSE;
}

uint32_t Win32Platform::countClipboardFormats() {
    const int count = CountClipboardFormats();
    return count < 0 ? 0 : static_cast<uint32_t>(count);
}

bool Win32Platform::setClipboardData(uint32_t format, const uint8_t* bytes, uint32_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
    if (memory == nullptr) {
        return false;
    }
    void* target = GlobalLock(memory);
    if (target == nullptr) {
        GlobalFree(memory);
        return false;
    }
    if (size != 0) {
        std::memcpy(target, bytes, size);
    }
    GlobalUnlock(memory);
    // The clipboard owns the memory once it took it.
    if (SetClipboardData(format, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

bool Win32Platform::getClipboardData(uint32_t format, GrowArray<uint8_t>& out) {
    HANDLE memory = GetClipboardData(format);
    if (memory == nullptr) {
        return false;
    }
    const void* source = GlobalLock(memory);
    if (source == nullptr) {
        return false;
    }
    const auto size = static_cast<uint32_t>(GlobalSize(memory));
    const bool copied = out.resize(size);
    if (copied && size != 0) {
        std::memcpy(out.begin(), source, size);
    }
    GlobalUnlock(memory);
    return copied;
}

bool Win32Platform::getClientRect(WindowHandle window, ScreenRect& out) {
    RECT rect{};
    if (GetClientRect(asWindow(window), &rect) == FALSE) {
        return false;
    }
    out = fromRect(rect);
    return true;
}

bool Win32Platform::screenToClient(WindowHandle window, ScreenPoint& point) {
    POINT at{point.x, point.y};
    if (ScreenToClient(asWindow(window), &at) == FALSE) {
        return false;
    }
    point = ScreenPoint{at.x, at.y};
    return true;
}

WindowHandle Win32Platform::getFocus() {
    return handleValue(GetFocus());
}

bool Win32Platform::setTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds) {
    return SetTimer(asWindow(window), id, milliseconds, nullptr) != 0;
}

bool Win32Platform::killTimer(WindowHandle window, uintptr_t id) {
    return KillTimer(asWindow(window), id) != FALSE;
}

namespace {

bool isSurrogate(WideChar ch) {
    return ch >= 0xD800 && ch <= 0xDFFF;
}

/// One character mapped in the user's locale; a mapping to more or fewer characters, or none,
/// leaves it as it is.
WideChar mapCase(WideChar ch, DWORD flags) {
    if (isSurrogate(ch)) {
        return ch;
    }
    const auto source = static_cast<wchar_t>(ch);
    wchar_t mapped[2] = {};
    const int n =
        LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, &source, 1, mapped, 2, nullptr, nullptr, 0);
    return n == 1 ? static_cast<WideChar>(mapped[0]) : ch;
}

} // namespace

WideChar Win32Platform::charUpper(WideChar ch) {
    return mapCase(ch, LCMAP_UPPERCASE);
}

WideChar Win32Platform::charLower(WideChar ch) {
    return mapCase(ch, LCMAP_LOWERCASE);
}

bool Win32Platform::isCharUpper(WideChar ch) {
    return IsCharUpperW(static_cast<wchar_t>(ch)) != FALSE;
}

bool Win32Platform::isCharLower(WideChar ch) {
    return IsCharLowerW(static_cast<wchar_t>(ch)) != FALSE;
}

bool Win32Platform::getEnvironmentVariable(TextSpan name, WideString& out) {
    const std::wstring key = terminated(name);
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD n =
            GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
            return false;
        }
        if (n < value.size()) {
            out.assign(TextSpan(reinterpret_cast<const WideChar*>(value.data()), n));
            return true;
        }
        // Too small: n is the size needed, with the terminator.
        value.resize(n);
    }
}

namespace {

/// The module this code was linked into.
HMODULE ownModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ownModule), &module);
    return module;
}

} // namespace

bool Win32Platform::getModuleFileName(WideString& out) {
    HMODULE module = ownModule();
    std::wstring name;
    if (module == nullptr || !moduleFileName(module, name)) {
        return false;
    }
    out.assign(TextSpan(reinterpret_cast<const WideChar*>(name.data()),
                        static_cast<uint32_t>(name.size())));
    return true;
}

bool Win32Platform::readWholeFile(TextSpan path, uint64_t maxBytes, std::string& out) {
    out.clear();
    HANDLE file = CreateFileW(terminated(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size{};
    bool read = GetFileSizeEx(file, &size) != FALSE && size.QuadPart >= 0 &&
                static_cast<uint64_t>(size.QuadPart) <= maxBytes;
    if (read) {
        out.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        while (read && done < out.size()) {
            DWORD got = 0;
            const auto chunk = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 20));
            read = ReadFile(file, out.data() + done, chunk, &got, nullptr) != FALSE && got != 0;
            done += got;
        }
    }
    CloseHandle(file);
    if (!read) {
        out.clear();
    }
    return read;
}

} // namespace tavik
