/*
 * Turns one keyboard message into a key for the engine, a message to swallow or a message left to
 * the host. The modifiers are read first, then the message type picks the path. Key-down takes
 * navigation keys, Esc and Ctrl combinations, while keys that type text are passed over there and
 * taken from WM_CHAR or WM_SYSCHAR, with the character the layout gave. Nothing is stored here
 * between calls.
 */
#include "KeyTranslation.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {
namespace {

/// Ctrl with the key at a physical position gives that position's character wherever the
/// layout puts it, so that Ctrl+[ is Esc on every keyboard.
struct PhysicalKey {
    uint32_t scanCode;
    uint32_t character;
    const char* description;
};

// On a German layout the key at 0x1A types ü, yet with Ctrl it is taken as [, and 0x5B - 0x40 =
// 0x1B is Esc.
constexpr PhysicalKey kPhysicalKeys[] = {
    {0x1A, u'[', "right of P: Ctrl+[ is Esc"}, {0x1B, u']', "right of it: Ctrl+]"},
    {0x2B, u'\\', "above Enter: Ctrl+\\"},     {0x03, 0x40, "the 2 key: Ctrl+@"},
    {0x07, u'^', "the 6 key: Ctrl+^"},         {0x0C, u'_', "right of 0: Ctrl+_"},
};

constexpr bool isNavigationKey(uint32_t vk) {
    return (vk >= kVkPageUp && vk <= kVkDown) || vk == kVkInsert || vk == kVkDelete ||
           (vk >= 0x70 && vk <= 0x7B);
}

constexpr bool isCharacterKey(uint32_t vk) {
    return (vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A) || (vk >= 0xBA && vk <= 0xC0) ||
           (vk >= 0xDB && vk <= 0xDE);
}

bool keyDown(WindowSystem& windows, int32_t vk) {
    return windows.getKeyState(vk) < 0;
}

KeyStroke charKey(uint32_t code, uint32_t modifiers) {
    return KeyStroke{code, KeyKind::Char, modifiers};
}

/// Ctrl+Alt (AltGr on many layouts) that types a character leaves the key to WM_CHAR.
bool altGrTypes(WindowSystem& windows, uint32_t vk, uint32_t scan) {
    uint8_t state[kKeyboardStateSize] = {};
    // When the key state cannot be read, the combination counts as a Ctrl+Alt key and not as typed
    // text.
    if (!windows.getKeyboardState(state)) {
        return false;
    }
    WideChar buffer[32] = {};
    // The second call undoes what the first left of a dead key in the layout's state.
    (void)windows.toUnicode(vk, scan, state, buffer, 32, 0);
    return windows.toUnicode(vk, scan, state, buffer, 32, 0) > 0;
}

KeyTranslation ctrlCharacter(uint32_t ch, uint32_t scan, uint32_t modifiers) {
    for (const PhysicalKey& key : kPhysicalKeys) {
        if (key.scanCode == scan) {
            ch = key.character;
        }
    }
    // The subtraction makes the control code: A is 0x41 and a is 0x61, and both give 1. A
    // character outside these cases, such as 1, passes unchanged, and kCtrl stays set either way.
    if (ch >= 0x40 && ch <= 0x5F) {
        ch -= 0x40;
    } else if (ch >= u'a' && ch <= u'z') {
        ch -= 0x60;
    } else if (ch == u'6') {
        ch = 30;
    }
    // Ctrl+^ is one key whether Shift made the ^ or the layout has it on the 6 key.
    if (ch == 30) {
        modifiers &= ~kShift;
    }
    return KeyTranslation{KeyOutcome::Key, charKey(ch, modifiers)};
}

KeyTranslation translateKeyDown(WindowSystem& windows, uint32_t vk, uint32_t scan,
                                uint32_t modifiers) {
    const bool ctrl = (modifiers & kCtrl) != 0;
    const bool alt = (modifiers & kAlt) != 0;
    const uint32_t withoutAlt = ctrl ? modifiers : modifiers & ~kAlt;
    // This test must come before the branches below, which would claim a key that is meant to
    // type, such as AltGr+Q for @ on a German keyboard.
    if (ctrl && alt && altGrTypes(windows, vk, scan)) {
        return KeyTranslation{};
    }
    if (isNavigationKey(vk)) {
        return KeyTranslation{KeyOutcome::Key, KeyStroke{vk, KeyKind::VirtualKey, withoutAlt}};
    }
    if (vk == kEsc) {
        return KeyTranslation{KeyOutcome::Key,
                              charKey(windows.mapVirtualKey(kEsc, kMapVkToChar), withoutAlt)};
    }
    if (isCharacterKey(vk)) {
        const uint32_t ch = windows.mapVirtualKey(vk, kMapVkToChar);
        if (!ctrl) {
            return KeyTranslation{};
        }
        return alt ? KeyTranslation{KeyOutcome::Key, charKey(ch, modifiers)}
                   : ctrlCharacter(ch, scan, modifiers);
    }
    if (vk == u' ' && ctrl && (alt || (modifiers & kShift) != 0)) {
        return KeyTranslation{KeyOutcome::Key, charKey(u' ', modifiers)};
    }
    return KeyTranslation{};
}

} // namespace

uint32_t currentModifiers(WindowSystem& windows) {
    return (keyDown(windows, kVkShift) ? kShift : 0) | (keyDown(windows, kVkControl) ? kCtrl : 0) |
           (keyDown(windows, kVkMenu) ? kAlt : 0);
}

KeyTranslation translateKeyMessage(WindowSystem& windows, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
    const uint32_t modifiers = currentModifiers(windows);
    const auto vk = static_cast<uint32_t>(wParam);
    switch (message) {
    case kWmKeyDown:
        // The scan code is in bits 16 to 23: an lParam of 0x001A0001 gives 0x1A, the first entry
        // of kPhysicalKeys.
        return translateKeyDown(windows, vk, static_cast<uint32_t>((lParam >> 16) & 0xFF),
                                modifiers);
    case kWmChar: {
        const auto ch = static_cast<uint32_t>(wParam & 0xFFFF);
        // Backspace, Tab and Enter are let through because translateKeyDown does not take their
        // keys.
        if ((ch < 32 || ch == kDel) && ch != kBackspace && ch != kTab && ch != kEnter) {
            return KeyTranslation{KeyOutcome::Swallow, KeyStroke{}};
        }
        // AltGr shows as Ctrl and Alt held together, so both are removed and an @ typed with it
        // reaches the engine as a plain @.
        return KeyTranslation{KeyOutcome::Key, charKey(ch, modifiers & ~(kCtrl | kAlt))};
    }
    case kWmSysKeyDown:
        // Navigation keys type no character, so they are taken here; an Alt key that does type one
        // is left until its WM_SYSCHAR.
        if (isNavigationKey(vk)) {
            return KeyTranslation{KeyOutcome::Key,
                                  KeyStroke{vk, KeyKind::VirtualKey, modifiers | kAlt}};
        }
        return KeyTranslation{};
    case kWmSysChar:
        // Unlike WM_CHAR, the modifiers are kept whole, so Alt+x stays distinct from x.
        return KeyTranslation{KeyOutcome::Key,
                              charKey(static_cast<uint32_t>(wParam & 0xFFFF), modifiers)};
    default:
        return KeyTranslation{};
    }
}

} // namespace tavik
