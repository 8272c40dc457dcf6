// The listing of a mode's keys from the one-key and prefixed rows.
#include "KeyDescriptions.h"

#include "ParserTables.h"
#include "vocabulary/KeyNotation.h"

#include <utility>

namespace tavik {
namespace {

void appendKey(WideString& out, TableKey key) {
    // The renderer writes a space as itself, which a listing would not show.
    if (key == TableKey{KeyPlane::Char, ' '}) {
        out.appendAscii("<Space>");
    } else {
        renderKey(out, strokeOf(key));
    }
}

KeyModes modeBit(Mode mode) {
    switch (mode) {
    case Mode::Normal:
        return kInNormal;
    case Mode::Visual:
        return kInVisual;
    case Mode::Insert:
        return 0;
    }
    return 0;
}

template <typename Row> void describe(std::vector<KeyDescription>& out, const Row& row) {
    const RowKeys keys = readRowKeys(row.keys);
    KeyDescription entry{WideString(), row.description};
    appendKey(entry.keys, keys.first);
    if (keys.count == 2) {
        appendKey(entry.keys, keys.second);
    }
    out.push_back(std::move(entry));
}

} // namespace

std::vector<KeyDescription> keyDescriptions(Mode mode) {
    const KeyModes bit = modeBit(mode);
    std::vector<KeyDescription> out;
    for (const KeyRow& row : oneKeyRows()) {
        if (hasMode(row.modes, bit)) {
            describe(out, row);
        }
    }
    for (const PrefixedRow& row : prefixedRows()) {
        if (hasMode(row.modes, bit)) {
            describe(out, row);
        }
    }
    return out;
}

} // namespace tavik
