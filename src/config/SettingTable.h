// The stored name and default of every persistent setting, one row per SettingId.
// Adding a row: 1. add the id to SettingId with the next number and raise kSettingCount;
// 2. append the row here in id order; 3. never rename a value: settings saved earlier are found
// only under their old name.
#pragma once

#include "SettingId.h"

namespace tavik {

/// One setting's stored form; a null valueName means the key's unnamed value.
struct SettingRow {
    SettingId index;
    const char* valueName;
    bool defaultOn;
};

/// Row i describes the setting whose index is i.
inline constexpr SettingRow kSettingTable[] = {
    {SettingId::Enable, "Enable", true},
    {SettingId::IgnoreCapslock, "IgnoreCapslock", true},
    {SettingId::DefaultWinClipboard, "DefaultWinClipboard", true},
    {SettingId::Beep, "Beep", true},
    {SettingId::Ignorecase, "Ignorecase", true},
    {SettingId::Smartcase, "Smartcase", true},
    {SettingId::Hlsearch, "Hlsearch", true},
    {SettingId::Incsearch, "Incsearch", true},
    {SettingId::WinWordWrap, "WinWordWrap", true},
    {SettingId::ShowWelcome, "ShowWelcome", true},
    {SettingId::ForceNoSmartPaste, "ForceNoSmartPaste", true},
    {SettingId::UpdateDisplay, "UpdateDisplay", true},
    {SettingId::EmulateViCaret, "EmulateViCaret", true},
    {SettingId::UseWordCopy, "UseWordCopy", true},
    {SettingId::WordLikeInsertMode, "WordLikeInsertMode", true},
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z reach the host unless the user says otherwise.
    {SettingId::PassCtrlA, "PassCtrlA", false},
    {SettingId::PassCtrlB, "PassCtrlB", false},
    {SettingId::PassCtrlC, "PassCtrlC", true},
    {SettingId::PassCtrlD, "PassCtrlD", false},
    {SettingId::PassCtrlE, "PassCtrlE", false},
    {SettingId::PassCtrlF, "PassCtrlF", false},
    {SettingId::PassCtrlG, "PassCtrlG", false},
    {SettingId::PassCtrlH, "PassCtrlH", false},
    {SettingId::PassCtrlI, "PassCtrlI", false},
    {SettingId::PassCtrlJ, "PassCtrlJ", false},
    {SettingId::PassCtrlK, "PassCtrlK", false},
    {SettingId::PassCtrlL, "PassCtrlL", false},
    {SettingId::PassCtrlM, "PassCtrlM", false},
    {SettingId::PassCtrlN, "PassCtrlN", false},
    {SettingId::PassCtrlO, "PassCtrlO", false},
    {SettingId::PassCtrlP, "PassCtrlP", false},
    {SettingId::PassCtrlQ, "PassCtrlQ", false},
    {SettingId::PassCtrlR, "PassCtrlR", false},
    {SettingId::PassCtrlS, "PassCtrlS", false},
    {SettingId::PassCtrlT, "PassCtrlT", false},
    {SettingId::PassCtrlU, "PassCtrlU", false},
    {SettingId::PassCtrlV, "PassCtrlV", true},
    {SettingId::PassCtrlW, "PassCtrlW", false},
    {SettingId::PassCtrlX, "PassCtrlX", true},
    {SettingId::PassCtrlY, "PassCtrlY", false},
    {SettingId::PassCtrlZ, "PassCtrlZ", true},
    // Saved settings hold this one under the longer name, so the name stays.
    {SettingId::PassEscNormal, "PassEscNormalPassFnKeys", false},
    {SettingId::PassFunctionKeys, nullptr, true},
};

constexpr bool settingTableIsInIdOrder() {
    int32_t i = 0;
    for (const SettingRow& row : kSettingTable) {
        if (static_cast<int32_t>(row.index) != i++) {
            return false;
        }
    }
    return i == kSettingCount;
}
static_assert(settingTableIsInIdOrder(), "row i of kSettingTable must hold SettingId i");

} // namespace tavik
