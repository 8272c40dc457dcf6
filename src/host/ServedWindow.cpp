// A served window's work: finding its panes, their status strips, the keys and other messages
// of its panes, and following what the host did on its own.
#include "ServedWindow.h"
#include "PassThrough.h"
#include "WindowSearch.h"
#include "document/HostSelection.h"
#include "document/ViewGeometry.h"
#include "engine/CommandEngine.h"
#include "motions/JumpList.h"
#include "ui/StatusLine.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>

namespace tavik {
namespace {

/// The width of a thin caret, and the least width of one on an end-of-cell mark.
constexpr int32_t kThinCaretWidth = 2;
constexpr int32_t kCellEndCaretWidth = 8;

/// Key releases after which the view must not jump to a cursor out of sight.
constexpr bool isQuietRelease(uintptr_t vk) {
    return vk == kVkMenu || vk == kTab || vk == kVkShift || vk == kVkControl;
}

} // namespace

ServedWindow::ServedWindow(HostRef<HostWindow> window, HostRef<HostApplication> application,
                           const HostServices& services, const WideChar* caption, bool fromOutlook)
    : editor_(window, application, services.platform), services_(services) {
    WideString windowCaption;
    WideString applicationCaption;
    if (!window || !application || failed(window->caption(windowCaption)) ||
        failed(application->caption(applicationCaption))) {
        return;
    }
    HostRef<HostDocument> document;
    WideString documentName;
    if (succeeded(window->document(document)) && fromOutlook) {
        (void)document->name(documentName);
    }
    ViewQuery query;
    query.windowCaption = windowCaption.span();
    query.applicationCaption = applicationCaption.span();
    query.inspectorCaption = caption;
    query.documentName = documentName.span();
    query.fromOutlook = fromOutlook;
    // The object's address marks the view as claimed, so that the search for another window skips
    // it and the destructor can tell its own claim from another's.
    const FoundView found =
        claimDocumentView(services_.windows, query, reinterpret_cast<uintptr_t>(this));
    if (found.pane != 0) {
        topWindow_ = found.frame;
        documentWindow_ = found.documentWindow;
        editor_.setFocusWindow(found.pane);
        attachOverlay(found.pane);
    }
    if (document) {
        editor_.attachDocument(document);
    }
}

ServedWindow::~ServedWindow() {
    for (WindowHandle pane : subclassedPanes_) {
        (void)services_.windows.removeWindowSubclass(pane, services_.paneProcedure,
                                                     services_.paneProcedureData);
    }
    // The claim is removed only while it still holds this object's address; one set by another
    // window stays.
    if (documentWindow_ != 0 && services_.windows.getProp(documentWindow_, kClaimProperty) ==
                                    reinterpret_cast<uintptr_t>(this)) {
        (void)services_.windows.removeProp(documentWindow_, kClaimProperty);
    }
}

bool ServedWindow::ownsWindow(WindowHandle window) {
    if (window == 0) {
        return false;
    }
    if (window == editor_.focusWindow()) {
        return true;
    }
    // A pane that did not bring the last message is recognised by its parent and class: a direct
    // child of the claimed view that has the pane class.
    return documentWindow_ != 0 && services_.windows.getParent(window) == documentWindow_ &&
           hasClass(services_.windows, window, kPaneClass);
}

void ServedWindow::attachPane(WindowHandle pane) {
    if (std::find(subclassedPanes_.begin(), subclassedPanes_.end(), pane) !=
        subclassedPanes_.end()) {
        return;
    }
    if (services_.windows.setWindowSubclass(pane, services_.paneProcedure,
                                            services_.paneProcedureData, 0)) {
        // Only a pane that was really subclassed is listed, since the list is what the destructor
        // and forgetPane undo.
        subclassedPanes_.push_back(pane);
    }
}

void ServedWindow::attachOverlay(WindowHandle pane) {
    if (attaching_ || overlayOn(pane) != nullptr) {
        return;
    }
    attachPane(pane);
    attaching_ = true;
    auto overlay = std::make_unique<StatusOverlay>(services_.overlays, services_.font);
    // A strip the system refuses is still kept, so that the pane is not attached again.
    (void)overlay->createOn(pane, services_.lineHeight);
    overlays_.push_back(std::move(overlay));
    attaching_ = false;
}

StatusOverlay* ServedWindow::overlayOn(WindowHandle pane) {
    for (const auto& overlay : overlays_) {
        if (pane != 0 && overlay->parent() == pane) {
            return overlay.get();
        }
    }
    return nullptr;
}

bool ServedWindow::hideStatus() const {
    return services_.engine.options().optionValue(OptionId::Hidestatus);
}

void ServedWindow::onPaneMessage(WindowHandle pane, uint32_t message) {
    if (StatusOverlay* overlay = overlayOn(pane)) {
        // The strip may show itself when hidestatus is off, or when it is on and the engine has a
        // status to show.
        overlay->onParentMessage(message, !hideStatus() || services_.engine.statusVisible());
    }
}

void ServedWindow::refreshStatus() {
    StatusOverlay* overlay = overlayOn(editor_.focusWindow());
    if (overlay == nullptr) {
        return;
    }
    // Shown first, so that the new text is painted at once.
    if (hideStatus()) {
        if (services_.engine.statusVisible()) {
            overlay->show();
        } else {
            overlay->hide();
        }
    }
    WideChar text[kStatusCapacity];
    const uint32_t length = statusText(services_.engine, text);
    overlay->setText(TextSpan(text, length));
}

void ServedWindow::forgetPane(WindowHandle pane) {
    auto it = std::find(subclassedPanes_.begin(), subclassedPanes_.end(), pane);
    if (it != subclassedPanes_.end()) {
        (void)services_.windows.removeWindowSubclass(pane, services_.paneProcedure,
                                                     services_.paneProcedureData);
        subclassedPanes_.erase(it);
    }
    // With no focus pane, placeCaret only destroys the caret and refreshStatus finds no strip,
    // until the next message names a pane again.
    if (editor_.focusWindow() == pane) {
        editor_.setFocusWindow(0);
    }
}

bool ServedWindow::onHostMessage(const WindowMessage& message, bool served) {
    WindowSystem& windows = services_.windows;
    // Set before any early return, because the strip, the caret and ownsWindow all go by the pane
    // that brought the last message.
    editor_.setFocusWindow(message.window);
    if (message.message == kWmKeyDown || message.message == kWmSetFocus ||
        message.message == kWmPaint) {
        attachOverlay(message.window);
    }
    // The focus has already gone elsewhere when the pane hears that it lost it.
    if (message.message == kWmKillFocus) {
        (void)windows.destroyCaret();
        return false;
    }
    const WindowHandle capture = windows.getCapture();
    // A message goes on to the engine only when the pane has the focus and no other window holds
    // the mouse capture; otherwise it is left to the host.
    if (services_.platform.getFocus() != message.window ||
        (capture != 0 && capture != message.window)) {
        return false;
    }
    const KeyTranslation key =
        translateKeyMessage(windows, message.message, message.wParam, message.lParam);
    switch (key.outcome) {
    case KeyOutcome::Swallow:
        return true;
    case KeyOutcome::Key: {
        // A key returns from here whether it was consumed or not, so it does not reach
        // otherMessage. The strip is refreshed in both cases, because the engine is told of keys
        // left to the host too.
        const bool consumed = keyMessage(key);
        refreshStatus();
        return consumed;
    }
    case KeyOutcome::NotAKey:
        break;
    }
    if (served) {
        otherMessage(message);
    }
    return false;
}

bool ServedWindow::keyMessage(const KeyTranslation& key) {
    CommandEngine& engine = services_.engine;
    // The pass-through settings are ignored while the engine waits for a key, so that it gets the
    // one it asked for.
    if (!engine.waitingForKey() && passesToHost(services_.settings, key.key, engine.mode())) {
        // The selection is collapsed before the engine is told and before the false answer lets
        // the host act on the key.
        collapseBeforeClipboardKey(key.key);
        engine.hostTakesKey(editor_, key.key);
        return false;
    }
    // The caret stays away while the key is handled; the engine wrote the cursor back.
    (void)services_.windows.destroyCaret();
    const bool consumed = engine.handleKey(editor_, key.key);
    if (consumed) {
        placeCaret(engine.lastCaret());
    }
    return consumed;
}

void ServedWindow::collapseBeforeClipboardKey(KeyStroke key) {
    const bool clipboardKey =
        key.kind == KeyKind::Char &&
        (key.code == ctrlChar('X') || key.code == ctrlChar('C') || key.code == ctrlChar('V'));
    if (clipboardKey) {
        collapseCursor();
    }
}

void ServedWindow::collapseCursor() {
    CommandEngine& engine = services_.engine;
    // Only in NORMAL mode, with the vi caret emulated and not thin, does a one-character selection
    // stand for the cursor; in other states the selection is left as the host has it.
    if (!hasDocument() || !services_.settings.settingOn(SettingId::EmulateViCaret) ||
        engine.mode() != Mode::Normal || engine.caretShape() == CaretShape::Thin) {
        return;
    }
    (void)editor_.syncCursor();
    showCursor(true, true, false);
}

void ServedWindow::otherMessage(const WindowMessage& message) {
    CommandEngine& engine = services_.engine;
    switch (message.message) {
    case kWmTimer:
        // A system timer repeats until it is killed, so it is stopped before the timeout is
        // handled; a timer that the handling starts anew then survives. Timers with another id are
        // ignored here.
        if (message.wParam == kMappingTimerId) {
            (void)services_.platform.killTimer(message.window, kMappingTimerId);
            engine.handleMappingTimeout(editor_);
        }
        break;
    case kWmSetFocus:
    case kWmKeyUp:
    case kWmLButtonUp:
        resynchronise(message);
        break;
    case kWmLButtonDown:
        if (engine.mode() == Mode::Insert) {
            // The typing before and after the click undo separately.
            editor_.closeAllUndoGroups();
        } else if (services_.windows.getKeyState(kVkControl) < 0) {
            // A Ctrl-click records the position held before it as a jump, and the flag makes the
            // matching button release skip the resynchronising.
            ctrlClickPending_ = true;
            CursorRecord& cursor = editor_.cursorRecord();
            (void)addJump(engine.viewState(), editor_.cursorDocument(), cursor.cursor, true);
        }
        break;
    default:
        break;
    }
}

void ServedWindow::resynchronise(const WindowMessage& message) {
    if (message.message == kWmLButtonUp && ctrlClickPending_) {
        ctrlClickPending_ = false;
        return;
    }
    // Ctrl may be released before the mouse button, so a key release keeps the flag; gaining the
    // focus drops it.
    if (message.message != kWmKeyUp) {
        ctrlClickPending_ = false;
    }
    // With select true the cursor is written even when it is out of sight. That happens after a
    // mouse release or the release of an ordinary key such as J, but not after a focus or the
    // release of Ctrl, Shift, Alt or Tab.
    const bool select = message.message != kWmSetFocus &&
                        !(message.message == kWmKeyUp && isQuietRelease(message.wParam));
    CommandEngine& engine = services_.engine;
    const bool inInsert = engine.mode() == Mode::Insert;
    if (inInsert && services_.settings.settingOn(SettingId::WordLikeInsertMode)) {
        return;
    }
    if (message.message == kWmSetFocus) {
        // The text may have changed while the focus was elsewhere, so the caches are dropped
        // before followHost reads the cursor.
        editor_.invalidateCaches();
    }
    followHost(message.message == kWmLButtonUp);
    // The mode is read a second time, since followHost calls into the engine and may have changed
    // it.
    if (!inInsert && engine.mode() != Mode::Insert) {
        showCursor(select, false, true);
    }
}

void ServedWindow::followHost(bool click) {
    CommandEngine& engine = services_.engine;
    if (engine.mode() == Mode::Insert) {
        // The engine itself tells a click that moved the typing elsewhere.
        if (click) {
            engine.followHostClick(editor_);
        }
        return;
    }
    editor_.validateCaches();
    // The engine's own selection, read back, is no reason to follow the host.
    if (editor_.syncCursor()) {
        engine.followHostKey(editor_);
    }
}

void ServedWindow::showCursor(bool select, bool collapse, bool nearBottom) {
    if (!hasDocument()) {
        return;
    }
    SelectionRequest request = services_.engine.selectionRequest(editor_);
    request.collapse = request.collapse || collapse;
    request.select = select;
    request.nearBottom = nearBottom;
    placeCaret(writeHostSelection(editor_, request));
    refreshStatus();
}

void ServedWindow::placeCaret(const CaretRequest& caret) {
    WindowSystem& windows = services_.windows;
    const WindowHandle pane = editor_.focusWindow();
    ScreenBox box;
    // Without a block caret, a visible cursor, a pane or a measurable box, an earlier caret is
    // removed rather than left at a stale place.
    if (!caret.block || caret.notVisible || pane == 0 ||
        failed(screenBoxOf(editor_, static_cast<uint32_t>(editor_.cursorRecord().story),
                           editor_.cursorRecord().cursor, box))) {
        (void)windows.destroyCaret();
        return;
    }
    // An end-of-cell mark measures narrow; the caret stands in for a whole character there.
    const int32_t measured = caret.atCellEnd ? std::max(box.width, kCellEndCaretWidth) : box.width;
    // An end-of-cell mark measured 3 pixels wide gets 8, an ordinary character 12 wide keeps 12,
    // and one that measures 0 gets 2; a thin caret is 2 wide whatever was measured. The height has
    // the same floor of 2.
    const int32_t width = caret.thin ? kThinCaretWidth : std::max(measured, kThinCaretWidth);
    const int32_t height = std::max(box.height, kThinCaretWidth);
    // A new caret starts hidden, so it must be shown as well as placed.
    if (windows.createCaret(pane, 0, width, height)) {
        (void)windows.showCaret(pane);
        (void)windows.setCaretPos(box.left, box.top);
    }
}

void ServedWindow::activate(bool enabled) {
    // Done before the early return, so that the strip is brought up to date even when the add-in
    // is off or no document is attached.
    refreshStatus();
    if (!enabled || !hasDocument()) {
        return;
    }
    editor_.invalidateCaches();
    followHost(false);
    if (services_.engine.mode() != Mode::Insert) {
        // select is false so that merely activating a window does not bring a cursor that is out
        // of sight into view.
        showCursor(false, false, false);
    }
}

} // namespace tavik
