/*
 * Drives an in-memory word processor through simulated system windows and a message queue.
 * placeWindows keeps the frame, document frame, view and pane handles in step with the open
 * document windows and routes each pane's messages to paneProcedure. The simulated user's keys and
 * mouse actions go to the platform, and pump then dispatches them to that procedure, which edits
 * or selects in the document. Opening, activating, closing and saving bypass the queue and call
 * the subscriber's handlers directly.
 */
#include "MemoryWord.h"
#include "MemoryKeyboard.h"
#include "MemoryPane.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>

namespace tavik {
namespace {

constexpr char16_t kApplicationCaption[] = u"Microsoft Word";
constexpr TextSpan kGroupBookmark = u"_TavikGroup_"_ts;
constexpr uintptr_t kMkLButton = 1;

// Unpacks x from the low 16 bits and y from the next 16, both sign-extended, because a captured
// mouse can report points left of or above the pane: 0x0028FFFF gives x = -1, y = 40.
ScreenPoint pointParam(intptr_t lParam) {
    return ScreenPoint{static_cast<int16_t>(lParam & 0xFFFF),
                       static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}

} // namespace

MemoryWord::MemoryWord(MemoryPlatform& platform) : platform_(platform), application_(platform) {}

// The platform must outlive this object, since it is still called here. Only the outermost handle
// is named; the document frame and the view were created beneath it.
MemoryWord::~MemoryWord() {
    for (const Frames& frames : frames_) {
        platform_.destroyWindow(frames.frame);
    }
}

MemoryDocument& MemoryWord::openDocument(TextSpan fullName, TextSpan text) {
    HostRef<MemoryDocument> document = application_.addDocument(fullName);
    (void)document->setStoryText(story::kMainText, text);
    // The handler captures this object, so the document must not be saved once the object is gone.
    document->setSaveHandler([this](MemoryDocument& saved) { return beforeSave(saved); });
    // The window has to be in the list before placeWindows, which walks that list, and has its
    // frame before activate tells the subscriber about it.
    windows_.push_back(document->newWindow());
    placeWindows();
    activate(*windows_.back());
    return *document;
}

// A closed window has no document, so it is passed over. The event comes last, so that its handler
// finds focus and active window already switched.
void MemoryWord::activate(MemoryWindow& window) {
    if (!window.isOpen()) {
        return;
    }
    window.activePaneModel().takeFocus();
    window.documentModel()->setActiveWindow(window);
    if (events_.windowActivate) {
        events_.windowActivate(*window.documentModel(), window);
    }
}

void MemoryWord::closeDocument(MemoryDocument& document) {
    // Fired while the document is still open, so the handler can still read or change it.
    if (events_.documentBeforeClose) {
        events_.documentBeforeClose(document);
    }
    (void)document.close();
    placeWindows();
}

Status MemoryWord::saveDocument(MemoryDocument& document) {
    return document.save();
}

Status MemoryWord::beforeSave(MemoryDocument& document) {
    if (events_.documentBeforeSave) {
        events_.documentBeforeSave(document);
    }
    // Looked up after the subscriber has run: a bookmark the handler removes is not counted. The
    // result is kOk whether or not the bookmark is found.
    HostRef<HostBookmarks> bookmarks;
    HostRef<HostBookmark> group;
    if (succeeded(document.bookmarks(bookmarks)) &&
        succeeded(bookmarks->item(kGroupBookmark, group))) {
        ++savesWithGroupMark_;
    }
    return kOk;
}

// Can be called at any time and repeats no work: what already has a frame or a procedure is only
// retitled. Closed windows stay in windows_, which keeps the raw pointers in frames_ valid until
// their entries are dropped here.
void MemoryWord::placeWindows() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (!it->window->isOpen()) {
            platform_.destroyWindow(it->frame);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    for (const HostRef<MemoryWindow>& window : windows_) {
        if (!window->isOpen()) {
            continue;
        }
        auto found = std::find_if(frames_.begin(), frames_.end(),
                                  [&](const Frames& f) { return f.window == window.get(); });
        if (found == frames_.end()) {
            Frames frames;
            frames.window = window.get();
            frames.frame = platform_.createWindow(0, ScreenRect{}, u"OpusApp", u"", nullptr);
            frames.documentFrame =
                platform_.createWindow(frames.frame, ScreenRect{}, u"_WwF", u"", nullptr);
            frames.view =
                platform_.createWindow(frames.documentFrame, ScreenRect{}, u"_WwB", u"", nullptr);
            frames_.push_back(frames);
            // push_back may have moved the elements, so the iterator is taken afresh.
            found = frames_.end() - 1;
        }
        // Each window has a frame of its own, titled "caption - application".
        const std::u16string caption = window->captionText();
        platform_.setWindowText(found->frame,
                                caption + u" - " + std::u16string(kApplicationCaption));
        platform_.setWindowText(found->view, caption);
        found->panes.erase(
            std::remove_if(found->panes.begin(), found->panes.end(),
                           [&](WindowHandle pane) { return !platform_.windowExists(pane); }),
            found->panes.end());
        for (int32_t i = 1; i <= window->paneCount(); ++i) {
            const WindowHandle pane = window->paneWindow(i);
            if (std::find(found->panes.begin(), found->panes.end(), pane) != found->panes.end()) {
                continue;
            }
            (void)platform_.setParent(pane, found->view);
            // Captures no Frames entry, as entries move when frames_ grows or shrinks; framesOf
            // finds the right one for each message.
            platform_.setWindowProcedure(
                pane, [this](WindowHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
                    return paneProcedure(h, m, wp, lp);
                });
            found->panes.push_back(pane);
        }
    }
}

// A window can be closed before placeWindows has dropped its entry. Null in that case spares the
// key and mouse handlers a null document.
MemoryWord::Frames* MemoryWord::framesOf(WindowHandle pane) {
    for (Frames& frames : frames_) {
        if (std::find(frames.panes.begin(), frames.panes.end(), pane) != frames.panes.end()) {
            return frames.window->isOpen() ? &frames : nullptr;
        }
    }
    return nullptr;
}

WindowHandle MemoryWord::frameWindow(const MemoryWindow& window) const {
    for (const Frames& frames : frames_) {
        if (frames.window == &window) {
            return frames.frame;
        }
    }
    return 0;
}

WindowHandle MemoryWord::viewWindow(const MemoryWindow& window) const {
    for (const Frames& frames : frames_) {
        if (frames.window == &window) {
            return frames.view;
        }
    }
    return 0;
}

void MemoryWord::pump() {
    WindowMessage message;
    // The peek leaves the message queued for getMessage to take, and ends the loop when nothing is
    // waiting. Translating a key press can queue a character message, which a later round picks
    // up.
    while (platform_.peekMessage(message, 0, 0, 0, kPmNoRemove)) {
        if (platform_.getMessage(message, 0, 0, 0) != 1) {
            break;
        }
        (void)platform_.translateMessage(message);
        (void)platform_.dispatchMessage(message);
        // Handling a message may open, split or close windows, so the handles are brought up to
        // date before the next one.
        placeWindows();
    }
}

intptr_t MemoryWord::paneProcedure(WindowHandle pane, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
    // Recorded before the lookup, so messages for a pane whose window has closed are listed too.
    delivered_.push_back(PaneDelivery{pane, message, wParam});
    Frames* frames = framesOf(pane);
    if (frames == nullptr) {
        return 0;
    }
    switch (message) {
    case kWmKeyDown:
    case kWmChar:
        paneKey(*frames, message, wParam);
        break;
    case kWmLButtonDown:
    case kWmMouseMove:
    case kWmLButtonUp:
        paneMouse(*frames, pane, message, lParam);
        break;
    default:
        break;
    }
    return 0;
}

void MemoryWord::paneKey(Frames& frames, uint32_t message, uintptr_t wParam) {
    MemoryWindow& window = *frames.window;
    // A negative key state means the key is down.
    const uint32_t modifiers = (platform_.getKeyState(kVkShift) < 0 ? kShift : 0) |
                               (platform_.getKeyState(kVkControl) < 0 ? kCtrl : 0) |
                               (platform_.getKeyState(kVkMenu) < 0 ? kAlt : 0);
    (void)applyPaneKeyMessage(*window.documentModel(), window, message, wParam, modifiers);
}

void MemoryWord::paneMouse(Frames& frames, WindowHandle pane, uint32_t message, intptr_t lParam) {
    MemoryWindow& window = *frames.window;
    const TextPos pos = hitTest(window, pointParam(lParam));
    MemoryDocument& document = *window.documentModel();
    if (message == kWmLButtonDown) {
        for (int32_t i = 1; i <= window.paneCount(); ++i) {
            if (window.paneWindow(i) == pane && window.activePaneIndex() != i) {
                (void)window.activate(*window.pane(i));
            }
        }
        platform_.setFocus(pane);
        platform_.setCapture(pane);
        // The anchor stays fixed for the whole drag, and select gets the smaller position first:
        // anchor 12 with the pointer at 5 selects 5 to 12. Moves count only while this pane holds
        // the capture.
        dragAnchor_ = pos;
        (void)document.select(story::kMainText, pos, pos);
    } else if (message == kWmMouseMove && platform_.getCapture() == pane) {
        (void)document.select(story::kMainText, std::min(dragAnchor_, pos),
                              std::max(dragAnchor_, pos));
    } else if (message == kWmLButtonUp) {
        platform_.releaseCapture();
    }
}

// Tries the visible positions in order. Right and bottom edges are exclusive, so a pixel shared by
// adjoining boxes belongs to one of them. A point in no box gives 0.
TextPos MemoryWord::hitTest(MemoryWindow& window, ScreenPoint client) {
    PaneView& view = window.activePaneModel().view();
    TextPos first = 0;
    TextPos end = 0;
    view.visiblePositions(first, end);
    for (TextPos pos = first; pos < end; ++pos) {
        ScreenRect box;
        if (view.boxOf(story::kMainText, pos, box) && client.x >= box.left &&
            client.x < box.right && client.y >= box.top && client.y < box.bottom) {
            return pos;
        }
    }
    return 0;
}

ScreenPoint MemoryWord::pointOf(MemoryWindow& window, TextPos pos) {
    ScreenRect box;
    if (!window.activePaneModel().view().boxOf(story::kMainText, pos, box)) {
        return ScreenPoint{};
    }
    // One pixel inside the corner, so that hitTest leads back to the same position: a box at (40,
    // 80) gives (41, 81).
    return ScreenPoint{box.left + 1, box.top + 1};
}

void MemoryWord::pressKey(uint32_t vk, uint32_t modifiers) {
    const uint32_t held[] = {(modifiers & kCtrl) != 0 ? uint32_t(kVkControl) : 0u,
                             (modifiers & kAlt) != 0 ? uint32_t(kVkMenu) : 0u,
                             (modifiers & kShift) != 0 ? uint32_t(kVkShift) : 0u};
    for (uint32_t key : held) {
        if (key != 0) {
            platform_.keyDown(key);
        }
    }
    // The modifiers are released again before pump runs, so paneKey depends on getKeyState telling
    // the state as of the message being handled, not the latest one.
    platform_.keyDown(vk);
    platform_.keyUp(vk);
    for (uint32_t key : held) {
        if (key != 0) {
            platform_.keyUp(key);
        }
    }
    pump();
}

void MemoryWord::typeText(TextSpan text) {
    for (uint32_t i = 0; i < text.length; ++i) {
        bool shift = false;
        // Characters the layout has no key for are skipped. The loop runs after each key, so every
        // character is handled before the next is pressed.
        if (const LayoutKey* key =
                keyForCharacter(KeyboardLayout::UnitedStates, text.data[i], shift)) {
            pressKey(key->vk, shift ? kShift : 0);
        }
    }
}

void MemoryWord::click(MemoryWindow& window, TextPos pos) {
    drag(window, pos, pos);
}

void MemoryWord::drag(MemoryWindow& window, TextPos from, TextPos to) {
    // Taken once, so press, move and release all go to the same pane. With equal ends no move is
    // sent, which makes it a plain click.
    const WindowHandle pane = window.paneWindow(window.activePaneIndex());
    platform_.mouseButton(pane, true, pointOf(window, from));
    if (to != from) {
        platform_.mouseMove(pane, pointOf(window, to));
    }
    platform_.mouseButton(pane, false, pointOf(window, to));
    pump();
}

} // namespace tavik
