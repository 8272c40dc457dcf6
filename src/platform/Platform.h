// The operating-system facilities the engine and the add-in use, each shaped like the system
// call it stands for: beeps, the clipboard, windows and their messages, keyboard state, timers.
#pragma once

#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <string>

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

    // The process environment and the add-in's own files, for the startup file: shaped like
    // GetEnvironmentVariableW, GetModuleFileNameW, and CreateFileW with ReadFile and
    // CloseHandle for a whole file.

    /// The variable's value; false when it is not set.
    virtual bool getEnvironmentVariable(TextSpan name, WideString& out) = 0;
    /// The full file name of the add-in's module; false when it cannot be had.
    virtual bool getModuleFileName(WideString& out) = 0;
    /// The bytes of a file that opens for reading, when there are at most maxBytes of them;
    /// false otherwise, with out left empty.
    virtual bool readWholeFile(TextSpan path, uint64_t maxBytes, std::string& out) = 0;
};

// Windows, their messages and the keyboard, as the message hook and the window search see them.
// The numbers are the system's own, so that its implementation passes them through unchanged.

inline constexpr uint32_t kWmNull = 0x0000;
inline constexpr uint32_t kWmSetFocus = 0x0007;
inline constexpr uint32_t kWmKillFocus = 0x0008;
inline constexpr uint32_t kWmPaint = 0x000F;
/// Paint the client area into the device context of wParam (a print or a test's bitmap).
inline constexpr uint32_t kWmPrintClient = 0x0318;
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

// The add-in's own child windows over the host's panes and their painting, shaped like the
// window-class, window and GDI calls. The numbers are the system's own.

/// A window procedure (WNDPROC) with the context given at the class's registration; the
/// system's implementation keeps it beside the procedure it registers for the class.
using WindowProc = intptr_t (*)(void* context, WindowHandle window, uint32_t message,
                                uintptr_t wParam, intptr_t lParam);
using ModuleInstance = uintptr_t;
using DeviceContext = uintptr_t;
/// A font, brush or pen; 0 is none.
using GdiObject = uintptr_t;
/// A colour as the system packs it: red in the low byte, then green, then blue.
using ColorRef = uint32_t;

constexpr ColorRef rgbColor(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFF;

inline constexpr uint32_t kCsClassDc = 0x0040;
inline constexpr uint32_t kWsChild = 0x40000000;
inline constexpr int32_t kSwHide = 0;
inline constexpr int32_t kSwShowNormal = 1;
inline constexpr int32_t kSwShow = 5;
inline constexpr uintptr_t kIdcArrow = 32512;
inline constexpr uintptr_t kIdcHand = 32649;
/// SetWindowPos: the topmost band, keeping place and size.
inline constexpr WindowHandle kHwndTopmost = static_cast<WindowHandle>(-1);
inline constexpr uint32_t kSwpNoSize = 0x0001;
inline constexpr uint32_t kSwpNoMove = 0x0002;
/// GetDeviceCaps: dots per inch vertically.
inline constexpr int32_t kLogPixelsY = 90;
/// GetStockObject: the brush and pen whose colours the device context holds.
inline constexpr int32_t kDcBrush = 18;
inline constexpr int32_t kDcPen = 19;
inline constexpr uint32_t kEtoClipped = 0x0004;
/// A message box with an OK button only (MB_OK).
inline constexpr uint32_t kMessageBoxOk = 0;
inline constexpr int32_t kFwNormal = 400;
inline constexpr int32_t kFwBold = 700;
inline constexpr uint8_t kDefaultCharset = 1;
/// FIXED_PITCH | FF_MODERN.
inline constexpr uint8_t kFixedPitchModern = 0x31;

/// WNDCLASSA, the fields the add-in fills.
struct WindowClass {
    uint32_t style = 0;
    WindowProc procedure = nullptr;
    int32_t classExtra = 0;
    int32_t windowExtra = 0;
    ModuleInstance instance = 0;
    uintptr_t icon = 0;
    uintptr_t cursor = 0;
    uintptr_t background = 0;
    const char* menuName = nullptr;
    const char* className = nullptr;
    void* context = nullptr;
};

/// PAINTSTRUCT: the device context to paint with and the region to paint.
struct PaintInfo {
    DeviceContext dc = 0;
    bool erase = false;
    ScreenRect paint;
};

/// LOGFONTW, the fields the add-in fills; a negative height is the character height.
struct FontSpec {
    int32_t height = 0;
    int32_t weight = kFwNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = kDefaultCharset;
    uint8_t pitchAndFamily = 0;
    const WideChar* faceName = nullptr;
};

class ChildWindows {
public:
    virtual ~ChildWindows() = default;

    /// The class atom; 0 on failure (also when the class exists).
    virtual uint16_t registerClassA(const WindowClass& windowClass) = 0;
    virtual uintptr_t loadCursor(ModuleInstance instance, uintptr_t id) = 0;
    /// Coordinates are the parent's client coordinates; 0 on failure.
    virtual WindowHandle createWindowExA(uint32_t exStyle, const char* className, const char* title,
                                         uint32_t style, int32_t x, int32_t y, int32_t width,
                                         int32_t height, WindowHandle parent, uintptr_t menu,
                                         ModuleInstance instance, void* param) = 0;
    virtual bool destroyWindow(WindowHandle window) = 0;
    /// Whether the window was visible before.
    virtual bool showWindow(WindowHandle window, int32_t command) = 0;
    virtual bool isWindowVisible(WindowHandle window) = 0;
    /// Sends WM_PAINT at once when the window has an update region.
    virtual bool updateWindow(WindowHandle window) = 0;
    virtual bool moveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width,
                            int32_t height, bool repaint) = 0;
    virtual bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y,
                              int32_t width, int32_t height, uint32_t flags) = 0;
    /// A null rectangle is the whole client area.
    virtual bool invalidateRect(WindowHandle window, const ScreenRect* rect, bool erase) = 0;
    /// Whether the window has an update region; its bounds in rect when given.
    virtual bool getUpdateRect(WindowHandle window, ScreenRect* rect, bool erase) = 0;
    virtual DeviceContext beginPaint(WindowHandle window, PaintInfo& info) = 0;
    virtual bool endPaint(WindowHandle window, const PaintInfo& info) = 0;
    /// The window's extra memory at a byte offset; the previous value.
    virtual intptr_t setWindowLongPtr(WindowHandle window, int32_t index, intptr_t value) = 0;
    virtual intptr_t getWindowLongPtr(WindowHandle window, int32_t index) = 0;
    virtual intptr_t defWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) = 0;
};

