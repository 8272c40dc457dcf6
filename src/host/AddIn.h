// The one object that owns the add-in while it runs inside the word processor: the engine,
// the document table, the served windows, the message hook and the on/off switch.
#pragma once

#include "ApplicationEvents.h"
#include "CommandBars.h"
#include "PassThrough.h"
#include "ServedWindow.h"
#include "WordControl.h"
#include "engine/CommandEngine.h"
#include "ui/DialogDriver.h"
#include "ui/Overlay.h"

#include <memory>
#include <vector>

namespace tavik {

/// Where the add-in is in its life; events that arrive outside Running are ignored.
enum class AddInState { Created, Running, ShutDown };

class AddIn final : private ApplicationEventSink,
                    private CommandBarButtonEvents,
                    private DialogActions {
public:
    AddIn(Settings& settings, Platform& platform, WindowSystem& windows, ChildWindows& children,
          PaintSurface& paint);
    ~AddIn();
    AddIn(const AddIn&) = delete;
    AddIn& operator=(const AddIn&) = delete;

    /// Starts serving the application: the toolbar, the event subscription, the document
    /// table, the hook and the version line. A failure is returned with the steps after it not
    /// taken; only a toolbar that cannot be made is let go, the add-in then runs without it.
    Status connect(HostRef<HostApplication> application, bool fromOutlook,
                   ApplicationEventSource* events);
    /// Stops: the hook goes, every editor is destroyed, the documents are released and the
    /// subscription is dropped. Also run by the destructor.
    void shutdown();

    /// Lists the open documents in the order of the application's collection.
    Status enumerateDocuments();
    /// Serves the document's active window (or its first one); caption is the Outlook
    /// inspector's.
    Status attachToDocument(HostDocument* document, const WideChar* caption);
    /// The window became the active one.
    void activateWindow(HostDocument* document, HostWindow* window, const WideChar* caption);
    /// The editor of the window, created when it is met first; null when none can be made.
    ServedWindow* findOrCreateEditor(HostWindow* window, const WideChar* caption);

    /// The hook procedure's work; returns the next hook's result.
    intptr_t onGetMessage(int32_t code, uintptr_t wParam, WindowMessage& message);
    /// Installs the hook on this thread; false when the system refuses.
    bool installHook();
    void removeHook();
    /// The first editor, in creation order, that owns the window.
    ServedWindow* editorForWindow(WindowHandle window);
    bool documentServed(int32_t number) const;

    bool enabled() const { return onOff_.enabled(); }
    /// The Enable setting applied: as the chord, without writing the setting.
    void setEnabled(bool on) { onOff_.setEnabled(on, engine_); }

    /// The calls that show, open and add documents; without them those requests fail.
    void setWordControl(WordControl* control) { control_ = control; }
    /// Where the toolbar is made and the editors find its button; without it there is none.
    void setCommandBars(CommandBarSource* source) { commandBars_ = source; }
    /// Makes sure the "Tavik" bar with its button is among the application's command bars.
    Status createToolbar();
    /// Carries out what commands asked to do with documents during the key just handled.
    void carryOutRequests();

    AddInState state() const { return state_; }
    CommandEngine& engine() { return engine_; }
    HookHandle hook() const { return hook_; }
    uint32_t editorCount() const { return static_cast<uint32_t>(editors_.size()); }
    ServedWindow* editor(uint32_t index) { return editors_[index].get(); }
    ServedWindow* activeEditor() const { return activeEditor_; }
    uint32_t documentCount() const { return static_cast<uint32_t>(documents_.size()); }
    HostDocument* document(uint32_t index) const { return documents_[index].get(); }
    const WideString& documentName(uint32_t index) const { return documentNames_[index]; }
    bool fromOutlook() const { return fromOutlook_; }
    const OutputArea& outputArea() const { return outputArea_; }
    DialogSet& dialogs() { return dialogs_; }
    /// Where the dialogs are shown, with the module whose templates they are made from;
    /// without it they are models only. Dialogs already shown are destroyed.
    void setDialogWindows(DialogWindows* system, ModuleInstance module);
    /// The dialogs on the screen; null without dialog windows.
    const DialogDriver* dialogDriver() const { return driver_.get(); }
    /// The toolbar button's Click: the settings dialog opens or comes to the front.
    void onSettingsButton();
    /// OK in a settings or keyboard dialog, or in the welcome dialog: the boxes are written
    /// and what the settings switch takes effect at once.
    void confirmDialog(CheckBoxDialog& dialog) override;
    void confirmWelcome() override { dialogs_.welcome().confirm(engine_); }
    /// "Keyboard..." in the settings dialog: a further keyboard dialog.
    void openKeyboardDialog() override;
    const OverlayFont& font() const { return font_; }

private:
    void windowActivate(HostDocument* document, HostWindow* window) override;
    void documentBeforeClose(HostDocument* document) override;
    void documentBeforeSave(HostDocument* document) override;
    void click(CommandBarButton* button, bool& cancelDefault) override;
    /// The editor's Click connection to the button among its document's command bars.
    void connectSettingsButton(ServedWindow& editor, HostDocument* document);

    static intptr_t hookProcedure(void* context, int32_t code, uintptr_t wParam,
                                  WindowMessage& message);
    static intptr_t paneProcedure(WindowHandle pane, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam, uintptr_t id, uintptr_t refData);
    bool judge(const WindowMessage& message);
    bool isOnOffChord(const WindowMessage& message, ServedWindow* editor);
    void onPaneMessage(WindowHandle pane, uint32_t message, uintptr_t wParam);
    /// The output area follows the engine's lines: opened on the active editor's focus pane
    /// for the first, closed when the engine no longer waits for a key.
    void syncOutputArea();
    /// The folder of the add-in's module with its trailing separator; empty when unknown.
    std::u16string moduleFolder();
    /// A message box with the add-in's caption and an OK button.
    void tell(const WideChar* text);
    /// Runs the first startup file found in the home folder or beside the module; its
    /// errors wait for the first window the user activates.
    void loadStartupFile();
    Status carryOut(const DocumentRequest& request);
    Status showDocument(HostDocument* document);
    Status saveDocument(HostDocument* document);
    /// Forgets the document, as its DocumentBeforeClose does, and has the host close it.
    Status closeDocument(HostDocument* document);
    /// Saves, or closes, every document of the table.
    Status forEachDocument(bool save);
    /// The index of the document in the table, or -1.
    int32_t findDocument(HostDocument* document) const;
    /// Appends the document with its full name, "<unnamed>" when it has none to give.
    void addDocument(HostRef<HostDocument> document);

    Settings& settings_;
    Platform& platform_;
    WindowSystem& windows_;
    CommandEngine engine_;
    OverlaySystem overlays_;
    OverlayFont font_;
    OutputArea outputArea_;
    DialogSet dialogs_;
    /// After the models it shows, so that it goes first.
    std::unique_ptr<DialogDriver> driver_;
    HostRef<HostApplication> application_;
    std::vector<HostRef<HostDocument>> documents_;
    std::vector<WideString> documentNames_;
    std::vector<std::unique_ptr<ServedWindow>> editors_;
    HookHandle hook_ = 0;
    OnOffSwitch onOff_;
    bool fromOutlook_ = false;
    bool windowSwitched_ = false;
    WindowMessage lastMessage_;
    bool lastMessageValid_ = false;
    bool lastVerdict_ = false;
    ServedWindow* activeEditor_ = nullptr;
    HostRef<HostDocument> activeDocument_;
    bool firstActivationDone_ = false;
    ApplicationEventSource* events_ = nullptr;
    WordControl* control_ = nullptr;
    CommandBarSource* commandBars_ = nullptr;
    AddInState state_ = AddInState::Created;
};

} // namespace tavik
