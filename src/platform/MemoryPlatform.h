// An in-memory stand-in for the operating system, used by tests and the terminal front end:
// it keeps windows with screen rectangles, a clipboard with formats, timers and a beep count.
#pragma once

#include "Platform.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavik {

class MemoryPlatform final : public Platform {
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
    void destroyWindow(WindowHandle window);
    bool windowExists(WindowHandle window) const;
    /// Gives the keyboard focus to an existing window.
    void setFocus(WindowHandle window);

    /// Writes text on the clipboard as another program would (CF_UNICODETEXT only).
    void putForeignText(TextSpan text);
    /// The CF_UNICODETEXT contents, without the terminating zero.
    WideString clipboardText() const;

    uint32_t beepCount() const { return beeps_; }
    /// What every later message box answers; Yes until set.
    void setMessageBoxAnswer(int32_t answer) { answer_ = answer; }
    uint32_t messageBoxCount() const { return questions_; }
    /// The text of the last message box shown.
    const WideString& lastMessageBoxText() const { return lastQuestion_; }
    /// The period of a running timer, or 0 when it does not run.
    uint32_t timerPeriod(WindowHandle window, uintptr_t id) const;
    /// Fails the next clipboard open, to exercise callers' failure paths.
    void failNextClipboardOpen() { failOpen_ = true; }

private:
    struct Window {
        WindowHandle parent = 0;
        ScreenRect rect;
        std::string className;
    };

    std::map<WindowHandle, Window> windows_;
    WindowHandle nextWindow_ = 0x100;
    WindowHandle focus_ = 0;
    std::map<uint32_t, std::vector<uint8_t>> clipboard_;
    std::vector<std::u16string> formatNames_;
    bool clipboardOpen_ = false;
    bool failOpen_ = false;
    std::map<std::pair<WindowHandle, uintptr_t>, uint32_t> timers_;
    uint32_t beeps_ = 0;
    bool settingsKeyExists_ = false;
    uint32_t openKeys_ = 0;
    StoredValues storedValues_;
    std::function<int32_t(const StoredValues&)> persister_;
    int32_t answer_ = kAnswerYes;
    uint32_t questions_ = 0;
    WideString lastQuestion_;
    void* locale_ = nullptr;
};

} // namespace tavik
