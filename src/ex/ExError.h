// The ways an ex command line can fail, and the one fixed message each shows.
#pragma once

#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

enum class ExError : int32_t {
    None = 0,
    InvalidRegex,
    MarkNotSet,
    PatternNotFound,
    InvalidRange,
    RangeParse,
    UnknownCommand,
    NoRangeAllowed,
    NoBangAllowed,
    CopyMoveAddress,
    NotImplemented,
    /// A host call failed: the text stays as it was and nothing is said.
    HostFailed,
    /// The user declined to swap a backwards range: nothing more is said.
    Declined,
    SubstituteRegex,
    SubstituteEmptyRegex,
    LastSearchRegex,
    LastSearchEmpty,
    GlobalMissingRegex,
    GlobalRecursive,
    NoSuchDocument,
    NotInMailMessage,
    ArgumentRequired,
    CommandTooRecursive,
    InvalidArgument,
    MissingDelimiter,
    TrailingCharacters,
    PatternInEveryLine,
};

/// The message of an error; empty for the ones that say nothing.
AsciiSpan exErrorMessage(ExError error);

} // namespace tavik
