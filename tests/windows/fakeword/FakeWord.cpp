#include "FakeWord.h"

#include "FakeWordObjects.h"
#include "memoryhost/MemoryKeyboard.h"
#include "vocabulary/KeyStroke.h"

namespace tavik {

namespace {

/// ApplicationEvents2's DISPIDs.
constexpr DISPID kDocumentBeforeClose = 6;
constexpr DISPID kDocumentBeforeSave = 8;
constexpr DISPID kWindowActivate = 10;

constexpr const wchar_t* kWindowClasses[] = {L"OpusApp",        L"_WwF",    L"_WwB",   L"_WwG",
                                             L"rctrl_renwnd32", L"AfxWndW", L"AfxWndA"};

LRESULT CALLBACK fakeWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* word = reinterpret_cast<FakeWord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (word != nullptr && message >= WM_KEYFIRST && message <= WM_KEYLAST) {
        word->paneKey(window, message, wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClasses() {
    for (const wchar_t* name : kWindowClasses) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = fakeWindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = name;
        RegisterClassW(&windowClass);
    }
}

HWND makeWindow(const wchar_t* windowClass, const std::u16string& title, HWND parent,
                FakeWord* receiver) {
    // Frames without borders at the screen's origin, so that a pane's client area is where
    // the in-memory window's layout puts it on the screen.
    const DWORD style =
        parent == nullptr ? WS_POPUP | WS_VISIBLE : WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    HWND window =
        CreateWindowExW(0, windowClass, reinterpret_cast<const wchar_t*>(title.c_str()), style, 0,
                        0, 1400, 1200, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window != nullptr && receiver != nullptr) {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(receiver));
    }
    return window;
}

VARIANT dispatchArgument(IDispatch* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    return v;
}

VARIANT flagArgument(VARIANT_BOOL* flag) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL | VT_BYREF;
    v.pboolVal = flag;
    return v;
}

} // namespace

FakeWord::FakeWord(FrameStyle style) : style_(style), fakeApplication_(new FakeApplication(*this)) {
    registerClasses();
}

FakeWord::~FakeWord() {
    for (Frames& frames : frames_) {
        DestroyWindow(frames.frame);
    }
    fakeApplication_->Release();
}

IDispatch* FakeWord::application() {
    fakeApplication_->AddRef();
    return fakeApplication_;
}

uint32_t FakeWord::adviseCount() const {
    return fakeApplication_->events.count();
}

MemoryDocument& FakeWord::open(const char16_t* fullName, const char16_t* text) {
    HostRef<MemoryDocument> document = application_.addDocument(TextSpan::fromTerminated(fullName));
    (void)document->setStoryText(story::kMainText, TextSpan::fromTerminated(text));
    document->setSaveHandler([this](MemoryDocument& saved) {
        IDispatch* fake = wrap(HostRef<HostDocument>::share(&saved));
        VARIANT_BOOL saveAs = VARIANT_FALSE;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        std::vector<VARIANT> arguments = {flagArgument(&cancel), flagArgument(&saveAs),
                                          dispatchArgument(fake)};
        fire(kDocumentBeforeSave, std::move(arguments));
        fake->Release();
        return kOk;
    });
    HostRef<MemoryWindow> window = document->newWindow();
    placeWindows();
    activate(*window);
    return *document;
}

void FakeWord::activate(MemoryWindow& window) {
    if (!window.isOpen()) {
        return;
    }
    window.documentModel()->setActiveWindow(window);
    if (HWND focus = pane(window, window.activePaneIndex()); focus != nullptr) {
        SetFocus(focus);
    }
    IDispatch* document = wrap(HostRef<HostDocument>::share(window.documentModel()));
    IDispatch* fakeWindow = wrap(HostRef<HostWindow>::share(&window));
    std::vector<VARIANT> arguments = {dispatchArgument(fakeWindow), dispatchArgument(document)};
    fire(kWindowActivate, std::move(arguments));
    fakeWindow->Release();
    document->Release();
}