class PaintSurface {
public:
    virtual ~PaintSurface() = default;

    /// A memory device context compatible with dc (0: the screen); 0 on failure.
    virtual DeviceContext createCompatibleDC(DeviceContext dc) = 0;
    virtual bool deleteDC(DeviceContext dc) = 0;
    virtual int32_t getDeviceCaps(DeviceContext dc, int32_t index) = 0;
    virtual GdiObject createFontIndirect(const FontSpec& font) = 0;
    virtual bool deleteObject(GdiObject object) = 0;
    virtual GdiObject getStockObject(int32_t index) = 0;
    /// The object previously selected of the same kind; 0 on failure.
    virtual GdiObject selectObject(DeviceContext dc, GdiObject object) = 0;
    /// The colour setters answer the previous colour, kInvalidColor on failure.
    virtual ColorRef setDCBrushColor(DeviceContext dc, ColorRef color) = 0;
    virtual ColorRef setDCPenColor(DeviceContext dc, ColorRef color) = 0;
    virtual ColorRef setTextColor(DeviceContext dc, ColorRef color) = 0;
    virtual ColorRef setBkColor(DeviceContext dc, ColorRef color) = 0;
    /// Filled with the selected brush and framed with the selected pen.
    virtual bool rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) = 0;
    /// dx null: the font's own character spacing.
    virtual bool extTextOutW(DeviceContext dc, int32_t x, int32_t y, uint32_t options,
                             const ScreenRect* clip, const WideChar* text, uint32_t count,
                             const int32_t* dx) = 0;
};

// Modeless dialogs made from the add-in module's dialog templates, shaped like CreateDialogParamW
// and the dialog manager's calls. The numbers are the system's own.

