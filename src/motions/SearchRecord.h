// The records of a search as typed and compiled: one pattern of a ";" chain with its direction
// and offset, the whole chain, and the option values a search reads. Types only.
#pragma once

#include "PatternProgram.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <vector>

namespace tavik {

/// What an offset after the closing delimiter measures from; the numbers are fixed.
enum class SearchOffsetKind : int32_t {
    None = 0,
    /// "+3", "-", "2": whole lines from the match, at column 0.
    Lines = 1,
    /// "s+1", "b-2": characters from the match start.
    FromStart = 2,
    /// "e", "e-1": characters from the last character of the match; the motion is inclusive.
    FromEnd = 3,
};

/// One element of a search chain.
struct SearchPattern {
    CompiledPattern pattern;
    bool backward = false;
    /// The character that opened this element: "/" or "?".
    WideChar delimiter = u'/';
    SearchOffsetKind offsetKind = SearchOffsetKind::None;
    int32_t offsetCount = 0;
};

/// A search as typed: one pattern, or several joined by ";".
struct SearchRecord {
    std::vector<SearchPattern> patterns;
    /// Made by "*", "#" or "gd": smartcase does not apply.
    bool fromWordSearch = false;
    /// The text typed after the prompt.
    WideString text;
};

/// The option values a search reads; the engine copies its options in before every key, and
/// the defaults are those of the option table.
struct SearchOptions {
    bool ignorecase = true;
    bool smartcase = true;
    bool wrapscan = true;
    bool magic = true;
};

} // namespace tavik
