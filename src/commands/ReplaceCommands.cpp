// r: characters replaced by the typed one, from the cursor or over a range; r Enter turns the
// characters into one line break.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"

#include <algorithm>
#include <cstdint>

namespace tavik {

namespace {

// Either code unit counts, so both callers treat carriage return and line feed alike.
bool isLineBreak(WideChar ch) {
    return ch == u'\r' || ch == u'\n';
}

// Each whole character of columns [at, to) of a line becomes `with`; `end` is where they end
// then.
Status replaceChars(const TextDocument& doc, LineCol at, int32_t to, TextSpan with, LineCol& end) {
    // The limit is a column of the line as it stands now, so it has to move whenever a replacement
    // is wider or narrower than the character it replaces.
    while (at.col < to) {
        const int32_t width = doc.stepRight(at, 1).col - at.col;
        // Without a step forward the loop would never end.
        if (width <= 0) {
            break;
        }
        LineCol after = doc.stepRight(at, 1);
        const TextSpan old = doc.lineText(at.line).subspan(static_cast<uint32_t>(at.col),
                                                           static_cast<uint32_t>(width));
        // A character that already matches is passed over without an edit, and the position after
        // it stays the one stepRight gave.
        if (!std::equal(old.data, old.data + old.length, with.data, with.data + with.length)) {
            if (auto s = doc.replaceWholeChar(at, with, after); failed(s)) {
                return s;
            }
        }
        // With a limit of 6, a two-column character at 3 replaced by one column ends at 4, and the
        // limit drops to 5.
        to -= width - (after.col - at.col);
        at = after;
    }
    end = at;
    return kOk;
}

// Every character of the range but the line breaks; a line break replaces nothing.
CommandOutcome replaceRange(CommandContext& context, TextSpan with) {
    // The range already says how much to replace, so no count is left over for repeating the
    // command.
    context.count = 0;
    const MotionRange& range = context.range;
    TextDocument doc = commandDocument(context);
    const bool wrap = winWordWrap(context);
    if (failed(markChange(context, range.start, range.end))) {
        return CommandOutcome::HostFailed;
    }
    // For a line break the text stays as it is, but the change is still marked, the cursor moves
    // and Normal mode is requested.
    if (!isLineBreak(with[0])) {
        const BlockColumns block =
            range.kind == RangeKind::Blockwise ? blockColumns(doc, range, wrap) : BlockColumns{};
        for (uint32_t line = range.start.line; line <= range.end.line; ++line) {
            const LinePart part = linePart(doc, range, block, line);
            LineCol end;
            if (failed(replaceChars(doc, LineCol{line, part.from}, part.to, with, end))) {
                return CommandOutcome::HostFailed;
            }
        }
    }
    // Computed after the edits, so a block's left column is measured on the new text.
    setCursor(context, rangeTopLeft(doc, range, wrap));
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome replaceCharCommand(CommandContext& context) {
    const WideChar units[2] = {context.args.charArg, context.args.charArgLow};
    // A nonzero second unit makes the replacement two code units long, still one typed character.
    const TextSpan with(units, context.args.charArgLow != 0 ? 2 : 1);
    if (context.hasRange) {
        return replaceRange(context, with);
    }
    CursorChars chars;
    if (!charsAtCursor(context, chars)) {
        return CommandOutcome::Done;
    }
    // Refused before the first edit, so the text stays untouched.
    if (!chars.whole) {
        return CommandOutcome::CannotAct;
    }
    TextDocument doc = commandDocument(context);
    if (isLineBreak(with[0])) {
        LineCol next;
        // The characters go first, so that the break lands where they began; a failure at one step
        // skips the later ones.
        if (failed(doc.deleteRange(chars.start, chars.end)) ||
            failed(doc.breakLine(chars.start, next)) ||
            failed(markChange(context, chars.start, next))) {
            return CommandOutcome::HostFailed;
        }
        setCursor(context, next);
        return CommandOutcome::Done;
    }
    LineCol end;
    if (failed(replaceChars(doc, chars.start, chars.end.col, with, end))) {
        return CommandOutcome::HostFailed;
    }
    // The end lies just past the last replaced character: three single-column characters from
    // column 2 end at 5, and the cursor goes to 4.
    const LineCol last = doc.stepLeft(end, 1);
    if (failed(markChange(context, chars.start, last))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, last);
    return CommandOutcome::Done;
}

} // namespace tavik
