/*
 * Writes and removes the module's per-user registry entries from one table, kEntries. Registering
 * walks the table forwards through write, which creates each key and sets its value according to
 * the entry's kind; a failed entry makes it undo everything through unregisterServer.
 * Unregistering walks the table twice, forwards to delete values and backwards to delete the keys
 * left empty. Both directions rely on the table's order, so a new row needs nothing more than the
 * right place in it.
 */
#include "Registration.h"

#include "ServerIds.h"
#include "win32/ModuleFileName.h"

#include <olectl.h>

#include <string>

namespace tavik {
namespace {

// Tells write where an entry's data comes from: the table itself, or the module's location, which
// is known only at run time.
enum class ValueKind {
    /// The key alone.
    Key,
    // The entry's own text, stored as REG_SZ.
    Text,
    /// The module's full path.
    ModulePath,
    /// The folder holding the module.
    ModuleFolder,
    // The entry's number, stored as REG_DWORD.
    Number,
};

struct RegistryEntry {
    /// Under HKEY_CURRENT_USER; a key's parent comes before it.
    const wchar_t* key;
    /// Null for the key's default value.
    const wchar_t* name;
    ValueKind kind;
    // Read for ValueKind::Text alone, where it must not be null because a std::wstring is built
    // from it.
    const wchar_t* text;
    // Read for ValueKind::Number alone; the other rows hold 0.
    DWORD number;
    const char* description;
};

// These are macros rather than constants because the table joins them with neighbouring string
// literals at compile time.
#define TAVIK_CLASSES L"Software\\Classes\\"
#define TAVIK_CLASS_KEY TAVIK_CLASSES L"CLSID\\" TAVIK_CONNECT_CLSID
#define TAVIK_TYPELIB_KEY TAVIK_CLASSES L"TypeLib\\" TAVIK_TYPELIB_ID
#define TAVIK_OFFICE L"Software\\Microsoft\\Office\\"
#ifdef _WIN64
// The type library's platform subkey follows the bitness of the module being built.
#define TAVIK_TYPELIB_PLATFORM L"win64"
#else
#define TAVIK_TYPELIB_PLATFORM L"win32"
#endif

// A key may appear in several rows, one for each of its values, as InprocServer32 does for its
// default value and ThreadingModel. Parents that have no row, such as Software\Classes, are
// created when missing but are not deleted on unregistering.
const RegistryEntry kEntries[] = {
    {TAVIK_CLASSES TAVIK_PROGID_VERSION, nullptr, ValueKind::Text, L"Connect Class", 0,
     "the version's program identifier"},
    {TAVIK_CLASSES TAVIK_PROGID_VERSION L"\\CLSID", nullptr, ValueKind::Text, TAVIK_CONNECT_CLSID,
     0, "its class"},
    {TAVIK_CLASSES TAVIK_PROGID, nullptr, ValueKind::Text, L"Connect Class", 0,
     "the program identifier of any version"},
    {TAVIK_CLASSES TAVIK_PROGID L"\\CLSID", nullptr, ValueKind::Text, TAVIK_CONNECT_CLSID, 0,
     "its class"},
    {TAVIK_CLASSES TAVIK_PROGID L"\\CurVer", nullptr, ValueKind::Text, TAVIK_PROGID_VERSION, 0,
     "its current version"},
    {TAVIK_CLASS_KEY, nullptr, ValueKind::Text, L"Connect Class", 0, "the class"},
    {TAVIK_CLASS_KEY L"\\ProgID", nullptr, ValueKind::Text, TAVIK_PROGID_VERSION, 0,
     "its program identifier"},
    {TAVIK_CLASS_KEY L"\\VersionIndependentProgID", nullptr, ValueKind::Text, TAVIK_PROGID, 0,
     "its program identifier of any version"},
    {TAVIK_CLASS_KEY L"\\Programmable", nullptr, ValueKind::Key, nullptr, 0, "it can be automated"},
    {TAVIK_CLASS_KEY L"\\InprocServer32", nullptr, ValueKind::ModulePath, nullptr, 0,
     "the module that serves it"},
    {TAVIK_CLASS_KEY L"\\InprocServer32", L"ThreadingModel", ValueKind::Text, L"Apartment", 0,
     "it lives on the host's user-interface thread"},
    {TAVIK_CLASS_KEY L"\\TypeLib", nullptr, ValueKind::Text, TAVIK_TYPELIB_ID, 0,
     "its type library"},
    {TAVIK_TYPELIB_KEY, nullptr, ValueKind::Key, nullptr, 0, "the type library"},
    {TAVIK_TYPELIB_KEY L"\\1.0", nullptr, ValueKind::Text, L"TavikW 1.0 Type Library", 0,
     "its version 1.0"},
    {TAVIK_TYPELIB_KEY L"\\1.0\\FLAGS", nullptr, ValueKind::Text, L"0", 0, "no flags"},
    {TAVIK_TYPELIB_KEY L"\\1.0\\HELPDIR", nullptr, ValueKind::ModuleFolder, nullptr, 0,
     "its help folder"},
    {TAVIK_TYPELIB_KEY L"\\1.0\\0", nullptr, ValueKind::Key, nullptr, 0, "any language"},
    {TAVIK_TYPELIB_KEY L"\\1.0\\0\\" TAVIK_TYPELIB_PLATFORM, nullptr, ValueKind::ModulePath,
     nullptr, 0, "the module that holds it"},
    {TAVIK_OFFICE L"Word\\Addins\\" TAVIK_PROGID, L"FriendlyName", ValueKind::Text, L"Tavik", 0,
     "Word's list of add-ins shows this name"},
    {TAVIK_OFFICE L"Word\\Addins\\" TAVIK_PROGID, L"Description", ValueKind::Text,
     L"vi and ex editing for Word", 0, "and this description"},
    {TAVIK_OFFICE L"Word\\Addins\\" TAVIK_PROGID, L"LoadBehavior", ValueKind::Number, nullptr, 3,
     "Word loads it at start-up"},
    {TAVIK_OFFICE L"Outlook\\Addins\\" TAVIK_PROGID, L"FriendlyName", ValueKind::Text, L"Tavik", 0,
     "Outlook's list of add-ins shows this name"},
    {TAVIK_OFFICE L"Outlook\\Addins\\" TAVIK_PROGID, L"Description", ValueKind::Text,
     L"vi and ex editing for Outlook's mail editor", 0, "and this description"},
    {TAVIK_OFFICE L"Outlook\\Addins\\" TAVIK_PROGID, L"LoadBehavior", ValueKind::Number, nullptr, 3,
     "Outlook loads it at start-up"},
};

// The size is in bytes and counts the terminating null, as REG_SZ requires: "Apartment" has 9
// characters, so (9 + 1) * 2 = 20 bytes are written.
LSTATUS setText(HKEY key, const wchar_t* name, const std::wstring& text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

LSTATUS write(const RegistryEntry& entry, const std::wstring& path, const std::wstring& folder) {
    HKEY key = nullptr;
    // Opens the key if it exists and creates it, with any missing parents, if not, so registering
    // again overwrites the values in place.
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, entry.key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    switch (entry.kind) {
    case ValueKind::Key:
        // Creating the key above was all the work.
        break;
    case ValueKind::Text:
        status = setText(key, entry.name, entry.text);
        break;
    case ValueKind::ModulePath:
        status = setText(key, entry.name, path);
        break;
    case ValueKind::ModuleFolder:
        status = setText(key, entry.name, folder);
        break;
    case ValueKind::Number:
        status = RegSetValueExW(key, entry.name, 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&entry.number), sizeof entry.number);
        break;
    }
    // Reached from every case, so the key is closed whether or not the value was written, and the
    // status of that write is what the caller sees.
    RegCloseKey(key);
    return status;
}

/// Deletes a key that holds neither values nor subkeys; one that does is someone else's too.
void deleteIfEmpty(const wchar_t* path) {
    HKEY key = nullptr;
    // A key that cannot be opened is passed over. This is normal for a key with several rows: the
    // first visit deletes it and the next finds it gone.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD subkeys = 0;
    DWORD values = 0;
    const LSTATUS status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr,
                                            nullptr, &values, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    // Both counts matter: RegDeleteKeyW refuses a key with subkeys, but would delete one that
    // still holds values.
    if (status == ERROR_SUCCESS && subkeys == 0 && values == 0) {
        RegDeleteKeyW(HKEY_CURRENT_USER, path);
    }
}

} // namespace

HRESULT registerServer(HMODULE module) {
    std::wstring path;
    // The path is fetched before anything is written, so a failure here leaves nothing to undo.
    if (!moduleFileName(module, path)) {
        return SELFREG_E_CLASS;
    }
    // The trailing separator stays: C:\Apps\a.dll gives C:\Apps\. Without any separator, npos + 1
    // wraps to 0 and the folder is empty.
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    for (const RegistryEntry& entry : kEntries) {
        if (write(entry, path, folder) != ERROR_SUCCESS) {
            (void)unregisterServer();
            return SELFREG_E_CLASS;
        }
    }
    return S_OK;
}

HRESULT unregisterServer() {
    for (const RegistryEntry& entry : kEntries) {
        // Key rows wrote no value; without this test their null name would delete the key's
        // default value.
        if (entry.kind != ValueKind::Key) {
            // The result is ignored, so a value that is already missing, as after a registration
            // that stopped halfway, does not end the pass.
            RegDeleteKeyValueW(HKEY_CURRENT_USER, entry.key, entry.name);
        }
    }
    // Children first: the table lists a key's parent before it.
    for (size_t i = sizeof kEntries / sizeof kEntries[0]; i > 0; --i) {
        // i runs from the row count down to 1, so the unsigned index i - 1 reaches row 0 without
        // wrapping.
        deleteIfEmpty(kEntries[i - 1].key);
    }
    return S_OK;
}

} // namespace tavik
