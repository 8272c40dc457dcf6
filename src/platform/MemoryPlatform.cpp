/*
 * Answers system calls from ordinary members: maps hold the windows, timers, clipboard contents,
 * settings values, environment and files, and failure is reported through return values. Windows
 * are found by handle and keep their rectangle in screen coordinates, from which the client calls
 * derive their answers. Focus, capture, timers and caret refer to windows by handle, so destroying
 * a window also clears what points at it. Emptying, setting and reading the clipboard need a
 * successful openClipboard first, and querying, setting and closing the settings key need it
 * opened first. Focus changes, moves and destruction reach window procedures synchronously through
 * sendMessage.
 */
#include "MemoryPlatform.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <string>

namespace tavik {

namespace {

// Registered formats are numbered from here, as the system does.
constexpr uint32_t kFirstRegisteredFormat = 0xC000;

#ifdef _WIN32
// The Windows C runtime has no POSIX locale objects; its wide-character mapping follows the
// Unicode tables without one, which is all a stand-in for the system's case mapping needs.
using locale_t = void*;
// The result is just a non-null marker. The case methods treat a null locale_ as having no locale,
// so a null here would switch case mapping off.
locale_t newlocale(int, const char*, locale_t) {
    return reinterpret_cast<locale_t>(1);
}
void freelocale(locale_t) {}
wint_t towupper_l(wint_t ch, locale_t) {
    return towupper(ch);
}
wint_t towlower_l(wint_t ch, locale_t) {
    return towlower(ch);
}
int iswupper_l(wint_t ch, locale_t) {
    return iswupper(ch);
}
int iswlower_l(wint_t ch, locale_t) {
    return iswlower(ch);
}
// Lets the constructor's newlocale call compile; the function above ignores the value.
constexpr int LC_CTYPE_MASK = 0;
#endif

// The member is a void* because the header does not include the locale headers; this turns it back
// for the C calls.
locale_t asLocale(void* p) {
    return static_cast<locale_t>(p);
}

} // namespace

MemoryPlatform::MemoryPlatform() {
    // newlocale gives null when the C library has no such locale. The object still works then:
    // charUpper and charLower return their input, and isCharUpper and isCharLower answer false.
    locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    locale_ = loc;
}

MemoryPlatform::~MemoryPlatform() {
    if (locale_ != nullptr) {
        freelocale(asLocale(locale_));
    }
}

bool MemoryPlatform::messageBeep(uint32_t) {
    ++beeps_;
    return true;
}

// The count and the text are recorded before the handler runs, so a handler that looks at them
// already sees this question. Without a handler the set answer is returned.
int32_t MemoryPlatform::messageBox(WindowHandle, TextSpan text, TextSpan, uint32_t type) {
    ++questions_;
    lastQuestion_.assign(text);
    return questionHandler_ ? questionHandler_(text, type) : answer_;
}

bool MemoryPlatform::openClipboard(WindowHandle) {
    // The requested failure is used up by one call, and it is tested first, so it is spent even
    // when the clipboard is already open.
    if (failOpen_) {
        failOpen_ = false;
        return false;
    }
    // Opens do not nest: a second one fails until closeClipboard, whoever asks, as the owner is
    // not looked at.
    if (clipboardOpen_) {
        return false;
    }
    clipboardOpen_ = true;
    return true;
}

bool MemoryPlatform::closeClipboard() {
    if (!clipboardOpen_) {
        return false;
    }
    clipboardOpen_ = false;
    return true;
}

bool MemoryPlatform::emptyClipboard() {
    if (!clipboardOpen_) {
        return false;
    }
    clipboard_.clear();
    return true;
}

// A format's number is its position in formatNames_ added to the base, so the first name gets
// 0xC000 and the second 0xC001. Registering a name again finds its entry and gives the same
// number. Entries must therefore keep their order and never be removed. 0 means failure.
uint32_t MemoryPlatform::registerClipboardFormat(TextSpan name) {
    if (name.length == 0) {
        return 0;
    }
    std::u16string key(name.data, name.length);
    for (uint32_t i = 0; i < formatNames_.size(); ++i) {
        if (formatNames_[i] == key) {
            return kFirstRegisteredFormat + i;
        }
    }
    formatNames_.push_back(key);
    return kFirstRegisteredFormat + static_cast<uint32_t>(formatNames_.size() - 1);
}

bool MemoryPlatform::isClipboardFormatAvailable(uint32_t format) {
    return clipboard_.count(format) != 0;
}

uint32_t MemoryPlatform::countClipboardFormats() {
    return static_cast<uint32_t>(clipboard_.size());
}

bool MemoryPlatform::setClipboardData(uint32_t format, const uint8_t* bytes, uint32_t size) {
    if (!clipboardOpen_) {
        return false;
    }
    // Copies the bytes, so the caller keeps its buffer; earlier data of the same format is
    // replaced and other formats stay.
    clipboard_[format].assign(bytes, bytes + size);
    return true;
}

bool MemoryPlatform::getClipboardData(uint32_t format, GrowArray<uint8_t>& out) {
    auto it = clipboard_.find(format);
    if (!clipboardOpen_ || it == clipboard_.end()) {
        return false;
    }
    if (!out.resize(static_cast<uint32_t>(it->second.size()))) {
        return false;
    }
    // A format stored with no bytes is still a success; the copy is skipped because the pointers
    // of empty arrays may be null.
    if (!it->second.empty()) {
        std::memcpy(out.begin(), it->second.data(), it->second.size());
    }
    return true;
}

bool MemoryPlatform::getClientRect(WindowHandle window, ScreenRect& out) {
    auto it = windows_.find(window);
    if (it == windows_.end()) {
        return false;
    }
    // The client area starts at 0,0 and has the window's size: a window at 100,50 to 300,200 gives
    // 0,0 to 200,150.
    out = ScreenRect{0, 0, it->second.rect.right - it->second.rect.left,
                     it->second.rect.bottom - it->second.rect.top};
    return true;
}

bool MemoryPlatform::screenToClient(WindowHandle window, ScreenPoint& point) {
    auto it = windows_.find(window);
    if (it == windows_.end()) {
        return false;
    }
    // For a window whose left top corner is 100,50, the screen point 120,60 becomes 20,10. A point
    // outside the window is converted too and may turn negative.
    point.x -= it->second.rect.left;
    point.y -= it->second.rect.top;
    return true;
}

bool MemoryPlatform::setTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds) {
    if (windows_.count(window) == 0) {
        return false;
    }
    // Window and id together name a timer, so setting it again restarts it with the new period.
    // With now_ at 500, a timer of 200 falls due at 700; set again at 600, it falls due at 800.
    timers_[{window, id}] = Timer{milliseconds, now_ + milliseconds};
    return true;
}

