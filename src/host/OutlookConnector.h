// The add-in inside the mail program: the connector that watches inspectors open, and the
// watcher of each inspector that writes mail with Word, which starts and feeds the AddIn.
#pragma once

#include "AddIn.h"
#include "OutlookHost.h"
#include "SettingsButton.h"

#include <memory>
#include <vector>

namespace tavik {

/// What the AddIn is made with once a mail is first written.
struct AddInEnvironment {
    Settings& settings;
    Platform& platform;
    WindowSystem& windows;
    ChildWindows& children;
    PaintSurface& paint;
    /// Where the dialogs are shown, from the templates of the module; none: models only.
    DialogWindows* dialogs = nullptr;
    ModuleInstance module = 0;
};

class OutlookConnector;

/// One inspector that edits with Word: its Activate attaches the mail being written, and its
/// toolbar's button opens the settings.
class InspectorWatcher final : private InspectorEventSink, private CommandBarButtonEvents {
public:
    InspectorWatcher(OutlookConnector& connector, HostRef<OutlookInspector> inspector);
    ~InspectorWatcher();
    InspectorWatcher(const InspectorWatcher&) = delete;
    InspectorWatcher& operator=(const InspectorWatcher&) = delete;

    Status connect();
    /// The Activate handler's work; a failure of a host call ends it.
    Status onInspectorActivate();
    OutlookInspector* inspector() const { return inspector_.get(); }
    const SettingsButton& settingsButton() const { return button_; }

private:
    void inspectorActivate() override;
    void click(CommandBarButton* button, bool& cancelDefault) override;
    /// The toolbar in the inspector's command bars and the Click connection, looked for once.
    void lookForButton();

    OutlookConnector& connector_;
    HostRef<OutlookInspector> inspector_;
    uint32_t cookie_ = 0;
    bool connected_ = false;
    bool buttonLookedFor_ = false;
    SettingsButton button_;
};

class OutlookConnector final : private InspectorsEventSink {
public:
    explicit OutlookConnector(AddInEnvironment environment) : environment_(environment) {}
    ~OutlookConnector();
    OutlookConnector(const OutlookConnector&) = delete;
    OutlookConnector& operator=(const OutlookConnector&) = delete;

    /// Watches the application's inspectors; versions 11 and older are left alone.
    Status start(HostRef<OutlookApplication> application);
    /// Shuts the AddIn down and lets it go, disconnects from the inspectors and destroys every
    /// watcher.
    void stop();

    /// The NewInspector handler's work: an inspector that edits with Word is watched.
    Status onNewInspector(OutlookInspector* inspector);
    /// The AddIn, made and connected with the application on the first call; null when it
    /// cannot be.
    AddIn* addInFor(OutlookWordEditor& editor);

    AddIn* addIn() const { return addIn_.get(); }
    bool watching() const { return connected_; }
    uint32_t watcherCount() const { return static_cast<uint32_t>(watchers_.size()); }

private:
    void newInspector(OutlookInspector* inspector) override;

    AddInEnvironment environment_;
    HostRef<OutlookApplication> application_;
    HostRef<OutlookInspectors> inspectors_;
    uint32_t cookie_ = 0;
    bool connected_ = false;
    std::vector<std::unique_ptr<InspectorWatcher>> watchers_;
    std::unique_ptr<AddIn> addIn_;
};

} // namespace tavik
