// The rows the key tables are written in: each key in key notation with the modes it serves,
// the parser handler and the id it reads, and a description; and their reading at compile time.
#pragma once

#include "CommandParser.h"
#include "KeyTable.h"
#include "vocabulary/CommandId.h"
#include "vocabulary/KeyCodes.h"
#include "vocabulary/KeyNameTable.h"
#include "vocabulary/MotionId.h"

#include <cstddef>
#include <cstdint>

namespace tavik {

/// Where a row's keys do what its description says, as bits: at the start of a command in
/// NORMAL or VISUAL mode, and after an operator.
using KeyModes = uint8_t;
inline constexpr KeyModes kInNormal = 1;
inline constexpr KeyModes kInVisual = 2;
inline constexpr KeyModes kAfterOperator = 4;

/// What a row's handler reads: a command, a motion, or neither (a count, a prefix).
struct KeyId {
    CommandId command = CommandId::None;
    MotionId motion = MotionId::None;

    constexpr KeyId() = default;
    // Implicit, so that a row names its id as C::Delete or M::WordForward.
    constexpr KeyId(CommandId id) : command(id) {}
    constexpr KeyId(MotionId id) : motion(id) {}
};

/// One key that begins a command, a motion or a count.
struct KeyRow {
    /// The key in key notation as the renderer writes it: "x", "<C-D>", "<C-End>", "\\<"; a
    /// space is "<Space>".
    const char* keys;
    KeyModes modes;
    ParseState handler;
    KeyId id;
    /// One line; [count] and {char} stand for what the command reads besides its key.
    const char* description;
};

struct PrefixedRow;
/// The handler of a key after a prefix: it completes the command from its row.
using PrefixedHandler = void (*)(CommandParser&, const PrefixedRow&);

/// One key after a prefix key (g, z, Z, Ctrl-W, [, ], i, a).
struct PrefixedRow {
    /// The prefix and the key in key notation, as for KeyRow: "gU", "z<CR>", "<C-W>s".
    const char* keys;
    KeyModes modes;
    PrefixedHandler handler;
    KeyId id;
    /// The variant letter the command or motion receives (gj's 'g'), or 0.
    WideChar arg;
    const char* description;
};

/// The rows after one prefix key, a plane per mode bit: the index of a key's row plus one.
struct PrefixPlanes {
    KeyTable<uint8_t> normal;
    KeyTable<uint8_t> visual;
    KeyTable<uint8_t> afterOperator;

