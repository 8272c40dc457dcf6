// What the add-in registers for the current user, through its exports called directly and
// through regsvr32 (the Regsvr32 cases, run one by one around regsvr32's runs), and that
// unregistering takes back exactly that.
#include "AddInServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

// Compares the current user's registry with tables of the add-in's entries after registering, and
// checks that its keys are gone after unregistering. One test runs the whole cycle through the
// exports; the Regsvr32 cases are steps that share state only through the registry. Foreign values
// are planted beforehand, must survive, and are removed by the check itself. The keys are the
// user's real ones, so a run also removes an existing registration of this add-in.
#define CLASS_KEY L"Software\\Classes\\CLSID\\{CBBB840B-9912-40A9-AF52-C3A6AF8F8F1C}"
// Macros, because the compiler joins them with a literal written beside them, as in the subkeys of
// the tables below.
#define LIBRARY_KEY L"Software\\Classes\\TypeLib\\{6A186203-6313-493B-8B8B-A2510DDF9018}"
#define WORD_ADDINS L"Software\\Microsoft\\Office\\Word\\Addins"
#define OUTLOOK_ADDINS L"Software\\Microsoft\\Office\\Outlook\\Addins"

/// The module's own path, where the expected value is the module's path.
constexpr const wchar_t* kModule = L"<module>";

struct ExpectedText {
    const wchar_t* key;
    // Null stands for the key's default value.
    const wchar_t* name;
    const wchar_t* text;
};

// Holds text values only; LoadBehavior, Description and the Programmable key are checked
// separately in expectRegistered.
const ExpectedText kTexts[] = {
    {L"Software\\Classes\\TavikW.Connect.1", nullptr, L"Connect Class"},
    {L"Software\\Classes\\TavikW.Connect.1\\CLSID", nullptr,
     L"{CBBB840B-9912-40A9-AF52-C3A6AF8F8F1C}"},
    {L"Software\\Classes\\TavikW.Connect", nullptr, L"Connect Class"},
    {L"Software\\Classes\\TavikW.Connect\\CLSID", nullptr,
     L"{CBBB840B-9912-40A9-AF52-C3A6AF8F8F1C}"},
    {L"Software\\Classes\\TavikW.Connect\\CurVer", nullptr, L"TavikW.Connect.1"},
    {CLASS_KEY, nullptr, L"Connect Class"},
    {CLASS_KEY L"\\ProgID", nullptr, L"TavikW.Connect.1"},
    {CLASS_KEY L"\\VersionIndependentProgID", nullptr, L"TavikW.Connect"},
    {CLASS_KEY L"\\InprocServer32", nullptr, kModule},
    {CLASS_KEY L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
    {CLASS_KEY L"\\TypeLib", nullptr, L"{6A186203-6313-493B-8B8B-A2510DDF9018}"},
    {LIBRARY_KEY L"\\1.0", nullptr, L"TavikW 1.0 Type Library"},
    {LIBRARY_KEY L"\\1.0\\0\\win64", nullptr, kModule},
    {LIBRARY_KEY L"\\1.0\\FLAGS", nullptr, L"0"},
    {WORD_ADDINS L"\\TavikW.Connect", L"FriendlyName", L"Tavik"},
    {OUTLOOK_ADDINS L"\\TavikW.Connect", L"FriendlyName", L"Tavik"},
};

/// The keys that are the module's alone.
const wchar_t* const kOwnKeys[] = {
    L"Software\\Classes\\TavikW.Connect.1",
    L"Software\\Classes\\TavikW.Connect",
    CLASS_KEY,
    LIBRARY_KEY,
    WORD_ADDINS L"\\TavikW.Connect",
    OUTLOOK_ADDINS L"\\TavikW.Connect",
};

// Any failure to open counts as absent, a refused access as well as a missing key.
bool keyExists(const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// The size is in bytes, 2048 for 1024 characters. A longer text makes the call fail, and then out
// keeps its old value.
bool readText(const wchar_t* key, const wchar_t* name, std::wstring& out) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    out = buffer;
    return true;
}

bool readNumber(const wchar_t* key, const wchar_t* name, DWORD& out) {
    DWORD size = sizeof out;
    return RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &out, &size) ==
           ERROR_SUCCESS;
}

// Creates the key when it is missing, so planting works for a user who has no Addins keys yet. A
// failed ASSERT leaves only this helper, not the test that called it.
void setNumber(const wchar_t* key, const wchar_t* name, DWORD number) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &number, sizeof number),
              ERROR_SUCCESS);
}

