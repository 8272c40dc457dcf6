// The actions of INSERT-mode typing applied to a document, and played back from a record with
// consecutive typing gathered into one edit.
#include "InsertActions.h"
#include "FillColumn.h"
#include "foundation/TextChars.h"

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
/// The characters the repetitions of one command may take from registers: each Ctrl-R is one
/// action however long its text.
constexpr int64_t kRepeatRegisterBudget = int64_t{1} << 22;

/// Typing beyond a line's end (after Up or Down into a shorter line) fills the gap first.
Status reachColumn(const TextDocument& doc, LineCol& cursor) {
    if (cursor.col > doc.lineLength(cursor.line)) {
        return fillToColumn(doc, cursor.line, cursor.col, cursor);
    }
    return kOk;
}

Status typeChar(const TextDocument& doc, LineCol& cursor, WideChar ch, bool overwrite) {
    if (auto s = reachColumn(doc, cursor); failed(s)) {
        return s;
    }
    // A character typed over another takes all of its units; the second half of a typed
    // surrogate pair joins the first rather than taking the next character too.
    const bool secondHalf = isLowSurrogate(ch);
    if (overwrite && !secondHalf && cursor.col < doc.lineLength(cursor.line)) {
        return doc.replaceWholeChar(cursor, TextSpan(&ch, 1), cursor);
    }
    return doc.insertChar(cursor, ch, cursor);
}

// The column where the code point before col starts; a surrogate pair is one.
int32_t codePointBefore(const TextDocument& doc, LineCol lc) {
    return static_cast<int32_t>(
        codePointStart(doc.lineText(lc.line), static_cast<uint32_t>(lc.col) - 1));
}

// The column after the code point at lc; lc's own past the line's end.
int32_t codePointAfter(const TextDocument& doc, LineCol lc) {
    if (lc.col >= doc.lineLength(lc.line)) {
        return lc.col;
    }
    return lc.col +
           (codePointAt(doc.lineText(lc.line), static_cast<uint32_t>(lc.col)) > 0xFFFF ? 2 : 1);
}

// The engine's Backspace takes the whole character before the cursor, the word processor's
// (wholeChar false) one code point of it.
Status backspace(const TextDocument& doc, LineCol& cursor, bool wholeChar) {
    if (cursor.col > 0) {
        const LineCol before = cursor.col > doc.lineLength(cursor.line)
                                   ? LineCol{cursor.line, cursor.col - 1}
                               : wholeChar ? doc.stepLeft(cursor, 1)
                                           : LineCol{cursor.line, codePointBefore(doc, cursor)};
        if (cursor.col <= doc.lineLength(cursor.line)) {
            if (auto s = doc.deleteRange(before, cursor); failed(s)) {
                return s;
            }
        }
        cursor = before;
        return kOk;
    }
    if (cursor.line <= 1) {
        return kOk;
    }
    const LineCol joint = doc.lineEnd(cursor.line - 1);
    if (auto s = doc.joinWithNext(cursor.line - 1); failed(s)) {
        return s;
    }
    cursor = joint;
    return kOk;
}

/// Backspace in REPLACE mode: the code point the last key typed, before the cursor, becomes
/// unit, the last of what it overwrote; RestoreUnit puts the units before it back at the
/// cursor. Only the typed code point goes: the host's overtype leaves the marks of a base it
/// overwrote, and they stay.
Status restoreChar(const TextDocument& doc, LineCol& cursor, WideChar unit) {
    if (cursor.col == 0 || cursor.col > doc.lineLength(cursor.line)) {
        return kOk;
    }
    const LineCol typed{
        cursor.line, static_cast<int32_t>(codePointStart(doc.lineText(cursor.line),
                                                         static_cast<uint32_t>(cursor.col - 1)))};
    LineCol after;
    if (auto s = doc.replaceColumns(typed, cursor.col, TextSpan(&unit, 1), after); failed(s)) {
        return s;
    }
    cursor = typed;
    return kOk;
}

