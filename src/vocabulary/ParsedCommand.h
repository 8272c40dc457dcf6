// One complete NORMAL or VISUAL command as the parser collected it.
#pragma once

#include "CommandId.h"
#include "MotionId.h"
#include "foundation/WideString.h"

#include <cstdint>

namespace tavik {

struct ParsedCommand {
    /// 0 when none was typed or when the count belongs to the motion.
    int32_t commandCount = 0;
    int32_t motionCount = 0;
    CommandId commandId = CommandId::None;
    /// The character after r, m, q or @; "x" for gp, gP, gJ, z Enter, z. and z-; "p" or "P"
    /// for the bracketed puts.
    WideChar commandChar = 0;
    /// The second half when the character after r, m, q or @ is a surrogate pair, typed as two
    /// keys.
    WideChar commandCharLow = 0;
    MotionId motionId = MotionId::None;
    /// The character after f, F, t, T; the mark name after ' and `; "g" for the g-prefixed
    /// motions; "x" for a backward search.
    WideChar motionChar = 0;
    /// The second half when the character after f, F, t or T is a surrogate pair.
    WideChar motionCharLow = 0;
    /// The register named after ", 0 when none.
    uint8_t registerName = 0;
    bool forceType = false;
    int32_t forcedKind = 0;
    /// For a command repeated from VISUAL mode: the selection's line and column span.
    int32_t regionLines = 0;
    int32_t regionColumns = 0;
    /// The pattern of "/" and "?" or the ex line of ":", whole however long it is.
    WideString text;

    TextSpan textSpan() const { return text.span(); }
};

} // namespace tavik
