// The indices of the persistent on/off settings. The numbers index the stored table, so they are
// fixed.
#pragma once

#include <cstdint>

namespace tavik {

/// One persistent setting; Settings holds one boolean for each.
enum class SettingId : int32_t {
    Enable = 0,
    IgnoreCapslock = 1,
    DefaultWinClipboard = 2,
    Beep = 3,
    Ignorecase = 4,
    Smartcase = 5,
    Hlsearch = 6,
    Incsearch = 7,
    WinWordWrap = 8,
    ShowWelcome = 9,
    ForceNoSmartPaste = 10,
    UpdateDisplay = 11,
    EmulateViCaret = 12,
    UseWordCopy = 13,
    WordLikeInsertMode = 14,
    PassCtrlA = 15,
    PassCtrlB = 16,
    PassCtrlC = 17,
    PassCtrlD = 18,
    PassCtrlE = 19,
    PassCtrlF = 20,
    PassCtrlG = 21,
    PassCtrlH = 22,
    PassCtrlI = 23,
    PassCtrlJ = 24,
    PassCtrlK = 25,
    PassCtrlL = 26,
    PassCtrlM = 27,
    PassCtrlN = 28,
    PassCtrlO = 29,
    PassCtrlP = 30,
    PassCtrlQ = 31,
    PassCtrlR = 32,
    PassCtrlS = 33,
    PassCtrlT = 34,
    PassCtrlU = 35,
    PassCtrlV = 36,
    PassCtrlW = 37,
    PassCtrlX = 38,
    PassCtrlY = 39,
    PassCtrlZ = 40,
    PassEscNormal = 41,
    PassFunctionKeys = 42,
};

/// The number of settings: one more than the last id.
inline constexpr int32_t kSettingCount = 43;

} // namespace tavik
