/*
 * Decides from one table of rules which keystrokes are left to the host, recognises the chord that
 * turns the add-in on and off, and keeps the state that chord changes. A key is first matched
 * against the table to find the setting that governs it, and that setting is then read to decide
 * whether the key passes. A key that no rule covers does not pass.
 */
#include "PassThrough.h"
#include "engine/CommandEngine.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {
namespace {

/// One pass-through rule: a span of keys and the setting of its first key; with perKey each
/// key of the span has the next setting.
struct PassRule {
    KeyKind kind;
    uint32_t first;
    uint32_t last;
    /// The modifiers that must be held (all of them) and those that must not be.
    uint32_t required;
    uint32_t excluded;
    SettingId setting;
    bool perKey;
    bool normalModeOnly;
    const char* description;
};

constexpr PassRule kPassRules[] = {
    {KeyKind::Char, 1, 26, kCtrl, kAlt, SettingId::PassCtrlA, true, false,
     "Ctrl+A to Ctrl+Z, each by its PassCtrl setting; Enter, Tab and Backspace typed without "
     "Ctrl are not governed"},
    {KeyKind::VirtualKey, 0x70, 0x7B, 0, 0, SettingId::PassFunctionKeys, false, false,
     "F1 to F12 with any modifiers"},
    {KeyKind::Char, kEsc, kEsc, 0, 0, SettingId::PassEscNormal, false, true,
     "Esc, in NORMAL mode only: VISUAL and INSERT mode keep it"},
};

constexpr char kDisabledMessage[] =
    " Tavik disabled - use Tavik settings or Ctrl-Shift-Alt-V to toggle it back on";

} // namespace

int32_t governingSetting(KeyStroke key, Mode mode) {
    for (const PassRule& rule : kPassRules) {
        if (key.kind != rule.kind || key.code < rule.first || key.code > rule.last ||
            (key.modifiers & rule.required) != rule.required ||
            (key.modifiers & rule.excluded) != 0 || (rule.normalModeOnly && mode != Mode::Normal)) {
            continue;
        }
        // The settings of a perKey span must follow one another in SettingId in key order: Ctrl+C
        // has code 3, 3 - 1 gives offset 2, and the answer is the second setting after PassCtrlA.
        const auto offset = rule.perKey ? static_cast<int32_t>(key.code - rule.first) : 0;
        return static_cast<int32_t>(rule.setting) + offset;
    }
    return -1;
}

bool passesToHost(const Settings& settings, KeyStroke key, Mode mode) {
    const int32_t setting = governingSetting(key, mode);
    // The -1 of an ungoverned key is caught first, so it is never cast to a setting.
    return setting >= 0 && settings.settingOn(static_cast<SettingId>(setting));
}

bool isOnOffChord(KeyStroke key) {
    constexpr uint32_t kAll = kShift | kCtrl | kAlt;
    return (key.kind == KeyKind::VirtualKey && key.code == u'V' &&
            (key.modifiers & kAll) == kAll) ||
           (key.kind == KeyKind::Char && key.code == ctrlChar('V') &&
            (key.modifiers & (kCtrl | kAlt)) == (kCtrl | kAlt));
}

void OnOffSwitch::setEnabled(bool on, CommandEngine& engine) {
    enabled_ = on;
    if (on) {
        engine.clearMessage();
    } else {
        engine.showMessage(AsciiSpan(kDisabledMessage));
    }
}

} // namespace tavik
