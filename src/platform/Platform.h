// The operating-system facilities the engine uses, each shaped like the system call it stands
// for: beeps, the clipboard, window geometry, timers and single-character case mapping.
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

} // namespace tavik
