/*
 * Checks the in-memory settings without a store: their defaults, changes by id, and lookup by
 * stored name. Ids double as indexes, which is why the tests cast them to and from integers, and
 * -1 is the answer for a name not found. Nothing is shared between the tests but the constant
 * defaults.
 */
#include "config/Settings.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

constexpr Settings kDefaults;
static_assert(kDefaults.settingOn(SettingId::Enable));
static_assert(!kDefaults.settingOn(SettingId::PassEscNormal));

TEST(Settings, OnlyTheCommonClipboardAndUndoChordsPassToTheHostByDefault) {
    for (int32_t i = 0; i < 26; ++i) {
        // Relies on the Ctrl ids being consecutive from A to Z: i = 2 gives 'C' and the id two
        // after PassCtrlA.
        const auto id = static_cast<SettingId>(static_cast<int32_t>(SettingId::PassCtrlA) + i);
        const char letter = static_cast<char>('A' + i);
        const bool passed = letter == 'C' || letter == 'V' || letter == 'X' || letter == 'Z';
        EXPECT_EQ(kDefaults.settingOn(id), passed) << "Ctrl+" << letter;
    }
    EXPECT_TRUE(kDefaults.settingOn(SettingId::PassFunctionKeys));
    EXPECT_FALSE(kDefaults.settingOn(SettingId::PassEscNormal));
    for (int32_t i = 0; i <= static_cast<int32_t>(SettingId::WordLikeInsertMode); ++i) {
        EXPECT_TRUE(kDefaults.settingOn(static_cast<SettingId>(i))) << i;
    }
}

TEST(Settings, SetChangesOneSettingAndIdsOutsideTheTableAreOff) {
    Settings settings;
    settings.setSetting(SettingId::Beep, false);
    settings.setSetting(SettingId::PassCtrlA, true);
    // The nearest ids past either end of the table; the loop below shows that writing them altered
    // no row.
    settings.setSetting(static_cast<SettingId>(kSettingCount), true);
    settings.setSetting(static_cast<SettingId>(-1), true);
    for (const SettingRow& row : kSettingTable) {
        const bool changed = row.index == SettingId::Beep || row.index == SettingId::PassCtrlA;
        // Unequal works as exclusive or: Beep goes from on to off, PassCtrlA from off to on, and
        // the other rows keep their default.
        EXPECT_EQ(settings.settingOn(row.index), row.defaultOn != changed) << row.valueName;
    }
    EXPECT_FALSE(settings.settingOn(static_cast<SettingId>(kSettingCount)));
    EXPECT_FALSE(settings.settingOn(static_cast<SettingId>(-1)));
}

TEST(Settings, FindsASettingByItsStoredName) {
    struct Case {
        const char* name;
        int32_t index;
    } cases[] = {
        {"Enable", 0},        {"IgnoreCapslock", 1}, {"WordLikeInsertMode", 14},
        {"PassCtrlA", 15},    {"PassCtrlZ", 40},     {"PassEscNormalPassFnKeys", 41},
        {"FunctionKeys", 42}, {"enable", -1},        {"Enabled", -1},
        {"Enabl", -1},        {"PassEscNormal", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findSetting(c.name), c.index) << c.name;
    }
    EXPECT_EQ(findSetting(AsciiSpan()), -1);
}

TEST(Settings, EveryNamedRowIsFoundUnderItsOwnNameAndOnlyTheLastHasNone) {
    int32_t named = 0;
    for (const SettingRow& row : kSettingTable) {
        if (row.valueName == nullptr) {
            EXPECT_EQ(row.index, SettingId::PassFunctionKeys);
            continue;
        }
        ++named;
        EXPECT_EQ(findSetting(row.valueName), static_cast<int32_t>(row.index)) << row.valueName;
    }
    // Keeps the loop from passing on a shortened table; a new named setting has to raise this
    // number.
    EXPECT_EQ(named, 42);
}

} // namespace
} // namespace tavik
