// The position forms of the engine: a line and column, the pattern engine's form, and the
// range a motion or selection covers.
#pragma once

#include <cstdint>

namespace tavik {

/// A place in a story as the engine holds it: 1-based line (one host paragraph) and 0-based
/// column; the column equal to the line's length stands on the paragraph mark.
struct LineCol {
    uint32_t line = 1;
    int32_t col = 0;
    friend constexpr bool operator==(LineCol, LineCol) = default;
};

/// Orders positions by line, then column.
constexpr bool isBefore(LineCol a, LineCol b) {
    return a.line < b.line || (a.line == b.line && a.col < b.col);
}

/// The pattern engine's position form: zero-based line and twice the column; a byte column of
/// -1 means the end of the line.
struct MatchPos {
    int32_t line = 0;
    int32_t byteCol = 0;
    friend constexpr bool operator==(MatchPos, MatchPos) = default;
};

/// How a motion range is shaped; the numbers are stored and exchanged, so they are fixed.
enum class RangeKind : int32_t { Characterwise = 0, Linewise = 1, Blockwise = 2 };

/// What a motion or a selection covers: characterwise ranges end exclusively; a column of -1
/// means the end of that line.
struct MotionRange {
    LineCol start;
    LineCol end;
    RangeKind kind = RangeKind::Characterwise;
};

/// The shape of a VISUAL selection that gv brings back besides the ends the marks < and >
/// keep.
struct LastVisual {
    RangeKind kind = RangeKind::Characterwise;
    /// A block made with $: it runs to every line's end.
    bool toLineEnd = false;
};

} // namespace tavik
