// p, P, gp, gP and the bracketed puts: a register's text put count times after or before the
// cursor, or in the place of a VISUAL selection.
#include "ChangeOperations.h"
#include "Clipboard.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "FillColumn.h"
#include "InsertedText.h"
#include "RangeParts.h"
#include "RegisterStore.h"
#include "StoreRange.h"
#include "document/WindowEditor.h"
#include "foundation/WideString.h"
#include "motions/Motion.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

namespace tavik {

namespace {

/// The most characters one put may insert: a larger count is refused rather than left to
/// exhaust the host's memory and the user's patience.
constexpr uint64_t kMaxPutLength = uint64_t{1} << 22;

/// The most copies the host pastes one by one; each is a call into the host that takes far
/// longer than an insertion of the engine's own.
constexpr uint32_t kMaxHostPastes = 1000;

/// The host is given a line feed to start a new paragraph.
constexpr WideChar kParagraphBreak = u'\n';

/// What a put inserted: its first position, the position just after its last character, and
/// its kind.
struct PutSpan {
    LineCol start;
    LineCol end;
    RangeKind kind = RangeKind::Characterwise;
};

TextSpan lineOf(const Register& reg, uint32_t i) {
    const RegisterLine& line = reg.lines[i];
    return TextSpan(reg.text.data() + line.start, line.end - line.start);
}

void append(std::u16string& out, TextSpan text) {
    out.append(text.data, text.length);
}

// The register's lines, copies times over, one paragraph break between each two.
void appendLines(std::u16string& out, const Register& reg, uint32_t copies) {
    for (uint32_t copy = 0; copy < copies; ++copy) {
        for (uint32_t i = 0; i < reg.lines.count(); ++i) {
            if (copy > 0 || i > 0) {
                out += kParagraphBreak;
            }
            append(out, lineOf(reg, i));
        }
    }
}

Status insert(const TextDocument& doc, LineCol at, const std::u16string& text) {
    LineCol after;
    return doc.insertText(at, text.data(), static_cast<uint32_t>(text.size()), after);
}

// Characterwise text inserted copies times in a row; its line breaks split the line.
Status putCharacters(const TextDocument& doc, const Register& reg, LineCol at, bool after,
                     uint32_t copies, PutSpan& put) {
    const int32_t length = doc.lineLength(at.line);
    LineCol start{at.line, std::min(at.col, length)};
    if (after && start.col < length) {
        start = doc.stepRight(doc.charStart(start), 1);
    }
    // A text that ended with a line break ends with one here too.
    const TextSpan text = reg.text.span();
    const bool endsInBreak =
        text.length > 0 && (text[text.length - 1] == u'\r' || text[text.length - 1] == u'\n');
    std::u16string piece;
    appendLines(piece, reg, 1);
    if (endsInBreak) {
        piece += kParagraphBreak;
    }
    std::u16string all;
    all.reserve(piece.size() * copies);
    for (uint32_t copy = 0; copy < copies; ++copy) {
        all += piece;
    }
    if (auto s = insert(doc, start, all); failed(s)) {
        return s;
    }
    LineCol end = start;
    for (const char16_t ch : all) {
        end = ch == kParagraphBreak ? LineCol{end.line + 1, 0} : LineCol{end.line, end.col + 1};
    }
    put = PutSpan{start, end, RangeKind::Characterwise};
    return kOk;
}

// Whole lines below (after) or above the line of at, or in place of the empty line at stands
// on when the put replaces whole lines.
Status putLines(const TextDocument& doc, const Register& reg, LineCol at, bool after,
                bool intoEmptyLine, uint32_t copies, PutSpan& put) {
    std::u16string text;
    const bool below = after && !intoEmptyLine;
    if (below) {
        text += kParagraphBreak;
    }
    appendLines(text, reg, copies);
    if (!after && !intoEmptyLine) {
        text += kParagraphBreak;
    }
    const uint32_t first = below ? at.line + 1 : at.line;
    if (auto s = insert(doc, below ? doc.lineEnd(at.line) : LineCol{at.line, 0}, text); failed(s)) {
        return s;
    }
    const uint32_t last = first + copies * reg.lines.count() - 1;
    put = PutSpan{LineCol{first, 0}, doc.lineEnd(last), RangeKind::Linewise};
    return kOk;
}

// Each line of a block at the same column of consecutive lines, copies times in a row; short
// lines are filled up to the column and the story grows when the block runs past its end.
Status putBlock(const TextDocument& doc, const Register& reg, LineCol at, bool after,
                uint32_t copies, PutSpan& put) {
    const int32_t length = doc.lineLength(at.line);
    int32_t column = std::min(at.col, length);
    if (after && column < length) {
        column = doc.stepRight(doc.charStart(LineCol{at.line, column}), 1).col;
    }
    const uint32_t lines = reg.lines.count();
    const uint32_t lastLine = at.line + lines - 1;
    if (lastLine > doc.lineCount()) {
        const std::u16string breaks(lastLine - doc.lineCount(), kParagraphBreak);
        if (auto s = insert(doc, doc.lineEnd(doc.lineCount()), breaks); failed(s)) {
            return s;
        }
    }
    LineCol end{at.line, column};
    for (uint32_t i = 0; i < lines; ++i) {
        const uint32_t line = at.line + i;
        int32_t col = column;
        if (doc.lineLength(line) < column) {
            LineCol filled;
            if (auto s = fillToColumn(doc, line, column, filled); failed(s)) {
                return s;
            }
            col = std::min(column, filled.col);
        }
        std::u16string piece;
        for (uint32_t copy = 0; copy < copies; ++copy) {
            append(piece, lineOf(reg, i));
        }
        if (auto s = insert(doc, LineCol{line, col}, piece); failed(s)) {
            return s;
        }
        end = LineCol{line, col + static_cast<int32_t>(piece.size())};
    }
    put = PutSpan{LineCol{at.line, column}, end, RangeKind::Blockwise};
    return kOk;
}

Status putRegister(const TextDocument& doc, const Register& reg, LineCol at, bool after,
                   bool intoEmptyLine, uint32_t copies, PutSpan& put) {
    switch (reg.kind) {
    case RangeKind::Linewise:
        return putLines(doc, reg, at, after, intoEmptyLine, copies, put);
    case RangeKind::Blockwise:
        return putBlock(doc, reg, at, after, copies, put);
    case RangeKind::Characterwise:
        break;
    }
    return putCharacters(doc, reg, at, after, copies, put);
}

// The host pastes the clipboard with its formatting; the span is what it reports.
Status hostPut(CommandContext& context, const TextDocument& doc, LineCol at, bool after,
               bool intoEmptyLine, uint32_t copies, TextSpan text, PutSpan& put) {
    const RangeKind kind = context.services.registers.hostPasteKind();
    PastedSpan pasted;
    if (auto s = context.editor.hostPaste(doc.story(), at, after ? PutSide::After : PutSide::Before,
                                          copies, kind, text, pasted);
        failed(s)) {
        return s;
    }
    // Pasted lines go above the line that the replaced lines left empty; it goes too.
    if (pasted.kind == RangeKind::Linewise && intoEmptyLine) {
        if (auto s =
                doc.deleteRange(doc.lineEnd(pasted.end.line), doc.lineEnd(pasted.end.line + 1));
            failed(s)) {
            return s;
        }
    }
    put = PutSpan{pasted.start, pasted.end, pasted.kind};
    return kOk;
}

// The VISUAL selection goes, into no register, and the put takes its place: whole lines leave
// one empty line for the put to fill.
Status clearSelection(CommandContext& context, LineCol& place, bool& intoEmptyLine) {
    TextDocument doc = commandDocument(context);
    const MotionRange& range = context.range;
    const bool wrap = winWordWrap(context);
    const bool linewise = range.kind == RangeKind::Linewise;
    place = linewise ? LineCol{range.start.line, 0} : rangeTopLeft(doc, range, wrap);
    intoEmptyLine = linewise;
    bool reachedEnd = false;
    return deleteRangeText(doc, linewise ? linesText(doc, range) : range, wrap, reachedEnd);
}

LineCol putCursor(const TextDocument& doc, const PutSpan& put, bool cursorAfterText) {
    switch (put.kind) {
    case RangeKind::Linewise:
        if (cursorAfterText) {
            return LineCol{std::min(put.end.line + 1, doc.lineCount()), 0};
        }
        return LineCol{put.start.line, firstNonBlank(doc, put.start.line)};
    case RangeKind::Blockwise:
        return cursorAfterText ? put.end : put.start;
    case RangeKind::Characterwise:
        break;
    }
    if (cursorAfterText) {
        return put.end;
    }
    if (put.start.line == put.end.line) {
        return LineCol{put.end.line, std::max(put.end.col - 1, put.start.col)};
    }
    return put.start;
}

void pushKey(GrowArray<KeyStroke>& keys, KeyStroke key) {
    if (keys.push(key) != 0) {
        throw std::bad_alloc();
    }
}

/// Register "." is typed again, copies times in one insertion, rather than put, as vim does:
/// its Backspace and other keys act where the text goes.
CommandOutcome typeInsertedAgain(CommandContext& context, bool after, uint32_t copies) {
    const Register* reg = context.services.registers.readRegister('.');
    if (reg == nullptr || reg->text.empty()) {
        return CommandOutcome::Done;
    }
    const GrowArray<KeyStroke> typed = insertedKeys(reg->text.span());
    if (uint64_t{typed.count()} * copies + 2 > context.services.macroKeysLeft) {
        return CommandOutcome::CannotAct;
    }
    GrowArray<KeyStroke> keys;
    pushKey(keys, KeyStroke{after ? uint32_t{'a'} : uint32_t{'i'}, KeyKind::Char, 0});
    for (uint32_t copy = 0; copy < copies; ++copy) {
        for (uint32_t i = 0; i < typed.count(); ++i) {
            pushKey(keys, typed[i]);
        }
    }
    pushKey(keys, KeyStroke{kEsc, KeyKind::Char, 0});
    context.macroKeys = std::move(keys);
    context.macroTimes = 1;
    context.macroRemap = false;
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome putText(CommandContext& context, bool after, bool cursorAfterText) {
    requestMode(context, Mode::Normal);
    const auto copies = static_cast<uint32_t>(takeCount(context));
    TextDocument doc = commandDocument(context);
    const char name = static_cast<char>(context.args.registerName);
    if (name == '.' && !context.hasRange) {
        return typeInsertedAgain(context, after, copies);
    }
    const Register* stored = context.services.registers.readRegister(name);
    // The host pastes no column block: one on the clipboard goes in as a register's does.
    const bool host = usesHostClipboard(context.services.settings, name) &&
                      (stored == nullptr || stored->kind != RangeKind::Blockwise);
    const Register* reg = host ? nullptr : stored;
    uint64_t length = 0;
    // What the host is expected to paste, which the caches may take in without reading it.
    WideString clipboard;
    if (host) {
        // The host pastes even what has no text, such as a picture; an empty clipboard puts
        // nothing. A clipboard without text has no length.
        (void)readClipboardText(context.services.platform, clipboard);
        const bool holdsSomething = context.services.platform.countClipboardFormats() > 0;
        length = holdsSomething ? std::max<uint64_t>(clipboard.length(), 1) : 0;
    } else if (reg != nullptr) {
        length = reg->text.length();
    }
    // A register never written, or empty, puts nothing.
    if (length == 0) {
        return CommandOutcome::Done;
    }
    if (length * copies > kMaxPutLength || (host && copies > kMaxHostPastes)) {
        return CommandOutcome::CannotAct;
    }
    const uint32_t linesBefore = doc.lineCount();
    LineCol at = cursorOf(context);
    bool intoEmptyLine = false;
    if (context.hasRange) {
        if (failed(clearSelection(context, at, intoEmptyLine))) {
            return CommandOutcome::HostFailed;
        }
        after = false;
    }
    PutSpan put;
    if (failed(host ? hostPut(context, doc, at, after, intoEmptyLine, copies, clipboard.span(), put)
                    : putRegister(doc, *reg, at, after, intoEmptyLine, copies, put)) ||
        failed(markChange(context, put.start, put.end))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, putCursor(doc, put, cursorAfterText));
    const uint32_t lines = doc.lineCount();
    if (lines > linesBefore + 2) {
        showLineCount(context, lines - linesBefore, "more lines");
    }
    return CommandOutcome::Done;
}

CommandOutcome putAfterCommand(CommandContext& context) {
    return putText(context, true, context.args.charArg == u'x');
}

CommandOutcome putBeforeCommand(CommandContext& context) {
    return putText(context, false, context.args.charArg == u'x');
}

CommandOutcome putBracketedCommand(CommandContext& context) {
    return putText(context, context.args.charArg == u'p', false);
}

} // namespace tavik
