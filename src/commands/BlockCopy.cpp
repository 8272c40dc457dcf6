// The copy of a block insert's typing, apart from its preparation: it plays the INSERT-mode
// record, so only INSERT mode's Esc and "." need it.
#include "BlockInsert.h"
#include "FillColumn.h"
#include "InsertActions.h"
#include "document/WindowEditor.h"

#include <algorithm>
#include <cstdint>

namespace tavik {

CommandOutcome copyBlockInsert(WindowEditor& editor, RegisterStore& registers,
                               InsertRepeatRecord& typing, const BlockInsertRecord& record) {
    CommandOutcome outcome = CommandOutcome::Done;
    TextDocument doc = editor.cursorDocument();
    CursorRecord& cursor = editor.cursorRecord();
    const LineCol typedEnd = cursor.cursor;
    for (uint32_t blockLine = record.firstLine + 1; blockLine <= record.lastLine; ++blockLine) {
        // Lines the typing added (or removed) lie above the rest of the block.
        const int64_t line = int64_t{blockLine} + int64_t{doc.lineCount()} - record.linesAtStart;
        if (line < 1 || line > int64_t{doc.lineCount()}) {
            break;
        }
        const auto n = static_cast<uint32_t>(line);
        // Never between the units of one character.
        int32_t target =
            record.column < 0 ? doc.lineLength(n) : doc.charStart(LineCol{n, record.column}).col;
        if (doc.lineLength(n) < target) {
            if (!record.fillShort) {
                continue;
            }
            LineCol filled;
            if (failed(fillToColumn(doc, n, target, filled))) {
                outcome = CommandOutcome::HostFailed;
                break;
            }
            target = std::min(target, filled.col);
        }
        cursor.cursor = LineCol{n, target};
        cursor.cursorCopy = cursor.cursor;
        cursor.endOfLine = false;
        const CommandOutcome played =
            playInsertRecord(editor, registers, typing, record.count, false);
        if (played != CommandOutcome::Done) {
            outcome = played;
        }
        if (played == CommandOutcome::HostFailed) {
            break;
        }
    }
    if (outcome != CommandOutcome::HostFailed &&
        failed(editor.placeMark(u']', static_cast<uint32_t>(cursor.story), cursor.cursor))) {
        outcome = CommandOutcome::HostFailed;
    }
    // Typing that joins lines, played below the typing's end, can take that line away.
    const uint32_t lastLine = std::max<uint32_t>(doc.lineCount(), 1);
    cursor.cursor =
        doc.clampCursor(LineCol{std::min(typedEnd.line, lastLine), typedEnd.col}, true, false);
    cursor.cursorCopy = cursor.cursor;
    return outcome;
}

} // namespace tavik
