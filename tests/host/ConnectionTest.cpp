// The connection calls: the word processor starts the add-in only at its own start, and only
// once; the mail program waits for a mail; disconnection stops what runs.
#include "host/Connection.h"
#include "WordDay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavik {
namespace {

// Connects the add-in through the calls an office host makes and checks what it then runs. Most
// tests build a WordDay for the simulated host, make their own Connection over its settings and
// platform, call onWordConnection and read the state and the add-in pointer. Services have to be
// set before that call, because the add-in is made inside it. The startup file test goes through
// the day's own add-in instead, with environment, module name and files in place before the start
// reads them.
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
    // A new day for each case keeps one connection's hooks and state out of the next.
    for (const ConnectCase& c : cases) {
        SCOPED_TRACE(c.what);
        WordDay day;
        day.open(u"a.docx", u"alpha");
        Connection connection(
            AddInEnvironment{day.settings, day.platform, day.platform, day.platform, day.platform});
        // The call succeeds in each mode: being loaded late is no error, it just leaves the
        // connection Idle with no add-in. The result alone therefore does not tell whether
        // anything runs.
        EXPECT_TRUE(succeeded(connection.onWordConnection(
            HostRef<HostApplication>::share(&day.word.application()), c.mode, nullptr)));
        EXPECT_EQ(connection.state(), c.state);
        EXPECT_EQ(connection.addIn() != nullptr, c.state == ConnectionState::Running);
        // Idle connections are disconnected here too, and have to end in the same state as a
        // running one.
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
    // Kept so that the second call can be shown to leave this very add-in in place, not to replace
    // it with another.
    AddIn* first = connection.addIn();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(succeeded(connection.onWordConnection(application, ConnectMode::Startup, nullptr)));
    EXPECT_EQ(connection.addIn(), first);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these words, whatever follows them.
    EXPECT_EQ(
        std::u16string(first->engine().versionText().data, first->engine().versionText().length)
            .rfind(u"Tavik 3.8.1 for Word and Outlook", 0),
        0u);
}

TEST(Connection, TheWordServicesReachTheAddInItMakes) {
    WordDay day;
    MemoryDocument& document = day.open(u"a.docx", u"alpha");
    Connection connection(
        AddInEnvironment{day.settings, day.platform, day.platform, day.platform, day.platform});
    connection.setWordServices(&day.control, &day.barSource);
    ASSERT_TRUE(succeeded(
        connection.onWordConnection(HostRef<HostApplication>::share(&day.word.application()),
                                    ConnectMode::Startup, &day.events)));
    EXPECT_EQ(day.bars.barCount(), 1u) << "the toolbar is made in the services' command bars";
    EXPECT_TRUE(day.events.advised());
    const int32_t before = day.word.application().documentCount();
    day.word.activate(day.windowOf(document));
    day.word.typeText(u":new"_ts);
    day.word.pressKey(0x0D, 0);
    EXPECT_EQ(day.word.application().documentCount(), before + 1)
        << ":new reaches Documents.Add through the services";
}

struct StartupCase {
    const char* what;
    std::vector<std::pair<std::u16string, std::u16string>> environment;
    std::u16string module;
    /// The file that is read, of the three offered.
    std::u16string read;
};

TEST(Connection, TheStartupFileIsTheFirstOfTheHomeFoldersAndTheModulesFolder) {
    // In the first case C: and \Users\ann join to the folder that is searched. In the second
    // HOMEDRIVE stands alone, which is not enough, so HOME is used, and only the underscore name
    // exists there.
    const StartupCase cases[] = {
        {"HOMEDRIVE and HOMEPATH first, the dot name before the underscore",
         {{u"HOMEDRIVE", u"C:"}, {u"HOMEPATH", u"\\Users\\ann"}, {u"HOME", u"D:\\home"}},
         u"E:\\addin\\tavik.dll",
         u"C:\\Users\\ann\\.tavikwrc"},
        {"HOME when HOMEPATH is not set",
         {{u"HOMEDRIVE", u"C:"}, {u"HOME", u"D:\\home"}},
         u"E:\\addin\\tavik.dll",
         u"D:\\home\\_tavikwrc"},
        {"beside the module without a home", {}, u"E:\\addin\\tavik.dll", u"E:\\addin\\.tavikwrc"},
    };
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(c.what);
        WordDay day;
        MemoryDocument& document = day.open(u"a.docx", u"alpha");
        for (const auto& [name, value] : c.environment) {
            day.platform.setEnvironmentVariable(name, value);
        }
        day.platform.setModuleFileName(c.module);
        // The expected files switch ignorecase off and then fail on their second line, so both the
        // option and the error show that they were read. The underscore file in the same folder
        // would switch wrapscan off, so wrapscan still being on shows that the search stopped at
        // the first file found.
        day.platform.addFile(u"C:\\Users\\ann\\.tavikwrc", "set noic\nbogus\n");
        day.platform.addFile(u"C:\\Users\\ann\\_tavikwrc", "set nows\n");
        day.platform.addFile(u"D:\\home\\_tavikwrc", "set noic\nbogus\n");
        day.platform.addFile(u"E:\\addin\\.tavikwrc", "set noic\nbogus\n");
        ASSERT_TRUE(succeeded(day.startAddIn()));
        CommandEngine& engine = day.addIn.engine();
        EXPECT_FALSE(engine.options().optionValue(OptionId::Ignorecase));
        EXPECT_TRUE(engine.options().optionValue(OptionId::Wrapscan));
        // The errors wait for the first window the user activates.
        day.word.activate(day.windowOf(document));
        ASSERT_EQ(engine.outputLines().size(), 1u);
        const std::u16string expected = u"Error processing " + c.read + u": line 2";
        EXPECT_EQ(
            std::u16string(engine.outputLines()[0].span().data, engine.outputLines()[0].length()),
            expected);
        EXPECT_TRUE(engine.waitingForKey());
    }
}

} // namespace
} // namespace tavik
