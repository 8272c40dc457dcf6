/*
 * Maps a key to the one setting that governs it and answers with that setting's value, or false
 * when no such setting applies.
 */
#include "HostKeys.h"
#include "KeyDecoder.h"
#include "config/Settings.h"

namespace tavik {

bool passesToHost(const Settings& settings, KeyStroke key) {
    if (key.kind == KeyKind::VirtualKey) {
        return key.code >= kVkF1 && key.code < kVkF1 + 12 &&
               settings.settingOn(SettingId::PassFunctionKeys);
    }
    // Code 3 reads the setting two after PassCtrlA, so those settings must stay consecutive and in
    // letter order.
    bool ctrlLetter = key.kind == KeyKind::Char && (key.modifiers & kCtrl) != 0 &&
                      (key.modifiers & kAlt) == 0 && key.code >= 1 && key.code <= 26;
    return ctrlLetter &&
           settings.settingOn(static_cast<SettingId>(static_cast<int32_t>(SettingId::PassCtrlA) +
                                                     static_cast<int32_t>(key.code) - 1));
}

} // namespace tavik