Status deleteForward(const TextDocument& doc, LineCol& cursor, bool wholeChar) {
    if (cursor.col < doc.lineLength(cursor.line)) {
        const LineCol end = wholeChar ? doc.stepRight(doc.charStart(cursor), 1)
                                      : LineCol{cursor.line, codePointAfter(doc, cursor)};
        return doc.deleteRange(cursor, end);
    }
    const LineCol end = doc.lineEnd(cursor.line);
    if (auto s = doc.joinWithNext(cursor.line); failed(s)) {
        return s;
    }
    cursor = end;
    return kOk;
}

/// The text of a register as if typed: a break between lines, and after the last one for a
/// linewise register; a block is one run.
Status typeRegister(const TextDocument& doc, RegisterStore& registers, LineCol& cursor,
                    WideChar name, bool overwrite) {
    const Register* reg = registers.readRegister(static_cast<char>(name));
    if (reg == nullptr) {
        return kOk;
    }
    const TextSpan text = reg->text.span();
    const bool breaks = reg->kind != RangeKind::Blockwise;
    for (uint32_t i = 0; i < reg->lines.count(); ++i) {
        const RegisterLine line = reg->lines[i];
        const uint32_t length = line.end - line.start;
        if (length > 0) {
            if (auto s = reachColumn(doc, cursor); failed(s)) {
                return s;
            }
            // REPLACE mode writes over as many characters of the line as the text has, then
            // goes on past its end; as two edits, since a register may hold a whole document.
            if (overwrite && cursor.col < doc.lineLength(cursor.line)) {
                const TextSpan typed = text.subspan(line.start, length);
                int32_t chars = 0;
                for (uint32_t at = 0; at < typed.length; at = charEnd(typed, at)) {
                    ++chars;
                }
                const LineCol over = doc.stepRight(doc.charStart(cursor), chars);
                if (auto s = doc.deleteRange(cursor, over); failed(s)) {
                    return s;
                }
            }
            if (auto s = doc.insertText(cursor, text.data + line.start, length, cursor);
                failed(s)) {
                return s;
            }
        }
        const bool last = i + 1 == reg->lines.count();
        if (breaks && (!last || reg->kind == RangeKind::Linewise)) {
            if (auto s = doc.breakLine(cursor, cursor); failed(s)) {
                return s;
            }
        }
    }
    return kOk;
}

// Up, Down and the page keys keep the display column, past a line's end too.
LineCol toLine(const TextDocument& doc, LineCol cursor, uint32_t line) {
    return LineCol{line, doc.columnOfCell(line, doc.cellColumn(cursor))};
}

LineCol moveCursor(const TextDocument& doc, LineCol cursor, InsertActionType type) {
    const uint32_t last = std::max<uint32_t>(doc.lineCount(), 1);
    switch (type) {
    case InsertActionType::Up:
        return toLine(doc, cursor, std::max<uint32_t>(cursor.line, 2) - 1);
    case InsertActionType::Down:
        return toLine(doc, cursor, std::min(cursor.line + 1, last));
    case InsertActionType::Left:
        return cursor.col <= doc.lineLength(cursor.line) ? doc.stepLeft(cursor, 1)
                                                         : LineCol{cursor.line, cursor.col - 1};
    case InsertActionType::LeftCodePoint:
        return cursor.col > doc.lineLength(cursor.line) ? LineCol{cursor.line, cursor.col - 1}
               : cursor.col > 0 ? LineCol{cursor.line, codePointBefore(doc, cursor)}
                                : cursor;
    case InsertActionType::Right:
        return LineCol{cursor.line, std::max(cursor.col, doc.stepRight(cursor, 1).col)};
    case InsertActionType::RightCodePoint:
        return LineCol{cursor.line, codePointAfter(doc, cursor)};
    case InsertActionType::Home:
        return LineCol{cursor.line, 0};
    case InsertActionType::End:
        return LineCol{cursor.line, doc.lineLength(cursor.line)};
    case InsertActionType::PageUp:
        return toLine(doc, cursor, cursor.line > kPageLines ? cursor.line - kPageLines : 1);
    case InsertActionType::PageDown:
        return toLine(doc, cursor, std::min(cursor.line + kPageLines, last));
    default:
        return cursor;
    }
}

