// The in-memory window system: one thread's message queue with its WH_GETMESSAGE hooks, the
// keyboard and mouse that post into it, window procedures with their subclasses, and the
// queries of window classes, titles and properties.
#include "MemoryPlatform.h"

#include <algorithm>

namespace tavik {
namespace {

// Keyboard and mouse calls change keyboard_, the state of the devices, and queue input that
// carries a snapshot of it. Retrieval copies the snapshot into keyState_, the state the thread
// sees, when the message is removed, so a key pressed but not yet read still looks up to the
// thread. The hook chain may change a retrieved message before the caller gets it; dispatching
// then takes it through the window's subclasses to its own procedure. A loop must retrieve,
// translate and dispatch in that order, because translation reads the key state that retrieval has
// just set. Advancing the clock posts the timers that fall due.
constexpr uint32_t kLParamAltDown = 1u << 29;
// Bits 30 and 31 together: the key was down before this message, and it is now being released.
constexpr uint32_t kLParamReleased = 3u << 30;
constexpr uintptr_t kMkLButton = 1;

// Packs y into the high and x into the low 16 bits. The masks keep a negative x from spilling into
// y: (-1, 2) gives 0x0002FFFF, so a reader must take each half as a signed 16-bit number.
intptr_t pointParam(ScreenPoint client) {
    return static_cast<intptr_t>((static_cast<uint32_t>(client.y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(client.x & 0xFFFF));
}

// The bounds are inclusive, and 0 with 0 stands for no filter rather than for message 0 alone.
bool inRange(uint32_t message, uint32_t first, uint32_t last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Building a string from a null pointer is undefined, so null becomes the empty string here.
std::u16string wideText(const WideChar* text) {
    return text == nullptr ? std::u16string() : std::u16string(text);
}

// Cuts the text to fit and counts without the terminator: "Notepad" with capacity 4 leaves "Not"
// and a zero, and returns 3. Capacity 1 writes just the terminator and returns 0.
int32_t copyOut(const std::u16string& text, WideChar* buffer, int32_t capacity) {
    // A negative capacity must stop here: converted to size_t below, it would become a huge limit.
    if (buffer == nullptr || capacity <= 0) {
        return 0;
    }
    auto n = static_cast<int32_t>(std::min<size_t>(text.size(), capacity - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

} // namespace

// Null for an unknown handle. Handles are looked up anew on each call, so one whose window has
// gone is simply not found.
MemoryPlatform::Window* MemoryPlatform::find(WindowHandle window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

// Widens the state byte so that a key that is down reads as negative: 0x81, down and toggled,
// becomes 0xFF81, which is -127, and 0x01 stays 1.
int16_t MemoryPlatform::getKeyState(int32_t vk) {
    if (vk < 0 || vk >= static_cast<int32_t>(kKeyboardStateSize)) {
        return 0;
    }
    uint8_t state = keyState_[static_cast<size_t>(vk)];
    return static_cast<int16_t>(((state & 0x80) != 0 ? 0xFF80 : 0) | (state & 1));
}

// Copies the whole of keyState_, so the caller's buffer must hold kKeyboardStateSize bytes.
bool MemoryPlatform::getKeyboardState(uint8_t* state) {
    if (state == nullptr) {
        return false;
    }
    std::copy(keyState_.begin(), keyState_.end(), state);
    return true;
}

// Translates with the state passed in, not with keyState_, and ignores the scan code and flags.
// The answer is 0 or 1: dead keys and sequences of several characters do not occur here.
int32_t MemoryPlatform::toUnicode(uint32_t vk, uint32_t, const uint8_t* state, WideChar* buffer,
                                  int32_t capacity, uint32_t) {
    const LayoutKey* key = findLayoutKey(layout_, vk);
    if (key == nullptr || state == nullptr || buffer == nullptr || capacity < 1) {
        return 0;
    }
    WideChar ch = layoutCharacter(*key, state);
    if (ch == 0) {
        return 0;
    }
    buffer[0] = ch;
    return 1;
}

uint32_t MemoryPlatform::mapVirtualKey(uint32_t code, uint32_t mapType) {
    const LayoutKey* key = findLayoutKey(layout_, code);
    if (mapType != kMapVkToChar || key == nullptr) {
        return 0;
    }
    // The unshifted character; letters as capitals, as the system reports them.
    return key->base >= u'a' && key->base <= u'z' ? key->base - 0x20u : key->base;
}

// Accepts just a WH_GETMESSAGE hook for the simulated thread. A set failHook_ makes an otherwise
// valid installation fail, and any refusal clears it, so the next valid call succeeds.
HookHandle MemoryPlatform::setWindowsHookEx(int32_t idHook, GetMessageProc proc, void* context,
                                            uint32_t threadId) {
    if (failHook_ || idHook != kWhGetMessage || proc == nullptr || threadId != kThreadId) {
        failHook_ = false;
        return 0;
    }
    hooks_.push_back(Hook{nextHook_, proc, context});
    return nextHook_++;
}

// The position of the calling hook is the number of hooks older than it, which is what callHooks
// expects: with three hooks, the newest sits at 2 and the call runs the one at 1. A hook that
// removed itself before passing on is not found, so the chain ends there with 0.
intptr_t MemoryPlatform::callNextHookEx(HookHandle hook, int32_t code, uintptr_t wParam,
                                        WindowMessage& message) {
    // The hooks run from the newest to the oldest.
    for (size_t i = hooks_.size(); i > 0; --i) {
        if (hooks_[i - 1].handle == hook) {
            return callHooks(i - 1, code, wParam, message);
        }
    }
    return 0;
}

bool MemoryPlatform::unhookWindowsHookEx(HookHandle hook) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(),
                           [hook](const Hook& h) { return h.handle == hook; });
    if (it == hooks_.end()) {
        return false;
    }
    hooks_.erase(it);
    return true;
}

// Runs a single hook, the newest among the first below entries. The older ones run only if that
// hook calls callNextHookEx.
intptr_t MemoryPlatform::callHooks(size_t below, int32_t code, uintptr_t wParam,
                                   WindowMessage& message) {
    if (below == 0) {
        return 0;
    }
    // Copied because the procedure may install or remove hooks, which can move or erase the
    // element in hooks_.
    Hook hook = hooks_[below - 1];
    return hook.proc(hook.context, code, wParam, message);
}

// Window 0 is accepted and queues a message that belongs to no window; any other handle must
// exist.
bool MemoryPlatform::postMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
    if (window != 0 && !windowExists(window)) {
        return false;
    }
    QueuedMessage queued;
    queued.message =
        WindowMessage{window, message, wParam, lParam, static_cast<uint32_t>(now_), ScreenPoint{}};
    queue_.push_back(queued);
    return true;
}

// The caller must update keyboard_ first, since the snapshot taken here becomes the thread's key
// state when the message is removed. The window is not checked.
void MemoryPlatform::postInput(WindowHandle window, uint32_t message, uintptr_t wParam,
                               intptr_t lParam) {
    QueuedMessage queued;
    queued.message =
        WindowMessage{window, message, wParam, lParam, static_cast<uint32_t>(now_), ScreenPoint{}};
    queued.input = true;
    queued.stateAfter = keyboard_;
    queue_.push_back(queued);
}

// Calls the procedures directly, past the queue and the hooks, beginning with all subclasses still
// to run.
intptr_t MemoryPlatform::sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam) {
    Window* w = find(window);
    if (w == nullptr) {
        return 0;
    }
    return callProcedure(window, w->subclasses.size(), message, wParam, lParam);
}

// subclassesLeft counts the subclasses that have yet to see the message. With two of them, a send
// starts at 2 and runs index 1; its defSubclassProc continues with 1 and runs index 0; the next
// continues with 0 and reaches the window's own procedure.
intptr_t MemoryPlatform::callProcedure(WindowHandle window, size_t subclassesLeft, uint32_t message,
                                       uintptr_t wParam, intptr_t lParam) {
    Window* w = find(window);
    if (w == nullptr) {
        return 0;
    }
    // Subclasses may have been removed since the depth was recorded; the limit keeps the index
    // inside the vector.
    subclassesLeft = std::min(subclassesLeft, w->subclasses.size());
    if (subclassesLeft > 0) {
        // The newest subclass runs first; defSubclassProc goes on to the one below it.
        Subclass subclass = w->subclasses[subclassesLeft - 1];
        // The depth tells defSubclassProc where to continue. The former value is put back
        // afterwards, so a message sent to the same window from inside a procedure does not
        // disturb the outer one.
        auto saved = subclassDepth_.find(window);
        size_t previous = saved == subclassDepth_.end() ? 0 : saved->second;
        subclassDepth_[window] = subclassesLeft - 1;
        intptr_t result =
            subclass.proc(window, message, wParam, lParam, subclass.id, subclass.refData);
        // The procedure may have destroyed the window, and writing the depth then would leave an
        // entry for a handle that no longer exists.
        if (windowExists(window)) {
            subclassDepth_[window] = previous;
        }
        return result;
    }
    // Called through a copy, so the procedure may replace itself or destroy its window while it
    // runs.
    WindowProcedure procedure = w->procedure;
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Takes the first match in queue order, where window 0 matches messages of every window. The hooks
// run on a mere look as well and get the removal flags as wParam, so they can tell it from a
// removal; what they change reaches out, not the message left in the queue.
bool MemoryPlatform::retrieve(WindowMessage& out, WindowHandle window, uint32_t first,
                              uint32_t last, uint32_t removeFlags) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const QueuedMessage& q) {
        return (window == 0 || q.message.window == window) &&
               inRange(q.message.message, first, last);
    });
    if (it == queue_.end()) {
        return false;
    }
    // Copied before the erase, which invalidates the iterator.
    QueuedMessage queued = *it;
    if ((removeFlags & kPmRemove) != 0) {
        queue_.erase(it);
        // The thread's key state follows the input as it is taken out of the queue.
        if (queued.input) {
            keyState_ = queued.stateAfter;
        }
    }
    out = queued.message;
    callHooks(hooks_.size(), kHcAction, removeFlags, out);
    return true;
}

bool MemoryPlatform::peekMessage(WindowMessage& out, WindowHandle window, uint32_t first,
                                 uint32_t last, uint32_t removeFlags) {
    return retrieve(out, window, first, last, removeFlags);
}

// Always removes the message it finds. The answer is never 0, so a loop must stop on -1.
int32_t MemoryPlatform::getMessage(WindowMessage& out, WindowHandle window, uint32_t first,
                                   uint32_t last) {
    // Where the system would wait, the simulation answers that nothing came.
    return retrieve(out, window, first, last, kPmRemove) ? 1 : -1;
}

// Uses the thread's key state, so the key-down must already have been removed from the queue. The
// character keeps the key's window, lParam and time; a system key-down gives a system character.
bool MemoryPlatform::translateMessage(const WindowMessage& message) {
    if (message.message != kWmKeyDown && message.message != kWmSysKeyDown) {
        return false;
    }
    WideChar buffer[8] = {};
    auto scan = static_cast<uint32_t>((message.lParam >> 16) & 0xFF);
    int32_t n =
        toUnicode(static_cast<uint32_t>(message.wParam), scan, keyState_.data(), buffer, 8, 0);
    const uint32_t charMessage = message.message == kWmKeyDown ? kWmChar : kWmSysChar;
    // Posted messages are read before waiting input: the character comes ahead of the key's
    // release, with the modifiers still down.
    auto at =
        std::find_if(queue_.begin(), queue_.end(), [](const QueuedMessage& q) { return q.input; });
    for (int32_t i = 0; i < n; ++i) {
        QueuedMessage queued;
        queued.message = message;
        queued.message.message = charMessage;
        queued.message.wParam = buffer[i];
        // Stepping past the inserted message keeps several characters in order and the iterator
        // valid after the insertion.
        at = queue_.insert(at, queued) + 1;
    }
    return n > 0;
}

intptr_t MemoryPlatform::dispatchMessage(const WindowMessage& message) {
    // A WM_TIMER posted before its timer was killed is still delivered, as in the system.
    return sendMessage(message.window, message.message, message.wParam, message.lParam);
}

// Procedure and id together identify a subclass. Setting the same pair again changes just its
// refData and keeps its place; a new pair becomes the newest and runs first.
bool MemoryPlatform::setWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id,
                                       uintptr_t refData) {
    Window* w = find(window);
    if (w == nullptr || proc == nullptr) {
        return false;
    }
    for (Subclass& subclass : w->subclasses) {
        if (subclass.proc == proc && subclass.id == id) {
            subclass.refData = refData;
            return true;
        }
    }
    w->subclasses.push_back(Subclass{proc, id, refData});
    return true;
}

bool MemoryPlatform::removeWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id) {
    Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    auto it = std::find_if(w->subclasses.begin(), w->subclasses.end(),
                           [&](const Subclass& s) { return s.proc == proc && s.id == id; });
    if (it == w->subclasses.end()) {
        return false;
    }
    w->subclasses.erase(it);
    return true;
}

