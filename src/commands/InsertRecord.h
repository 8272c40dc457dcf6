// What INSERT mode remembers of the typing, so that a count, "." and a block insert can play
// it again, and what a block insert needs to reach the other lines of the block.
#pragma once

#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"

#include <cstdint>

namespace tavik {

/// Where INSERT mode begins; the numbers are stored with the INSERT-repeat record.
enum class InsertWhere : int32_t { AtCursor = 0, OpenBelow = 1, OpenAbove = 2 };

/// One recorded action; the numbers are the record's stored form.
enum class InsertActionType : int32_t {
    None = 0,
    InsertChar = 1,
    OverwriteChar = 2,
    Backspace = 3,
    DeleteForward = 4,
    BreakLine = 5,
    Indent = 6,
    Outdent = 7,
    InsertRegister = 8,
    OverwriteRegister = 9,
    Up = 10,
    Down = 11,
    Left = 12,
    Right = 13,
    Home = 14,
    End = 15,
    PageUp = 16,
    PageDown = 17,
    /// The word processor's own Backspace, Delete, Left and Right: by one code point, so a
    /// combining mark goes, or is passed, without its letter (a surrogate pair still whole).
    BackspaceCodePoint = 18,
    DeleteCodePoint = 19,
    LeftCodePoint = 20,
    RightCodePoint = 21,
    /// REPLACE mode's Backspace: the character before the cursor gives way to the last unit
    /// of the one it overwrote, and the cursor goes onto it.
    RestoreChar = 22,
    /// A unit of that character before the last, put back before the cursor, which stays.
    RestoreUnit = 23,
};

struct InsertAction {
    InsertActionType type = InsertActionType::None;
    /// The character, or the register name for the register actions.
    WideChar ch = 0;
};

struct InsertRepeatRecord {
    GrowArray<InsertAction> entries;
    InsertWhere placement = InsertWhere::AtCursor;
    /// Set while the record plays, so that playing records nothing.
    bool replaying = false;
};

/// Appends an action to the record, unless the record is being played.
inline void appendAction(InsertRepeatRecord& record, InsertAction action) {
    if (!record.replaying) {
        (void)record.entries.push(action);
    }
}

/// A block insert or append waiting for Esc to copy the typing to the block's other lines.
struct BlockInsertRecord {
    /// 1-based lines of the block.
    uint32_t firstLine = 0;
    uint32_t lastLine = 0;
    /// Where the typing goes on every line; -1 means each line's end.
    int32_t column = 0;
    /// Lines too short to reach the column are filled with blanks, otherwise skipped.
    bool fillShort = false;
    /// How many times the typing is played on each line.
    int32_t count = 1;
    /// The story's line count when the block was prepared.
    uint32_t linesAtStart = 0;
};

} // namespace tavik