/// The characters the register actions of one repetition type.
int64_t registerTextOf(RegisterStore& registers, const GrowArray<InsertAction>& entries) {
    int64_t total = 0;
    for (const InsertAction& action : entries) {
        if (action.type != InsertActionType::InsertRegister &&
            action.type != InsertActionType::OverwriteRegister) {
            continue;
        }
        if (const Register* reg = registers.readRegister(static_cast<char>(action.ch));
            reg != nullptr) {
            total += reg->text.length();
        }
    }
    return total;
}

} // namespace

Status applyInsertAction(const TextDocument& doc, RegisterStore& registers, InsertAction action,
                         LineCol& cursor) {
    switch (action.type) {
    case InsertActionType::InsertChar:
        return typeChar(doc, cursor, action.ch, false);
    case InsertActionType::OverwriteChar:
        return typeChar(doc, cursor, action.ch, true);
    case InsertActionType::Backspace:
    case InsertActionType::BackspaceCodePoint:
        return backspace(doc, cursor, action.type == InsertActionType::Backspace);
    case InsertActionType::DeleteForward:
    case InsertActionType::DeleteCodePoint:
        return deleteForward(doc, cursor, action.type == InsertActionType::DeleteForward);
    case InsertActionType::RestoreChar:
        return restoreChar(doc, cursor, action.ch);
    case InsertActionType::RestoreUnit: {
        LineCol after;
        return doc.insertChar(cursor, action.ch, after);
    }
    case InsertActionType::BreakLine:
        return doc.breakLine(cursor, cursor);
    case InsertActionType::Indent:
        return doc.indentLines(cursor.line, -1);
    case InsertActionType::Outdent:
        return doc.outdentLines(cursor.line, -1);
    case InsertActionType::InsertRegister:
        return typeRegister(doc, registers, cursor, action.ch, false);
    case InsertActionType::OverwriteRegister:
        return typeRegister(doc, registers, cursor, action.ch, true);
    default:
        cursor = moveCursor(doc, cursor, action.type);
        return kOk;
    }
}

Status ActionPlayer::apply(InsertAction action) {
    switch (action.type) {
    case InsertActionType::InsertChar:
        if (canExtend()) {
            extend(action.ch);
            return kOk;
        }
        break;
    case InsertActionType::OverwriteChar:
        // At a line's end overwriting appends, so it joins the run.
        if (atLineEnd()) {
            extend(action.ch);
            return kOk;
        }
        break;
    case InsertActionType::BreakLine:
        if (canExtend()) {
            extend(kLineBreak);
            return kOk;
        }
        break;
    case InsertActionType::InsertRegister:
        // Into the run too, so that repetitions go in as one edit instead of one each over a
        // line that grows with every one.
        if (canExtend()) {
            extendWithRegister(action.ch);
            return kOk;
        }
        break;
    case InsertActionType::Backspace:
    case InsertActionType::BackspaceCodePoint:
        // Typed and taken back before it reached the document: the whole last character (one
        // code point of it for the word processor's Backspace), as the document's backspace
        // takes it, unless it begins before the run.
        if (!run_.empty() && run_.back() != kLineBreak) {
            const TextSpan typed(run_.data(), static_cast<uint32_t>(run_.size()));
            const bool whole = action.type == InsertActionType::Backspace;
            const uint32_t start = whole ? charStart(typed, typed.length - 1)
                                         : codePointStart(typed, typed.length - 1);
            if (start > 0 || (!isLowSurrogate(typed[0]) &&
                              (!whole || !isCombiningMark(codePointAt(typed, 0))))) {
                at_.col -= static_cast<int32_t>(typed.length - start);
                run_.resize(start);
                return kOk;
            }
        }
        break;
    default:
        break;
    }
    if (auto s = flush(); failed(s)) {
        return s;
    }
    return applyInsertAction(doc_, registers_, action, at_);
}

