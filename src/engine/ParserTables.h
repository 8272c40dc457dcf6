// The parser's key tables, derived at compile time from described rows: the planes of the
// keys that begin a command or motion, and those of the keys after each prefix key.
#pragma once

#include "KeyRows.h"
#include "vocabulary/KeyStroke.h"

#include <span>

namespace tavik {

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

// The keys after each prefix key.
extern const PrefixPlanes kGPlanes;
extern const PrefixPlanes kZPlanes;
extern const PrefixPlanes kBigZPlanes;
extern const PrefixPlanes kWindowPlanes;
extern const PrefixPlanes kOpenBracketPlanes;
extern const PrefixPlanes kCloseBracketPlanes;
extern const PrefixPlanes kInnerObjectPlanes;
extern const PrefixPlanes kAroundObjectPlanes;

/// The row of key in the plane of mode (one mode bit), or null.
const PrefixedRow* prefixedRow(const PrefixPlanes& planes, KeyModes mode, KeyStroke key);

/// The rows of the keys that begin a command, a motion or a count, in table order.
std::span<const KeyRow> oneKeyRows();
/// The rows of the keys after a prefix key, in table order.
std::span<const PrefixedRow> prefixedRows();

} // namespace tavik
