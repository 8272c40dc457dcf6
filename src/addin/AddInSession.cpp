#include "AddInSession.h"

namespace tavik {

AddInSession::~AddInSession() {
    (void)stop();
}

HRESULT AddInSession::start(IDispatch* application, int) {
    if (application != nullptr) {
        application->AddRef();
    }
    if (application_ != nullptr) {
        application_->Release();
    }
    application_ = application;
    return S_OK;
}

HRESULT AddInSession::stop() {
    if (application_ != nullptr) {
        application_->Release();
        application_ = nullptr;
    }
    return S_OK;
}

} // namespace tavik
