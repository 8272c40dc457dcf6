// A day in the simulated mail program with the add-in loaded: the program's objects as the
// add-in sees them, over the simulation, each inspector with its command bars, and the
// connector started as at the program's start.
#pragma once

#include "CommandBarViews.h"
#include "DialogTemplates.h"
#include "WordDay.h"
#include "host/OutlookConnector.h"
#include "memoryhost/MemoryOutlook.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tavik {

/// Each inspector's own command bars, made when first asked for.
class InspectorBars {
public:
    MemoryCommandBars& of(const MemoryInspector& inspector);
    /// The next set made fails the call once, after succeedFirst successful ones.
    void failInNext(BarCall call, uint32_t succeedFirst) {
        pending_.emplace_back(call, succeedFirst);
    }

private:
    std::map<const MemoryInspector*, std::unique_ptr<MemoryCommandBars>> bars_;
    std::vector<std::pair<BarCall, uint32_t>> pending_;
};

/// The application object, owned by the day; its counting only counts.
class OutlookApplicationView final : public OutlookApplication {
public:
    OutlookApplicationView(MemoryOutlook& outlook, WordEventSource& events, InspectorBars& bars)
        : outlook_(outlook), events_(events), bars_(bars) {}
    uint32_t addRef() override { return ++refs_; }
    uint32_t release() override { return refs_ == 0 ? 0 : --refs_; }
    Status version(WideString& out) override;
    Status inspectors(HostRef<OutlookInspectors>& out) override;

private:
    MemoryOutlook& outlook_;
    WordEventSource& events_;
    InspectorBars& bars_;
    uint32_t refs_ = 0;
};

class OutlookDay {
public:
    /// The dialogs are shown, from the module's templates.
    OutlookDay() { defineDialogs(platform); }
    ~OutlookDay();

    Status startConnector() {
        return connector.start(HostRef<OutlookApplication>::share(&application));
    }
    /// Opens a received mail, or a reply being written.
    MemoryInspector& openMail(bool sent, const char16_t* subject, const char16_t* text) {
        return outlook.open(OutlookItemKind::Mail, sent, subject, text);
    }
    AddIn* addIn() const { return connector.addIn(); }
    const char* modeName() const;

    Settings settings;
    MemoryPlatform platform;
    MemoryOutlook outlook{platform};
    WordEventSource events{outlook.word()};
    InspectorBars bars;
    OutlookApplicationView application{outlook, events, bars};
    OutlookConnector connector{
        AddInEnvironment{settings, platform, platform, platform, platform, &platform, 0}};
};

} // namespace tavik
