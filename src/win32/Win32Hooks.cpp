// Message hooks and subclasses. The system calls a hook procedure with no context, so each
// installed hook takes one of a few slots, each with its own thunk that finds the platform
// procedure and context in its slot; a subclass thunk finds its record in its reference data.
// Nothing thrown inside a procedure leaves the thunk: the message is passed on instead.
#include "Win32Handles.h"
#include "Win32Platform.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <utility>

namespace tavik {
namespace {

struct HookSlot {
    HHOOK hook = nullptr;
    GetMessageProc proc = nullptr;
    void* context = nullptr;
};

/// More than the add-in ever installs at once (one per thread it serves).
constexpr size_t kHookSlots = 8;
std::array<HookSlot, kHookSlots> hookSlots;

LRESULT runHook(size_t slot, int code, WPARAM wParam, LPARAM lParam) {
    const HookSlot& hook = hookSlots[slot];
    if (code < 0 || hook.proc == nullptr || lParam == 0) {
        return CallNextHookEx(hook.hook, code, wParam, lParam);
    }
    MSG& msg = *reinterpret_cast<MSG*>(lParam);
    WindowMessage message = fromMsg(msg);
    try {
        const LRESULT result = hook.proc(hook.context, code, wParam, message);
        // What the procedure changed is what the caller retrieves.
        const MSG changed = asMsg(message);
        msg.hwnd = changed.hwnd;
        msg.message = changed.message;
        msg.wParam = changed.wParam;
        msg.lParam = changed.lParam;
        return result;
    } catch (...) {
        return CallNextHookEx(hook.hook, code, wParam, lParam);
    }
}

template <size_t Slot> LRESULT CALLBACK getMessageThunk(int code, WPARAM wParam, LPARAM lParam) {
    return runHook(Slot, code, wParam, lParam);
}

template <size_t... Slots>
constexpr std::array<HOOKPROC, kHookSlots> thunksFor(std::index_sequence<Slots...>) {
    return {&getMessageThunk<Slots>...};
}

constexpr std::array<HOOKPROC, kHookSlots> hookThunks =
    thunksFor(std::make_index_sequence<kHookSlots>());

LRESULT CALLBACK subclassThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR refData) {
    // Copied first: the procedure may remove its own subclass.
    const Win32Platform::Subclass subclass = *reinterpret_cast<Win32Platform::Subclass*>(refData);
    LRESULT result = 0;
    try {
        result =
            subclass.proc(subclass.window, message, wParam, lParam, subclass.id, subclass.refData);
    } catch (...) {
        result = DefSubclassProc(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // The window is going: its record goes with it.
        (void)subclass.owner->removeWindowSubclass(subclass.window, subclass.proc, subclass.id);
    }
    return result;
}

} // namespace

HookHandle Win32Platform::setWindowsHookEx(int32_t idHook, GetMessageProc proc, void* context,
                                           uint32_t threadId) {
    auto free = std::find_if(hookSlots.begin(), hookSlots.end(),
                             [](const HookSlot& slot) { return slot.proc == nullptr; });
    if (idHook != WH_GETMESSAGE || proc == nullptr || free == hookSlots.end()) {
        return 0;
    }
    const auto slot = static_cast<size_t>(free - hookSlots.begin());
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, hookThunks[slot], nullptr, threadId);
    if (hook == nullptr) {
        return 0;
    }
    *free = HookSlot{hook, proc, context};
    return handleValue(hook);
}

intptr_t Win32Platform::callNextHookEx(HookHandle hook, int32_t code, uintptr_t wParam,
                                       WindowMessage& message) {
    MSG msg = asMsg(message);
    const LRESULT result =
        CallNextHookEx(asHandle<HHOOK>(hook), code, wParam, reinterpret_cast<LPARAM>(&msg));
    message = fromMsg(msg);
    return result;
}

bool Win32Platform::unhookWindowsHookEx(HookHandle hook) {
    auto slot = std::find_if(hookSlots.begin(), hookSlots.end(), [hook](const HookSlot& s) {
        return s.proc != nullptr && handleValue(s.hook) == hook;
    });
    if (slot == hookSlots.end() || UnhookWindowsHookEx(slot->hook) == FALSE) {
        return false;
    }
    *slot = HookSlot{};
    return true;
}

bool Win32Platform::setWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id,
                                      uintptr_t refData) {
    if (proc == nullptr) {
        return false;
    }
    auto found = std::find_if(subclasses_.begin(), subclasses_.end(), [&](const auto& s) {
        return s->window == window && s->proc == proc && s->id == id;
    });
    if (found != subclasses_.end()) {
        (*found)->refData = refData;
        return true;
    }
    auto subclass = std::make_unique<Subclass>(Subclass{this, window, proc, id, refData});
    const auto record = reinterpret_cast<UINT_PTR>(subclass.get());
    if (SetWindowSubclass(asWindow(window), subclassThunk, record, record) == FALSE) {
        return false;
    }
    subclasses_.push_back(std::move(subclass));
    return true;
}

bool Win32Platform::removeWindowSubclass(WindowHandle window, SubclassProc proc, uintptr_t id) {
    auto found = std::find_if(subclasses_.begin(), subclasses_.end(), [&](const auto& s) {
        return s->window == window && s->proc == proc && s->id == id;
    });
    if (found == subclasses_.end()) {
        return false;
    }
    const BOOL removed = RemoveWindowSubclass(asWindow(window), subclassThunk,
                                              reinterpret_cast<UINT_PTR>(found->get()));
    subclasses_.erase(found);
    return removed != FALSE;
}

intptr_t Win32Platform::defSubclassProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
    return DefSubclassProc(asWindow(window), message, wParam, lParam);
}

} // namespace tavik