bool MemoryPlatform::killTimer(WindowHandle window, uintptr_t id) {
    return timers_.erase({window, id}) != 0;
}

// A timer set with a period of 0 also answers 0, the same as one that does not run.
uint32_t MemoryPlatform::timerPeriod(WindowHandle window, uintptr_t id) const {
    auto it = timers_.find({window, id});
    return it == timers_.end() ? 0 : it->second.period;
}

WideChar MemoryPlatform::charUpper(WideChar ch) {
    // A surrogate is half of a character and has no case of its own, so it passes through
    // unchanged.
    if (locale_ == nullptr || (ch >= 0xD800 && ch <= 0xDFFF)) {
        return ch;
    }
    auto mapped = towupper_l(static_cast<wint_t>(ch), asLocale(locale_));
    // A result that does not fit 16 bits cannot be returned as one WideChar, so the input is kept:
    // a mapping to 0x10400 leaves 1 after the shift and gives ch back.
    return (static_cast<uint64_t>(mapped) >> 16) != 0 ? ch : static_cast<WideChar>(mapped);
}

WideChar MemoryPlatform::charLower(WideChar ch) {
    if (locale_ == nullptr || (ch >= 0xD800 && ch <= 0xDFFF)) {
        return ch;
    }
    auto mapped = towlower_l(static_cast<wint_t>(ch), asLocale(locale_));
    return (static_cast<uint64_t>(mapped) >> 16) != 0 ? ch : static_cast<WideChar>(mapped);
}

bool MemoryPlatform::isCharUpper(WideChar ch) {
    return locale_ != nullptr && iswupper_l(static_cast<wint_t>(ch), asLocale(locale_));
}

bool MemoryPlatform::isCharLower(WideChar ch) {
    return locale_ != nullptr && iswlower_l(static_cast<wint_t>(ch), asLocale(locale_));
}

