// A day in the simulated mail program with the add-in loaded: the program's objects as the
// add-in sees them, over the simulation, and the connector started as at the program's start.
#pragma once

#include "WordDay.h"
#include "host/OutlookConnector.h"
#include "memoryhost/MemoryOutlook.h"

namespace tavik {

/// The application object, owned by the day; its counting only counts.
class OutlookApplicationView final : public OutlookApplication {
public:
    OutlookApplicationView(MemoryOutlook& outlook, WordEventSource& events)
        : outlook_(outlook), events_(events) {}
    uint32_t addRef() override { return ++refs_; }
    uint32_t release() override { return refs_ == 0 ? 0 : --refs_; }
    Status version(WideString& out) override;
    Status inspectors(HostRef<OutlookInspectors>& out) override;

private:
    MemoryOutlook& outlook_;
    WordEventSource& events_;
    uint32_t refs_ = 0;
};

class OutlookDay {
public:
    OutlookDay() = default;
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
    OutlookApplicationView application{outlook, events};
    OutlookConnector connector{AddInEnvironment{settings, platform, platform, platform, platform}};
};

} // namespace tavik
