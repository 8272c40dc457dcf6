// The engine's only view of the text: one story of a window's document as numbered lines of
// characters, answered from the window's caches, and the edits that change it.
#pragma once

#include "Host.h"
#include "Positions.h"
#include "StoryCache.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <functional>

namespace tavik {

class WindowEditor;

/// The run of keyword characters that ends just before a position.
struct KeywordRun {
    int32_t startCol = 0;
    WideString text;
    MatchPos regionStart;
    MatchPos regionEnd;
};

/// A value handle {editor, story}; copying it is free and it owns nothing. A story number
/// above 15 has no cache: queries answer 0 or empty text and host operations fail.
class TextDocument {
public:
    TextDocument(WindowEditor& editor, uint32_t story) : editor_(&editor), story_(story) {}

    WindowEditor& editor() const { return *editor_; }
    uint32_t story() const { return story_; }
    bool hasCache() const;

    // Queries; none changes the document, all may load cache rows.
    uint32_t lineCount() const;
    uint32_t clampLine(uint32_t n) const;
    PosSpan lineBounds(uint32_t n) const;
    int32_t lineLength(uint32_t n) const;
    /// Valid until the next call on this story that may load another line, or the next edit.
    TextSpan lineText(uint32_t n) const;
    WideChar charAt(LineCol lc) const;
    bool isInsideLine(LineCol lc) const;
    LineCol lineEnd(uint32_t n) const;
    /// count whole characters (a surrogate pair, a base with its combining marks) along the
    /// line, stopping at its ends.
    LineCol stepRight(LineCol lc, int32_t count) const;
    LineCol stepLeft(LineCol lc, int32_t count) const;
    /// The first column of the character that lc's column belongs to.
    LineCol charStart(LineCol lc) const;
    /// The display cells between column `from` and lc's character, as vim counts its virtual
    /// columns: a tab reaches the next stop (counted from `from`), a wide character takes two
    /// cells, a combining mark none; a column inside a character counts as its start, and
    /// past the line's end each column is one cell. The cells lc's character takes go to
    /// cells when wanted. These are the columns that "|", j, k and blocks keep.
    int32_t cellColumn(LineCol lc, int32_t from = 0, int32_t* cells = nullptr) const;
    /// The column of the character covering cell `cell` counted from column `from`.
    int32_t columnOfCell(uint32_t line, int32_t cell, int32_t from = 0) const;
    Status lineColOf(TextPos pos, LineCol& out) const;
    /// lineColOf, trying line near first: after an edit that let the rows from about there
    /// go, a position the caller expects in that line needs no count of the lines before it.
    Status lineColNear(TextPos pos, uint32_t near, LineCol& out) const;
    Status positionOf(LineCol lc, TextPos& out) const;
    /// positionOf, also giving a story range collapsed there.
    Status rangeAt(LineCol lc, HostRef<HostRange>& range, TextPos& out) const;
    Status rangeBetween(LineCol a, LineCol b, HostRef<HostRange>& range, PosSpan& out) const;
    /// rangeBetween on the story cache's probe range, for an edit or a copy made at once: it
    /// serves until the next call on this story.
    Status probeBetween(LineCol a, LineCol b, HostRef<HostRange>& range, PosSpan& out) const;
    /// A range over the whole line, its paragraph mark included.
    Status lineRange(uint32_t n, HostRef<HostRange>& range, PosSpan& out) const;
    bool lineEndsCell(uint32_t n) const;
    bool isCellEnd(TextPos pos) const;
    KeywordRun keywordBefore(LineCol lc) const;
    MotionRange orderRegion(MotionRange range) const;

    // Stepping across lines, for motions that walk character by character.
    LineCol nextPos(LineCol lc) const;
    LineCol prevPos(LineCol lc) const;
    LineCol nextCharPos(LineCol lc) const;
    LineCol prevCharPos(LineCol lc) const;
    bool isStoryEdge(LineCol lc, bool backward) const;
    /// The cursor on a character's start, at most the line's end (allowEnd) or on its last
    /// character; with keep anywhere but between the halves of a surrogate pair.
    LineCol clampCursor(LineCol lc, bool allowEnd, bool keep) const;

