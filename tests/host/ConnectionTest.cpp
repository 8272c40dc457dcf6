// The connection calls: the word processor starts the add-in only at its own start, and only
// once; the mail program waits for a mail; disconnection stops what runs.
#include "host/Connection.h"
#include "WordDay.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

struct ConnectCase {
    const char* what;
    ConnectMode mode;
    ConnectionState state;
};

TEST(Connection, TheWordProcessorStartsTheAddInOnlyAtItsOwnStart) {
    const ConnectCase cases[] = {
        {"at start-up", ConnectMode::Startup, ConnectionState::Running},
        {"loaded into a running word processor", ConnectMode::AfterStartup, ConnectionState::Idle},
        {"loaded from outside", ConnectMode::External, ConnectionState::Idle},
    };
    for (const ConnectCase& c : cases) {
        SCOPED_TRACE(c.what);
        WordDay day;
        day.open(u"a.docx", u"alpha");
        Connection connection(
            AddInEnvironment{day.settings, day.platform, day.platform, day.platform, day.platform});
        EXPECT_TRUE(succeeded(connection.onWordConnection(
            HostRef<HostApplication>::share(&day.word.application()), c.mode, nullptr)));
        EXPECT_EQ(connection.state(), c.state);
        EXPECT_EQ(connection.addIn() != nullptr, c.state == ConnectionState::Running);
        connection.onDisconnection();
        EXPECT_EQ(connection.addIn(), nullptr);
        EXPECT_EQ(connection.state(), ConnectionState::Disconnected);
    }
}

TEST(Connection, ALaterConnectionFindsTheAddInRunningAndItCarriesTheVersion) {
    WordDay day;
    day.open(u"a.docx", u"alpha");
    Connection connection(
        AddInEnvironment{day.settings, day.platform, day.platform, day.platform, day.platform});
    const auto application = HostRef<HostApplication>::share(&day.word.application());
    ASSERT_TRUE(succeeded(connection.onWordConnection(application, ConnectMode::Startup, nullptr)));
    AddIn* first = connection.addIn();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(succeeded(connection.onWordConnection(application, ConnectMode::Startup, nullptr)));
    EXPECT_EQ(connection.addIn(), first);
    EXPECT_EQ(
        std::u16string(first->engine().versionText().data, first->engine().versionText().length)
            .rfind(u"Tavik 3.8.1 for Word and Outlook", 0),
        0u);
}

} // namespace
} // namespace tavik
