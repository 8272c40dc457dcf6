// The six key tables of the parser: motion, NORMAL and VISUAL handlers, and the motion, NORMAL
// command and VISUAL command ids, with the row form they are built from at compile time.
#pragma once

#include "CommandParser.h"
#include "KeyTable.h"
#include "vocabulary/CommandId.h"
#include "vocabulary/MotionId.h"

#include <cstddef>
#include <cstdint>

namespace tavik {

/// A key as a table addresses it: a plane and a code within it.
struct TableKey {
    KeyPlane plane;
    uint8_t code;
};

/// One key with its handler and the id the handler reads (None for counts and prefixes).
template <typename Id> struct KeyRow {
    TableKey key;
    ParseState handler;
    Id id;
};

template <typename Id, size_t N>
constexpr KeyTable<ParseState> buildHandlerTable(const KeyRow<Id> (&rows)[N]) {
    KeyTable<ParseState> table;
    for (const KeyRow<Id>& row : rows) {
        table.set(row.key.plane, row.key.code, row.handler);
    }
    return table;
}

template <typename Id, size_t N> constexpr KeyTable<Id> buildIdTable(const KeyRow<Id> (&rows)[N]) {
    KeyTable<Id> table;
    for (const KeyRow<Id>& row : rows) {
        table.set(row.key.plane, row.key.code, row.id);
    }
    return table;
}

/// No key appears twice; checked when the tables are compiled.
template <typename Id, size_t N> constexpr bool keysDistinct(const KeyRow<Id> (&rows)[N]) {
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = i + 1; j < N; ++j) {
            if (rows[i].key.plane == rows[j].key.plane && rows[i].key.code == rows[j].key.code) {
                return false;
            }
        }
    }
    return true;
}

/// Handlers of the keys that may follow an operator; also the fallback in both modes.
extern const KeyTable<ParseState> kMotionHandlers;
/// Handlers of the keys that start a NORMAL mode command.
extern const KeyTable<ParseState> kNormalHandlers;
/// Handlers of the keys that start a VISUAL mode command.
extern const KeyTable<ParseState> kVisualHandlers;
/// The motion of each one-key motion.
extern const KeyTable<MotionId> kMotionIds;
/// The command of each one-key NORMAL mode command.
extern const KeyTable<CommandId> kNormalCommandIds;
/// The command of each one-key VISUAL mode command.
extern const KeyTable<CommandId> kVisualCommandIds;

} // namespace tavik
