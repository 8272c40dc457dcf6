#include "InsertKeyActions.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {

namespace {

struct KeyAction {
    KeyKind kind;
    uint32_t code;
    InsertActionType type;
};

// A row added here changes both what the engine performs itself and what it records for the host.
constexpr KeyAction kKeyActions[] = {
    {KeyKind::Char, kBackspace, InsertActionType::Backspace},
    {KeyKind::Char, kEnter, InsertActionType::BreakLine},
    {KeyKind::VirtualKey, kVkDelete, InsertActionType::DeleteForward},
    {KeyKind::VirtualKey, kVkUp, InsertActionType::Up},
    {KeyKind::VirtualKey, kVkDown, InsertActionType::Down},
    {KeyKind::VirtualKey, kVkLeft, InsertActionType::Left},
    {KeyKind::VirtualKey, kVkRight, InsertActionType::Right},
    {KeyKind::VirtualKey, kVkHome, InsertActionType::Home},
    {KeyKind::VirtualKey, kVkEnd, InsertActionType::End},
    {KeyKind::VirtualKey, kVkPageUp, InsertActionType::PageUp},
    {KeyKind::VirtualKey, kVkPageDown, InsertActionType::PageDown},
};

// The keys the word processor takes by code points where the engine takes whole characters.
struct HostEdit {
    InsertActionType engine;
    InsertActionType host;
    const char* description;
};

constexpr HostEdit kHostEdits[] = {
    {InsertActionType::Backspace, InsertActionType::BackspaceCodePoint,
     "Backspace takes a combining mark alone"},
    {InsertActionType::DeleteForward, InsertActionType::DeleteCodePoint,
     "Delete takes a letter without its marks"},
    {InsertActionType::Left, InsertActionType::LeftCodePoint,
     "Left stops between a letter and its marks"},
    {InsertActionType::Right, InsertActionType::RightCodePoint,
     "Right stops between a letter and its marks"},
};

} // namespace

InsertActionType editingKeyAction(KeyStroke key) {
    for (const KeyAction& row : kKeyActions) {
        const bool matches = row.kind == KeyKind::Char
                                 ? isChar(key, row.code) && (key.modifiers & kAlt) == 0
                                 : isVirtualKey(key, row.code);
        if (matches) {
            return row.type;
        }
    }
    return InsertActionType::None;
}

bool isTypedCharacter(KeyStroke key) {
    if (key.kind != KeyKind::Char || (key.modifiers & (kCtrl | kAlt)) != 0) {
        return false;
    }
    // Tab lies below 32, so it needs its own branch; Shift+Tab yields false.
    return key.code == kTab ? (key.modifiers & kShift) == 0 : key.code >= 32 && key.code != kDel;
}

InsertAction hostKeyAction(KeyStroke key, bool replace) {
    if (isTypedCharacter(key)) {
        return InsertAction{replace ? InsertActionType::OverwriteChar
                                    : InsertActionType::InsertChar,
                            static_cast<WideChar>(key.code)};
    }
    // Ctrl with Backspace or Enter is a command of the host's own, not an edit.
    if (key.kind == KeyKind::Char && (key.modifiers & kCtrl) != 0) {
        return InsertAction{};
    }
    const InsertActionType type = editingKeyAction(key);
    for (const HostEdit& row : kHostEdits) {
        if (row.engine == type) {
            return InsertAction{row.host, 0};
        }
    }
    return InsertAction{type, 0};
}

} // namespace tavik
