// The commands that enter INSERT mode after placing the cursor: i, a, I, A, o, O, gi and gI.
// The typing itself, its count and its repeat belong to INSERT mode.
#include "BlockInsert.h"
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"
#include "motions/Motion.h"

namespace tavik {

CommandOutcome insertCommand(CommandContext& context) {
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

// The cursor is moved before INSERT mode is requested, because InsertSession::begin takes the
// cursor as the place where typing starts and sets mark [ there.
CommandOutcome appendCommand(CommandContext& context) {
    const LineCol cursor = cursorOf(context);
    setCursor(context, commandDocument(context).stepRight(cursor, 1));
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

CommandOutcome insertFirstNonBlankCommand(CommandContext& context) {
    // A true result means the block insert has taken over, so the cursor move and the request
    // below are skipped.
    if (blockInsertEntry(context)) {
        return CommandOutcome::Done;
    }
    const uint32_t line = cursorOf(context).line;
    setCursor(context, LineCol{line, firstNonBlank(commandDocument(context), line)});
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

CommandOutcome appendLineEndCommand(CommandContext& context) {
    if (CommandOutcome outcome = CommandOutcome::Done; blockAppendEntry(context, outcome)) {
        return outcome;
    }
    setCursor(context, commandDocument(context).lineEnd(cursorOf(context).line));
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

// The cursor stays put here: applyPlacement opens the line once the session begins, and since the
// placement is kept in the record, each repetition opens a line of its own.
CommandOutcome openBelowCommand(CommandContext& context) {
    requestInsert(context, InsertWhere::OpenBelow, false);
    return CommandOutcome::Done;
}

// With 3O the first line opens above the cursor line; the two repetitions at Esc are played with
// firstTime false and so break at the line's end.
CommandOutcome openAboveCommand(CommandContext& context) {
    requestInsert(context, InsertWhere::OpenAbove, false);
    return CommandOutcome::Done;
}

CommandOutcome insertAtLastInsertCommand(CommandContext& context) {
    if (context.hasRange) {
        return CommandOutcome::CannotAct;
    }
    const auto story = static_cast<int32_t>(commandDocument(context).story());
    int32_t markStory = 0;
    LineCol mark;
    // The call fills markStory, so the comparison has to come second. A mark from another story
    // would point at unrelated text; typing then starts at the current cursor.
    if (context.editor.markLineCol(u'^', markStory, mark) && markStory == story) {
        setCursor(context, mark);
    }
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

CommandOutcome insertColumnZeroCommand(CommandContext& context) {
    if (context.hasRange) {
        return CommandOutcome::CannotAct;
    }
    setCursor(context, LineCol{cursorOf(context).line, 0});
    requestInsert(context, InsertWhere::AtCursor, false);
    return CommandOutcome::Done;
}

} // namespace tavik
