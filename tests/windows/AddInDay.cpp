#include "AddInDay.h"

#include "AddInServer.h"
#include "addin/Extensibility.h"
#include "addin/ServerIds.h"

namespace tavik {

namespace {

/// The add-in as Word reaches it: the DLL's class factory, a Connect object and its
/// IDTExtensibility2 calls.
class DllLink final : public AddInLink {
public:
    /// Word at its start.
    static constexpr int kConnectModeStartup = 1;

    DllLink() {
        IClassFactory* factory = nullptr;
        if (server_.loaded() &&
            SUCCEEDED(server_.getClassObject(kClsidConnect, IID_IClassFactory,
                                             reinterpret_cast<void**>(&factory)))) {
            (void)factory->CreateInstance(nullptr, kIidExtensibility2,
                                          reinterpret_cast<void**>(&connect_));
            factory->Release();
        }
    }
    ~DllLink() override {
        if (connect_ != nullptr) {
            connect_->Release();
        }
    }
    DllLink(const DllLink&) = delete;
    DllLink& operator=(const DllLink&) = delete;

    HRESULT connect(IDispatch* application) override {
        return connect_ == nullptr
                   ? E_NOINTERFACE
                   : connect_->OnConnection(application, kConnectModeStartup, nullptr, nullptr);
    }
    HRESULT disconnect() override {
        return connect_ == nullptr ? S_OK : connect_->OnDisconnection(0, nullptr);
    }

private:
    AddInServer server_;
    IDTExtensibility2* connect_ = nullptr;
};

/// The settings that make the add-in quiet for tests: no welcome dialog.
void prepareSettings() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TavikW", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const DWORD off = 0;
        RegSetValueExW(key, L"ShowWelcome", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off),
                       sizeof off);
        RegCloseKey(key);
    }
}

} // namespace

AddInDay::AddInDay(FrameStyle style, AddInLink* link) : word(style), style_(style), link_(link) {
    prepareSettings();
}

AddInDay::~AddInDay() {
    (void)disconnect();
}

MemoryDocument& AddInDay::open(const char16_t* name, const char16_t* text) {
    MemoryDocument& document = word.open(name, text);
    target_ = word.pane(*document.window(1), 1);
    pump();
    return document;
}

MemoryDocument& AddInDay::openMail(const char16_t* subject, const char16_t* text, bool sent) {
    MemoryDocument& document = outlook.openMail(subject, text, sent);
    target_ = word.pane(*document.window(1), 1);
    pump();
    return document;
}

HRESULT AddInDay::connect() {
    AddInLink* link = link_;
    if (link == nullptr) {
        dll_ = std::make_unique<DllLink>();
        link = dll_.get();
    }
    connected_ = true;
    IDispatch* application =
        style_ == FrameStyle::Word ? word.application() : outlook.application();
    const HRESULT hr = link->connect(application);
    application->Release();
    pump();
    return hr;
}

HRESULT AddInDay::disconnect() {
    if (!connected_) {
        return S_OK;
    }
    connected_ = false;
    const HRESULT hr = (link_ != nullptr ? link_ : dll_.get())->disconnect();
    dll_.reset();
    pump();
    return hr;
}

void AddInDay::activate(MemoryDocument& document) {
    MemoryWindow& window = *document.window(1);
    word.activate(window);
    target_ = word.pane(window, window.activePaneIndex());
    pump();
}

void AddInDay::pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // What the hook met last, as far as this side can see it.
        lastMessage_ = message.message;
        lastWParam_ = message.wParam;
        lastTime_ = message.time;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void AddInDay::post(UINT message, WPARAM wParam) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(wParam), MAPVK_VK_TO_VSC);
    const LPARAM lParam = message == WM_CHAR ? 1 : static_cast<LPARAM>(1 | (scan << 16));
    for (;;) {
        const bool again = message == lastMessage_ && wParam == lastWParam_;
        PostMessageW(target_, message, wParam, lParam);
        // A keyboard never delivers the same key twice in one millisecond, and the hook takes
        // a message met again with the same time for the one it has judged. The time is the
        // one the hook saw, read off the message as it is taken from the queue: when it is the
        // last one's, the hook took it for that one and it is posted again a moment later.
        MSG posted;
        if (!PeekMessageW(&posted, target_, message, message, PM_REMOVE)) {
            break;
        }
        const bool repeated = again && posted.time == lastTime_;
        // The hook judged the message as posted, whatever it made of it.
        lastMessage_ = message;
        lastWParam_ = wParam;
        lastTime_ = posted.time;
        if (!repeated) {
            TranslateMessage(&posted);
            DispatchMessageW(&posted);
            break;
        }
        Sleep(1);
    }
    pump();
}

