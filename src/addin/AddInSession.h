// What the add-in does while a host keeps it connected. Connect calls start when the host
// connects and stop when it disconnects; everything the running add-in owns (the platform, the
// Word host, the engine) is made in start and released in stop. Both run on the host's
// user-interface thread, and their failures are what the host is told. The module's handle,
// for its resources and window classes, is serverModule() of ServerModule.h.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <memory>

namespace tavik {

class OfficeLink;

class AddInSession {
public:
    AddInSession();
    /// Stops a session still running.
    ~AddInSession();
    AddInSession(const AddInSession&) = delete;
    AddInSession& operator=(const AddInSession&) = delete;

    /// The host connected. application is Word's or Outlook's Application object (may be
    /// null); connectMode is the host's connection mode, 1 while the host is starting up.
    /// Returns S_OK or the failure to report.
    HRESULT start(IDispatch* application, int connectMode);
    /// The host disconnects: whatever start made is released. Returns S_OK or the failure.
    HRESULT stop();

    /// The application kept since start; null when stopped.
    IDispatch* application() const { return application_; }

private:
    IDispatch* application_ = nullptr;
    /// The platform, the host's objects and the running add-in, while connected.
    std::unique_ptr<OfficeLink> link_;
};

} // namespace tavik
