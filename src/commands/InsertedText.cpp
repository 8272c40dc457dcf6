// Register ".": the last insertion with its special keys, written and typed again.
#include "InsertedText.h"
#include "vocabulary/KeyCodes.h"

#include <new>

namespace tavik {

namespace {

// Control characters carry the place of their letter in the alphabet: D is the 4th, T the 20th.
constexpr WideChar kCtrlD = 4;
constexpr WideChar kCtrlT = 20;

/// The editing actions that register "." keeps, each as the character that stands for it and
/// the key that types it again.
constexpr struct {
    InsertActionType type;
    WideChar ch;
    KeyStroke key;
    const char* description;
} kSpecialKeys[] = {
    {InsertActionType::Backspace, kBackspace, {kBackspace, KeyKind::Char, 0}, "Backspace"},
    {InsertActionType::BackspaceCodePoint,
     kBackspace,
     {kBackspace, KeyKind::Char, 0},
     "the word processor's Backspace"},
    {InsertActionType::RestoreChar,
     kBackspace,
     {kBackspace, KeyKind::Char, 0},
     "REPLACE mode's Backspace, giving back what was overwritten"},
    {InsertActionType::DeleteForward, kDel, {kVkDelete, KeyKind::VirtualKey, 0}, "Delete"},
    {InsertActionType::Indent, kCtrlT, {kCtrlT, KeyKind::Char, kCtrl}, "Ctrl-T, a shift right"},
    {InsertActionType::Outdent, kCtrlD, {kCtrlD, KeyKind::Char, kCtrl}, "Ctrl-D, a shift left"},
};

// The register is read now, not when it was typed, so one changed since then gives its new text; a
// missing one adds nothing.
void appendRegister(RegisterStore& registers, WideChar name, WideString& out) {
    if (const Register* reg = registers.readRegister(static_cast<char>(name)); reg != nullptr) {
        out.append(reg->text.span());
    }
}

} // namespace

// Builds the text in one pass over the record. Cases that settle an action continue with the next
// one; the rest go on to the table. For a, b, Left, c the result is c, since Left has no row and
// discards ab.
void insertedText(const InsertRepeatRecord& record, RegisterStore& registers, WideString& out) {
    out.clear();
    for (const InsertAction& action : record.entries) {
        switch (action.type) {
        case InsertActionType::InsertChar:
        case InsertActionType::OverwriteChar:
            out.appendChar(action.ch);
            continue;
        case InsertActionType::BreakLine:
            out.appendChar(u'\r');
            out.appendChar(u'\n');
            continue;
        case InsertActionType::InsertRegister:
        case InsertActionType::OverwriteRegister:
            appendRegister(registers, action.ch, out);
            continue;
        // Left to the default, this type would match no row and empty the text collected so far.
        case InsertActionType::RestoreUnit:
            // The rest of a restored character: its Backspace is already kept.
            continue;
        default:
            break;
        }
        bool special = false;
        for (const auto& row : kSpecialKeys) {
            if (row.type == action.type) {
                out.appendChar(row.ch);
                special = true;
            }
        }
        // A cursor key begins the insertion afresh, as in vim.
        if (!special) {
            out.clear();
        }
    }
}

GrowArray<KeyStroke> insertedKeys(TextSpan text) {
    GrowArray<KeyStroke> keys;
    for (uint32_t i = 0; i < text.length; ++i) {
        WideChar ch = text[i];
        // The pair written for one line break becomes one key again: a, CR, LF, b gives three
        // keys. The length test keeps a final CR from reading past the text.
        if (ch == u'\r' && i + 1 < text.length && text[i + 1] == u'\n') {
            ++i;
            ch = static_cast<WideChar>(kEnter);
        }
        KeyStroke key{ch, KeyKind::Char, 0};
        // Three rows share the Backspace character and the last match wins, so their keys must
        // stay equal.
        for (const auto& row : kSpecialKeys) {
            if (row.ch == ch) {
                key = row.key;
            }
        }
        // A failed push throws, so the caller gets no shortened list of keys.
        if (keys.push(key) != 0) {
            throw std::bad_alloc();
        }
    }
    return keys;
}

} // namespace tavik
