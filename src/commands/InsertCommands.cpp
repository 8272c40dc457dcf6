// The commands that enter INSERT mode after placing the cursor: i, a, I, A, o, O, gi and gI.
// The typing itself, its count and its repeat belong to INSERT mode.
#include "BlockInsert.h"
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"
#include "motions/Motion.h"

namespace tavik {

void insertCommand(CommandContext& context) {
    requestInsert(context, InsertWhere::AtCursor, false);
}

void appendCommand(CommandContext& context) {
    const LineCol cursor = cursorOf(context);
    setCursor(context, commandDocument(context).stepRight(cursor, 1));
    requestInsert(context, InsertWhere::AtCursor, false);
}

void insertFirstNonBlankCommand(CommandContext& context) {
    if (blockInsertEntry(context)) {
        return;
    }
    const uint32_t line = cursorOf(context).line;
    setCursor(context, LineCol{line, firstNonBlank(commandDocument(context), line)});
    requestInsert(context, InsertWhere::AtCursor, false);
}

void appendLineEndCommand(CommandContext& context) {
    if (blockAppendEntry(context)) {
        return;
    }
    setCursor(context, commandDocument(context).lineEnd(cursorOf(context).line));
    requestInsert(context, InsertWhere::AtCursor, false);
}

void openBelowCommand(CommandContext& context) {
    requestInsert(context, InsertWhere::OpenBelow, false);
}

void openAboveCommand(CommandContext& context) {
    requestInsert(context, InsertWhere::OpenAbove, false);
}

void insertAtLastInsertCommand(CommandContext& context) {
    if (context.hasRange) {
        context.engine.beep();
        return;
    }
    const auto story = static_cast<int32_t>(commandDocument(context).story());
    int32_t markStory = 0;
    LineCol mark;
    if (context.editor.markLineCol(u'^', markStory, mark) && markStory == story) {
        setCursor(context, mark);
    }
    requestInsert(context, InsertWhere::AtCursor, false);
}

void insertColumnZeroCommand(CommandContext& context) {
    if (context.hasRange) {
        context.engine.beep();
        return;
    }
    setCursor(context, LineCol{cursorOf(context).line, 0});
    requestInsert(context, InsertWhere::AtCursor, false);
}

} // namespace tavik
