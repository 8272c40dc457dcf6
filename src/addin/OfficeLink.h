// What runs while Word or Outlook keeps the add-in connected: the Win32 platform, the settings,
// the late-bound session over the host's objects, and the connection that starts and stops
// the AddIn.
#pragma once

#include "config/Settings.h"
#include "host/Connection.h"
#include "win32/Win32Platform.h"
#include "wordcom/WordCommandBars.h"
#include "wordcom/WordControlCalls.h"
#include "wordcom/WordObject.h"

#include <oaidl.h>

#include <memory>

namespace tavik {

class OfficeLink {
public:
    /// module holds the dialog templates the add-in shows.
    explicit OfficeLink(HMODULE module);
    ~OfficeLink();
    OfficeLink(const OfficeLink&) = delete;
    OfficeLink& operator=(const OfficeLink&) = delete;

    /// The host connected with its Application object: Word starts the AddIn when it is
    /// itself starting (connect mode 1), Outlook watches for mail written with Word, any other
    /// host is left alone.
    Status connect(IDispatch* application, int32_t connectMode);
    /// Stops whatever runs and releases the host's objects.
    void disconnect();

private:
    Settings settings_;
    Win32Platform platform_;
    // The session outlives every wrapper the AddIn holds: it is declared before the
    // connection, which owns the AddIn.
    WordSession session_;
    std::unique_ptr<WordControlCalls> control_;
    std::unique_ptr<WordCommandBarSource> commandBars_;
    IDispatch* application_ = nullptr;
    Connection connection_;
};

} // namespace tavik
