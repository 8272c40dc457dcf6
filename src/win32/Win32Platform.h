// The platform over the Win32 API: each call is the system call it is shaped after, with the
// handles and numbers passed through. The settings live under HKEY_CURRENT_USER at a key given
// at construction; window procedures, hooks and subclasses reach their callers' contexts
// through thunks kept here, since the system's callbacks carry none.
#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>
#include <vector>

namespace tavik {

/// The settings key under HKEY_CURRENT_USER that the add-in uses.
inline constexpr const char16_t* kTavikSettingsKey = u"Software\\TavikW";

class Win32Platform final : public Platform,
                            public WindowSystem,
                            public ChildWindows,
                            public PaintSurface,
                            public DialogWindows {
public:
    explicit Win32Platform(std::u16string settingsKey = kTavikSettingsKey);
    /// Takes back what this platform left registered: its dialogs, subclasses and window
    /// classes.
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    bool messageBeep(uint32_t type) override;
    int32_t messageBox(WindowHandle owner, TextSpan text, TextSpan caption, uint32_t type) override;

    bool openClipboard(WindowHandle owner) override;
    bool closeClipboard() override;
    bool emptyClipboard() override;
    uint32_t registerClipboardFormat(TextSpan name) override;
    bool isClipboardFormatAvailable(uint32_t format) override;
    uint32_t countClipboardFormats() override;
    bool setClipboardData(uint32_t format, const uint8_t* bytes, uint32_t size) override;
    bool getClipboardData(uint32_t format, GrowArray<uint8_t>& out) override;

    bool getClientRect(WindowHandle window, ScreenRect& out) override;
    bool screenToClient(WindowHandle window, ScreenPoint& point) override;
    WindowHandle getFocus() override;

    bool setTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds) override;
    bool killTimer(WindowHandle window, uintptr_t id) override;

    WideChar charUpper(WideChar ch) override;
    WideChar charLower(WideChar ch) override;
    bool isCharUpper(WideChar ch) override;
    bool isCharLower(WideChar ch) override;

    int32_t regOpenSettingsKey(uint32_t access, bool create, SettingsKey& out) override;
    int32_t regQueryValue(SettingsKey key, TextSpan name, uint32_t& type, uint8_t* data,
                          uint32_t& size) override;
    int32_t regSetValue(SettingsKey key, TextSpan name, uint32_t type, const uint8_t* data,
                        uint32_t size) override;
    int32_t regCloseKey(SettingsKey key) override;

    bool getEnvironmentVariable(TextSpan name, WideString& out) override;
    /// The module that holds this code: the add-in's DLL, or a test's program.
    bool getModuleFileName(WideString& out) override;
    bool readWholeFile(TextSpan path, uint64_t maxBytes, std::string& out) override;