    /// The column of a host position within line n; col keeps its value when the position
    /// lies before the line.
    Status charIndexOfPosition(TextPos pos, uint32_t n, int32_t& col) const;

    // Edits. Each reports the first host step that failed and stops there: the text is as it
    // was, but for a change mark that could not follow a change made and the lines a shift
    // moved before its failure, and the caches hold nothing the host does not. `after` is the
    // cursor the caller should take, set once the text has changed. All but splitLine record
    // the change mark ".".
    Status insertChar(LineCol lc, WideChar ch, LineCol& after) const;
    /// The code unit at lc, or the whole character (a surrogate pair, a base and its marks).
    Status replaceChar(LineCol lc, WideChar ch, LineCol& after) const;
    /// with is one character: a code unit or a surrogate pair.
    Status replaceWholeChar(LineCol lc, TextSpan with, LineCol& after) const;
    /// Columns [lc.col, end) of lc's line become with.
    Status replaceColumns(LineCol lc, int32_t end, TextSpan with, LineCol& after) const;
    Status insertText(LineCol lc, const WideChar* text, uint32_t n, LineCol& after) const;
    /// The cursor stays at the earlier end. alsoMarks go where the text went, with "." when
    /// any went, all on one host range.
    Status deleteRange(LineCol a, LineCol b, TextSpan alsoMarks = TextSpan()) const;
    /// Nothing to do, and success, on the last line.
    Status joinWithNext(uint32_t n) const;
    Status splitLine(LineCol lc) const;
    Status breakLine(LineCol lc, LineCol& after) const;
    /// Columns [lc.col, lc.col + text.length) of lc's line become text, in one host edit.
    Status replaceSpan(LineCol lc, TextSpan text) const;
    /// The host's Case over [a, b) (kCaseUpper, kCaseLower or kCaseToggle), in one call; the
    /// characters keep their formatting. Within a line the changed text is read back.
    Status setCase(LineCol a, LineCol b, int32_t caseType) const;
    // Bulk edits: a run of them down the story, each a few host calls on one range the story
    // keeps, moves the caches along instead of reloading them. The change mark is left to the
    // run's caller, to place once.
    /// Columns [lc.col, endCol) of lc's line become text. When the line's text maps one to one
    /// onto its positions and text breaks no line, the lines read in bulk after it stay held,
    /// moved by the change, and give back the rows after it, which are let go; otherwise the
    /// rows from the line on load again.
    Status replaceInLine(LineCol lc, int32_t endCol, TextSpan text) const;
    /// Deletes whole lines, given in ascending order, as linewise d deletes each (the last
    /// line takes the mark before it), from the last one up so that the rows still to be used
    /// stay where they were read: two host calls a line when all are held as read in bulk.
    Status deleteLines(const uint32_t* lines, uint32_t count) const;
    /// Puts text, lines with breaks between them, before the first line (after = 0) or at the
    /// end of line `after`, as insertText does but in two host calls on the kept range and
    /// without finding where the text ends; the rows from there load again. pos tells where
    /// the text went.
    Status putAtLineEnd(uint32_t after, TextSpan text, TextPos& pos) const;
    /// last = -1 means only `first`.
    Status indentLines(uint32_t first, int32_t last) const;
    Status outdentLines(uint32_t first, int32_t last) const;
    /// After the host changed the story at pos (0 when anything may have changed): the rows
    /// from pos's line on load again.
    void forgetFrom(TextPos pos) const;
    /// Before text goes in at pos, the engine's or a paste of the host's: true when the caches
    /// take it in (it holds no control unit but tabs, and pos's row is held); otherwise the rows
    /// from pos's line on may be let go. A paste that inserts other text than this is followed
    /// by forgetFrom.
    bool noteInsertion(TextPos pos, TextSpan text) const;

private:
    /// Which way a shift moves the paragraph indent.
    enum class ShiftWay { Indent, Outdent };

