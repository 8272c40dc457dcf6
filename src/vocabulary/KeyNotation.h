// Key notation: the text form of keys (<Esc>, <C-w>, <S-Tab>, "\<") read by mappings, the
// startup file and macro registers, and written back so that a recorded macro replays its keys.
#pragma once

#include "KeyStroke.h"
#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"

#include <cstdint>

namespace tavik {

/// Every key of text in order; never fails on a non-empty text. Allocation failure throws
/// std::bad_alloc, as WideString's does.
GrowArray<KeyStroke> parseKeyNotation(TextSpan text);

/// Reads the key at index into key (overwritten) and returns the index after it; returns index
/// unchanged only when index is at the end of text.
uint32_t parseOneKey(TextSpan text, uint32_t index, KeyStroke& key);

/// Reads one modifier prefix ("C-", "A-", "M-", "S-", either case) at index, ORs its bit into
/// key.modifiers and returns the index after it, or returns index unchanged.
uint32_t parseModifierPrefix(TextSpan text, uint32_t index, KeyStroke& key);

/// Reads a key name or a single character, then ">", at index (just after "<" and the
/// prefixes), sets key's code and kind, and returns the index after ">", or returns index
/// unchanged.
uint32_t matchKeyName(TextSpan text, uint32_t index, KeyStroke& key);

/// Appends the notation of key to out; a virtual key without a name writes nothing.
void renderKey(WideString& out, KeyStroke key);

} // namespace tavik
