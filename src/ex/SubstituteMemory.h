// What :s, :&, the & key and :g remember for the next of them.
#pragma once

#include "foundation/WideString.h"

namespace tavik {

struct SubstituteFlags {
    bool global = false;
    bool confirm = false;
    /// Flag i: ignore case, and smartcase does not apply.
    bool ignoreCase = false;
    /// Flag I: match case.
    bool matchCase = false;
    /// Flag n: count the matches and replace none.
    bool countOnly = false;
    /// Flag e: no match is no error.
    bool quiet = false;
    /// Flags p, # and l: the last line changed is printed in that style (kPrintNumbered and
    /// kPrintListed), or not at all (0 with print false).
    bool print = false;
    uint32_t printStyle = 0;
    /// Flag r: a repeat takes the last search rather than the last substitute pattern. It
    /// holds for its own command only and is never remembered.
    bool lastSearch = false;
};

struct SubstituteMemory {
    /// The text of the last pattern of :s or :g; empty before any.
    WideString pattern;
    /// The magic option's value when it was compiled.
    bool magic = true;
    WideString replacement;
    SubstituteFlags flags;
};

} // namespace tavik
