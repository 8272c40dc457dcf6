// The operating-system facilities the engine and the add-in use, each shaped like the system
// call it stands for: beeps, the clipboard, windows and their messages, keyboard state, timers.
#pragma once

#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

/// An operating-system window; 0 is no window.
using WindowHandle = uintptr_t;

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

/// Standard clipboard format of UTF-16 text with a terminating zero.
inline constexpr uint32_t kClipboardUnicodeText = 13;
/// The default system sound (MB_OK).
inline constexpr uint32_t kBeepDefault = 0;
/// A message box with Yes and No buttons (MB_YESNO), and its two answers (IDYES, IDNO).
inline constexpr uint32_t kMessageBoxYesNo = 4;
inline constexpr int32_t kAnswerYes = 6;
inline constexpr int32_t kAnswerNo = 7;

// The per-user store of the persistent settings: REG_DWORD values under the key
// HKEY_CURRENT_USER\Software\TavikW, with the registry's access rights and answers.

/// An open settings key; 0 is none.
using SettingsKey = uintptr_t;
inline constexpr uint32_t kKeyRead = 0x20019;
/// KEY_READ with KEY_SET_VALUE and KEY_CREATE_SUB_KEY.
inline constexpr uint32_t kKeyWrite = 0x20019 | 0x0002 | 0x0004;
inline constexpr uint32_t kRegDword = 4;
inline constexpr uint32_t kRegString = 1;
inline constexpr int32_t kErrorSuccess = 0;
inline constexpr int32_t kErrorFileNotFound = 2;
inline constexpr int32_t kErrorAccessDenied = 5;
inline constexpr int32_t kErrorMoreData = 234;

class Platform {
public:
    virtual ~Platform() = default;

    virtual bool messageBeep(uint32_t type) = 0;
    /// A modal question over the owner window; the answer pressed, or 0 when it could not be
    /// shown.
    virtual int32_t messageBox(WindowHandle owner, TextSpan text, TextSpan caption,
                               uint32_t type) = 0;

    /// The clipboard must be opened before it is read or written, and closed afterwards.
    virtual bool openClipboard(WindowHandle owner) = 0;
    virtual bool closeClipboard() = 0;
    virtual bool emptyClipboard() = 0;
    /// The number of a named format, the same for every caller; 0 on failure.
    virtual uint32_t registerClipboardFormat(TextSpan name) = 0;
    virtual bool isClipboardFormatAvailable(uint32_t format) = 0;
    /// How many formats the clipboard holds; 0 when it is empty.
    virtual uint32_t countClipboardFormats() = 0;
    virtual bool setClipboardData(uint32_t format, const uint8_t* bytes, uint32_t size) = 0;
    virtual bool getClipboardData(uint32_t format, GrowArray<uint8_t>& out) = 0;

    virtual bool getClientRect(WindowHandle window, ScreenRect& out) = 0;
    virtual bool screenToClient(WindowHandle window, ScreenPoint& point) = 0;
    /// The window with the keyboard focus; 0 when none has it.
    virtual WindowHandle getFocus() = 0;

    /// Starts or restarts the timer id of the window; its expiry is delivered as a message.
    virtual bool setTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds) = 0;
    virtual bool killTimer(WindowHandle window, uintptr_t id) = 0;

    /// Single-character case mapping in the user's locale.
    virtual WideChar charUpper(WideChar ch) = 0;
    virtual WideChar charLower(WideChar ch) = 0;
    virtual bool isCharUpper(WideChar ch) = 0;
    virtual bool isCharLower(WideChar ch) = 0;

    // The settings store (RegOpenKeyExW, RegCreateKeyExW, RegQueryValueExW, RegSetValueExW,
    // RegCloseKey); each returns kErrorSuccess or the error. An empty name is the key's
    // unnamed value.
    /// Opens the settings key; with create, makes it first when it does not exist.
    virtual int32_t regOpenSettingsKey(uint32_t access, bool create, SettingsKey& out) = 0;
    /// Copies the value into data (size bytes available; size becomes the value's size, and
    /// kErrorMoreData tells that data was too small).
    virtual int32_t regQueryValue(SettingsKey key, TextSpan name, uint32_t& type, uint8_t* data,
                                  uint32_t& size) = 0;
    virtual int32_t regSetValue(SettingsKey key, TextSpan name, uint32_t type, const uint8_t* data,
                                uint32_t size) = 0;
    virtual int32_t regCloseKey(SettingsKey key) = 0;
};

// Windows, their messages and the keyboard, as the message hook and the window search see them.
// The numbers are the system's own, so that its implementation passes them through unchanged.

inline constexpr uint32_t kWmNull = 0x0000;
inline constexpr uint32_t kWmSetFocus = 0x0007;
inline constexpr uint32_t kWmKillFocus = 0x0008;
inline constexpr uint32_t kWmPaint = 0x000F;
inline constexpr uint32_t kWmWindowPosChanged = 0x0047;
inline constexpr uint32_t kWmNcDestroy = 0x0082;
inline constexpr uint32_t kWmNcHitTest = 0x0084;
inline constexpr uint32_t kWmKeyDown = 0x0100;
inline constexpr uint32_t kWmKeyUp = 0x0101;
inline constexpr uint32_t kWmChar = 0x0102;
inline constexpr uint32_t kWmSysKeyDown = 0x0104;
inline constexpr uint32_t kWmSysKeyUp = 0x0105;
inline constexpr uint32_t kWmSysChar = 0x0106;
inline constexpr uint32_t kWmTimer = 0x0113;
inline constexpr uint32_t kWmMouseMove = 0x0200;
inline constexpr uint32_t kWmLButtonDown = 0x0201;
inline constexpr uint32_t kWmLButtonUp = 0x0202;

