// What the host's connection calls decide: the word processor starts the add-in only at its own
// start, the mail program waits for the first mail written with Word, and disconnection stops
// whichever runs.
#pragma once

#include "AddIn.h"
#include "OutlookConnector.h"

#include <cstdint>
#include <memory>

namespace tavik {

/// The connect modes the host passes; only the first starts the add-in in the word processor.
enum class ConnectMode : int32_t { AfterStartup = 0, Startup = 1, External = 2, CommandLine = 3 };

enum class ConnectionState {
    /// The host made the connection object and has not connected it yet.
    Loaded,
    /// Connected where the add-in does not run: loaded into a running word processor, or an
    /// old mail program.
    Idle,
    /// In the mail program, until a mail is first written with Word.
    WaitingForMail,
    Running,
    Disconnected,
};

class Connection {
public:
    explicit Connection(AddInEnvironment environment) : environment_(environment) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The word processor connects: at its start-up the AddIn is made, once, and connected;
    /// loaded later it waits for the next start.
    Status onWordConnection(HostRef<HostApplication> application, ConnectMode mode,
                            ApplicationEventSource* events);
    /// The mail program connects: the connector watches its inspectors.
    Status onOutlookConnection(HostRef<OutlookApplication> application);
    /// The word processor's window and document calls and its command bars, given to the
    /// AddIn that onWordConnection makes; without them those requests fail and no toolbar is
    /// made.
    void setWordServices(WordControl* control, CommandBarSource* commandBars) {
        control_ = control;
        commandBars_ = commandBars;
    }
    /// Stops the AddIn and the connector, whichever there is.
    void onDisconnection();

    ConnectionState state() const;
    /// The running AddIn, made here or by the connector; null before.
    AddIn* addIn() const;

private:
    AddInEnvironment environment_;
    std::unique_ptr<AddIn> addIn_;
    std::unique_ptr<OutlookConnector> connector_;
    WordControl* control_ = nullptr;
    CommandBarSource* commandBars_ = nullptr;
    ConnectionState state_ = ConnectionState::Loaded;
};

} // namespace tavik