Status ActionPlayer::place(InsertWhere placement, bool firstTime) {
    if (placement == InsertWhere::AtCursor) {
        return kOk;
    }
    const bool likeO = placement == InsertWhere::OpenAbove && firstTime;
    if (!likeO && atLineEnd()) {
        extend(kLineBreak);
        return kOk;
    }
    if (auto s = flush(); failed(s)) {
        return s;
    }
    return applyPlacement(doc_, placement, firstTime, at_);
}

Status ActionPlayer::finish() {
    return flush();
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

void ActionPlayer::extendWithRegister(WideChar name) {
    const Register* reg = registers_.readRegister(static_cast<char>(name));
    if (reg == nullptr) {
        return;
    }
    const TextSpan text = reg->text.span();
    const bool breaks = reg->kind != RangeKind::Blockwise;
    for (uint32_t i = 0; i < reg->lines.count(); ++i) {
        const RegisterLine line = reg->lines[i];
        for (uint32_t at = line.start; at < line.end; ++at) {
            extend(text[at]);
        }
        const bool last = i + 1 == reg->lines.count();
        if (breaks && (!last || reg->kind == RangeKind::Linewise)) {
            extend(kLineBreak);
        }
    }
}

Status ActionPlayer::flush() {
    if (run_.empty()) {
        return kOk;
    }
    LineCol after;
    Status s = doc_.insertText(runStart_, run_.data(), static_cast<uint32_t>(run_.size()), after);
    run_.clear();
    // The cursor stood after the run on the promise that it would go in.
    if (failed(s)) {
        at_ = runStart_;
    }
    return s;
}

CommandOutcome playInsertRecord(WindowEditor& editor, RegisterStore& registers,
                                InsertRepeatRecord& record, int32_t times, bool firstTime) {
    const GrowArray<InsertAction>& entries = record.entries;
    if (entries.empty() && record.placement == InsertWhere::AtCursor) {
        return CommandOutcome::Done;
    }
    CursorRecord& cursor = editor.cursorRecord();
    TextDocument doc = editor.cursorDocument();
    const int64_t cost = int64_t{entries.count()} + 1;
    const int64_t registerText = std::max<int64_t>(registerTextOf(registers, entries), 1);
    const int64_t allowed = std::max<int64_t>(
        std::min(kRepeatActionBudget / cost, kRepeatRegisterBudget / registerText), 1);
    const int64_t wanted = std::max(times, 1);
    record.replaying = true;
    ActionPlayer player(doc, registers, cursor.cursor);
    Status s = kOk;
    for (int64_t n = 0; n < std::min(wanted, allowed) && succeeded(s); ++n) {
        s = player.place(record.placement, firstTime && n == 0);
        for (uint32_t i = 0; i < entries.count() && succeeded(s); ++i) {
            s = player.apply(entries[i]);
        }
    }
    if (succeeded(s)) {
        s = player.finish();
    }
    record.replaying = false;
    placeCursor(cursor, doc.clampCursor(player.cursor(), true, false));
    if (failed(s)) {
        return CommandOutcome::HostFailed;
    }
    return wanted <= allowed ? CommandOutcome::Done : CommandOutcome::CannotAct;
}

void placeCursor(CursorRecord& cursor, LineCol lc) {
    cursor.cursor = lc;
    cursor.cursorCopy = lc;
    cursor.endOfLine = false;
}

Status applyPlacement(const TextDocument& doc, InsertWhere placement, bool firstTime,
                      LineCol& cursor) {
    switch (placement) {
    case InsertWhere::AtCursor:
        return kOk;
    case InsertWhere::OpenAbove:
        if (firstTime) {
            const LineCol start{cursor.line, 0};
            LineCol below;
            if (auto s = doc.breakLine(start, below); failed(s)) {
                return s;
            }
            cursor = start;
            return kOk;
        }
        break;
    case InsertWhere::OpenBelow:
        break;
    }
    return doc.breakLine(doc.lineEnd(cursor.line), cursor);
}

} // namespace tavik