    constexpr KeyTable<uint8_t>& plane(KeyModes mode) {
        return mode == kInNormal ? normal : mode == kInVisual ? visual : afterOperator;
    }
    constexpr const KeyTable<uint8_t>& plane(KeyModes mode) const {
        return mode == kInNormal ? normal : mode == kInVisual ? visual : afterOperator;
    }
};

/// Descriptions fit a listing line of 80 columns beside the widest keys.
inline constexpr size_t kMaxDescriptionLength = 64;

/// The keys of a row's notation as the tables address them: one or two, none when unreadable.
struct RowKeys {
    TableKey first;
    TableKey second;
    uint32_t count = 0;
};

namespace rowreading {

constexpr bool namesMatch(const char* text, uint32_t length, const char* name) {
    for (uint32_t i = 0; i < length; ++i) {
        if (name[i] == 0 || name[i] != text[i]) {
            return false;
        }
    }
    return name[length] == 0;
}

struct ReadKey {
    TableKey key;
    /// The characters the key took; 0 when the text does not start with a key.
    uint32_t length = 0;
};

constexpr ReadKey printable(char c, uint32_t length) {
    return c > ' ' && c < 127 ? ReadKey{{KeyPlane::Char, static_cast<uint8_t>(c)}, length}
                              : ReadKey{};
}

// A printable character stands for itself, and after a backslash also "<" and "\"; "<C-x>" is
// the control character, "<Name>" and "<C-Name>" a key of the key name table.
constexpr ReadKey readKey(const char* text) {
    if (text[0] == '\\') {
        return printable(text[1], 2);
    }
    if (text[0] != '<') {
        return printable(text[0], 1);
    }
    uint32_t end = 1;
    while (text[end] != 0 && text[end] != '>') {
        ++end;
    }
    if (text[end] != '>') {
        return {};
    }
    const bool ctrl = text[1] == 'C' && text[2] == '-' && end > 3;
    const uint32_t nameStart = ctrl ? 3 : 1;
    const uint32_t length = end - nameStart;
    if (ctrl && length == 1) {
        const char c = text[3];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool symbol = c == '@' || c == '[' || c == '\\' || c == ']' || c == '^' || c == '_';
        return letter || symbol
                   ? ReadKey{{KeyPlane::Char, static_cast<uint8_t>(ctrlChar(c))}, end + 1}
                   : ReadKey{};
    }
    for (const KeyName& name : kKeyNameTable) {
        if (!namesMatch(text + nameStart, length, name.name)) {
            continue;
        }
        if (name.virtualKey != 0) {
            const KeyPlane plane = ctrl ? KeyPlane::CtrlVirtualKey : KeyPlane::VirtualKey;
            return {{plane, static_cast<uint8_t>(name.virtualKey)}, end + 1};
        }
        return ctrl ? ReadKey{}
                    : ReadKey{{KeyPlane::Char, static_cast<uint8_t>(name.character)}, end + 1};
    }
    return {};
}

} // namespace rowreading

/// The keys of notation; a count of 0 unless the whole text is one or two keys.
constexpr RowKeys readRowKeys(const char* notation) {
    const rowreading::ReadKey first = rowreading::readKey(notation);
    if (first.length == 0) {
        return {};
    }
    if (notation[first.length] == 0) {
        return {first.key, {}, 1};
    }
    const rowreading::ReadKey second = rowreading::readKey(notation + first.length);
    if (second.length == 0 || notation[first.length + second.length] != 0) {
        return {};
    }
    return {first.key, second.key, 2};
}

constexpr bool hasMode(KeyModes modes, KeyModes mode) {
    return (modes & mode) != 0;
}

/// A NORMAL or VISUAL plane leaves the rows that serve after an operator to the motion plane,
/// which the parser consults when the mode's plane has no entry.
constexpr bool inOneKeyPlane(const KeyRow& row, KeyModes mode) {
    if (mode == kAfterOperator) {
        return hasMode(row.modes, kAfterOperator);
    }
    return hasMode(row.modes, mode) && !hasMode(row.modes, kAfterOperator);
}

/// The plane of mode, with what get takes from each row.
template <typename T, size_t N, typename Get>
constexpr KeyTable<T> oneKeyPlane(const KeyRow (&rows)[N], KeyModes mode, Get get) {
    KeyTable<T> table;
    for (const KeyRow& row : rows) {
        if (inOneKeyPlane(row, mode)) {
            table.set(readRowKeys(row.keys).first, get(row));
        }
    }
    return table;
}

/// The planes of the rows whose first key is prefix.
template <size_t N>
constexpr PrefixPlanes prefixPlanes(const PrefixedRow (&rows)[N], const char* prefix) {
    static_assert(N < 255, "a row index plus one fits a plane entry");
    const TableKey prefixKey = readRowKeys(prefix).first;
    PrefixPlanes planes;
    for (size_t i = 0; i < N; ++i) {
        const RowKeys keys = readRowKeys(rows[i].keys);
        if (keys.first != prefixKey) {
            continue;
        }
        for (KeyModes mode : {kInNormal, kInVisual, kAfterOperator}) {
            if (hasMode(rows[i].modes, mode)) {
                planes.plane(mode).set(keys.second, static_cast<uint8_t>(i + 1));
            }
        }
    }
    return planes;
}

} // namespace tavik
