// The words that Ctrl-N and Ctrl-P in INSERT mode offer: those near the cursor that begin
// with the word typed before it.
#pragma once

#include "document/TextDocument.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <vector>

namespace tavik {

struct Completions {
    /// Distinct words in the order met, from 15 lines above the cursor to 10 below.
    std::vector<WideString> words;
    /// How many of them begin before the cursor.
    uint32_t beforeCursor = 0;
};

/// The words (runs of letters, digits and "_") that begin with prefix and differ from it;
/// the word the cursor stands in is not one of them.
Completions collectCompletions(const TextDocument& doc, LineCol cursor, TextSpan prefix);

} // namespace tavik
