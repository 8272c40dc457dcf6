// The terminal's settings file: its place, the lines it accepts and skips, what it writes,
// and a directory where it cannot be written.
#include "terminal/SettingsFile.h"
#include "config/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tavik {
namespace {

TEST(SettingsFile, LivesUnderTheConfigDirectory) {
    // An empty config directory counts as an unset one, and both fall back to .config under the
    // home directory. With neither known, the path is empty.
    EXPECT_EQ(settingsFilePath("/x/conf", "/home/u"), "/x/conf/tavik/settings");
    EXPECT_EQ(settingsFilePath("", "/home/u"), "/home/u/.config/tavik/settings");
    EXPECT_EQ(settingsFilePath(nullptr, "/home/u"), "/home/u/.config/tavik/settings");
    EXPECT_EQ(settingsFilePath(nullptr, nullptr), "");
}

// The skipped field counts rejected lines and firstSkipped is the number, from 1, of the first of
// them. The bytes are a std::string so that a case can hold a NUL, given an explicit length.
struct FileCase {
    const char* title;
    std::string bytes;
    uint32_t skipped;
    uint32_t firstSkipped;
    SettingId id;
    bool expected;
};

TEST(SettingsFile, ReadsGoodLinesAndSkipsTheRest) {
    const FileCase cases[] = {
        {"a line sets its setting", "Beep=0\n", 0, 0, SettingId::Beep, false},
        {"CRLF endings", "Beep=0\r\nEnable=1\r\n", 0, 0, SettingId::Beep, false},
        {"no final line feed", "Beep=0", 0, 0, SettingId::Beep, false},
        {"comments and blank lines are no fault", "# x\n\n  \nBeep=0\n", 0, 0, SettingId::Beep,
         false},
        {"the last of two lines wins", "Beep=0\nBeep=1\n", 0, 0, SettingId::Beep, true},
        {"FunctionKeys is the unnamed value", "FunctionKeys=0\n", 0, 0, SettingId::PassFunctionKeys,
         false},
        {"a value other than 0 or 1", "Beep=2\nBeep=0\n", 1, 1, SettingId::Beep, false},
        {"an unknown name", "x\nNoSuch=0\n", 2, 1, SettingId::Beep, true},
        {"a name with a NUL byte is no name", std::string("Beep\0X=0\n", 9), 1, 1, SettingId::Beep,
         true},
        {"the case of a name counts", "beep=0\n", 1, 1, SettingId::Beep, true},
        {"binary junk", std::string("\xff\xfe\x00\x01=\x80\n=1\n", 9), 2, 1, SettingId::Beep, true},
        {"blanks around the sign", "Beep = 0\n", 1, 1, SettingId::Beep, true},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A new platform for each case keeps values stored by an earlier one from leaking in. The
        // parser stores into the platform, and loadSettings then reads the setting from there.
        MemoryPlatform platform;
        uint32_t first = 0;
        EXPECT_EQ(parseSettingsFile(c.bytes, platform, first), c.skipped);
        // The line number is compared only when something was skipped.
        if (c.skipped != 0) {
            EXPECT_EQ(first, c.firstSkipped);
        }
        Settings settings;
        (void)loadSettings(settings, platform);
        EXPECT_EQ(settings.settingOn(c.id), c.expected);
    }
}

TEST(SettingsFile, WritesWhatItReadsBack) {
    MemoryPlatform platform;
    Settings settings;
    (void)writeSetting(settings, platform, SettingId::PassFunctionKeys, false);
    (void)writeSetting(settings, platform, SettingId::Beep, false);
    const std::string bytes = settingsFileBytes(platform.storedValues());
    // The leading line feed in the pattern proves that the setting starts its line and is not the
    // tail of a longer name.
    EXPECT_NE(bytes.find("\nBeep=0\n"), std::string::npos);
    EXPECT_NE(bytes.find("\nFunctionKeys=0\n"), std::string::npos);
    // The settings were written in the opposite order, so the file cannot simply follow the order
    // of the writes.
    EXPECT_LT(bytes.find("Beep=0"), bytes.find("FunctionKeys=0")) << "in the settings' order";
    MemoryPlatform again;
    uint32_t first = 0;
    EXPECT_EQ(parseSettingsFile(bytes, again, first), 0u) << "its own comment is no fault";
    // Just the two written settings come back; those left at their defaults are not put in the
    // file.
    EXPECT_EQ(again.storedValues().size(), 2u);
}

// Gives each test a directory of its own, so no settings file is left over from another test.
class SettingsFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tavik-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // Write permission comes back first, because one test removes it and entries in the directory
    // could not be deleted without it.
    void TearDown() override {
        ::chmod(dir_.c_str(), 0700);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(SettingsFileOnDisk, AWriteMakesTheDirectoriesAndTheFile) {
    // Neither conf nor tavik exists yet, so the write has to create both levels before the file.
    const std::string path = dir_ + "/conf/tavik/settings";
    SettingsFile file(path);
    MemoryPlatform platform;
    EXPECT_EQ(file.attach(platform), "") << "a missing file is no fault";
    Settings settings;
    EXPECT_EQ(writeSetting(settings, platform, SettingId::Beep, false), kErrorSuccess);
    // A second platform and a second SettingsFile share nothing with the first pair but the path,
    // so the value can only have come from disk.
    MemoryPlatform next;
    SettingsFile reread(path);
    EXPECT_EQ(reread.attach(next), "");
    Settings loaded;
    (void)loadSettings(loaded, next);
    EXPECT_FALSE(loaded.settingOn(SettingId::Beep));
}

TEST_F(SettingsFileOnDisk, AMalformedFileIsReportedOnceAndTheRestApplies) {
    const std::string path = dir_ + "/settings";
    std::ofstream(path) << "Beep=0\nBeep=yes\nnonsense\n";
    SettingsFile file(path);
    MemoryPlatform platform;
    const std::string report = file.attach(platform);
    EXPECT_NE(report.find("2 lines skipped (the first is line 2)"), std::string::npos) << report;
    Settings settings;
    (void)loadSettings(settings, platform);
    EXPECT_FALSE(settings.settingOn(SettingId::Beep));
}

TEST_F(SettingsFileOnDisk, AnUnwritableDirectoryFailsTheWriteAndIsToldOnce) {
    // Root may write whatever the mode bits say, so the expected failure would not occur.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    // Mode 0500 still allows listing and entering the directory but not creating a file in it.
    ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
    SettingsFile file(dir_ + "/settings");
    MemoryPlatform platform;
    (void)file.attach(platform);
    Settings settings;
    EXPECT_EQ(writeSetting(settings, platform, SettingId::Beep, false), kErrorAccessDenied);
    EXPECT_FALSE(settings.settingOn(SettingId::Beep)) << "the setting applies all the same";
    // A second failed write before the failure is taken must not lead to a second message.
    EXPECT_EQ(writeSetting(settings, platform, SettingId::Enable, false), kErrorAccessDenied);
    // Taking the failure also clears it, so the next call returns an empty string.
    EXPECT_NE(file.takeFailure(), "");
    EXPECT_EQ(file.takeFailure(), "") << "told once";
}

TEST_F(SettingsFileOnDisk, ADirectoryInThePlaceOfTheFileKeepsTheDefaults) {
    const std::string path = dir_ + "/settings";
    // A directory exists at the path but cannot be read as a file, so unlike a missing file it is
    // reported. Nothing is loaded, and Beep keeps its default of on.
    std::filesystem::create_directory(path);
    SettingsFile file(path);
    MemoryPlatform platform;
    EXPECT_NE(file.attach(platform), "");
    Settings settings;
    (void)loadSettings(settings, platform);
    EXPECT_TRUE(settings.settingOn(SettingId::Beep));
}

} // namespace
} // namespace tavik
