// The message hook: every message the host's loop retrieves is judged once, handed to the
// editor of its pane, and neutralised when the engine consumed it; plus the on/off chord.
#include "AddIn.h"
#include "KeyTranslation.h"

#include <new>

namespace tavik {

bool AddIn::installHook() {
    if (hook_ != 0) {
        return true;
    }
    hook_ = windows_.setWindowsHookEx(kWhGetMessage, &AddIn::hookProcedure, this,
                                      windows_.getCurrentThreadId());
    return hook_ != 0;
}

void AddIn::removeHook() {
    if (hook_ != 0) {
        (void)windows_.unhookWindowsHookEx(hook_);
        hook_ = 0;
    }
}

intptr_t AddIn::hookProcedure(void* context, int32_t code, uintptr_t wParam,
                              WindowMessage& message) {
    auto* addIn = static_cast<AddIn*>(context);
    try {
        return addIn->onGetMessage(code, wParam, message);
    } catch (const std::bad_alloc&) {
        // The engine's own entry points recover; what is left here is the judging itself.
        return addIn->windows_.callNextHookEx(addIn->hook_, code, wParam, message);
    }
}

intptr_t AddIn::onGetMessage(int32_t code, uintptr_t wParam, WindowMessage& message) {
    windowSwitched_ = false;
    const bool removed = wParam == kPmRemove || wParam == (kPmRemove | kPmNoYield);
    // The host's loop knows nothing of the add-in's dialogs: their keys go to the dialog
    // manager here, whether or not the add-in is switched on.
    if (code == kHcAction && removed && driver_ != nullptr && driver_->routeMessage(message)) {
        message.message = kWmNull;
    } else if (code == kHcAction && removed && state_ == AddInState::Running && judge(message)) {
        message.message = kWmNull;
    }
    return windows_.callNextHookEx(hook_, code, wParam, message);
}

bool AddIn::judge(const WindowMessage& message) {
    if (lastMessageValid_ && message == lastMessage_) {
        return lastVerdict_;
    }
    lastMessageValid_ = true;
    lastMessage_ = message;
    lastVerdict_ = false;
    ServedWindow* editor = editorForWindow(message.window);
    bool verdict = false;
    if (isOnOffChord(message, editor)) {
        // The chord switches and is not also a key for the engine. Switched off, the host
        // types at a plain caret, not over the character of the block cursor.
        if (enabled()) {
            editor->collapseCursor();
        }
        onOff_.toggle(engine_);
        editor->refreshStatus();
        verdict = true;
    } else if (enabled() && editor != nullptr) {
        verdict = editor->onHostMessage(message, documentServed(editor->documentNumber()));
        syncOutputArea();
        // The key has returned: its requests may now take its window away.
        carryOutRequests();
    }
    lastVerdict_ = verdict;
    return verdict;
}

bool AddIn::isOnOffChord(const WindowMessage& message, ServedWindow* editor) {
    if (editor == nullptr || message.message != kWmKeyDown ||
        platform_.getFocus() != message.window) {
        return false;
    }
    const WindowHandle capture = windows_.getCapture();
    return (capture == 0 || capture == message.window) &&
           tavik::isOnOffChord(KeyStroke{static_cast<uint32_t>(message.wParam), KeyKind::VirtualKey,
                                         currentModifiers(windows_)});
}

ServedWindow* AddIn::editorForWindow(WindowHandle window) {
    if (window == 0) {
        return nullptr;
    }
    for (const auto& editor : editors_) {
        if (editor->ownsWindow(window)) {
            return editor.get();
        }
    }
    return nullptr;
}

intptr_t AddIn::paneProcedure(WindowHandle pane, uint32_t message, uintptr_t wParam,
                              intptr_t lParam, uintptr_t id, uintptr_t) {
    auto* addIn = reinterpret_cast<AddIn*>(id);
    try {
        addIn->onPaneMessage(pane, message, wParam);
    } catch (const std::bad_alloc&) {
        // The host's own procedure still runs.
    }
    return addIn->windows_.defSubclassProc(pane, message, wParam, lParam);
}

void AddIn::onPaneMessage(WindowHandle pane, uint32_t message, uintptr_t wParam) {
    ServedWindow* editor = editorForWindow(pane);
    if (editor == nullptr || state_ != AddInState::Running) {
        return;
    }
    editor->onPaneMessage(pane, message);
    if (pane == outputArea_.parent()) {
        outputArea_.onParentMessage(message, true);
    } else if (message == kWmSetFocus && engine_.waitingForKey()) {
        // The focus went into another served pane: the listing is left behind.
        engine_.dismissOutput();
        syncOutputArea();
    }
    switch (message) {
    // The system sends these, so the hook never sees them.
    case kWmSetFocus:
    case kWmKillFocus:
        if (enabled()) {
            const WindowMessage sent{pane, message, wParam, 0, 0, ScreenPoint{}};
            (void)editor->onHostMessage(sent, documentServed(editor->documentNumber()));
        }
        break;
    case kWmNcDestroy:
        editor->forgetPane(pane);
        break;
    default:
        break;
    }
}

} // namespace tavik
