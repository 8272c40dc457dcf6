// What the engine knows about one story of a window's document: the lazily loaded line table,
// the text, length and character map of one line, the sampled story length and the display
// lines measured since the last check.
#pragma once

#include "CharMap.h"
#include "Host.h"
#include "RowTable.h"
#include "foundation/GrowArray.h"
#include "foundation/WideString.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tavik {

/// Start and end positions of a host range.
struct PosSpan {
    TextPos start = 0;
    TextPos end = 0;
    friend constexpr bool operator==(PosSpan, PosSpan) = default;
};

/// One display line: its first character and its last (the mark when it ends the paragraph),
/// and where its row stands in client pixels when boxes measured it (a height of 0 otherwise).
struct DisplayLine {
    TextPos start = 0;
    TextPos last = 0;
    int32_t top = 0;
    int32_t height = 0;
};

inline constexpr uint32_t kHeldDisplayLines = 4;

/// Whole lines read in bulk: line first + i is text from starts[skip + i] up to the mark before
/// starts[skip + i + 1]; firstPos is where line first starts. The lines that a run of edits
/// has passed are skipped rather than moved out, so that passing one costs nothing.
struct HeldLines {
    uint32_t first = 0;
    TextPos firstPos = 0;
    uint32_t skip = 0;
    GrowArray<WideChar> text;
    GrowArray<uint32_t> starts;

    uint32_t lineCount() const { return starts.count() > skip ? starts.count() - 1 - skip : 0; }
    /// Where the text of line first + i begins in text.
    uint32_t lineOffset(uint32_t i) const { return starts[skip + i]; }
    /// The row of line first + i.
    LineEntry row(uint32_t i) const {
        return LineEntry{firstPos + static_cast<TextPos>(lineOffset(i) - lineOffset(0)),
                         static_cast<int32_t>(lineOffset(i + 1) - lineOffset(i))};
    }
};

inline constexpr uint32_t kHeldRuns = 4;

/// What the host's text gives for a paragraph mark and for an end-of-cell mark.
inline constexpr WideChar kParagraphMarkUnit = 13;
inline constexpr WideChar kCellMarkUnit = 7;

/// Positions read in one bulk read at most; a few thousand ordinary lines.
inline constexpr int32_t kBulkSpan = 1 << 18;

/// The cache of one story of one window; index i of the window's caches stands for story i.
struct StoryCache {
    HostRef<HostDocument> document;
    int32_t storyNumber = 0;
    bool inMailMessage = false;
    bool initialised = false;
    bool lineCountKnown = false;
    uint32_t lineCount = 0;
    /// Rows of lines 1 to lineTable.count(), loaded in story order.
    RowTable lineTable;
    /// Rows of single lines past those, in line order, each looked up by index or position:
    /// farRows[i] is the row of line farLines[i].
    RowTable farRows;
    GrowArray<uint32_t> farLines;
    bool lineTextValid = false;
    uint32_t lineTextLine = 0;
    /// The host gave the line's text one unit per position, with no blanks put in for it.
    bool lineTextPlain = false;
    /// Edits the engine made to held text since the last bulk read: a read after edits is
    /// brief, as it serves edits moving on line by line (a macro over every line), not a scan.
    uint32_t editsSinceRead = 0;
    WideString lineTextBuffer;
    /// Where an edit in a line builds the line's new text before it takes lineTextBuffer's
    /// place, so that a run of edits reuses two buffers instead of allocating one a line.
    WideString lineTextNext;
    /// Runs of lines read in bulk and held while the story is unchanged, so that a scan going
    /// over them again (each key of an incremental search) reads nothing.
    std::array<HeldLines, kHeldRuns> held{};
    /// The text of the last bulk read, before it is split into a run.
    WideString bulkText;
    /// Positions of the next bulk read that extends no held run.
    int32_t freshSpan = kBulkSpan;
    bool lengthValid = false;
    int32_t lengthValue = 0;
    uint32_t lengthLine = 0;
    bool charMapValid = false;
    uint32_t charMapLine = 0;
    CharMap charMap;
    bool hasDeletedRevisions = false;
    bool storyLengthKnown = false;
    int32_t storyLength = 0;
    /// The range over the whole story, fetched once; scratch ranges are copies of it.
    HostRef<HostRange> heldRange;
    /// The range a run of bulk edits moves from one edit to the next.
    HostRef<HostRange> editRange;
    /// A copy of it that the check before each key, the measuring of boxes and the placing of
    /// the selection move where they look; no user keeps it across a call to another.
    HostRef<HostRange> probeRange;
    /// A copy left the probe over probeSpan and nothing has moved it since: a delete of the same
    /// span right after it needs not place it again. Any other use of the probe, every edit the
    /// cache follows and the check before a key let this go.
    bool probeStill = false;
    PosSpan probeSpan;
    /// The host's selection lies over selectionSpan of this story, as it was read or as an
    /// engine delete through it left it: it needs no reading, nor selecting there, again. Let
    /// go as probeStill is, and by anything that takes the selection or undoes.
    bool selectionStill = false;
    PosSpan selectionSpan;
    /// A copy that the readers of rows, text, characters and cells each move onto what they
    /// read and let go before reading anything else.
    HostRef<HostRange> readRange;
    /// Display lines measured since the last check against the host, oldest first: measuring
    /// one costs several calls, and its layout holds while only the engine edits elsewhere.
    std::array<DisplayLine, kHeldDisplayLines> displayLines{};
    uint32_t displayLineCount = 0;
};

