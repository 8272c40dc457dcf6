// The one-line status text: a message when there is one, otherwise the recording mark, the
// mode and the keys typed so far, or the open command line with its cursor.
#pragma once

#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

class CommandEngine;

/// Capacity of the composed status text, terminator included.
inline constexpr uint32_t kStatusCapacity = 512;

/// "NORMAL", "INSERT", "REPLACE", "VISUAL", "VISUAL LINE" or "VISUAL BLOCK".
const char* modeName(const CommandEngine& engine);

/// Writes the status text and its terminator into buffer; returns its length.
uint32_t statusText(const CommandEngine& engine, WideChar (&buffer)[kStatusCapacity]);

} // namespace tavik