void FakeWord::close(MemoryDocument& document) {
    IDispatch* fake = wrap(HostRef<HostDocument>::share(&document));
    VARIANT_BOOL cancel = VARIANT_FALSE;
    std::vector<VARIANT> arguments = {flagArgument(&cancel), dispatchArgument(fake)};
    fire(kDocumentBeforeClose, std::move(arguments));
    fake->Release();
    (void)document.close();
    placeWindows();
}

void FakeWord::closeUnseen(MemoryDocument& document) {
    (void)document.close();
    counter_.setDisconnecting(true);
}

void FakeWord::save(MemoryDocument& document) {
    (void)document.save();
}

void FakeWord::fire(DISPID id, std::vector<VARIANT> arguments) {
    fakeApplication_->events.fire(id, arguments);
}

void FakeWord::paneKey(HWND pane, UINT message, WPARAM wParam) {
    paneMessages_.push_back({pane, message, wParam});
    for (const Frames& frames : frames_) {
        for (HWND candidate : frames.panes) {
            if (candidate == pane && frames.window->isOpen()) {
                const uint32_t modifiers = (GetKeyState(VK_SHIFT) < 0 ? kShift : 0) |
                                           (GetKeyState(VK_CONTROL) < 0 ? kCtrl : 0) |
                                           (GetKeyState(VK_MENU) < 0 ? kAlt : 0);
                (void)applyPaneKeyMessage(*frames.window->documentModel(), *frames.window, message,
                                          wParam, modifiers);
                return;
            }
        }
    }
}

std::u16string FakeWord::inspectorCaption(const MemoryWindow& window) {
    return window.captionText() + u" - Message (HTML)";
}

HWND FakeWord::frame(const MemoryWindow& window) const {
    for (const Frames& frames : frames_) {
        if (frames.window == &window) {
            return frames.frame;
        }
    }
    return nullptr;
}

HWND FakeWord::pane(const MemoryWindow& window, int32_t index) const {
    for (const Frames& frames : frames_) {
        if (frames.window == &window && index >= 1 &&
            static_cast<size_t>(index) <= frames.panes.size()) {
            return frames.panes[index - 1];
        }
    }
    return nullptr;
}

