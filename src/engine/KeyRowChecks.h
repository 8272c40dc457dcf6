// The checks each key table makes on its rows when it is compiled: readable keys, no key twice
// in a mode, ids in range, a description of one line for every row.
#pragma once

#include "KeyRows.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavik {

/// The keys of every row, read once for the checks that compare rows.
template <typename Row, size_t N> constexpr std::array<RowKeys, N> keysOf(const Row (&rows)[N]) {
    std::array<RowKeys, N> keys{};
    for (size_t i = 0; i < N; ++i) {
        keys[i] = readRowKeys(rows[i].keys);
    }
    return keys;
}

/// Each row's notation is keyCount keys, it serves a mode, has an id in range (never both a
/// command and a motion) and a description of one line. A missing handler is left to the row
/// tests: under the sanitizers GCC cannot compare a function's address at compile time.
template <typename Row, size_t N>
constexpr bool rowsWellFormed(const Row (&rows)[N], uint32_t keyCount) {
    for (const Row& row : rows) {
        const auto command = static_cast<int32_t>(row.id.command);
        const auto motion = static_cast<int32_t>(row.id.motion);
        size_t length = 0;
        while (row.description != nullptr && row.description[length] != 0) {
            ++length;
        }
        if (readRowKeys(row.keys).count != keyCount || row.modes == 0 || row.modes > 7 ||
            command < 0 || command >= kCommandIdLimit || motion < 0 || motion >= kMotionIdLimit ||
            (command != 0 && motion != 0) || length == 0 || length > kMaxDescriptionLength) {
            return false;
        }
    }
    return true;
}

/// No keys are in a mode twice.
template <typename Row, size_t N> constexpr bool keysDistinct(const Row (&rows)[N]) {
    const std::array<RowKeys, N> keys = keysOf(rows);
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = i + 1; j < N; ++j) {
            if ((rows[i].modes & rows[j].modes) != 0 && keys[i].first == keys[j].first &&
                keys[i].second == keys[j].second) {
                return false;
            }
        }
    }
    return true;
}

/// A row that serves after an operator also reaches each mode whose own rows leave its key, so
/// it must say it serves there.
template <size_t N> constexpr bool fallbacksStated(const KeyRow (&rows)[N]) {
    const std::array<RowKeys, N> keys = keysOf(rows);
    for (size_t i = 0; i < N; ++i) {
        if (!hasMode(rows[i].modes, kAfterOperator)) {
            continue;
        }
        for (KeyModes mode : {kInNormal, kInVisual}) {
            bool claimed = hasMode(rows[i].modes, mode);
            for (size_t j = 0; j < N; ++j) {
                claimed =
                    claimed || (inOneKeyPlane(rows[j], mode) && keys[j].first == keys[i].first);
            }
            if (!claimed) {
                return false;
            }
        }
    }
    return true;
}

/// Every row's first key is one of prefixes.
template <size_t N, size_t P>
constexpr bool prefixesKnown(const PrefixedRow (&rows)[N], const char* const (&prefixes)[P]) {
    for (const PrefixedRow& row : rows) {
        bool known = false;
        for (const char* prefix : prefixes) {
            known = known || readRowKeys(prefix).first == readRowKeys(row.keys).first;
        }
        if (!known) {
            return false;
        }
    }
    return true;
}

} // namespace tavik
