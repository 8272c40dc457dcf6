// :normal: its keys run as typed in NORMAL mode, once at the cursor or on each line of the
// range with the cursor at the line's start.
#include "ExCommands.h"

#include "document/WindowEditor.h"

#include <algorithm>

namespace tavik {

ExError exNormal(ExCall& call) {
    ExServices& ex = call.ex;
    if (call.argument.empty()) {
        return ExError::ArgumentRequired;
    }
    if (ex.normalKeys == nullptr) {
        return ExError::NotImplemented;
    }
    const bool remap = !call.bang;
    if (!call.range.firstGiven && !call.range.secondGiven) {
        return ex.normalKeys->runKeys(call.argument, remap) ? ExError::None
                                                            : ExError::CommandTooRecursive;
    }
    // As vim: the lines are taken by number as the range gave them, not followed through the
    // edits, and one past the end is the last line.
    for (int32_t line = call.range.first; line <= call.range.last; ++line) {
        CursorRecord& cursor = ex.editor.cursorRecord();
        const uint32_t lineCount = ex.editor.cursorDocument().lineCount();
        cursor.cursor = LineCol{std::min(static_cast<uint32_t>(line), lineCount), 0};
        cursor.cursorCopy = cursor.cursor;
        cursor.endOfLine = false;
        if (!ex.normalKeys->runKeys(call.argument, remap)) {
            return ExError::CommandTooRecursive;
        }
    }
    return ExError::None;
}

} // namespace tavik
