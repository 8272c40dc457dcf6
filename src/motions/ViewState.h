// The engine-wide view state shared by every window: the VISUAL ends, the desired column, the
// status message, the last find, the last search, the jump list, the file marks and the key
// mappings.
#pragma once

#include "SearchRecord.h"
#include "document/Host.h"
#include "document/Positions.h"
#include "foundation/GrowArray.h"
#include "foundation/WideString.h"
#include "vocabulary/MappingStore.h"
#include "vocabulary/MotionId.h"

#include <cstdint>

namespace tavik {

class WindowEditor;

/// The column vertical motions aim for; endOfLine after "$" keeps them at line ends. A
/// pending column is the display column of `at`, measured when a motion first reads it:
/// measuring costs host calls that most keys never need. Outside INSERT mode the cursor on a
/// tab stands at its last cell, as vim shows it, and that cell is the column (tabEnd).
struct DesiredColumn {
    int32_t column = 0;
    bool endOfLine = false;
    bool pending = false;
    uint32_t story = 0;
    LineCol at{};
    bool tabEnd = false;
};

/// The last f, F, t or T with its character, for ";" and ",".
struct LastFind {
    MotionId motion = MotionId::None;
    WideChar ch = 0;
    /// The second half when ch is the first of a surrogate pair.
    WideChar low = 0;
};

/// A jump-list entry: a collapsed host range, so that it follows later edits, in its document.
struct JumpEntry {
    HostRef<HostDocument> document;
    HostRef<HostRange> range;
};

/// The oldest entries give way beyond this many: the host moves every entry's range with each
/// edit, and every jump reads every entry.
inline constexpr uint32_t kJumpListLimit = 100;

struct JumpList {
    GrowArray<JumpEntry> entries;
    /// The entry Ctrl-O goes to next, counted from the start; equal to the count at the end.
    int32_t jumpIndex = 0;
    /// The index of the newest entry.
    int32_t lastJump = -1;
};

/// The last search, which n, N, an empty pattern, ":s" and the ex addresses reuse, and the
/// options searches read.
struct SearchState {
    bool hasLast = false;
    /// The record with the text typed for it.
    SearchRecord last;
    SearchOptions options;
    /// The match incremental search shows while a search line is typed; equal ends for none.
    LineCol highlightStart{0, 0};
    LineCol highlightEnd{0, 0};
};

/// A file mark ("A".."Z", "0".."9"): a position in some open document.
struct FileMark {
    HostRef<HostDocument> document;
    HostRef<HostRange> range;
};

inline constexpr uint32_t kFileMarkCount = 36;

struct ViewState {
    /// The VISUAL selection ends; kept after VISUAL mode ends for gv and the marks < and >.
    LineCol visualStart;
    LineCol visualEnd;
    DesiredColumn desiredColumn;
    /// The one status message of the whole engine; empty means none.
    WideString statusMessage;
    /// The register last executed as keys, for "@@"; 0 before any.
    uint8_t lastExecutedRegister = 0;
    JumpList jumps;
    /// Where the last jump started: the target of the marks ' and `.
    bool previousContextSet = false;
    MatchPos previousContext;
    LastFind lastFind;
    SearchState search;
    FileMark fileMarks[kFileMarkCount];
    /// With viundo, the next u redoes what the previous u undid; any other command clears it.
    bool undoToggle = false;
    /// The case the last hexadecimal number was written in by Ctrl-A or Ctrl-X.
    bool hexLowerCase = false;
    /// The key mappings of every mode, in order of definition.
    MappingStore mappings;
    /// :noh hid the search highlighting until the next search or a setting of hlsearch.
    bool highlightSuspended = false;
};

/// The display column of lc in story, to be measured when first read.
inline DesiredColumn desiredColumnAt(uint32_t story, LineCol lc, bool tabEnd) {
    return DesiredColumn{0, false, true, story, lc, tabEnd};
}

/// The column a vertical motion aims for, -1 for the line's end; measures a pending column
/// once (defined with the vertical motions).
int32_t aimedColumn(DesiredColumn& desired, WindowEditor& editor, bool winWordWrap);

} // namespace tavik
