// An in-memory stand-in for the operating system, used by tests and the terminal front end:
// windows with classes, titles and procedures, one thread's message queue with its hooks and
// keyboard, a clipboard with formats, timers and a beep count; child windows with classes and
// a paint surface that records what was painted; modeless dialogs made from templates given to
// it, with check boxes and buttons as child windows.
#pragma once

#include "MemoryKeyboardLayout.h"
#include "Platform.h"
#include "foundation/WideString.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavik {

class MemoryPlatform final : public Platform,
                             public WindowSystem,
                             public ChildWindows,
                             public PaintSurface,
                             public DialogWindows {
public:
    MemoryPlatform();
    ~MemoryPlatform() override;
    MemoryPlatform(const MemoryPlatform&) = delete;
    MemoryPlatform& operator=(const MemoryPlatform&) = delete;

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
    WindowHandle getFocus() override { return focus_; }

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
    bool getModuleFileName(WideString& out) override;
    bool readWholeFile(TextSpan path, uint64_t maxBytes, std::string& out) override;
    /// The environment and the files the in-memory platform answers from; none at first.
    void setEnvironmentVariable(const std::u16string& name, const std::u16string& value) {
        environment_[name] = value;
    }
    void setModuleFileName(const std::u16string& name) { moduleFileName_ = name; }
    void addFile(const std::u16string& path, const std::string& bytes) { files_[path] = bytes; }

    /// One stored value of the settings key.
    struct StoredValue {
        uint32_t type = 0;
        std::vector<uint8_t> bytes;
    };
    using StoredValues = std::map<std::u16string, StoredValue>;
    /// Whether the settings key exists, and its values.
    bool settingsKeyExists() const { return settingsKeyExists_; }
    const StoredValues& storedValues() const { return storedValues_; }
    /// Puts a value in the key (which then exists), as another program would.
    void putStoredValue(const std::u16string& name, uint32_t type, std::vector<uint8_t> bytes);
    /// Called after each value written, with every value: a store that keeps them elsewhere
    /// (a file) saves them; an answer other than kErrorSuccess fails the write.
    void setStorePersister(std::function<int32_t(const StoredValues&)> persister) {
        persister_ = std::move(persister);
    }

    /// Creates a window at a rectangle of the screen; its client area is the whole rectangle.
    WindowHandle createWindow(WindowHandle parent, ScreenRect screenRect, const char* className);
    void moveWindow(WindowHandle window, ScreenRect screenRect);
    /// Destroys the window and its children, each receiving WM_NCDESTROY first; messages
    /// already posted to them stay in the queue, as they do in the system.
    bool destroyWindow(WindowHandle window) override;
    bool windowExists(WindowHandle window) const;
    /// Gives the keyboard focus to an existing window; as in the system, WM_KILLFOCUS and
    /// WM_SETFOCUS are sent to the procedures, never posted.
    void setFocus(WindowHandle window);

    /// Writes text on the clipboard as another program would (CF_UNICODETEXT only).
    void putForeignText(TextSpan text);
    /// The CF_UNICODETEXT contents, without the terminating zero.
    WideString clipboardText() const;

    uint32_t beepCount() const { return beeps_; }
    /// What every later message box answers; Yes until set.
    void setMessageBoxAnswer(int32_t answer) { answer_ = answer; }
    /// Answers every later message box in place of the set answer, as a front end that shows
    /// the question does; empty gives the set answer back.
    using MessageBoxHandler = std::function<int32_t(TextSpan text, uint32_t type)>;
    void setMessageBoxHandler(MessageBoxHandler handler) { questionHandler_ = std::move(handler); }
    uint32_t messageBoxCount() const { return questions_; }
    /// The text of the last message box shown.
    const WideString& lastMessageBoxText() const { return lastQuestion_; }
    /// The period of a running timer, or 0 when it does not run.
    uint32_t timerPeriod(WindowHandle window, uintptr_t id) const;
    /// Fails the next clipboard open, to exercise callers' failure paths.
    void failNextClipboardOpen() { failOpen_ = true; }

    int16_t getKeyState(int32_t vk) override;
    bool getKeyboardState(uint8_t* state) override;
    int32_t toUnicode(uint32_t vk, uint32_t scanCode, const uint8_t* state, WideChar* buffer,
                      int32_t capacity, uint32_t flags) override;
    uint32_t mapVirtualKey(uint32_t code, uint32_t mapType) override;
    uint32_t getCurrentThreadId() override { return kThreadId; }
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
    bool isWindow(WindowHandle window) override { return windowExists(window); }
    bool getWindowRect(WindowHandle window, ScreenRect& out) override;
    WindowHandle getCapture() override { return capture_; }
    bool setProp(WindowHandle window, const WideChar* name, uintptr_t data) override;
    uintptr_t getProp(WindowHandle window, const WideChar* name) override;
    uintptr_t removeProp(WindowHandle window, const WideChar* name) override;
    bool createCaret(WindowHandle window, uintptr_t bitmap, int32_t width, int32_t height) override;
    bool showCaret(WindowHandle window) override;
    bool setCaretPos(int32_t x, int32_t y) override;
    bool destroyCaret() override;

    // The simulation's own controls, for tests and the simulated word processor.

    /// The procedure of a window, called for each message dispatched or sent to it.
    using WindowProcedure = std::function<intptr_t(WindowHandle, uint32_t, uintptr_t, intptr_t)>;
    /// Creates a window with a class, a title and a procedure (null: one that answers 0).
    WindowHandle createWindow(WindowHandle parent, ScreenRect screenRect, std::u16string className,
                              std::u16string title, WindowProcedure procedure);
    void setWindowText(WindowHandle window, std::u16string title);
    /// Replaces the window's own procedure, as its program does when it sets one.
    void setWindowProcedure(WindowHandle window, WindowProcedure procedure);
    bool setParent(WindowHandle window, WindowHandle parent);
    void setCapture(WindowHandle window);
    void releaseCapture() { capture_ = 0; }
    void setKeyboardLayout(KeyboardLayout layout) { layout_ = layout; }
    /// A key pressed or released as the keyboard delivers it: the key state changes for the
    /// thread once the message is retrieved, and WM_SYSKEYDOWN stands for WM_KEYDOWN while
    /// Alt is down without Ctrl.
    void keyDown(uint32_t vk);
    void keyUp(uint32_t vk);
    /// The left button pressed or released at a client point of the window under the mouse.
    void mouseButton(WindowHandle window, bool down, ScreenPoint client);
    void mouseMove(WindowHandle window, ScreenPoint client);
    /// Lets time pass: every timer that falls due posts one WM_TIMER (at most one waits).
    void advanceTime(uint32_t milliseconds);
    uint32_t queuedMessageCount() const { return static_cast<uint32_t>(queue_.size()); }
    /// Fails the next hook installation, to exercise callers' failure paths.
    void failNextHookInstall() { failHook_ = true; }
    uint32_t hookCount() const { return static_cast<uint32_t>(hooks_.size()); }
    uint32_t subclassCount(WindowHandle window) const;
    /// The caret: its window (0 when there is none) and rectangle.
    WindowHandle caretWindow() const { return caret_.window; }
    bool caretVisible() const { return caret_.visible; }

    ScreenRect caretRect() const { return caret_.rect; }

    uint16_t registerClassA(const WindowClass& windowClass) override;
    uintptr_t loadCursor(ModuleInstance instance, uintptr_t id) override;
    WindowHandle createWindowExA(uint32_t exStyle, const char* className, const char* title,
                                 uint32_t style, int32_t x, int32_t y, int32_t width,
                                 int32_t height, WindowHandle parent, uintptr_t menu,
                                 ModuleInstance instance, void* param) override;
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
    /// Enter stands for OK and Esc for Cancel, as the default button and the dialog manager
    /// make them; any other message for the dialog is dispatched.
    bool isDialogMessage(WindowHandle dialog, const WindowMessage& message) override;
    bool setForegroundWindow(WindowHandle window) override;
    int32_t getSystemMetrics(int32_t index) override;
    bool getFontObject(GdiObject font, FontSpec& out, WideChar* face, int32_t capacity) override;
    /// A light grey for every index.
    ColorRef getSysColor(int32_t index) override;
    GdiObject getSysColorBrush(int32_t index) override;
    uintptr_t setCursor(uintptr_t cursor) override;
    uintptr_t cursor() const { return cursor_; }
    /// Recorded, never opened: openedFiles() lists them.
    bool shellExecute(WindowHandle owner, TextSpan verb, TextSpan file, int32_t show) override;

    /// A control of a dialog template: a button (an automatic check box or a push button) or
    /// a static text.
    enum class ControlKind { CheckBox, PushButton, Text };
    struct DialogControl {
        int32_t id = 0;
        ControlKind kind = ControlKind::Text;
        std::u16string text;
    };
    /// A dialog template, its size in pixels.
    struct DialogTemplate {
        std::u16string title;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<DialogControl> controls;
    };
    /// The template createDialogParam makes a dialog from, for any module.
    void defineDialog(int32_t templateId, DialogTemplate dialog) {
        templates_[templateId] = std::move(dialog);
    }
    WindowHandle foregroundWindow() const { return foreground_; }
    /// The files and addresses shellExecute opened, in order.
    const std::vector<std::u16string>& openedFiles() const { return opened_; }
    bool isTopmost(WindowHandle window) const;
    /// The screen's size in pixels; 1024 by 768 until set.
    void setScreenSize(int32_t width, int32_t height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    /// A rectangle drawn, with the colours of the brush and pen it was drawn with.
    struct PaintedRect {
        ScreenRect rect;
        ColorRef brush = 0;
        ColorRef pen = 0;
    };
    /// A text drawn: where, clipped to what, in which colours and font.
    struct PaintedText {
        int32_t x = 0;
        int32_t y = 0;
        ScreenRect clip;
        bool clipped = false;
        std::u16string text;
        ColorRef color = 0;
        ColorRef background = 0;
        GdiObject font = 0;
    };
    /// What the window's last painting drew, and how many paintings it had.
    struct Painting {
        std::vector<PaintedRect> rects;
        std::vector<PaintedText> texts;
        uint32_t count = 0;
    };
    /// The last painting of the window; empty for a window never painted.
    Painting painting(WindowHandle window) const;
    /// The window's rectangle in its parent's client coordinates.
    ScreenRect placement(WindowHandle window) const;
    /// The font a window was given, or its dialog's own.
    GdiObject windowFont(WindowHandle window) const;
    /// The face and height of a font made, and its weight.
    std::u16string fontFace(GdiObject font) const;
    int32_t fontHeight(GdiObject font) const;
    int32_t fontWeight(GdiObject font) const;
    /// Dots per inch of the screen; 96 until set.
    void setScreenDpi(int32_t dpi) { dpi_ = dpi; }
    /// Fails the next window creation, to exercise callers' failure paths.
    void failNextWindowCreation() { failCreate_ = true; }
    /// The windows that exist, of a class.
    uint32_t windowCount(const char* className) const;

    static constexpr uint32_t kThreadId = 1;

private:
    struct Subclass {
        SubclassProc proc = nullptr;
        uintptr_t id = 0;
        uintptr_t refData = 0;
    };
    struct Window {
        WindowHandle parent = 0;
        ScreenRect rect;
        std::string className;
        std::u16string wideClass;
        std::u16string title;
        WindowProcedure procedure;
        std::vector<Subclass> subclasses;
        std::map<std::u16string, uintptr_t> properties;
        bool visible = false;
        bool needsPaint = false;
        bool topmost = false;
        /// A dialog's control: its id and, for a check box, its state.
        int32_t controlId = 0;
        bool checked = false;
        /// What WM_GETFONT answers: a dialog's template font, or the font a control was given.
        GdiObject font = 0;
        std::map<int32_t, intptr_t> extra;
        Painting painting;
    };
    /// The state a device context keeps between calls.
    struct DcState {
        WindowHandle window = 0;
        GdiObject font = 0;
        GdiObject brush = 0;
        GdiObject pen = 0;
        ColorRef brushColor = 0xFFFFFF;
        ColorRef penColor = 0;
        ColorRef textColor = 0;
        ColorRef background = 0xFFFFFF;
    };
    struct Font {
        std::u16string face;
        FontSpec made;
    };
    struct QueuedMessage {
        WindowMessage message;
        /// The keyboard's state after this input, taken over when the message is retrieved.
        bool input = false;
        std::array<uint8_t, kKeyboardStateSize> stateAfter{};
    };
    struct Hook {
        HookHandle handle = 0;
        GetMessageProc proc = nullptr;
        void* context = nullptr;
    };
    struct Timer {
        uint32_t period = 0;
        uint64_t due = 0;
    };
    struct Caret {
        WindowHandle window = 0;
        bool visible = false;
        ScreenRect rect;
    };

    Window* find(WindowHandle window);
    /// Whether the window's extra memory holds a pointer at index, as the system checks it: a
    /// registered class's windows have the bytes the class asked for; the system's own slots
    /// (negative) and windows of classes it made itself (dialogs, the host's) always have it.
    bool hasSlot(const Window& window, int32_t index) const;
    bool retrieve(WindowMessage& out, WindowHandle window, uint32_t first, uint32_t last,
                  uint32_t removeFlags);
    intptr_t callHooks(size_t below, int32_t code, uintptr_t wParam, WindowMessage& message);
    intptr_t callProcedure(WindowHandle window, size_t subclassesLeft, uint32_t message,
                           uintptr_t wParam, intptr_t lParam);
    void postInput(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    void destroyTree(WindowHandle window);
    /// A dialog control's procedure: BM_CLICK toggles a check box and tells the dialog;
    /// WM_SETFONT and WM_GETFONT keep and answer its font.
    intptr_t controlMessage(WindowHandle control, uint32_t message, uintptr_t wParam,
                            bool checkBox);

    std::map<WindowHandle, Window> windows_;
    WindowHandle nextWindow_ = 0x100;
    WindowHandle focus_ = 0;
    std::map<uint32_t, std::vector<uint8_t>> clipboard_;
    std::vector<std::u16string> formatNames_;
    bool clipboardOpen_ = false;
    bool failOpen_ = false;
    std::map<std::pair<WindowHandle, uintptr_t>, Timer> timers_;
    uint32_t beeps_ = 0;
    bool settingsKeyExists_ = false;
    uint32_t openKeys_ = 0;
    StoredValues storedValues_;
    std::function<int32_t(const StoredValues&)> persister_;
    int32_t answer_ = kAnswerYes;
    MessageBoxHandler questionHandler_;
    uint32_t questions_ = 0;
    WideString lastQuestion_;
    std::deque<QueuedMessage> queue_;
    std::vector<Hook> hooks_;
    HookHandle nextHook_ = 0x10;
    bool failHook_ = false;
    /// The thread's key state, and the keyboard's, which runs ahead of it by the input queued.
    std::array<uint8_t, kKeyboardStateSize> keyState_{};
    std::array<uint8_t, kKeyboardStateSize> keyboard_{};
    KeyboardLayout layout_ = KeyboardLayout::UnitedStates;
    WindowHandle capture_ = 0;
    uint64_t now_ = 0;
    Caret caret_;
    /// The subclass being called for each window, so that defSubclassProc calls the next one.
    std::map<WindowHandle, size_t> subclassDepth_;
    void* locale_ = nullptr;
    std::map<std::string, WindowClass> classes_;
    std::map<DeviceContext, DcState> dcs_;
    DeviceContext nextDc_ = 0x5000;
    std::map<GdiObject, Font> fonts_;
    GdiObject nextObject_ = 0x9000;
    int32_t dpi_ = 96;
    bool failCreate_ = false;
    std::map<std::u16string, std::u16string> environment_;
    std::u16string moduleFileName_;
    std::map<std::u16string, std::string> files_;
    std::map<int32_t, DialogTemplate> templates_;
    WindowHandle foreground_ = 0;
    std::vector<std::u16string> opened_;
    uintptr_t cursor_ = 0;
    int32_t screenWidth_ = 1024;
    int32_t screenHeight_ = 768;
};

} // namespace tavik
