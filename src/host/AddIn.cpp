// The add-in's life: connecting to the application, the document table, the windows met and
// the application's events.
#include "AddIn.h"
#include "SettingsButton.h"
#include "ex/StartupFile.h"

#include <new>
#include <string>
#include <vector>

namespace tavik {
namespace {

constexpr char kVersionLine[] =
    " Tavik for Word & Outlook, version 3.8.1 (https://tavik.example.org/)";
constexpr WideChar kVersionText[] =
    u"Tavik 3.8.1 for Word and Outlook - vi/vim emulation for "
    u"Microsoft Office Word and Outlook - https://tavik.example.org/";
constexpr WideChar kUnnamed[] = u"<unnamed>";
constexpr WideChar kMessageCaption[] = u"Tavik";
constexpr WideChar kHookRefused[] = u"Failed to hook";
constexpr WideChar kWindowsFailed[] = u"doc.get_Windows() failed";
constexpr WideChar kCountFailed[] = u"Windows.get_Count() failed";

/// Lets go of the reference without releasing it.
void forget(HostRef<HostDocument>& document) {
    if (document) {
        document->addRef();
        document.reset();
    }
}

} // namespace

// Members are initialised in the order the header declares them, so overlays_ must stay declared
// before outputArea_, which is built from it. The settings, platform and window system are held by
// reference and must outlive the add-in.
AddIn::AddIn(Settings& settings, Platform& platform, WindowSystem& windows, ChildWindows& children,
             PaintSurface& paint)
    : settings_(settings), platform_(platform), windows_(windows),
      engine_(settings, platform), overlays_{windows, children, paint, 0}, font_(paint),
      outputArea_(overlays_) {
    // Without the font the overlays paint in the system's own.
    (void)font_.create();
    engine_.setVersionText(TextSpan::fromTerminated(kVersionText));
}

AddIn::~AddIn() {
    shutdown();
}

// A connect that fails in advise or in the document listing ends in shutdown, which sets ShutDown,
// so the same object cannot be connected again: the next call finds a state other than Created and
// returns kFail. A null application is refused before the state changes, so a later call with a
// real one can still succeed.
Status AddIn::connect(HostRef<HostApplication> application, bool fromOutlook,
                      ApplicationEventSource* events) {
    fromOutlook_ = fromOutlook;
    if (state_ != AddInState::Created) {
        return kFail;
    }
    if (!application) {
        return kNullPointer;
    }
    application_ = application;
    // The event handlers ignore everything outside Running, so the state is set before the
    // subscription and before attachToDocument or activateWindow can do any work.
    state_ = AddInState::Running;
    // A store that cannot be read leaves the defaults, which apply all the same.
    (void)engine_.loadSettings();
    if (!fromOutlook) {
        // Editing does not need the button: the add-in goes on, the settings unreachable.
        (void)createToolbar();
    }
    if (events != nullptr) {
        if (Status s = events->advise(this); failed(s)) {
            shutdown();
            return s;
        }
        // Recorded only once advise has succeeded: the shutdown on the failure path above then
        // finds no source and does not call unadvise for a subscription that was never made.
        events_ = events;
    }
    if (Status s = enumerateDocuments(); failed(s)) {
        shutdown();
        return s;
    }
    if (!installHook()) {
        // The add-in stays loaded and inert.
        tell(kHookRefused);
    }
    loadStartupFile();
    engine_.showMessage(AsciiSpan(kVersionLine));
    return kOk;
}

// Needs setCommandBars to have been called first, so for the button to appear at start that call
// must come before connect. A source that reports success but hands over no bars is turned into
// kFail, as there is nothing to put the button on.
Status AddIn::createToolbar() {
    HostRef<CommandBars> bars;
    if (commandBars_ == nullptr) {
        return kFail;
    }
    if (Status s = commandBars_->applicationBars(bars); failed(s) || !bars) {
        return failed(s) ? s : kFail;
    }
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no arguments, and not the free function that takes the bars.
    return tavik::createToolbar(*bars);
}

void AddIn::connectSettingsButton(ServedWindow& editor, HostDocument* document) {
    HostRef<CommandBars> bars;
    // This runs on each activation that has an editor, so lookedFor is tested first: an editor
    // whose button has been looked for costs no further request to the host.
    if (editor.settingsButton().lookedFor() || commandBars_ == nullptr ||
        failed(commandBars_->documentBars(document, bars)) || !bars) {
        return;
    }
    // Without its button the editor still edits.
    (void)editor.settingsButton().connect(*bars, *this);
}

void AddIn::click(CommandBarButton*, bool&) {
    // The host calls this as an event, so running out of memory is answered with a beep here and
    // does not unwind into the caller. Other exceptions are not caught.
    try {
        onSettingsButton();
    } catch (const std::bad_alloc&) {
        engine_.beep();
    }
}

// Folders are tried in the order they are pushed: HOMEDRIVE with HOMEPATH, then HOME, then the
// module's own folder. Within a folder the dotted name comes before the underscored one, so either
// name in an earlier folder wins over both in a later one. HOMEDRIVE "C:" and HOMEPATH "\work"
// give "C:\work\", and ".tavikwrc" is tried there first. The search ends at the first file that
// can be read, even if running it reports errors.
void AddIn::loadStartupFile() {
    std::vector<std::u16string> folders;
    WideString drive;
    WideString path;
    if (platform_.getEnvironmentVariable(u"HOMEDRIVE"_ts, drive) &&
        platform_.getEnvironmentVariable(u"HOMEPATH"_ts, path)) {
        folders.push_back(std::u16string(drive.span().data, drive.length()) +
                          std::u16string(path.span().data, path.length()) + u'\\');
    }
    WideString home;
    if (platform_.getEnvironmentVariable(u"HOME"_ts, home)) {
        folders.push_back(std::u16string(home.span().data, home.length()) + u'\\');
    }
    if (std::u16string folder = moduleFolder(); !folder.empty()) {
        folders.push_back(std::move(folder));
    }
    for (const std::u16string& folder : folders) {
        for (const char16_t* file : {u".tavikwrc", u"_tavikwrc"}) {
            const std::u16string candidate = folder + file;
            const TextSpan where(candidate.data(), static_cast<uint32_t>(candidate.size()));
            std::string bytes;
            // The first file that reads is the one; none is no error.
            if (platform_.readWholeFile(where, kMaxStartupFileBytes, bytes)) {
                (void)engine_.runStartupFile(bytes.data(), bytes.size(), where);
                return;
            }
        }
    }
}

// Keeps the last backslash so that a file name can be appended directly: for "C:\Addins\tavik.dll"
// the slash is at index 9 and the first 10 units, "C:\Addins\", are returned. A name without a
// backslash gives an empty string, which loadStartupFile leaves out of its folders.
std::u16string AddIn::moduleFolder() {
    WideString module;
    if (!platform_.getModuleFileName(module)) {
        return std::u16string();
    }
    const std::u16string name(module.span().data, module.length());
    const size_t slash = name.rfind(u'\\');
    return slash == std::u16string::npos ? std::u16string() : name.substr(0, slash + 1);
}

void AddIn::tell(const WideChar* text) {
    (void)platform_.messageBox(0, TextSpan::fromTerminated(text),
                               TextSpan::fromTerminated(kMessageCaption), kMessageBoxOk);
}

// Runs at most once to the end, since the destructor calls it again after an explicit call or a
// failed connect. It also runs for an object that was never connected, so each step must cope with
// nothing having been started. The hook goes first, while the editors it looks up still exist.
void AddIn::shutdown() {
    if (state_ == AddInState::ShutDown) {
        return;
    }
    removeHook();
    // No dialog may outlive the code of its procedure.
    driver_.reset();
    outputArea_.destroyWindow();
    outputArea_.clear();
    // A plain pointer into editors_, so it is cleared before the editors are destroyed.
    activeEditor_ = nullptr;
    editors_.clear();
    if (fromOutlook_) {
        // The mail editor's documents go with their inspectors, whatever is still counted:
        // a release now could reach one already gone.
        for (HostRef<HostDocument>& document : documents_) {
            forget(document);
        }
        forget(activeDocument_);
    }
    documents_.clear();
    documentNames_.clear();
    activeDocument_.reset();
    if (events_ != nullptr) {
        (void)events_->unadvise();
        events_ = nullptr;
    }
    application_.reset();
    state_ = AddInState::ShutDown;
}

Status AddIn::enumerateDocuments() {
    HostRef<HostDocuments> documents;
    int32_t count = 0;
    if (Status s = application_->documents(documents); failed(s)) {
        return s;
    }
    if (Status s = documents->count(count); failed(s)) {
        return s;
    }
    // The collection counts from 1 and the table from 0: with an empty table, items 1 to 3 land in
    // rows 0 to 2. An item that fails ends the listing, and the rows added before it stay.
    for (int32_t i = 1; i <= count; ++i) {
        HostRef<HostDocument> document;
        if (Status s = documents->item(i, document); failed(s)) {
            return s;
        }
        addDocument(document);
    }
    return kOk;
}

void AddIn::addDocument(HostRef<HostDocument> document) {
    WideString name;
    if (!document || failed(document->fullName(name)) || name.empty()) {
        name.assign(TextSpan::fromTerminated(kUnnamed));
    }
    // The two vectors run in parallel: a document's number is its index in both, so they must grow
    // together. A null document still takes a row, under the unnamed name, which keeps later
    // numbers in step with the collection.
    documents_.push_back(document);
    documentNames_.push_back(name);
}

int32_t AddIn::findDocument(HostDocument* document) const {
    for (size_t i = 0; i < documents_.size(); ++i) {
        // The null test matters because closed documents leave empty rows behind: without it, a
        // null argument would match the first of them.
        if (document != nullptr && documents_[i].get() == document) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// A number may be out of range or name a row emptied by documentBeforeClose. After document 1 of
// rows 0 to 2 closes, rows 0 and 2 still answer true and row 1 answers false.
bool AddIn::documentServed(int32_t number) const {
    return number >= 0 && static_cast<size_t>(number) < documents_.size() &&
           static_cast<bool>(documents_[static_cast<size_t>(number)]);
}

Status AddIn::attachToDocument(HostDocument* document, const WideChar* caption) {
    if (state_ != AddInState::Running || document == nullptr) {
        return kFail;
    }
    // A failure here is not reported: without an active window the document's first window serves
    // instead, and the user is told only if the windows cannot be listed or counted, or there are
    // none.
    HostRef<HostWindow> window;
    if (succeeded(document->activeWindow(window)) && window) {
        activateWindow(document, window.get(), caption);
        return kOk;
    }
    HostRef<HostWindows> windows;
    int32_t count = 0;
    if (Status s = document->windows(windows); failed(s)) {
        tell(kWindowsFailed);
        return s;
    }
    if (Status s = windows->count(count); failed(s) || count < 1) {
        tell(kCountFailed);
        return failed(s) ? s : kFail;
    }
    if (Status s = windows->item(1, window); failed(s) || !window) {
        return failed(s) ? s : kFail;
    }
    activateWindow(document, window.get(), caption);
    return kOk;
}

ServedWindow* AddIn::findOrCreateEditor(HostWindow* window, const WideChar* caption) {
    if (window == nullptr) {
        return nullptr;
    }
    // Editors are matched by window pointer alone, so the caption counts only when the editor is
    // created; a later call with another caption returns the existing editor unchanged.
    for (const auto& editor : editors_) {
        if (editor->window() == window) {
            return editor.get();
        }
    }
    // paneProcedure is static and has no object of its own, so this object's address is handed
    // over beside it. The class cannot be copied or moved, which keeps that address valid for as
    // long as the add-in lives.
    HostServices services{engine_,
                          settings_,
                          platform_,
                          windows_,
                          &AddIn::paneProcedure,
                          reinterpret_cast<uintptr_t>(this),
                          overlays_,
                          font_.font(),
                          font_.lineHeight()};
    // Held through unique_ptr, so the returned pointer and activeEditor_ stay valid when the
    // vector grows.
    editors_.push_back(std::make_unique<ServedWindow>(
        HostRef<HostWindow>::share(window), application_, services, caption, fromOutlook_));
    return editors_.back().get();
}

void AddIn::activateWindow(HostDocument* document, HostWindow* window, const WideChar* caption) {
    if (state_ != AddInState::Running || document == nullptr) {
        return;
    }
    if (!firstActivationDone_) {
        firstActivationDone_ = true;
        // In Outlook the welcome would open behind the inspector.
        dialogs_.considerWelcome(settings_, fromOutlook_);
        if (driver_ != nullptr && dialogs_.welcome().isOpen()) {
            (void)driver_->showWelcome(dialogs_.welcome());
        }
    }
    windowSwitched_ = true;
    // Compared before activeDocument_ is replaced below: the undo groups to close belong to the
    // editor being left.
    if (document != activeDocument_.get() && activeEditor_ != nullptr) {
        activeEditor_->editor().closeAllUndoGroups();
    }
    ServedWindow* editor = findOrCreateEditor(window, caption);
    if (editor != nullptr && !editor->hasDocument()) {
        HostRef<HostDocument> own;
        // The window is asked for its own document; the parameter is not used for this. If it has
        // none to give, the editor goes on without one and is asked again at the next activation.
        if (succeeded(window->document(own)) && own) {
            editor->editor().attachDocument(own);
        }
    }
    // The startup file's errors wait for the first window; another listing goes with its own.
    if (editor != activeEditor_ && engine_.waitingForKey() && !engine_.startupErrorsPending()) {
        engine_.dismissOutput();
    }
    activeDocument_ = HostRef<HostDocument>::share(document);
    // Stays null until the new editor is known, so that when none could be made the previous
    // window's editor does not remain active.
    activeEditor_ = nullptr;
    int32_t number = findDocument(document);
    // A document that was closed and is activated again is not found, because its row is empty,
    // and gets a new one at the end: with rows 0 to 2 and document 1 closed, it becomes number 3.
    if (number < 0) {
        addDocument(HostRef<HostDocument>::share(document));
        number = static_cast<int32_t>(documents_.size() - 1);
    }
    if (editor == nullptr) {
        return;
    }
    // documentBeforeClose and documentBeforeSave find a document's editors by this number, so it
    // is set before the editor is put to work.
    editor->setDocumentNumber(number);
    activeEditor_ = editor;
    editor->activate(enabled());
    engine_.announceStartupErrors();
    connectSettingsButton(*editor, document);
    syncOutputArea();
}

void AddIn::setDialogWindows(DialogWindows* system, ModuleInstance module) {
    // The old driver is destroyed before the new one is built; assigning over it would build the
    // new one first, and both would exist for a moment.
    driver_.reset();
    if (system != nullptr) {
        // DialogActions is a private base, so the conversion must be made here, inside the class;
        // make_unique could not make it.
        DialogActions& actions = *this;
        driver_ = std::make_unique<DialogDriver>(*system, module, moduleFolder(), actions);
    }
}

void AddIn::onSettingsButton() {
    CheckBoxDialog& dialog = dialogs_.openSettings(settings_);
    if (driver_ != nullptr) {
        // A dialog that cannot be made leaves the add-in as it was.
        (void)driver_->showCheckBoxes(kSettingsDialogTemplate, dialog);
    }
}

void AddIn::openKeyboardDialog() {
    CheckBoxDialog& dialog = dialogs_.openKeyboard(settings_);
    if (driver_ != nullptr) {
        (void)driver_->showCheckBoxes(kKeyboardDialogTemplate, dialog);
    }
}

void AddIn::confirmDialog(CheckBoxDialog& dialog) {
    // The boxes are written to the settings first, so the Enable value read next is the one just
    // confirmed. If it matches the current state, nothing is switched and the cursor is left
    // alone.
    dialog.confirm(engine_);
    const bool on = settings_.settingOn(SettingId::Enable);
    if (on == enabled()) {
        return;
    }
    // Switched off, the host types at a plain caret, not over the block cursor's character.
    if (!on && activeEditor_ != nullptr) {
        activeEditor_->collapseCursor();
    }
    setEnabled(on);
    if (activeEditor_ != nullptr) {
        activeEditor_->refreshStatus();
    }
}

void AddIn::syncOutputArea() {
    const std::vector<WideString>& lines = engine_.outputLines();
    if (!engine_.waitingForKey() || lines.size() < outputArea_.lines().size()) {
        outputArea_.destroyWindow();
        outputArea_.clear();
    }
    if (!engine_.waitingForKey()) {
        return;
    }
    if (outputArea_.window() == 0 && outputArea_.lines().empty() && !lines.empty() &&
        activeEditor_ != nullptr && activeEditor_->editor().focusWindow() != 0) {
        (void)outputArea_.open(activeEditor_->editor().focusWindow(), font_.font(),
                               font_.lineHeight());
    }
    for (size_t i = outputArea_.lines().size(); i < lines.size(); ++i) {
        outputArea_.addLine(lines[i].span());
    }
}

void AddIn::windowActivate(HostDocument* document, HostWindow* window) {
    try {
        activateWindow(document, window, nullptr);
    } catch (const std::bad_alloc&) {
        engine_.beep();
    }
}

void AddIn::documentBeforeClose(HostDocument* document) {
    if (state_ != AddInState::Running) {
        return;
    }
    const int32_t number = findDocument(document);
    if (number < 0) {
        return;
    }
    // Several windows may show the same document, so the loop does not stop at the first match.
    // Undo groups are closed while the editor still has its document, before it is detached.
    for (const auto& editor : editors_) {
        if (editor->documentNumber() == number) {
            editor->editor().closeAllUndoGroups();
            editor->editor().detachDocument();
        }
    }
    // The row is emptied, not erased: erasing would shift the later rows, and the numbers held by
    // other editors would then point at the wrong documents.
    documents_[static_cast<size_t>(number)].reset();
    if (activeDocument_.get() == document) {
        activeDocument_.reset();
    }
}

void AddIn::documentBeforeSave(HostDocument* document) {
    if (state_ != AddInState::Running) {
        return;
    }
    const int32_t number = findDocument(document);
    // No group marker may be saved with the document.
    for (const auto& editor : editors_) {
        if (number >= 0 && editor->documentNumber() == number) {
            editor->editor().closeAllUndoGroups();
        }
    }
}

} // namespace tavik