// Widens the class name and makes a window with no title and no procedure. A null name counts as
// empty.
WindowHandle MemoryPlatform::createWindow(WindowHandle parent, ScreenRect screenRect,
                                          const char* className) {
    std::u16string wide;
    for (const char* c = className; c != nullptr && *c != 0; ++c) {
        // The cast through unsigned char prevents sign extension where char is signed: the byte
        // 0xE9 becomes 0x00E9, not 0xFFE9.
        wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    return createWindow(parent, screenRect, std::move(wide), std::u16string(), nullptr);
}

WindowHandle MemoryPlatform::createWindow(WindowHandle parent, ScreenRect screenRect,
                                          std::u16string className, std::u16string title,
                                          WindowProcedure procedure) {
    // Handles count upwards and a destroyed window's handle is not given out again here, so a
    // stale handle finds no window.
    WindowHandle handle = nextWindow_++;
    Window& window = windows_[handle];
    window.parent = parent;
    window.rect = screenRect;
    // The narrow copy has to be taken before the next line moves the string away. It keeps one
    // char for each 16-bit unit, so it matches the wide name for ASCII names.
    window.className.assign(className.begin(), className.end());
    window.wideClass = std::move(className);
    window.title = std::move(title);
    window.procedure = std::move(procedure);
    return handle;
}

void MemoryPlatform::moveWindow(WindowHandle window, ScreenRect screenRect) {
    auto it = windows_.find(window);
    if (it != windows_.end()) {
        // Stored before the message goes out, so a procedure that asks for its rectangle while
        // handling it gets the new one.
        it->second.rect = screenRect;
        // As the system does after every move or resize.
        sendMessage(window, kWmWindowPosChanged, 0, 0);
    }
}

bool MemoryPlatform::destroyWindow(WindowHandle window) {
    if (windows_.count(window) == 0) {
        return false;
    }
    destroyTree(window);
    return true;
}

// Recurses depth first. For a window P with child C and grandchild G, WM_DESTROY goes to P, C, G
// and WM_NCDESTROY to G, C, P.
void MemoryPlatform::destroyTree(WindowHandle window) {
    // As in the system: WM_DESTROY reaches a window before its children, WM_NCDESTROY after.
    sendMessage(window, kWmDestroy, 0, 0);
    // The handles are collected first because the recursive calls erase from windows_, which would
    // invalidate the iterator of a loop still running over it. Collecting after WM_DESTROY takes
    // in whatever that message's handler changed.
    std::vector<WindowHandle> children;
    for (const auto& [handle, w] : windows_) {
        if (w.parent == window) {
            children.push_back(handle);
        }
    }
    for (WindowHandle child : children) {
        destroyTree(child);
    }
    sendMessage(window, kWmNcDestroy, 0, 0);
    // The entry goes after the last message, since the procedure is stored in it. The steps below
    // then drop what still refers to the handle; focus is cleared without a WM_KILLFOCUS.
    windows_.erase(window);
    subclassDepth_.erase(window);
    if (focus_ == window) {
        focus_ = 0;
    }
    if (foreground_ == window) {
        foreground_ = 0;
    }
    if (capture_ == window) {
        capture_ = 0;
    }
    if (caret_.window == window) {
        caret_ = Caret{};
    }
    // erase returns the iterator after the removed timer, so the loop advances itself in both
    // cases.
    for (auto it = timers_.begin(); it != timers_.end();) {
        it = it->first.first == window ? timers_.erase(it) : std::next(it);
    }
}

bool MemoryPlatform::windowExists(WindowHandle window) const {
    return windows_.count(window) != 0;
}

// Does nothing for an unknown window or one that already has the focus, so no repeated messages
// are sent.
void MemoryPlatform::setFocus(WindowHandle window) {
    if (!windowExists(window) || focus_ == window) {
        return;
    }
    WindowHandle previous = focus_;
    // Changed before either message is sent, so getFocus called from a handler already answers the
    // new window. Each message carries the other window's handle, and WM_SETFOCUS carries 0 when
    // nothing had the focus.
    focus_ = window;
    if (previous != 0) {
        sendMessage(previous, kWmKillFocus, window, 0);
    }
    sendMessage(window, kWmSetFocus, previous, 0);
}

// Works without openClipboard and discards the formats stored before. The text "ab" takes 6 bytes:
// 4 for its units, then a zero unit at bytes 4 and 5.
void MemoryPlatform::putForeignText(TextSpan text) {
    clipboard_.clear();
    auto& bytes = clipboard_[kClipboardUnicodeText];
    bytes.resize((text.length + 1) * sizeof(WideChar));
    if (text.length > 0) {
        std::memcpy(bytes.data(), text.data, text.length * sizeof(WideChar));
    }
    bytes[text.length * 2] = 0;
    bytes[text.length * 2 + 1] = 0;
}

WideString MemoryPlatform::clipboardText() const {
    WideString out;
    auto it = clipboard_.find(kClipboardUnicodeText);
    if (it == clipboard_.end()) {
        return out;
    }
    // Rounds down to whole units, so an odd last byte is ignored: 7 bytes give 3 units.
    auto units = static_cast<uint32_t>(it->second.size() / sizeof(WideChar));
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), it->second.data(), units * sizeof(WideChar));
    // Ends at the first zero unit, so anything after it is left out. Data stored without a
    // terminator works too, because the string supplies its own.
    out.assign(TextSpan(text.data(),
                        static_cast<uint32_t>(std::char_traits<char16_t>::length(text.c_str()))));
    return out;
}

} // namespace tavik

