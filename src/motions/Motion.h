// The record every motion handler fills, what a handler is given, and the executor that runs a
// handler count times and turns its outcome into a range.
#pragma once

#include "ViewState.h"
#include "document/Positions.h"
#include "document/TextDocument.h"
#include "foundation/WideString.h"
#include "vocabulary/MotionId.h"

#include <cstdint>

namespace tavik {

/// How a motion's end counts; the numbers are part of stored repeat records.
enum class MotionType : int32_t { Inclusive = 0, Exclusive = 1, Linewise = 2, Blockwise = 3 };

struct MotionResult {
    /// The cursor when the command began.
    LineCol start;
    /// The VISUAL selection start in VISUAL mode, else the cursor; the range start.
    LineCol anchor;
    /// Where the motion arrives; each run moves it on.
    LineCol position;
    /// Where the cursor goes when it must differ from position; {0, 0} means none.
    LineCol cursorTarget{0, 0};
    MotionType motionType = MotionType::Exclusive;
    /// An exclusive motion crossed a line end: the range ends at the end of the line before.
    bool endToPreviousLine = false;
    /// A vertical motion: the desired column stays.
    bool keepColumn = false;
    /// The desired column becomes the end of the line ($).
    bool columnToEnd = false;
    bool failed = false;
    /// No beep for this failure: the motion reported it itself.
    bool silentFailure = false;
    /// In VISUAL mode the selection start moves to anchor too (text objects).
    bool anchorFromResult = false;
    /// A text object ends exactly at position: an exclusive end at column 0 keeps the line
    /// break before it, where a motion's end would move back to the end of the line before.
    bool exactEnd = false;
    bool makeLinewise = false;
    bool makeCharacterwise = false;
    bool hasMessage = false;
    WideString message;
    /// The target is in another document (a file mark): the engine switches documents.
    bool otherDocument = false;
    bool otherDocumentLinewise = false;
    HostRef<HostRange> otherDocumentTarget;
    /// The new cursor is limited to its line with clampCursor.
    bool clampToLine = false;
    /// Markers of the bracket and gd motions; no effect on execution.
    bool bracketMatched = false;
    bool definitionFound = false;
};

/// The arguments of one motion.
struct MotionArgs {
    MotionId motionId = MotionId::None;
    int32_t count = 0;
    WideChar motionChar = 0;
    /// The second half when motionChar is the first of a surrogate pair.
    WideChar motionCharLow = 0;
    /// The pattern of a search.
    TextSpan text;
    /// cw on a non-blank character: the word motions stop at the end of the word.
    bool changeWordMode = false;
    int32_t regionLines = 0;
    int32_t regionColumns = 0;
    bool inVisual = false;
    int32_t visualKind = 0;
    /// j, k, 0, ^ and $ follow display lines.
    bool winWordWrap = false;
};

struct MotionContext {
    MotionArgs args;
    /// The count still to run; a handler that consumes the count itself sets it to 0.
    int32_t remainingCount = 0;
    /// This run is the last one.
    bool lastRun = true;
    /// The position before the motion goes to the jump list.
    bool isJump = false;
    bool jumpFlag = true;
    /// Record the jump although the motion failed (file marks).
    bool jumpEvenIfFailed = false;
    TextDocument doc;
    ViewState* view = nullptr;
};

using MotionHandler = void (*)(MotionResult&, MotionContext&);

/// The handler of a motion id from the motion table; null for an id outside the table or one
/// whose motion does not exist yet.
MotionHandler motionHandler(MotionId id);

/// Runs one motion from cursor: the handler count times (once without a count), stopping at a
/// failure, then records the jump when the motion is one.
MotionResult runMotion(TextDocument doc, ViewState& view, LineCol anchor, LineCol cursor,
                       const MotionArgs& args);

/// Turns a motion's outcome into the range a command acts on.
MotionRange motionToRange(TextDocument doc, const MotionResult& result, RangeKind kind);

/// The range an operator acts on: the motion's own kind, or the one forced by v, V or Ctrl-V
/// typed after the operator (forcedKind 0, 1 or 2). v turns an inclusive motion exclusive and
/// an exclusive one inclusive, and makes a line or block motion exclusive characterwise.
MotionRange commandRange(TextDocument doc, MotionResult result, bool forceType, int32_t forcedKind);

/// The first column of the line that is not white space; the line length when there is none.
int32_t firstNonBlank(TextDocument doc, uint32_t line);

} // namespace tavik