    int16_t getKeyState(int32_t vk) override;
    bool getKeyboardState(uint8_t* state) override;
    int32_t toUnicode(uint32_t vk, uint32_t scanCode, const uint8_t* state, WideChar* buffer,
                      int32_t capacity, uint32_t flags) override;
    uint32_t mapVirtualKey(uint32_t code, uint32_t mapType) override;
    uint32_t getCurrentThreadId() override;
    /// Only WH_GETMESSAGE, the one kind whose procedure the interface describes.
    HookHandle setWindowsHookEx(int32_t idHook, GetMessageProc proc, void* context,
                                uint32_t threadId) override;
    intptr_t callNextHookEx(HookHandle hook, int32_t code, uintptr_t wParam,
                            WindowMessage& message) override;
    bool unhookWindowsHookEx(HookHandle hook) override;
    bool postMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                     intptr_t lParam) override;
    intptr_t sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) override;
    bool peekMessage(WindowMessage& out, WindowHandle window, uint32_t first, uint32_t last,
                     uint32_t removeFlags) override;
    int32_t getMessage(WindowMessage& out, WindowHandle window, uint32_t first,
                       uint32_t last) override;
    bool translateMessage(const WindowMessage& message) override;
    intptr_t dispatchMessage(const WindowMessage& message) override;
    bool setWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id,
                           uintptr_t refData) override;
    bool removeWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id) override;
    intptr_t defSubclassProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) override;
    WindowHandle findWindowEx(WindowHandle parent, WindowHandle childAfter,
                              const WideChar* className, const WideChar* title) override;
    int32_t getClassName(WindowHandle window, WideChar* buffer, int32_t capacity) override;
    int32_t getWindowTextLength(WindowHandle window) override;
    int32_t getWindowText(WindowHandle window, WideChar* buffer, int32_t capacity) override;
    WindowHandle getParent(WindowHandle window) override;
    bool isWindow(WindowHandle window) override;
    bool getWindowRect(WindowHandle window, ScreenRect& out) override;
    WindowHandle getCapture() override;
    bool setProp(WindowHandle window, const WideChar* name, uintptr_t data) override;
    uintptr_t getProp(WindowHandle window, const WideChar* name) override;
    uintptr_t removeProp(WindowHandle window, const WideChar* name) override;
    bool createCaret(WindowHandle window, uintptr_t bitmap, int32_t width, int32_t height) override;
    bool showCaret(WindowHandle window) override;
    bool setCaretPos(int32_t x, int32_t y) override;
    bool destroyCaret() override;

    uint16_t registerClassA(const WindowClass& windowClass) override;
    uintptr_t loadCursor(ModuleInstance instance, uintptr_t id) override;
    WindowHandle createWindowExA(uint32_t exStyle, const char* className, const char* title,
                                 uint32_t style, int32_t x, int32_t y, int32_t width,
                                 int32_t height, WindowHandle parent, uintptr_t menu,
                                 ModuleInstance instance, void* param) override;
    bool destroyWindow(WindowHandle window) override;
    bool showWindow(WindowHandle window, int32_t command) override;
    bool isWindowVisible(WindowHandle window) override;
    bool updateWindow(WindowHandle window) override;
    bool moveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                    bool repaint) override;
    bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y,
                      int32_t width, int32_t height, uint32_t flags) override;
    bool invalidateRect(WindowHandle window, const ScreenRect* rect, bool erase) override;
    bool getUpdateRect(WindowHandle window, ScreenRect* rect, bool erase) override;
    DeviceContext beginPaint(WindowHandle window, PaintInfo& info) override;
    bool endPaint(WindowHandle window, const PaintInfo& info) override;
    intptr_t setWindowLongPtr(WindowHandle window, int32_t index, intptr_t value) override;
    intptr_t getWindowLongPtr(WindowHandle window, int32_t index) override;
    intptr_t defWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) override;

    DeviceContext createCompatibleDC(DeviceContext dc) override;
    bool deleteDC(DeviceContext dc) override;
    int32_t getDeviceCaps(DeviceContext dc, int32_t index) override;
    GdiObject createFontIndirect(const FontSpec& font) override;
    bool deleteObject(GdiObject object) override;
    GdiObject getStockObject(int32_t index) override;
    GdiObject selectObject(DeviceContext dc, GdiObject object) override;
    ColorRef setDCBrushColor(DeviceContext dc, ColorRef color) override;
    ColorRef setDCPenColor(DeviceContext dc, ColorRef color) override;
    ColorRef setTextColor(DeviceContext dc, ColorRef color) override;
    ColorRef setBkColor(DeviceContext dc, ColorRef color) override;
    bool rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                   int32_t bottom) override;
    bool extTextOutW(DeviceContext dc, int32_t x, int32_t y, uint32_t options,
                     const ScreenRect* clip, const WideChar* text, uint32_t count,
                     const int32_t* dx) override;

    WindowHandle createDialogParam(ModuleInstance instance, int32_t templateId, WindowHandle owner,
                                   DialogProc proc, void* context) override;
    WindowHandle getDlgItem(WindowHandle dialog, int32_t control) override;
    bool checkDlgButton(WindowHandle dialog, int32_t control, uint32_t check) override;
    uint32_t isDlgButtonChecked(WindowHandle dialog, int32_t control) override;
    bool isDialogMessage(WindowHandle dialog, const WindowMessage& message) override;
    bool setForegroundWindow(WindowHandle window) override;
    int32_t getSystemMetrics(int32_t index) override;
    bool shellExecute(WindowHandle owner, TextSpan verb, TextSpan file, int32_t show) override;
    bool getFontObject(GdiObject font, FontSpec& out, WideChar* face, int32_t capacity) override;
    ColorRef getSysColor(int32_t index) override;
    GdiObject getSysColorBrush(int32_t index) override;
    uintptr_t setCursor(uintptr_t cursor) override;

    /// One dialog made through this platform: the system's dialog procedure finds it in the
    /// dialog's user data from WM_INITDIALOG on, and drops it at WM_NCDESTROY.
    struct Dialog {
        Win32Platform* owner = nullptr;
        DialogProc proc = nullptr;
        void* context = nullptr;
        WindowHandle window = 0;
    };
    void dropDialog(const Dialog* dialog);

    /// One subclass installed through this platform: the system sees one thunk, whose
    /// reference data is this record.
    struct Subclass {
        Win32Platform* owner = nullptr;
        WindowHandle window = 0;
        SubclassProc proc = nullptr;
        uintptr_t id = 0;
        uintptr_t refData = 0;
    };

private:
    /// A window class registered through this platform, unregistered with it.
    struct RegisteredClass {
        uint16_t atom = 0;
        ModuleInstance instance = 0;
    };

    void unregisterClasses();

    std::u16string settingsKey_;
    std::vector<std::unique_ptr<Subclass>> subclasses_;
    std::vector<std::unique_ptr<Dialog>> dialogs_;
    std::vector<RegisteredClass> classes_;
};

} // namespace tavik
