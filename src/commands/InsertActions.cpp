#include "InsertActions.h"
#include "FillColumn.h"

#include <algorithm>

namespace tavik {

namespace {

/// PageUp and PageDown move the cursor this many lines.
constexpr uint32_t kPageLines = 20;

/// What a break inside typed text becomes, as breakLine types it.
constexpr WideChar kLineBreak = u'\n';

/// The actions the repetitions of one command may apply. A huge count would otherwise hold
/// the host's thread for as long as typing millions of lines takes.
constexpr int64_t kRepeatActionBudget = 10000;

/// Typing beyond a line's end (after Up or Down into a shorter line) fills the gap first.
LineCol reachColumn(const TextDocument& doc, LineCol cursor) {
    if (cursor.col > doc.lineLength(cursor.line)) {
        return fillToColumn(doc, cursor.line, cursor.col);
    }
    return cursor;
}

LineCol typeChar(const TextDocument& doc, LineCol cursor, WideChar ch, bool overwrite) {
    cursor = reachColumn(doc, cursor);
    if (overwrite && cursor.col < doc.lineLength(cursor.line)) {
        return doc.replaceChar(cursor, ch);
    }
    return doc.insertChar(cursor, ch);
}

LineCol backspace(const TextDocument& doc, LineCol cursor) {
    if (cursor.col > 0) {
        const LineCol before{cursor.line, cursor.col - 1};
        if (cursor.col <= doc.lineLength(cursor.line)) {
            (void)doc.deleteRange(before, cursor);
        }
        return before;
    }
    if (cursor.line <= 1) {
        return cursor;
    }
    const LineCol joint = doc.lineEnd(cursor.line - 1);
    doc.joinWithNext(cursor.line - 1);
    return joint;
}

LineCol deleteForward(const TextDocument& doc, LineCol cursor) {
    if (cursor.col < doc.lineLength(cursor.line)) {
        return doc.deleteRange(cursor, LineCol{cursor.line, cursor.col + 1});
    }
    const LineCol end = doc.lineEnd(cursor.line);
    doc.joinWithNext(cursor.line);
    return end;
}

/// The text of a register as if typed: a break between lines, and after the last one for a
/// linewise register; a block is one run.
LineCol typeRegister(const TextDocument& doc, RegisterStore& registers, LineCol cursor,
                     WideChar name, bool overwrite) {
    const Register* reg = registers.readRegister(static_cast<char>(name));
    if (reg == nullptr) {
        return cursor;
    }
    const TextSpan text = reg->text.span();
    const bool breaks = reg->kind != RangeKind::Blockwise;
    for (uint32_t i = 0; i < reg->lines.count(); ++i) {
        const RegisterLine line = reg->lines[i];
        const uint32_t length = line.end - line.start;
        if (length > 0) {
            cursor = reachColumn(doc, cursor);
            // REPLACE mode writes over what the line holds under the text, then goes on past
            // its end; as two edits, since a register may hold a whole document.
            const int32_t over = overwrite ? std::min(static_cast<int32_t>(length),
                                                      doc.lineLength(cursor.line) - cursor.col)
                                           : 0;
            if (over > 0) {
                cursor = doc.deleteRange(cursor, LineCol{cursor.line, cursor.col + over});
            }
            cursor = doc.insertText(cursor, text.data + line.start, length);
        }
        const bool last = i + 1 == reg->lines.count();
        if (breaks && (!last || reg->kind == RangeKind::Linewise)) {
            cursor = doc.breakLine(cursor);
        }
    }
    return cursor;
}

LineCol moveCursor(const TextDocument& doc, LineCol cursor, InsertActionType type) {
    const uint32_t count = doc.lineCount();
    switch (type) {
    case InsertActionType::Up:
        cursor.line = std::max<uint32_t>(cursor.line, 2) - 1;
        break;
    case InsertActionType::Down:
        cursor.line = std::min(cursor.line + 1, std::max<uint32_t>(count, 1));
        break;
    case InsertActionType::Left:
        cursor.col = std::max(cursor.col - 1, 0);
        break;
    case InsertActionType::Right:
        cursor.col = std::max(cursor.col, std::min(cursor.col + 1, doc.lineLength(cursor.line)));
        break;
    case InsertActionType::Home:
        cursor.col = 0;
        break;
    case InsertActionType::End:
        cursor.col = doc.lineLength(cursor.line);
        break;
    case InsertActionType::PageUp:
        cursor.line = cursor.line > kPageLines ? cursor.line - kPageLines : 1;
        break;
    case InsertActionType::PageDown:
        cursor.line = std::min(cursor.line + kPageLines, std::max<uint32_t>(count, 1));
        break;
    default:
        break;
    }
    return cursor;
}

} // namespace

LineCol applyInsertAction(const TextDocument& doc, RegisterStore& registers, LineCol cursor,
                          InsertAction action) {
    switch (action.type) {
    case InsertActionType::InsertChar:
        return typeChar(doc, cursor, action.ch, false);
    case InsertActionType::OverwriteChar:
        return typeChar(doc, cursor, action.ch, true);
    case InsertActionType::Backspace:
        return backspace(doc, cursor);
    case InsertActionType::DeleteForward:
        return deleteForward(doc, cursor);
    case InsertActionType::BreakLine:
        return doc.breakLine(cursor);
    case InsertActionType::Indent:
        return doc.indentLines(cursor.line, -1, cursor);
    case InsertActionType::Outdent:
        return doc.outdentLines(cursor.line, -1, cursor);
    case InsertActionType::InsertRegister:
        return typeRegister(doc, registers, cursor, action.ch, false);
    case InsertActionType::OverwriteRegister:
        return typeRegister(doc, registers, cursor, action.ch, true);
    default:
        return moveCursor(doc, cursor, action.type);
    }
}

void ActionPlayer::apply(InsertAction action) {
    switch (action.type) {
    case InsertActionType::InsertChar:
        if (canExtend()) {
            extend(action.ch);
            return;
        }
        break;
    case InsertActionType::OverwriteChar:
        // At a line's end overwriting appends, so it joins the run.
        if (atLineEnd()) {
            extend(action.ch);
            return;
        }
        break;
    case InsertActionType::BreakLine:
        if (canExtend()) {
            extend(kLineBreak);
            return;
        }
        break;
    case InsertActionType::Backspace:
        // Typed and taken back before it reached the document.
        if (!run_.empty() && run_.back() != kLineBreak) {
            run_.pop_back();
            --at_.col;
            return;
        }
        break;
    default:
        break;
    }
    flush();
    at_ = applyInsertAction(doc_, registers_, at_, action);
}

void ActionPlayer::place(InsertWhere placement, bool firstTime) {
    if (placement == InsertWhere::AtCursor) {
        return;
    }
    const bool likeO = placement == InsertWhere::OpenAbove && firstTime;
    if (!likeO && atLineEnd()) {
        extend(kLineBreak);
        return;
    }
    flush();
    at_ = applyPlacement(doc_, at_, placement, firstTime);
}

LineCol ActionPlayer::finish() {
    flush();
    return at_;
}

bool ActionPlayer::canExtend() const {
    return !run_.empty() || at_.col <= doc_.lineLength(at_.line);
}

bool ActionPlayer::atLineEnd() const {
    // Nothing follows a run that went in at a line's end.
    return run_.empty() ? at_.col == doc_.lineLength(at_.line)
                        : runStart_.col == doc_.lineLength(runStart_.line);
}

void ActionPlayer::extend(WideChar ch) {
    if (run_.empty()) {
        runStart_ = at_;
    }
    run_.push_back(ch);
    at_ = ch == kLineBreak ? LineCol{at_.line + 1, 0} : LineCol{at_.line, at_.col + 1};
}

void ActionPlayer::flush() {
    if (!run_.empty()) {
        (void)doc_.insertText(runStart_, run_.data(), static_cast<uint32_t>(run_.size()));
        run_.clear();
    }
}

bool playInsertRecord(WindowEditor& editor, RegisterStore& registers, InsertRepeatRecord& record,
                      int32_t times, bool firstTime) {
    const GrowArray<InsertAction>& entries = record.entries;
    if (entries.empty() && record.placement == InsertWhere::AtCursor) {
        return true;
    }
    CursorRecord& cursor = editor.cursorRecord();
    TextDocument doc = editor.cursorDocument();
    const int64_t cost = int64_t{entries.count()} + 1;
    const int64_t allowed = std::max<int64_t>(kRepeatActionBudget / cost, 1);
    const int64_t wanted = std::max(times, 1);
    record.replaying = true;
    ActionPlayer player(doc, registers, cursor.cursor);
    for (int64_t n = 0; n < std::min(wanted, allowed); ++n) {
        player.place(record.placement, firstTime && n == 0);
        for (const InsertAction& action : entries) {
            player.apply(action);
        }
    }
    record.replaying = false;
    placeCursor(cursor, doc.clampCursor(player.finish(), true, false));
    return wanted <= allowed;
}

void placeCursor(CursorRecord& cursor, LineCol lc) {
    cursor.cursor = lc;
    cursor.cursorCopy = lc;
    cursor.endOfLine = false;
}

LineCol applyPlacement(const TextDocument& doc, LineCol cursor, InsertWhere placement,
                       bool firstTime) {
    switch (placement) {
    case InsertWhere::AtCursor:
        return cursor;
    case InsertWhere::OpenAbove:
        if (firstTime) {
            const LineCol start{cursor.line, 0};
            return doc.breakLine(start) == start ? cursor : start;
        }
        break;
    case InsertWhere::OpenBelow:
        break;
    }
    return doc.breakLine(doc.lineEnd(cursor.line));
}

} // namespace tavik