inline constexpr uint32_t kWmDestroy = 0x0002;
inline constexpr uint32_t kWmClose = 0x0010;
/// A control's font: WM_SETFONT sets it (wParam the font, lParam whether to redraw), WM_GETFONT
/// answers it; a dialog answers the font of its template.
inline constexpr uint32_t kWmSetFont = 0x0030;
inline constexpr uint32_t kWmGetFont = 0x0031;
inline constexpr uint32_t kWmInitDialog = 0x0110;
/// wParam: the control id in the low word, the notification in the high word: kBnClicked for
/// a button, and the same number (STN_CLICKED) for a static text that notifies.
inline constexpr uint32_t kWmCommand = 0x0111;
inline constexpr uint32_t kBnClicked = 0;
/// A button clicked as by the mouse: a check box of automatic style toggles first.
inline constexpr uint32_t kBmClick = 0x00F5;
inline constexpr uint32_t kBstUnchecked = 0;
inline constexpr uint32_t kBstChecked = 1;
/// Sent to a dialog while the mouse is over it: wParam the window under the mouse. A dialog
/// procedure that sets the cursor answers true with true as its message result.
inline constexpr uint32_t kWmSetCursor = 0x0020;
/// Sent to a dialog before a static text paints: wParam its device context, lParam the text's
/// window; the dialog procedure answers the brush of the background.
inline constexpr uint32_t kWmCtlColorStatic = 0x0138;
/// SetWindowLongPtr index of a dialog procedure's message result.
inline constexpr int32_t kDwlpMsgResult = 0;
inline constexpr int32_t kColorBtnFace = 15;
/// GetSystemMetrics: the primary screen's width and height.
inline constexpr int32_t kSmCxScreen = 0;
inline constexpr int32_t kSmCyScreen = 1;
inline constexpr uint32_t kVkReturn = 0x0D;
inline constexpr uint32_t kVkEscape = 0x1B;

/// A dialog procedure (DLGPROC) with the context given at creation: true for a message it
/// handled. The system's implementation keeps the context beside the procedure it installs.
using DialogProc = intptr_t (*)(void* context, WindowHandle dialog, uint32_t message,
                                uintptr_t wParam, intptr_t lParam);

class DialogWindows {
public:
    virtual ~DialogWindows() = default;

    /// A hidden modeless dialog from the module's template; its procedure has had
    /// WM_INITDIALOG when this returns. 0 when there is no such template.
    virtual WindowHandle createDialogParam(ModuleInstance instance, int32_t templateId,
                                           WindowHandle owner, DialogProc proc, void* context) = 0;
    /// The control of the dialog with the id; 0 when it has none.
    virtual WindowHandle getDlgItem(WindowHandle dialog, int32_t control) = 0;
    virtual bool checkDlgButton(WindowHandle dialog, int32_t control, uint32_t check) = 0;
    virtual uint32_t isDlgButtonChecked(WindowHandle dialog, int32_t control) = 0;
    /// Handles the message when it is for the dialog or one of its controls (Tab, Enter and
    /// Esc included) and then true: the caller must not dispatch it again.
    virtual bool isDialogMessage(WindowHandle dialog, const WindowMessage& message) = 0;
    virtual bool setForegroundWindow(WindowHandle window) = 0;
    virtual int32_t getSystemMetrics(int32_t index) = 0;
    /// ShellExecuteW: opens the file or web address with the verb ("open") for the owner;
    /// false when the shell could not.
    virtual bool shellExecute(WindowHandle owner, TextSpan verb, TextSpan file, int32_t show) = 0;

    virtual ColorRef getSysColor(int32_t index) = 0;
    /// The system's own brush of the colour; never to be deleted.
    virtual GdiObject getSysColorBrush(int32_t index) = 0;
    /// The cursor before.
    virtual uintptr_t setCursor(uintptr_t cursor) = 0;
    /// GetObjectW of a font: its description, with the face copied into face (at most
    /// capacity characters with the terminator) and faceName pointing there.
    virtual bool getFontObject(GdiObject font, FontSpec& out, WideChar* face, int32_t capacity) = 0;

    // The window, message and font calls a dialog needs; the same as those of the blocks above.
    virtual intptr_t sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) = 0;
    virtual GdiObject createFontIndirect(const FontSpec& font) = 0;
    virtual bool deleteObject(GdiObject object) = 0;
    virtual GdiObject selectObject(DeviceContext dc, GdiObject object) = 0;
    virtual ColorRef setTextColor(DeviceContext dc, ColorRef color) = 0;
    virtual ColorRef setBkColor(DeviceContext dc, ColorRef color) = 0;
    virtual uintptr_t loadCursor(ModuleInstance instance, uintptr_t id) = 0;
    virtual intptr_t setWindowLongPtr(WindowHandle window, int32_t index, intptr_t value) = 0;
    virtual bool destroyWindow(WindowHandle window) = 0;
    virtual bool showWindow(WindowHandle window, int32_t command) = 0;
    virtual bool getWindowRect(WindowHandle window, ScreenRect& out) = 0;
    virtual bool moveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width,
                            int32_t height, bool repaint) = 0;
    virtual bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y,
                              int32_t width, int32_t height, uint32_t flags) = 0;
};

} // namespace tavik