/// The row of line n when the cache holds it.
std::optional<LineEntry> rowOf(const StoryCache& cache, uint32_t n);

/// Line n's row, which the cache holds, becomes length positions long.
void setRowLength(StoryCache& cache, uint32_t n, int32_t length);

/// The line whose row holds pos among the rows held; 0 when none does.
uint32_t heldLineAt(const StoryCache& cache, TextPos pos);

/// Forgets far rows that the rows loaded from line 1 on now cover.
void dropCoveredFarRows(StoryCache& cache);

/// Keeps the row of line n among the far rows; rows of the loaded run are not kept twice.
void keepFarRow(StoryCache& cache, uint32_t n, LineEntry row);

/// Forgets the rows of the lines after n.
void dropRowsAfter(StoryCache& cache, uint32_t n);

/// Moves the starts of every held row after line n by delta positions.
void shiftRowsAfter(StoryCache& cache, uint32_t n, int32_t delta);

/// The held display line holding pos, if any.
bool heldDisplayLine(const StoryCache& cache, TextPos pos, DisplayLine& out);

/// Holds a measured display line, in place of the oldest when all places are taken.
void holdDisplayLine(StoryCache& cache, DisplayLine line);

/// Adjusts the held display lines to an edit of delta positions inside the paragraph row (as
/// it was before the edit): those after it move, those of the paragraph go, except a whole
/// paragraph on one display line that loses characters, which still fits on one.
void shiftDisplayLines(StoryCache& cache, LineEntry row, int32_t delta);

/// Edits the held text of line n, alone and in a bulk run, as the engine edits the host's
/// within the line: a text of one unit per position follows, any other is forgotten; the runs
/// after it move. at counts positions from the line's start.
void insertLineText(StoryCache& cache, uint32_t n, int32_t at, TextSpan text);
void eraseLineText(StoryCache& cache, uint32_t n, int32_t at, int32_t count);
/// Units [at, at + with.length) of line n's held text become with.
void overwriteLineText(StoryCache& cache, uint32_t n, int32_t at, TextSpan with);

/// Forgets the lines held from bulk reads.
void dropHeldLines(StoryCache& cache);

/// After an edit of delta positions inside line n that broke no line: the held lines after n
/// move with it, and those up to n are let go.
void passHeldLines(StoryCache& cache, uint32_t n, int32_t delta);
/// The held run whose first line is n + 1, which a read up to line n joins; null if none.
const HeldLines* heldRunStartingAfter(const StoryCache& cache, uint32_t n);

/// Line n's text when a bulk read holds it.
bool heldRunLine(const StoryCache& cache, uint32_t n, TextSpan& out);

/// Line n's text when the cache holds it as the host gave it, one unit per position, read
/// alone or in bulk.
bool heldLineText(const StoryCache& cache, uint32_t n, TextSpan& out);

/// The held run whose last line is n - 1, which a read from line n extends; null if none.
HeldLines* heldRunEndingAt(StoryCache& cache, uint32_t n);

/// Lets go of the probe's and the selection's known places: the text or the layout moved.
void letGoOfStillPlaces(StoryCache& cache);

/// Forgets everything loaded; the document and story number stay.
void resetStoryCache(StoryCache& cache);

/// Forgets what a change at pos may have moved: the rows from the line holding pos on, the held
/// line text, length and map, and the story's length and line count. Rows that end at or
/// before pos keep their positions, so only the rows from there on load again.
void forgetFrom(StoryCache& cache, TextPos pos);

/// The range covering the cache's whole story, fetched once (document, story ranges, item) and
/// held until the cache resets: the host keeps it over the story as the story is edited. The
/// caller must not move it.
Status storyRangeOf(StoryCache& cache, HostRef<HostRange>& out);

/// A range of the cache's story for the caller to move: a copy of the held story range.
Status scratchRangeOf(StoryCache& cache, HostRef<HostRange>& out);

/// The cache's probe range, made on first use, for the caller to move.
Status probeRangeOf(StoryCache& cache, HostRef<HostRange>& out);

/// The cache's read range over [start, end), made on first use.
Status readRangeOver(StoryCache& cache, TextPos start, TextPos end, HostRef<HostRange>& out);

/// The probe range over span: placed there unless a copy left it there.
Status probeRangeOver(StoryCache& cache, PosSpan span, HostRef<HostRange>& out);

/// The probe stays over span until the next use of it: the caller only copied or read it.
void probeLeftAt(StoryCache& cache, PosSpan span);

/// The story's length, read from a range covering the story.
Status storyLengthOf(HostRange& storyRange, int32_t& out);

/// Re-checks an initialised cache against the host before a key and resets it on any
/// disagreement: one story-length sample, and one paragraph probe when a character map is held.
/// hostEditFrom (-1 for none) is where a key the engine left to the host acts: a change of
/// length then lies from there on, and the rows that end before it stay. typedUnits (0 for
/// none) is the text of no paragraph mark that key types: a length grown by as much keeps the
/// line count.
void validateStoryCache(StoryCache& cache, TextPos hostEditFrom, int32_t typedUnits = 0);

} // namespace tavik