/// Hook kind, hook code and removal flags of a WH_GETMESSAGE hook.
inline constexpr int32_t kWhGetMessage = 3;
inline constexpr int32_t kHcAction = 0;
inline constexpr uint32_t kPmNoRemove = 0;
inline constexpr uint32_t kPmRemove = 1;
inline constexpr uint32_t kPmNoYield = 2;

/// Virtual keys of the modifiers, and MapVirtualKey's virtual-key-to-character translation.
inline constexpr int32_t kVkShift = 0x10;
inline constexpr int32_t kVkControl = 0x11;
inline constexpr int32_t kVkMenu = 0x12;
inline constexpr uint32_t kMapVkToChar = 2;
/// Bytes of a keyboard state: one per virtual key, bit 0x80 down, bit 1 toggled.
inline constexpr uint32_t kKeyboardStateSize = 256;

/// A retrieved message, the seven fields of the system's message record.
struct WindowMessage {
    WindowHandle window = 0;
    uint32_t message = kWmNull;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;
    ScreenPoint point;
    friend bool operator==(const WindowMessage& a, const WindowMessage& b) {
        return a.window == b.window && a.message == b.message && a.wParam == b.wParam &&
               a.lParam == b.lParam && a.time == b.time && a.point.x == b.point.x &&
               a.point.y == b.point.y;
    }
};

using HookHandle = uintptr_t;
/// A WH_GETMESSAGE procedure: the hook code, the removal flag and the retrieved message, which
/// it may change before the caller sees it. The context is the one given at installation; the
/// system's implementation keeps it beside the procedure it installs for it.
using GetMessageProc = intptr_t (*)(void* context, int32_t code, uintptr_t wParam,
                                    WindowMessage& message);
/// A subclass procedure, called before the window's own procedure (SUBCLASSPROC).
using SubclassProc = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam, uintptr_t id, uintptr_t refData);

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    /// The thread's key state of a virtual key: negative while the key is down.
    virtual int16_t getKeyState(int32_t vk) = 0;
    /// kKeyboardStateSize bytes of the thread's key state.
    virtual bool getKeyboardState(uint8_t* state) = 0;
    /// The characters the key gives in the keyboard layout: their count, 0 for none, negative
    /// for a dead key.
    virtual int32_t toUnicode(uint32_t vk, uint32_t scanCode, const uint8_t* state,
                              WideChar* buffer, int32_t capacity, uint32_t flags) = 0;
    virtual uint32_t mapVirtualKey(uint32_t code, uint32_t mapType) = 0;

    virtual uint32_t getCurrentThreadId() = 0;
    /// 0 when the hook cannot be installed.
    virtual HookHandle setWindowsHookEx(int32_t idHook, GetMessageProc proc, void* context,
                                        uint32_t threadId) = 0;
    virtual intptr_t callNextHookEx(HookHandle hook, int32_t code, uintptr_t wParam,
                                    WindowMessage& message) = 0;
    virtual bool unhookWindowsHookEx(HookHandle hook) = 0;

    virtual bool postMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) = 0;
    virtual intptr_t sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) = 0;
    /// false when no message (in the given range, 0 and 0 for all) is waiting.
    virtual bool peekMessage(WindowMessage& out, WindowHandle window, uint32_t first, uint32_t last,
                             uint32_t removeFlags) = 0;
    /// Positive for a message, -1 on failure.
    virtual int32_t getMessage(WindowMessage& out, WindowHandle window, uint32_t first,
                               uint32_t last) = 0;
    /// Posts the character messages a key-down gives; true when it posted any.
    virtual bool translateMessage(const WindowMessage& message) = 0;
    virtual intptr_t dispatchMessage(const WindowMessage& message) = 0;

    virtual bool setWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id,
                                   uintptr_t refData) = 0;
    virtual bool removeWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id) = 0;
    /// Passes a message on to the next subclass, or to the window's own procedure.
    virtual intptr_t defSubclassProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam) = 0;

    /// The next child of parent (0: the top-level windows) after childAfter (0: the first)
    /// with the class and title given; a null class or title matches any.
    virtual WindowHandle findWindowEx(WindowHandle parent, WindowHandle childAfter,
                                      const WideChar* className, const WideChar* title) = 0;
    /// Copies at most capacity - 1 characters and a terminator; the count copied, 0 on failure.
    virtual int32_t getClassName(WindowHandle window, WideChar* buffer, int32_t capacity) = 0;
    virtual int32_t getWindowTextLength(WindowHandle window) = 0;
    virtual int32_t getWindowText(WindowHandle window, WideChar* buffer, int32_t capacity) = 0;
    virtual WindowHandle getParent(WindowHandle window) = 0;
    virtual bool isWindow(WindowHandle window) = 0;
    virtual bool getWindowRect(WindowHandle window, ScreenRect& out) = 0;
    /// The window that captured the mouse; 0 when none did.
    virtual WindowHandle getCapture() = 0;

    virtual bool setProp(WindowHandle window, const WideChar* name, uintptr_t data) = 0;
    /// 0 when the window has no such property.
    virtual uintptr_t getProp(WindowHandle window, const WideChar* name) = 0;
    virtual uintptr_t removeProp(WindowHandle window, const WideChar* name) = 0;

    virtual bool createCaret(WindowHandle window, uintptr_t bitmap, int32_t width,
                             int32_t height) = 0;
    virtual bool showCaret(WindowHandle window) = 0;
    virtual bool setCaretPos(int32_t x, int32_t y) = 0;
    virtual bool destroyCaret() = 0;
};

} // namespace tavik
