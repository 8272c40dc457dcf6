// Line addresses of an ex command: the range at the start of a line, and the single target
// address that copy and move take.
#pragma once

#include "ExError.h"
#include "SubstituteMemory.h"
#include "document/TextDocument.h"
#include "foundation/TextSpan.h"
#include "motions/ViewState.h"

#include <cstdint>

namespace tavik {

class Platform;

/// 1-based lines; which ends were written decides the command's defaults.
struct ExRange {
    int32_t first = 0;
    int32_t last = 0;
    bool firstGiven = false;
    bool secondGiven = false;
};

/// What the addresses are read against: the story, the cursor line, the last search and
/// search options in the view state, which address patterns use and set, and the last
/// substitute pattern, which "\&" searches for.
struct AddressSource {
    TextDocument doc;
    ViewState& view;
    Platform& platform;
    uint32_t cursorLine = 1;
    const SubstituteMemory* substitute = nullptr;
};

/// Line numbers as written and moved by offsets, below 0 or past the last line as they come:
/// whether such a line is an error depends on what it is for.
struct AddressParse {
    bool found = false;
    ExRange range;
    /// Where the text after the range begins.
    uint32_t next = 0;
    ExError error = ExError::None;
};

/// Parses the range at the start of text.
AddressParse parseAddresses(const AddressSource& source, TextSpan text);

struct TargetParse {
    bool found = false;
    /// 0 stands for "before line 1"; below 0 or past the last line when the offsets took it
    /// there.
    int32_t line = 0;
    uint32_t next = 0;
    ExError error = ExError::None;
};

/// Parses one address with its offsets at the start of text, where 0 is a line of its own.
TargetParse parseTarget(const AddressSource& source, TextSpan text);

} // namespace tavik