// Meant to be called from inside a subclass procedure, whose depth callProcedure has recorded.
// With no depth recorded it goes straight to the window's own procedure.
intptr_t MemoryPlatform::defSubclassProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam) {
    auto depth = subclassDepth_.find(window);
    size_t left = depth == subclassDepth_.end() ? 0 : depth->second;
    return callProcedure(window, left, message, wParam, lParam);
}

uint32_t MemoryPlatform::subclassCount(WindowHandle window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? 0 : static_cast<uint32_t>(it->second.subclasses.size());
}

// Class and title must match exactly, including case; null matches anything, while an empty title
// matches only an untitled window.
WindowHandle MemoryPlatform::findWindowEx(WindowHandle parent, WindowHandle childAfter,
                                          const WideChar* className, const WideChar* title) {
    if (parent != 0 && !windowExists(parent)) {
        return 0;
    }
    // Windows are kept in creation order, which stands for the system's window order.
    auto it = childAfter == 0 ? windows_.begin() : windows_.upper_bound(childAfter);
    for (; it != windows_.end(); ++it) {
        const Window& w = it->second;
        if (w.parent == parent && (className == nullptr || w.wideClass == className) &&
            (title == nullptr || w.title == title)) {
            return it->first;
        }
    }
    return 0;
}