void expectRegistered(const std::wstring& module) {
    for (const ExpectedText& row : kTexts) {
        std::wstring text;
        ASSERT_TRUE(readText(row.key, row.name, text)) << row.key;
        // Compares pointers, not characters: it is true just for the rows that name kModule. Their
        // paths are then compared without regard to case, as Windows treats file names.
        if (row.text == kModule) {
            EXPECT_EQ(lstrcmpiW(text.c_str(), module.c_str()), 0) << row.key;
        } else {
            EXPECT_EQ(text, row.text) << row.key;
        }
    }
    EXPECT_TRUE(keyExists(CLASS_KEY L"\\Programmable"));
    for (const wchar_t* addins :
         {WORD_ADDINS L"\\TavikW.Connect", OUTLOOK_ADDINS L"\\TavikW.Connect"}) {
        DWORD behaviour = 0;
        ASSERT_TRUE(readNumber(addins, L"LoadBehavior", behaviour)) << addins;
        // 3 is 1, connected, plus 2, load at startup.
        EXPECT_EQ(behaviour, 3u);
        std::wstring description;
        EXPECT_TRUE(readText(addins, L"Description", description));
    }
}

/// Values of others beside the module's: on each Addins key, and another add-in's key.
void plantOthers() {
    // The 7 is arbitrary, since later only the presence of the value is checked.
    setNumber(WORD_ADDINS, L"KeepMe", 7);
    setNumber(OUTLOOK_ADDINS, L"KeepMe", 7);
    setNumber(WORD_ADDINS L"\\Other.Connect", L"LoadBehavior", 3);
}

// Uses EXPECT throughout, so that the removal below still runs when a check has failed.
void expectOthersAndRemoveThem() {
    DWORD number = 0;
    EXPECT_TRUE(readNumber(WORD_ADDINS, L"KeepMe", number));
    EXPECT_TRUE(readNumber(OUTLOOK_ADDINS, L"KeepMe", number));
    EXPECT_TRUE(readNumber(WORD_ADDINS L"\\Other.Connect", L"LoadBehavior", number));
    // The parent key is shared with other classes, so unregistering must leave it.
    EXPECT_TRUE(keyExists(L"Software\\Classes\\CLSID"));
    RegDeleteKeyValueW(HKEY_CURRENT_USER, WORD_ADDINS, L"KeepMe");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, OUTLOOK_ADDINS, L"KeepMe");
    RegDeleteTreeW(HKEY_CURRENT_USER, WORD_ADDINS L"\\Other.Connect");
}

// Looks for the keys themselves, so even an emptied key left behind is a failure.
void expectUnregistered() {
    for (const wchar_t* key : kOwnKeys) {
        EXPECT_FALSE(keyExists(key)) << key;
    }
}

TEST(Registration, TheExportsWriteEveryEntryAndTakeBackExactlyThem) {
    AddInServer server;
    ASSERT_TRUE(server.loaded());
    plantOthers();
    ASSERT_EQ(server.registerServer(), S_OK);
    expectRegistered(server.path());
    ASSERT_EQ(server.registerServer(), S_OK) << "registering again changes nothing";
    expectRegistered(server.path());

    // A value the host itself added to the add-in's key is not the module's to remove.
    setNumber(WORD_ADDINS L"\\TavikW.Connect", L"CommandLineSafe", 0);
    ASSERT_EQ(server.unregisterServer(), S_OK);
    std::wstring text;
    EXPECT_FALSE(readText(WORD_ADDINS L"\\TavikW.Connect", L"FriendlyName", text));
    // Starts at 1 so that the 0 expected below must have come from the registry.
    DWORD number = 1;
    EXPECT_TRUE(readNumber(WORD_ADDINS L"\\TavikW.Connect", L"CommandLineSafe", number));
    EXPECT_EQ(number, 0u);
    // The host's value keeps this key alive through unregistering, so the test deletes it;
    // otherwise expectUnregistered would find it.
    RegDeleteTreeW(HKEY_CURRENT_USER, WORD_ADDINS L"\\TavikW.Connect");
    expectUnregistered();
    expectOthersAndRemoveThem();
    EXPECT_EQ(server.unregisterServer(), S_OK) << "nothing to remove is no failure";
}

// Run by the test list around regsvr32 /s and regsvr32 /s /u, in this order.
TEST(Regsvr32, Before) {
    // Nothing is cleaned up here: the values must last until the Unregistered case, which checks
    // and removes them.
    plantOthers();
}

TEST(Regsvr32, Registered) {
    // Loaded only to learn the module's path, so regsvr32 must have been run on the same file.
    AddInServer server;
    ASSERT_TRUE(server.loaded());
    expectRegistered(server.path());
}

TEST(Regsvr32, Unregistered) {
    expectUnregistered();
    expectOthersAndRemoveThem();
}

} // namespace
} // namespace tavik
