// The office command bars as the add-in sees them, over the simulated bars: each view is made
// when the add-in asks and forwards to the simulated bar or control it stands for.
#pragma once

#include "host/CommandBars.h"
#include "memoryhost/MemoryCommandBars.h"

namespace tavik {

void handOutBars(HostRef<CommandBars>& out, MemoryCommandBars& bars);

/// Word's command bars: a document's are the application's.
class WordCommandBars final : public CommandBarSource {
public:
    explicit WordCommandBars(MemoryCommandBars& bars) : bars_(bars) {}
    Status applicationBars(HostRef<CommandBars>& out) override;
    Status documentBars(HostDocument* document, HostRef<CommandBars>& out) override;

private:
    MemoryCommandBars& bars_;
};

} // namespace tavik