namespace tavik {

namespace {

/// The one settings key's handle.
constexpr SettingsKey kSettingsKey = 1;

std::u16string nameOf(TextSpan name) {
    return std::u16string(name.data == nullptr ? u"" : name.data, name.length);
}

} // namespace

// Each successful open gives the same handle and raises openKeys_, so each needs its own
// regCloseKey. The key stays usable until the count is back at 0.
int32_t MemoryPlatform::regOpenSettingsKey(uint32_t, bool create, SettingsKey& out) {
    out = 0;
    if (!settingsKeyExists_ && !create) {
        return kErrorFileNotFound;
    }
    settingsKeyExists_ = true;
    ++openKeys_;
    out = kSettingsKey;
    return kErrorSuccess;
}

// On entry size is the buffer's capacity, on return the stored size, even when the buffer was too
// small. With 8 bytes stored and a size of 4, the answer is kErrorMoreData with size 8 and data
// untouched; a second call with 8 bytes of room copies them.
int32_t MemoryPlatform::regQueryValue(SettingsKey key, TextSpan name, uint32_t& type, uint8_t* data,
                                      uint32_t& size) {
    if (key != kSettingsKey || openKeys_ == 0) {
        return kErrorAccessDenied;
    }
    auto it = storedValues_.find(nameOf(name));
    if (it == storedValues_.end()) {
        return kErrorFileNotFound;
    }
    type = it->second.type;
    const auto stored = static_cast<uint32_t>(it->second.bytes.size());
    // Has to be worked out before size is overwritten with the stored length.
    const bool fits = stored <= size;
    size = stored;
    if (!fits) {
        return kErrorMoreData;
    }
    std::copy(it->second.bytes.begin(), it->second.bytes.end(), data);
    return kErrorSuccess;
}

int32_t MemoryPlatform::regSetValue(SettingsKey key, TextSpan name, uint32_t type,
                                    const uint8_t* data, uint32_t size) {
    if (key != kSettingsKey || openKeys_ == 0) {
        return kErrorAccessDenied;
    }
    storedValues_[nameOf(name)] = StoredValue{type, std::vector<uint8_t>(data, data + size)};
    // The new value is already in the map here, so the persister receives the complete set, and
    // its result becomes the result of the write.
    return persister_ ? persister_(storedValues_) : kErrorSuccess;
}

int32_t MemoryPlatform::regCloseKey(SettingsKey key) {
    if (key != kSettingsKey || openKeys_ == 0) {
        return kErrorAccessDenied;
    }
    --openKeys_;
    return kErrorSuccess;
}

// Needs no open key and does not call the persister, so values put in this way are not saved by
// this call.
void MemoryPlatform::putStoredValue(const std::u16string& name, uint32_t type,
                                    std::vector<uint8_t> bytes) {
    settingsKeyExists_ = true;
    storedValues_[name] = StoredValue{type, std::move(bytes)};
}

// A variable set to an empty value is found and gives true; a missing one gives false and leaves
// out as it was.
bool MemoryPlatform::getEnvironmentVariable(TextSpan name, WideString& out) {
    const auto found = environment_.find(std::u16string(name.data, name.length));
    if (found == environment_.end()) {
        return false;
    }
    out.assign(TextSpan(found->second.data(), static_cast<uint32_t>(found->second.size())));
    return true;
}

// Fails until a non-empty name has been set.
bool MemoryPlatform::getModuleFileName(WideString& out) {
    if (moduleFileName_.empty()) {
        return false;
    }
    out.assign(TextSpan(moduleFileName_.data(), static_cast<uint32_t>(moduleFileName_.size())));
    return true;
}

// A file is read whole or not at all: with maxBytes 10, a file of 10 bytes is returned and one of
// 11 is refused. out is cleared first, so it is empty after a failure.
bool MemoryPlatform::readWholeFile(TextSpan path, uint64_t maxBytes, std::string& out) {
    out.clear();
    const auto found = files_.find(std::u16string(path.data, path.length));
    if (found == files_.end() || found->second.size() > maxBytes) {
        return false;
    }
    out = found->second;
    return true;
}

} // namespace tavik