int32_t MemoryPlatform::getClassName(WindowHandle window, WideChar* buffer, int32_t capacity) {
    Window* w = find(window);
    return w == nullptr ? 0 : copyOut(w->wideClass, buffer, capacity);
}

int32_t MemoryPlatform::getWindowTextLength(WindowHandle window) {
    Window* w = find(window);
    return w == nullptr ? 0 : static_cast<int32_t>(w->title.size());
}

int32_t MemoryPlatform::getWindowText(WindowHandle window, WideChar* buffer, int32_t capacity) {
    Window* w = find(window);
    return w == nullptr ? 0 : copyOut(w->title, buffer, capacity);
}

WindowHandle MemoryPlatform::getParent(WindowHandle window) {
    Window* w = find(window);
    return w == nullptr ? 0 : w->parent;
}

bool MemoryPlatform::getWindowRect(WindowHandle window, ScreenRect& out) {
    Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    out = w->rect;
    return true;
}

bool MemoryPlatform::setProp(WindowHandle window, const WideChar* name, uintptr_t data) {
    Window* w = find(window);
    if (w == nullptr || name == nullptr) {
        return false;
    }
    w->properties[wideText(name)] = data;
    return true;
}

// A stored value of 0 reads the same as a missing property.
uintptr_t MemoryPlatform::getProp(WindowHandle window, const WideChar* name) {
    Window* w = find(window);
    if (w == nullptr || name == nullptr) {
        return 0;
    }
    auto it = w->properties.find(wideText(name));
    return it == w->properties.end() ? 0 : it->second;
}

