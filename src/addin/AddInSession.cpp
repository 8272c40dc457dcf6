/*
 * Holds a counted reference to the host's application and, when start is given one, an OfficeLink
 * connected to it. stop undoes both in reverse order and can be repeated, since a stopped session
 * has nothing left to release.
 */
#include "AddInSession.h"

#include "OfficeLink.h"
#include "ServerModule.h"

namespace tavik {

AddInSession::AddInSession() = default;

AddInSession::~AddInSession() {
    (void)stop();
}

HRESULT AddInSession::start(IDispatch* application, int connectMode) {
    // The new reference is taken before the old one is dropped, so starting again with the same
    // application cannot destroy it in between.
    if (application != nullptr) {
        application->AddRef();
    }
    if (application_ != nullptr) {
        application_->Release();
    }
    application_ = application;
    if (application_ == nullptr) {
        return S_OK;
    }
    if (link_ == nullptr) {
        link_ = std::make_unique<OfficeLink>(serverModule());
    }
    // A failed connect is only reported: the link and the reference stay until stop or the next
    // start.
    const Status connected = link_->connect(application_, connectMode);
    return failed(connected) ? static_cast<HRESULT>(connected.code()) : S_OK;
}

HRESULT AddInSession::stop() {
    // The add-in lets go of the host's objects before the application goes.
    link_.reset();
    if (application_ != nullptr) {
        application_->Release();
        application_ = nullptr;
    }
    return S_OK;
}

} // namespace tavik
