/*
 * Ties a host's Application object to the add-in's connection. connect asks the object which host
 * it belongs to and starts the Word or the Outlook side; disconnect undoes this, and the
 * destructor runs it too. application_ holds a reference while one of the two is connected and
 * doubles as the flag for that.
 */
#include "OfficeLink.h"

#include "win32/Win32Handles.h"
#include "wordcom/OfficeIds.h"
#include "wordcom/OutlookObjects.h"
#include "wordcom/WordHost.h"

namespace tavik {
namespace {

/// Whether the object answers for the interface.
bool answersFor(IDispatch* object, const IID& iid) {
    IUnknown* asked = nullptr;
    if (FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&asked)))) {
        return false;
    }
    asked->Release();
    return true;
}

} // namespace

OfficeLink::OfficeLink(HMODULE module)
    : connection_(AddInEnvironment{settings_, platform_, platform_, platform_, platform_,
                                   &platform_, handleValue(module)}) {}

OfficeLink::~OfficeLink() {
    disconnect();
}

Status OfficeLink::connect(IDispatch* application, int32_t connectMode) {
    // A repeated connect changes nothing and returns kOk.
    if (application == nullptr || application_ != nullptr) {
        return application == nullptr ? kNullPointer : kOk;
    }
    if (answersFor(application, kWordApplication)) {
        application_ = shareDispatch(application);
        control_ = std::make_unique<WordControlCalls>(application_, session_.ids());
        commandBars_ = std::make_unique<WordCommandBarSource>(session_, application_);
        connection_.setWordServices(control_.get(), commandBars_.get());
        return connection_.onWordConnection(wrapApplication(session_, shareDispatch(application_)),
                                            static_cast<ConnectMode>(connectMode),
                                            session_.applicationEvents(application_));
    }
    if (answersFor(application, kOutlookApplication)) {
        application_ = shareDispatch(application);
        return connection_.onOutlookConnection(wrapOutlook(session_, shareDispatch(application_)));
    }
    return kOk;
}

void OfficeLink::disconnect() {
    // The connection stops while control_ and commandBars_ still exist and is handed null pointers
    // before they are deleted; the application they were built on is released last.
    connection_.onDisconnection();
    connection_.setWordServices(nullptr, nullptr);
    commandBars_.reset();
    control_.reset();
    if (application_ != nullptr) {
        // The member is null before Release runs, so a second disconnect does not release again.
        std::exchange(application_, nullptr)->Release();
    }
}

} // namespace tavik