void AddInDay::hold(const BYTE* keys, size_t count, bool down) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    for (size_t i = 0; i < count; ++i) {
        state[keys[i]] = down ? 0x80 : 0;
    }
    SetKeyboardState(state);
}

void AddInDay::keys(const std::u16string& keys) {
    struct Named {
        const char16_t* name;
        WPARAM vk;
    };
    static constexpr Named kNamed[] = {
        {u"<Esc>", VK_ESCAPE}, {u"<CR>", VK_RETURN}, {u"<BS>", VK_BACK}};
    for (size_t i = 0; i < keys.size();) {
        bool matched = false;
        for (const Named& named : kNamed) {
            const std::u16string name(named.name);
            if (keys.compare(i, name.size(), name) == 0) {
                post(WM_KEYDOWN, named.vk);
                i += name.size();
                matched = true;
                break;
            }
        }
        if (matched) {
            continue;
        }
        if (keys.compare(i, 3, u"<C-") == 0) {
            // <C-x> or <C-S-A-x>: the modifiers are held while the letter's key goes down.
            const size_t close = keys.find(u'>', i);
            const std::u16string chord = keys.substr(i + 1, close - i - 1);
            BYTE held[3] = {VK_CONTROL, 0, 0};
            size_t count = 1;
            if (chord.find(u"S-") != std::u16string::npos) {
                held[count++] = VK_SHIFT;
            }
            if (chord.find(u"A-") != std::u16string::npos) {
                held[count++] = VK_MENU;
            }
            const char16_t letter = chord.back();
            hold(held, count, true);
            post(WM_KEYDOWN, static_cast<WPARAM>(letter - u'a' + 'A'));
            hold(held, count, false);
            i = close + 1;
            continue;
        }
        // A capital comes with Shift held, as from the keyboard.
        const BYTE shift[] = {VK_SHIFT};
        const bool capital = keys[i] >= u'A' && keys[i] <= u'Z';
        hold(shift, capital ? 1 : 0, true);
        post(WM_CHAR, keys[i]);
        hold(shift, capital ? 1 : 0, false);
        ++i;
    }
}

std::u16string AddInDay::text(MemoryDocument& document) const {
    return document.lines();
}

namespace {

/// The start or end of the document's selection, read from the in-memory host directly.
TextPos selectionEdge(MemoryDocument& document, bool end) {
    MemoryWindow* window = document.window(1);
    HostRef<HostSelection> selection;
    TextPos pos = -1;
    if (window != nullptr && succeeded(window->selection(selection))) {
        (void)(end ? selection->end(pos) : selection->start(pos));
    }
    return pos;
}

} // namespace

TextPos AddInDay::cursor(MemoryDocument& document) const {
    return selectionEdge(document, false);
}

TextPos AddInDay::cursorEnd(MemoryDocument& document) const {
    return selectionEdge(document, true);
}

HWND AddInDay::overlay(MemoryDocument& document) const {
    return FindWindowExW(pane(document), nullptr, L"TavikOverlayClass", nullptr);
}

bool AddInDay::hasUndoGroupMark(MemoryDocument& document) const {
    HostRef<HostBookmarks> bookmarks;
    HostRef<HostBookmark> mark;
    return succeeded(document.bookmarks(bookmarks)) &&
           succeeded(bookmarks->item(u"_TavikGroup_"_ts, mark));
}

HWND AddInDay::pane(MemoryDocument& document, int32_t index) const {
    return word.pane(*document.window(1), index);
}

} // namespace tavik
