// The settings store over the registry-shaped calls: which stored values set an entry, what a
// write leaves in the store, and a store that refuses writes.
#include "config/SettingsStore.h"
#include "platform/MemoryPlatform.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// One stored value and the state its setting must have after loading. Where a value must be
// ignored, expected is the setting's default, so the row fails if the value is taken after all.
struct StoredCase {
    const char* title;
    const char16_t* name;
    uint32_t type;
    std::vector<uint8_t> bytes;
    SettingId id;
    bool expected;
};

TEST(SettingsStore, OnlyAFourByteDwordSetsAnEntry) {
    const StoredCase cases[] = {
        {"a DWORD 0 turns Beep off", u"Beep", kRegDword, {0, 0, 0, 0}, SettingId::Beep, false},
        {"a DWORD 5 is on", u"Hlsearch", kRegDword, {5, 0, 0, 0}, SettingId::Hlsearch, true},
        {"a high byte alone is on",
         u"PassCtrlA",
         kRegDword,
         {0, 0, 0, 1},
         SettingId::PassCtrlA,
         true},
        {"a string \"0\" is ignored", u"Beep", kRegString, {'0', 0}, SettingId::Beep, true},
        {"a longer value is ignored", u"Beep", kRegDword, {0, 0, 0, 0, 0}, SettingId::Beep, true},
        {"a shorter value is ignored", u"Beep", kRegDword, {0}, SettingId::Beep, true},
        {"the unnamed value is the function keys",
         u"",
         kRegDword,
         {0, 0, 0, 0},
         SettingId::PassFunctionKeys,
         false},
        {"names are exact", u"beep", kRegDword, {0, 0, 0, 0}, SettingId::Beep, true},
        {"the long name stores PassEscNormal",
         u"PassEscNormalPassFnKeys",
         kRegDword,
         {1, 0, 0, 0},
         SettingId::PassEscNormal,
         true},
    };
    // The bytes are little-endian: {5, 0, 0, 0} is 5 and {0, 0, 0, 1} is 0x01000000. PassCtrlA is
    // off by default, so its row fails if just the low byte is tested.
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.title);
        MemoryPlatform platform;
        platform.putStoredValue(c.name, c.type, c.bytes);
        Settings settings;
        // An ignored value is no error: the load succeeds and the default stands.
        EXPECT_EQ(loadSettings(settings, platform), kErrorSuccess);
        EXPECT_EQ(settings.settingOn(c.id), c.expected);
    }
}

TEST(SettingsStore, NoStoreKeepsTheDefaults) {
    MemoryPlatform platform;
    Settings settings;
    // Beep is on by default, so turning it off first tells an untouched object from one reset to
    // its defaults.
    settings.setSetting(SettingId::Beep, false);
    EXPECT_EQ(loadSettings(settings, platform), kErrorFileNotFound);
    EXPECT_FALSE(settings.settingOn(SettingId::Beep)) << "nothing read, nothing changed";
    EXPECT_FALSE(platform.settingsKeyExists()) << "reading creates no key";
}

TEST(SettingsStore, AWriteStoresZeroOrOneAndReadsBack) {
    MemoryPlatform platform;
    Settings settings;
    EXPECT_EQ(writeSetting(settings, platform, SettingId::Beep, false), kErrorSuccess);
    EXPECT_EQ(writeSetting(settings, platform, SettingId::PassFunctionKeys, false), kErrorSuccess);
    const auto& values = platform.storedValues();
    // Stops the test here if the value is missing, since at() below needs it to be there.
    ASSERT_EQ(values.count(u"Beep"), 1u);
    EXPECT_EQ(values.at(u"Beep").type, kRegDword);
    EXPECT_EQ(values.at(u"Beep").bytes, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(values.count(u""), 1u) << "the function keys are the unnamed value";
    // Both written settings default to on, so finding them off here has to come from the store;
    // Enable was not written and keeps its default.
    Settings fresh;
    EXPECT_EQ(loadSettings(fresh, platform), kErrorSuccess);
    EXPECT_FALSE(fresh.settingOn(SettingId::Beep));
    EXPECT_FALSE(fresh.settingOn(SettingId::PassFunctionKeys));
    EXPECT_TRUE(fresh.settingOn(SettingId::Enable));
}

TEST(SettingsStore, ARefusedWriteStillChangesTheEntryAndSaysSo) {
    MemoryPlatform platform;
    int calls = 0;
    // Plays a store that refuses: it counts the attempts and returns the error that writeSetting()
    // must hand back.
    platform.setStorePersister([&](const MemoryPlatform::StoredValues&) {
        ++calls;
        return kErrorAccessDenied;
    });
    Settings settings;
    EXPECT_EQ(writeSetting(settings, platform, SettingId::Beep, false), kErrorAccessDenied);
    EXPECT_FALSE(settings.settingOn(SettingId::Beep));
    // The refusal is reported after one attempt, with no retry.
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace tavik