    StoryCache* cache() const;
    /// The positions of [a, b).
    Status spanOf(LineCol a, LineCol b, PosSpan& out) const;
    /// The text of line n's columns.
    TextSpan lineChars(uint32_t n) const;
    /// stepRight by code units, for the cursor after an edit of units.
    LineCol stepUnits(LineCol lc, int32_t count) const;
    void ensureInitialised(StoryCache& cache) const;
    void loadRows(StoryCache& cache, uint32_t n) const;
    /// Looks line n's row up by its index and keeps it among the far rows.
    Status fetchRow(StoryCache& cache, uint32_t n) const;
    /// The line and column of pos, which line holds; a failure when it does not.
    Status lineColIn(TextPos pos, uint32_t line, LineCol& out) const;
    /// The line holding pos, asked of the host: the paragraphs up to it.
    Status hostLineAt(StoryCache& cache, TextPos pos, uint32_t& line) const;
    /// Line n's text from the lines read in one call, when they hold it.
    bool bulkLine(const StoryCache& cache, uint32_t n, TextSpan& out) const;
    /// Reads the text from line n's start on in one call and keeps the whole lines in it, and
    /// their rows; false when the text does not map one to one onto its positions.
    bool readAhead(StoryCache& cache, uint32_t n) const;
    /// Reads [start, end), where line n starts, in one call and keeps the whole lines in it and
    /// their rows; firstLength (0 when not known) is line n's. False as readAhead.
    bool readLinesFrom(StoryCache& cache, uint32_t n, TextPos start, TextPos end,
                       int32_t firstLength) const;
    /// After an edit let go of the rows from pos's line on: the lines from the held row before
    /// pos up to a little past pos read in one call, which gives pos's row and line number
    /// without counting the paragraphs before it. False when pos lies too far on.
    bool readOnTo(StoryCache& cache, TextPos pos) const;
    /// The text around pos, which line n holds, read in one call: line n's row and text and those
    /// of the lines after it in the read. False as readAhead.
    bool readLineAround(StoryCache& cache, uint32_t n, TextPos pos) const;
    /// Keeps the whole lines of text, which has one unit per position and starts line n at
    /// start, as a held run, with their rows; false when it holds no whole line or line n is
    /// not firstLength long (when that is given).
    bool holdLinesRead(StoryCache& cache, uint32_t n, TextPos start, TextSpan text,
                       int32_t firstLength) const;
    /// Takes line n's row from the lines held from bulk reads; false when they do not hold it.
    bool heldRow(StoryCache& cache, uint32_t n) const;
    /// Line n's text when its characters are its positions, one each: a line held from a bulk
    /// read or one a bulk edit wrote back.
    bool plainLine(StoryCache& cache, uint32_t n, TextSpan& out) const;
    /// Reads the text up to line n's end in one call and keeps the whole lines in it, for a
    /// scan going up the story; their rows are the run's own. False as readAhead.
    bool readBehind(StoryCache& cache, uint32_t n) const;
    Status ensureCharMap(StoryCache& cache, uint32_t n) const;
    Status buildCharMap(StoryCache& cache, uint32_t n) const;
    void adjustForRevisions(StoryCache& cache, PosSpan line) const;
    void noteDeletion(TextPos start, TextPos end) const;
    /// After the positions from pos on, one per character, became as many units of with: true
    /// when the caches follow; false when the rows from pos's line on must load again.
    bool noteOverwrite(TextPos pos, TextSpan with) const;
    /// Reads the story's length and line count again when an edit left them unknown.
    void settle() const;
    Status shiftLines(uint32_t first, int32_t last, ShiftWay way) const;
    /// Runs edit on a range over [a, b), then forgets from a and marks the change there.
    Status editBetween(LineCol a, LineCol b, const std::function<Status(HostRange&)>& edit) const;

    WindowEditor* editor_;
    uint32_t story_;
};

/// Conversions between the pattern engine's form and lines and columns.
LineCol toLineCol(const TextDocument& doc, MatchPos pos);
MatchPos toMatchPos(LineCol lc);

} // namespace tavik
