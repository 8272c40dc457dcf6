// The connection calls of the word processor and the mail program.
#include "Connection.h"

#include <new>

namespace tavik {

// Destruction takes the same path as the host's disconnection. If onDisconnection already ran,
// both pointers are null and nothing is stopped twice.
Connection::~Connection() {
    onDisconnection();
}

Status Connection::onWordConnection(HostRef<HostApplication> application, ConnectMode mode,
                                    ApplicationEventSource* events) {
    if (addIn_ != nullptr) {
        // Made at most once: a later connection finds it running.
        return kOk;
    }
    // Any mode but Startup still answers kOk, so the host sees a successful connection although no
    // AddIn exists.
    if (mode != ConnectMode::Startup) {
        state_ = ConnectionState::Idle;
        return kOk;
    }
    try {
        addIn_ = std::make_unique<AddIn>(environment_.settings, environment_.platform,
                                         environment_.windows, environment_.children,
                                         environment_.paint);
    } catch (const std::bad_alloc&) {
        state_ = ConnectionState::Idle;
        return kOutOfMemory;
    }
    // These pointers are handed over only here, before connect, so setWordServices has to be
    // called before this connection to have an effect.
    addIn_->setWordControl(control_);
    addIn_->setCommandBars(commandBars_);
    addIn_->setDialogWindows(environment_.dialogs, environment_.module);
    const Status connected = addIn_->connect(std::move(application), false, events);
    state_ = succeeded(connected) ? ConnectionState::Running : ConnectionState::Idle;
    return connected;
}

Status Connection::onOutlookConnection(HostRef<OutlookApplication> application) {
    if (connector_ != nullptr) {
        return kOk;
    }
    try {
        connector_ = std::make_unique<OutlookConnector>(environment_);
    } catch (const std::bad_alloc&) {
        state_ = ConnectionState::Idle;
        return kOutOfMemory;
    }
    const Status started = connector_->start(std::move(application));
    // Success alone does not mean waiting: for version 11 start returns kOk without watching, and
    // the state becomes Idle.
    state_ = succeeded(started) && connector_->watching() ? ConnectionState::WaitingForMail
                                                          : ConnectionState::Idle;
    return started;
}

void Connection::onDisconnection() {
    if (addIn_ != nullptr) {
        addIn_->shutdown();
        addIn_.reset();
    }
    if (connector_ != nullptr) {
        connector_->stop();
        connector_.reset();
    }
    // An object that was never connected stays Loaded; Idle, WaitingForMail and Running all end as
    // Disconnected.
    if (state_ != ConnectionState::Loaded) {
        state_ = ConnectionState::Disconnected;
    }
}

// The connector makes its AddIn later without telling this object, so Running is worked out on
// each call while state_ still says WaitingForMail.
ConnectionState Connection::state() const {
    if (state_ == ConnectionState::WaitingForMail && connector_ != nullptr &&
        connector_->addIn() != nullptr) {
        return ConnectionState::Running;
    }
    return state_;
}

// The pointer is borrowed: onDisconnection destroys the AddIn behind it.
AddIn* Connection::addIn() const {
    if (addIn_ != nullptr) {
        return addIn_.get();
    }
    return connector_ != nullptr ? connector_->addIn() : nullptr;
}

} // namespace tavik
