// The edits that several change commands share: deleting a range by its kind, putting a
// register, joining two lines and changing the case of a range; and the small steps every
// change command takes around them.
#pragma once

#include "CommandContext.h"
#include "RegisterStore.h"
#include "document/Positions.h"
#include "document/TextDocument.h"

#include <cstdint>
#include <functional>

namespace tavik {

class Platform;

/// Deletes an ordered range by its kind: characterwise up to its exclusive end, whole lines
/// with their line breaks, or the block's part of every line. Whole lines that reach the
/// story's end take the line break before them instead, and reachedEnd tells so; the story
/// keeps one line, so deleting every line leaves one empty line. A block stops at the first
/// line that fails. Whole characters or lines place marks where the text went (deleteRange's
/// alsoMarks); a block places none.
Status deleteRangeText(const TextDocument& doc, const MotionRange& range, bool winWordWrap,
                       bool& reachedEnd, TextSpan marks = TextSpan());

/// p, P and their variants: puts the register count times after or before the cursor, or in
/// the place of the VISUAL selection; cursorAfterText leaves the cursor after the put text.
CommandOutcome putText(CommandContext& context, bool after, bool cursorAfterText);

/// Joins line with the next one. With withSpace the white space around the join becomes one
/// blank, or none when either side is empty. column is the column of the join (where the blank
/// went), or -1 when line is the last one.
Status joinLines(const TextDocument& doc, uint32_t line, bool withSpace, int32_t& column);

/// Replaces each character of an ordered range by what map makes of it, where that differs;
/// line breaks are not part of any line's text. Where the host's Case of hostCase (a Range.Case
/// value; -1 for none) gives the same, that one call changes the stretch, across line breaks
/// too; other changed characters are replaced a run at a time. Stops at the first edit that
/// fails.
Status mapRange(const TextDocument& doc, const MotionRange& range, bool winWordWrap,
                const std::function<WideChar(WideChar)>& map, int32_t hostCase = -1);

enum class CaseMode { Upper, Lower, Toggle };

/// Maps every character of an ordered range with the locale's single-character case mapping;
/// only characters that change are replaced.
Status caseRange(const TextDocument& doc, const MotionRange& range, CaseMode mode,
                 Platform& platform, bool winWordWrap);

/// D without a range: deletes from the cursor to the end of its line and lines - 1 more lines,
/// into the register; nothing when that is empty.
Status deleteToLineEnd(CommandContext& context, int32_t lines);

/// The document and the option the change commands work with.
TextDocument commandDocument(CommandContext& context);
bool winWordWrap(const CommandContext& context);
/// The count as a number of repetitions, at least 1; the executor does not repeat the command.
int32_t takeCount(CommandContext& context);
/// The characters x, r and ~ act on: count of them from the cursor, cut at the line's end.
struct CursorChars {
    LineCol start;
    /// Exclusive.
    LineCol end;
    /// All count characters were there before the line ended.
    bool whole = false;
};
/// The count's characters from the cursor, consuming the count; false, with nothing to act on,
/// when the cursor stands at the line's end (an empty line included).
bool charsAtCursor(CommandContext& context, CursorChars& out);
/// Marks "[" and "]" around a change.
Status markChange(CommandContext& context, LineCol first, LineCol last);
/// Writes the range into the register the command names (or lets the host copy it).
Status storeCommandRange(CommandContext& context, const MotionRange& range, RegisterUse use);
/// The range over whole lines from the range's first line to its last.
MotionRange wholeLines(const TextDocument& doc, const MotionRange& range);
/// The characterwise range over the text of a range's lines: deleting it keeps the last line
/// break and leaves one empty line.
MotionRange linesText(const TextDocument& doc, const MotionRange& range);
/// A count of lines with what they are, as "3 lines yanked": the number written with "%*u" at
/// field width 0.
void showLineCount(CommandContext& context, uint32_t lines, const char* what);

} // namespace tavik