void FakeWord::syncTitles(Frames& frames) {
    const std::u16string caption = frames.window->captionText();
    SetWindowTextW(frames.view, reinterpret_cast<const wchar_t*>(caption.c_str()));
    while (frames.panes.size() < static_cast<size_t>(frames.window->paneCount())) {
        frames.panes.push_back(makeWindow(L"_WwG", u"", frames.view, this));
    }
    while (frames.panes.size() > static_cast<size_t>(frames.window->paneCount())) {
        DestroyWindow(frames.panes.back());
        frames.panes.pop_back();
    }
    for (size_t i = 0; i < frames.panes.size(); ++i) {
        ScreenRect r;
        if (platform_.getWindowRect(frames.window->paneWindow(static_cast<int32_t>(i) + 1), r)) {
            MoveWindow(frames.panes[i], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
    }
}

void FakeWord::placeWindows() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (!it->window->isOpen()) {
            DestroyWindow(it->frame);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    for (int32_t d = 1; d <= application_.documentCount(); ++d) {
        MemoryDocument* document = application_.document(d);
        for (int32_t w = 1; w <= document->windowCount(); ++w) {
            MemoryWindow* window = document->window(w);
            if (frame(*window) == nullptr) {
                Frames frames{window, nullptr, nullptr, nullptr, {}};
                if (style_ == FrameStyle::Word) {
                    frames.frame = makeWindow(L"OpusApp", u"Microsoft Word", nullptr, nullptr);
                    frames.documentFrame = makeWindow(L"_WwF", u"", frames.frame, nullptr);
                } else {
                    // An inspector holds its Word view inside a chain of containers.
                    frames.frame =
                        makeWindow(L"rctrl_renwnd32", inspectorCaption(*window), nullptr, nullptr);
                    HWND container = frames.frame;
                    for (const wchar_t* link : {L"AfxWndW", L"AfxWndW", L"#32770", L"AfxWndA"}) {
                        container = makeWindow(link, u"", container, nullptr);
                    }
                    frames.documentFrame = container;
                }
                frames.view = makeWindow(L"_WwB", u"", frames.documentFrame, nullptr);
                frames_.push_back(std::move(frames));
            }
        }
    }
    for (Frames& frames : frames_) {
        syncTitles(frames);
    }
}

template <typename Fake, typename Interface>
IDispatch* FakeWord::unique(HostRef<Interface> object) {
    HostObject* key = object.get();
    if (auto it = unique_.find(key); it != unique_.end()) {
        it->second->AddRef();
        return it->second;
    }
    auto* fake = new Fake(*this, std::move(object));
    unique_.emplace(key, fake);
    return fake;
}

IDispatch* FakeWord::wrap(HostRef<HostDocument> document) {
    return unique<FakeDocument>(std::move(document));
}

IDispatch* FakeWord::wrap(HostRef<HostWindow> window) {
    return unique<FakeWindow>(std::move(window));
}

IDispatch* FakeWord::wrap(HostRef<HostDocuments> documents) {
    return new FakeDocuments(*this, std::move(documents));
}

IDispatch* FakeWord::wrap(HostRef<HostWindows> windows) {
    return new FakeList<HostWindows, HostWindow>(*this, std::move(windows));
}

IDispatch* FakeWord::wrap(HostRef<HostRange> range) {
    return new FakeRange(*this, std::move(range));
}

IDispatch* FakeWord::wrap(HostRef<HostSelection> selection) {
    return new FakeSelection(*this, std::move(selection));
}

IDispatch* FakeWord::wrap(HostRef<HostCharacters> characters) {
    return new FakeCharacters(*this, std::move(characters));
}

IDispatch* FakeWord::wrap(HostRef<HostParagraphs> paragraphs) {
    return new FakeList<HostParagraphs, HostParagraph>(*this, std::move(paragraphs));
}

IDispatch* FakeWord::wrap(HostRef<HostParagraph> paragraph) {
    return new FakeParagraph(*this, std::move(paragraph));
}

IDispatch* FakeWord::wrap(HostRef<HostRevisions> revisions) {
    return new FakeList<HostRevisions, HostRevision>(*this, std::move(revisions));
}

IDispatch* FakeWord::wrap(HostRef<HostRevision> revision) {
    return new FakeRevision(*this, std::move(revision));
}

IDispatch* FakeWord::wrap(HostRef<HostCells> cells) {
    return new FakeList<HostCells, HostCell>(*this, std::move(cells));
}

IDispatch* FakeWord::wrap(HostRef<HostCell> cell) {
    return new FakeCell(*this, std::move(cell));
}

IDispatch* FakeWord::wrap(HostRef<HostBookmarks> bookmarks) {
    return new FakeBookmarks(*this, std::move(bookmarks));
}

IDispatch* FakeWord::wrap(HostRef<HostBookmark> bookmark) {
    return new FakeBookmark(*this, std::move(bookmark));
}

IDispatch* FakeWord::wrap(HostRef<HostStoryRanges> stories) {
    return new FakeStoryRanges(*this, std::move(stories));
}

IDispatch* FakeWord::wrap(HostRef<HostPanes> panes) {
    return new FakeList<HostPanes, HostPane>(*this, std::move(panes));
}

IDispatch* FakeWord::wrap(HostRef<HostPane> pane) {
    return new FakePane(*this, std::move(pane));
}

HostRange* FakeWord::rangeOf(IDispatch* object) {
    auto* range = dynamic_cast<FakeRange*>(object);
    return range == nullptr ? nullptr : range->host.get();
}

MemoryWindow* FakeWord::windowOf(IDispatch* object) {
    auto* window = dynamic_cast<FakeWindow*>(object);
    return window == nullptr ? nullptr : static_cast<MemoryWindow*>(window->host.get());
}

} // namespace tavik