uintptr_t MemoryPlatform::removeProp(WindowHandle window, const WideChar* name) {
    uintptr_t data = getProp(window, name);
    if (data != 0) {
        // The window needs no null check: a nonzero value from getProp proves that it exists and
        // has the property.
        find(window)->properties.erase(wideText(name));
    }
    return data;
}

// There is one caret for all windows. A new one replaces the old, and starts hidden at the origin.
bool MemoryPlatform::createCaret(WindowHandle window, uintptr_t, int32_t width, int32_t height) {
    if (!windowExists(window)) {
        return false;
    }
    caret_ = Caret{window, false, ScreenRect{0, 0, width, height}};
    return true;
}

// Window 0 means whichever window owns the caret; any other handle must be that owner.
bool MemoryPlatform::showCaret(WindowHandle window) {
    if (caret_.window == 0 || (window != 0 && window != caret_.window)) {
        return false;
    }
    caret_.visible = true;
    return true;
}

// Moves the caret and keeps its size: one 2 wide and 16 high, set to (10, 20), becomes 10, 20, 12,
// 36.
bool MemoryPlatform::setCaretPos(int32_t x, int32_t y) {
    if (caret_.window == 0) {
        return false;
    }
    caret_.rect = ScreenRect{x, y, x + caret_.rect.right - caret_.rect.left,
                             y + caret_.rect.bottom - caret_.rect.top};
    return true;
}

bool MemoryPlatform::destroyCaret() {
    if (caret_.window == 0) {
        return false;
    }
    caret_ = Caret{};
    return true;
}

void MemoryPlatform::setWindowText(WindowHandle window, std::u16string title) {
    if (Window* w = find(window)) {
        w->title = std::move(title);
    }
}

void MemoryPlatform::setWindowProcedure(WindowHandle window, WindowProcedure procedure) {
    if (Window* w = find(window)) {
        w->procedure = std::move(procedure);
    }
}

bool MemoryPlatform::setParent(WindowHandle window, WindowHandle parent) {
    Window* w = find(window);
    if (w == nullptr || (parent != 0 && !windowExists(parent))) {
        return false;
    }
    w->parent = parent;
    return true;
}

// An unknown window is ignored and leaves the present capture in place.
void MemoryPlatform::setCapture(WindowHandle window) {
    if (windowExists(window)) {
        capture_ = window;
    }
}

// A key already down counts as auto-repeat and sets bit 30. With scan code 0x1E and no Alt, the
// first press gives lParam 0x001E0001 and a repeat 0x401E0001.
void MemoryPlatform::keyDown(uint32_t vk) {
    const LayoutKey* key = findLayoutKey(layout_, vk);
    const uint32_t scan = key == nullptr ? 0 : key->scanCode;
    const bool repeat = (keyboard_[vk & 0xFF] & 0x80) != 0;
    keyboard_[vk & 0xFF] |= 0x80;
    // The toggle flips on the first press only; otherwise holding the key would switch it back and
    // forth.
    if (!repeat && vk == 0x14) {
        keyboard_[0x14] ^= 1;
    }
    // Read after the key's own bit is set, so pressing Alt alone already makes a system key.
    const bool alt = (keyboard_[kVkMenu] & 0x80) != 0;
    const bool ctrl = (keyboard_[kVkControl] & 0x80) != 0;
    // Alt without Ctrl, and F10, make system keys; Ctrl+Alt is AltGr.
    const bool system = (alt && !ctrl) || vk == 0x79;
    auto lParam = static_cast<intptr_t>(1u | (scan << 16) | (alt ? kLParamAltDown : 0) |
                                        (repeat ? 1u << 30 : 0));
    postInput(focus_, system ? kWmSysKeyDown : kWmKeyDown, vk, lParam);
}

void MemoryPlatform::keyUp(uint32_t vk) {
    const LayoutKey* key = findLayoutKey(layout_, vk);
    const uint32_t scan = key == nullptr ? 0 : key->scanCode;
    keyboard_[vk & 0xFF] &= static_cast<uint8_t>(~0x80);
    // Alt's own bit has just been cleared, so its release is recognised by the key code; otherwise
    // it would lose the Alt bit and be posted as an ordinary key-up.
    const bool alt = (keyboard_[kVkMenu] & 0x80) != 0 || vk == static_cast<uint32_t>(kVkMenu);
    const bool ctrl = (keyboard_[kVkControl] & 0x80) != 0;
    auto lParam =
        static_cast<intptr_t>(1u | (scan << 16) | kLParamReleased | (alt ? kLParamAltDown : 0));
    postInput(focus_, alt && !ctrl ? kWmSysKeyUp : kWmKeyUp, vk, lParam);
}

// The button's state lives in keyboard_[1] and is changed before posting, so the snapshot agrees
// with the message. Later moves read it to report a drag.
void MemoryPlatform::mouseButton(WindowHandle window, bool down, ScreenPoint client) {
    if (down) {
        keyboard_[1] |= 0x80;
    } else {
        keyboard_[1] &= static_cast<uint8_t>(~0x80);
    }
    // The window that captured the mouse receives its messages wherever the mouse is.
    WindowHandle target = capture_ != 0 ? capture_ : window;
    postInput(target, down ? kWmLButtonDown : kWmLButtonUp, down ? kMkLButton : 0,
              pointParam(client));
}

void MemoryPlatform::mouseMove(WindowHandle window, ScreenPoint client) {
    WindowHandle target = capture_ != 0 ? capture_ : window;
    postInput(target, kWmMouseMove, (keyboard_[1] & 0x80) != 0 ? kMkLButton : 0,
              pointParam(client));
}

// A timer posts at most once per call, however many periods have passed: with period 30, due at
// 30, a step from 0 to 100 posts one message and sets the next due time to 130.
void MemoryPlatform::advanceTime(uint32_t milliseconds) {
    now_ += milliseconds;
    for (auto& [key, timer] : timers_) {
        if (timer.due > now_) {
            continue;
        }
        // At least 1 is added, so a period of 0 still puts the next expiry after the present time.
        timer.due = now_ + std::max<uint32_t>(timer.period, 1);
        // A timer whose earlier message is still unread posts no second one, so expiries do not
        // pile up in the queue.
        const bool waiting =
            std::any_of(queue_.begin(), queue_.end(), [&key](const QueuedMessage& q) {
                return q.message.message == kWmTimer && q.message.window == key.first &&
                       q.message.wParam == key.second;
            });
        if (!waiting) {
            (void)postMessage(key.first, kWmTimer, key.second, 0);
        }
    }
}

} // namespace tavik
