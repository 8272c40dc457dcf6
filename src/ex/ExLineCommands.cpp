// The ex commands that change or copy whole lines: d, y, j, > and <, pu, co and t, m. Where a
// NORMAL-mode command does the same to a linewise range, it is run through the command layer.
#include "ExChars.h"
#include "ExCommands.h"

#include "commands/ChangeOperations.h"
#include "commands/CommandExecutor.h"
#include "commands/StoreRange.h"
#include "document/WindowEditor.h"
#include "foundation/CharClass.h"
#include "motions/Motion.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tavik {

namespace {

constexpr WideChar kLineBreak = u'\n';

TextDocument documentOf(const ExCall& call) {
    return call.ex.editor.cursorDocument();
}

void placeCursorAt(ExCall& call, LineCol at) {
    CursorRecord& cursor = call.ex.editor.cursorRecord();
    cursor.cursor = at;
    cursor.cursorCopy = cursor.cursor;
    cursor.endOfLine = false;
}

void placeCursor(ExCall& call, uint32_t line) {
    placeCursorAt(call, LineCol{line, firstNonBlank(documentOf(call), line)});
}

/// The text between two kept parts of a join, where it lies before any join, and whether one
/// blank replaces it.
struct JoinGap {
    PosSpan span;
    bool blank = false;
    /// Positions the replacement adds, negative when it removes more than it puts in.
    int32_t growth() const { return (blank ? 1 : 0) - (span.end - span.start); }
};

/// A line as a join sees it: its length, the white space it starts with and where its text
/// ends without the white space after it (0 on a line of white space only), from one read of
/// the line.
struct LineShape {
    int32_t length = 0;
    int32_t blanks = 0;
    int32_t textEnd = 0;
    bool blank() const { return blanks == length; }
};

LineShape shapeOf(const TextDocument& doc, uint32_t line) {
    LineShape shape;
    shape.length = doc.lineLength(line);
    const TextSpan text = doc.lineText(line);
    const int32_t length = std::min(shape.length, static_cast<int32_t>(text.length));
    while (shape.blanks < length && isBlankChar(text[static_cast<uint32_t>(shape.blanks)])) {
        ++shape.blanks;
    }
    shape.textEnd = length;
    while (shape.textEnd > 0 && isBlankChar(text[static_cast<uint32_t>(shape.textEnd - 1)])) {
        --shape.textEnd;
    }
    return shape;
}

/// Joins lines first to last as joinLines does one pair after the other: the white space at
/// each join becomes one blank, or none beside an empty side. The gaps are planned from the lines
/// as they are, so no line is read again while it grows. They are replaced as a merge sort merges,
/// neighbours first, so that every character is copied into a joined paragraph a logarithmic number
/// of times rather than once per join; each round goes from the last gap to the first, so a gap has
/// moved only by the growth of the gaps before it replaced in earlier rounds, summed once a round.
/// The joined line's first non-blank goes to leading, found from the lines before they join, so
/// that the long line they make is not read again.
Status joinRun(const TextDocument& doc, uint32_t first, uint32_t last, int32_t& leading) {
    HostRef<HostRange> range;
    TextPos lineStart = 0;
    if (auto s = doc.rangeAt(LineCol{first, 0}, range, lineStart); failed(s)) {
        return s;
    }
    std::vector<JoinGap> gaps;
    gaps.reserve(last - first);
    const LineShape firstShape = shapeOf(doc, first);
    // The joined line's first non-blank: the first line's own when it has text, else 0, as the
    // white space before the next text goes.
    leading = firstShape.blank() ? 0 : firstShape.blanks;
    // Where the joined text ends so far, less the white space a further join takes off. Both
    // ends a line gives are looked up together, while its columns are mapped.
    TextPos kept = 0;
    if (auto s = doc.positionOf(LineCol{first, firstShape.textEnd}, kept); failed(s)) {
        return s;
    }
    bool keptText = firstShape.textEnd > 0;
    uint32_t keptLine = first;
    LineCol gapEnd{first, firstShape.textEnd};
    for (uint32_t line = first + 1; line <= last; ++line) {
        const LineShape shape = shapeOf(doc, line);
        if (shape.blank()) {
            // A line of white space only joins as nothing: the gap runs on over it.
            gapEnd = LineCol{line, shape.length};
            continue;
        }
        JoinGap gap{{kept, 0}, keptText};
        if (auto s = doc.positionOf(LineCol{line, shape.blanks}, gap.span.end); failed(s)) {
            return s;
        }
        if (auto s = doc.positionOf(LineCol{line, shape.textEnd}, kept); failed(s)) {
            return s;
        }
        gaps.push_back(gap);
        keptText = true;
        keptLine = line;
        gapEnd = LineCol{line, shape.textEnd};
    }
    if (gapEnd.line > keptLine) {
        JoinGap gap{{kept, 0}, false};
        if (auto s = doc.positionOf(gapEnd, gap.span.end); failed(s)) {
            return s;
        }
        gaps.push_back(gap);
    }
    const WideChar blank = u' ';
    // grownBefore[g]: what the gaps before gap g add once all are replaced.
    std::vector<int32_t> grownBefore(gaps.size() + 1, 0);
    for (size_t g = 0; g < gaps.size(); ++g) {
        grownBefore[g + 1] = grownBefore[g] + gaps[g].growth();
    }
    // Round r replaces the gaps whose number plus one has r trailing zero bits; those still
    // standing before it are the ones whose number plus one is a multiple of step, so a gap has
    // moved by all that the gaps before it add, less what those standing ones would.
    for (size_t step = 1; step <= gaps.size(); step *= 2) {
        const size_t last = (gaps.size() - step) / (2 * step);
        int32_t standing = 0;
        for (size_t j = step - 1; j < step - 1 + last * 2 * step; j += step) {
            standing += gaps[j].growth();
        }
        for (size_t k = last + 1; k-- > 0;) {
            const size_t g = step - 1 + k * 2 * step;
            const JoinGap& gap = gaps[g];
            const int32_t shift = grownBefore[g] - standing;
            Status s = range->setRange(gap.span.start + shift, gap.span.end + shift);
            if (succeeded(s)) {
                s = gap.blank ? range->setText(TextSpan(&blank, 1)) : range->deleteText();
            }
            if (failed(s)) {
                doc.forgetFrom(0);
                return s;
            }
            if (k > 0) {
                standing -= gaps[g - step].growth() + gaps[g - 2 * step].growth();
            }
        }
    }
    doc.forgetFrom(lineStart);
    return doc.editor().placeMarkAt(u'.', doc.story(), lineStart);
}

} // namespace

uint8_t takeRegisterName(TextSpan& argument) {
    // As vim, a double quote begins a comment, not the name of the unnamed register.
    if (argument.empty() || isExDigit(argument[0]) || argument[0] == u'"') {
        return 0;
    }
    const WideChar ch = argument[0];
    argument = argument.subspan(1, argument.length);
    while (!argument.empty() && isExBlank(argument[0])) {
        argument = argument.subspan(1, argument.length);
    }
    return ch < 128 ? static_cast<uint8_t>(ch) : 0;
}

void takeCount(TextSpan argument, ExRange& range, int32_t lineCount) {
    if (argument.empty() || !isExDigit(argument[0])) {
        return;
    }
    int64_t n = 0;
    for (uint32_t i = 0; i < argument.length && isExDigit(argument[i]); ++i) {
        n = std::min<int64_t>(n * 10 + (argument[i] - u'0'), lineCount);
    }
    range.first = range.last;
    range.last = static_cast<int32_t>(
        std::min<int64_t>(range.last + std::max<int64_t>(n, 1) - 1, lineCount));
}

namespace {

int32_t lineCountOf(const ExCall& call) {
    return static_cast<int32_t>(documentOf(call).lineCount());
}

/// Nothing but blanks and a comment from argument[i] on: what is there is refused before a line
/// changes.
ExError nothingFrom(TextSpan argument, uint32_t i) {
    const uint32_t end = skipExBlanks(argument, i);
    return end < argument.length && argument[end] != u'"' ? ExError::TrailingCharacters
                                                          : ExError::None;
}

} // namespace

ExError takeCountToEnd(TextSpan argument, ExCall& call) {
    takeCount(argument, call.range, lineCountOf(call));
    return nothingFrom(argument, skipExDigits(argument, 0));
}

namespace {

MotionRange linesRange(const TextDocument& doc, int32_t first, int32_t last) {
    return MotionRange{LineCol{static_cast<uint32_t>(first), 0},
                       doc.lineEnd(static_cast<uint32_t>(last)), RangeKind::Linewise};
}

/// Runs a command of the command layer over whole lines, with a register name.
ExError runOnLines(ExCall& call, CommandId id, uint8_t registerName) {
    CommandArgs args;
    args.id = id;
    args.registerName = registerName;
    args.hasSourceRange = true;
    args.sourceRange = linesRange(documentOf(call), call.range.first, call.range.last);
    CommandContext context(args, call.ex.services, call.ex.editor);
    return executeCommand(context) == CommandOutcome::Done ? ExError::None : ExError::HostFailed;
}

/// As vim, a command that puts, moves or shifts more than two lines says how many, and what
/// became of them.
void tellLines(ExCall& call, uint32_t lines, const char* what) {
    if (lines <= 2) {
        return;
    }
    char text[64];
    (void)std::snprintf(text, sizeof text, "%u %s", lines, what);
    call.ex.notice.assignAscii(AsciiSpan(text));
}

/// Puts a register's lines as whole lines after line (before line 1 when line is 0); the
/// cursor goes to the last of them and the marks [ and ] enclose them.
ExError putLinesAfter(ExCall& call, const Register& reg, uint32_t line) {
    TextDocument doc = documentOf(call);
    std::u16string text;
    for (uint32_t i = 0; i < reg.lines.count(); ++i) {
        if (i > 0 || line > 0) {
            text += kLineBreak;
        }
        const RegisterLine& part = reg.lines[i];
        text.append(reg.text.data() + part.start, part.end - part.start);
    }
    if (line == 0) {
        text += kLineBreak;
    }
    TextPos at = 0;
    if (failed(doc.putAtLineEnd(line, TextSpan(text.data(), static_cast<uint32_t>(text.size())),
                                at)) ||
        failed(doc.editor().placeMarkAt(u'.', doc.story(), at))) {
        return ExError::HostFailed;
    }
    const auto story = static_cast<uint32_t>(call.ex.editor.cursorRecord().story);
    const uint32_t first = line + 1;
    const uint32_t last = line + reg.lines.count();
    call.ex.editor.setMark(u'[', story, LineCol{first, 0});
    call.ex.editor.setMark(u']', story, LineCol{last, 0});
    placeCursor(call, last);
    tellLines(call, reg.lines.count(), "more lines");
    return ExError::None;
}

ExError copyOrMove(ExCall& call, bool move) {
    TextDocument doc = documentOf(call);
    const AddressSource source{doc, call.ex.services.view, call.ex.services.platform,
                               call.ex.editor.cursorRecord().cursor.line, &call.ex.memory};
    const TargetParse target = parseTarget(source, call.argument);
    if (!target.found || target.error != ExError::None || target.next != call.argument.length) {
        return ExError::CopyMoveAddress;
    }
    int32_t line = target.line;
    const ExRange range = call.range;
    if (move && line >= range.first - 1 && line <= range.last) {
        // By design a target inside the lines moved does nothing (vim's refuses one within).
        return ExError::None;
    }
    RegisterStore& registers = call.ex.services.registers;
    if (failed(storeRange(registers, doc, linesRange(doc, range.first, range.last), kNoRegister,
                          call.ex.services.settings, RegisterUse::Scratch))) {
        return ExError::HostFailed;
    }
    if (move) {
        // One line, as :g moves them, goes as :g/re/d deletes it.
        bool reachedEnd = false;
        const auto one = static_cast<uint32_t>(range.first);
        if (range.first == range.last
                ? failed(doc.deleteLines(&one, 1))
                : failed(deleteRangeText(doc, linesRange(doc, range.first, range.last), false,
                                         reachedEnd))) {
            return ExError::HostFailed;
        }
        if (line > range.last) {
            line -= range.last - range.first + 1;
        }
    }
    const ExError error = putLinesAfter(call, registers.scratch(), static_cast<uint32_t>(line));
    if (move) {
        tellLines(call, static_cast<uint32_t>(range.last - range.first + 1), "lines moved");
    }
    return error;
}

/// Register "." is typed again rather than put, as ".p and ".P type it (after or before the
/// cursor's column on that line), so that its Backspace and other keys act where it goes.
ExError typeInsertedOnLine(ExCall& call, uint32_t line, bool above) {
    if (call.ex.normalKeys == nullptr) {
        return ExError::NotImplemented;
    }
    CursorRecord& cursor = call.ex.editor.cursorRecord();
    cursor.cursor = documentOf(call).clampCursor(LineCol{line, cursor.cursor.col}, false, false);
    cursor.cursorCopy = cursor.cursor;
    cursor.endOfLine = false;
    const WideChar keys[] = {u'"', u'.', above ? u'P' : u'p'};
    return call.ex.normalKeys->runKeys(TextSpan(keys, 3), false) ? ExError::None
                                                                 : ExError::CommandTooRecursive;
}

/// By design the argument is not used (vim's shifts again for each further ">" or "<" and
/// takes a count).
ExError shiftLines(ExCall& call, CommandId id, WideChar name) {
    const ExError error = runOnLines(call, id, 0);
    placeCursor(call, static_cast<uint32_t>(call.range.last));
    char what[48];
    (void)std::snprintf(what, sizeof what, "lines %ced 1 time", static_cast<char>(name));
    tellLines(call, static_cast<uint32_t>(call.range.last - call.range.first + 1), what);
    return error;
}

} // namespace

ExError exDelete(ExCall& call) {
    const uint8_t name = takeRegisterName(call.argument);
    if (const ExError error = takeCountToEnd(call.argument, call); error != ExError::None) {
        return error;
    }
    return runOnLines(call, CommandId::Delete, name);
}

ExError exYank(ExCall& call) {
    const uint8_t name = takeRegisterName(call.argument);
    if (const ExError error = takeCountToEnd(call.argument, call); error != ExError::None) {
        return error;
    }
    CursorRecord& cursor = call.ex.editor.cursorRecord();
    const LineCol before = cursor.cursor;
    const ExError error = runOnLines(call, CommandId::Yank, name);
    cursor.cursor = before;
    cursor.cursorCopy = before;
    return error;
}

ExError exJoin(ExCall& call) {
    const bool counted = !call.argument.empty() && isExDigit(call.argument[0]);
    // A count with no range written joins that many lines from the cursor line.
    if (counted && !call.range.secondGiven) {
        call.range.last = call.range.first;
    }
    if (const ExError error = takeCountToEnd(call.argument, call); error != ExError::None) {
        return error;
    }
    TextDocument doc = documentOf(call);
    const auto first = static_cast<uint32_t>(call.range.first);
    // By design a range of one line joins it with the next, written as two (":2,2j") too, and
    // the bang form joins as the plain one (vim's joins nothing, and its :j! keeps the blanks).
    const int32_t joins = std::max(call.range.last - call.range.first, 1);
    const uint32_t last = std::min(first + static_cast<uint32_t>(joins), doc.lineCount());
    if (first >= last) {
        placeCursor(call, first);
        return ExError::None;
    }
    int32_t leading = 0;
    if (failed(joinRun(doc, first, last, leading))) {
        return ExError::HostFailed;
    }
    placeCursorAt(call, LineCol{first, leading});
    return ExError::None;
}

ExError exIndent(ExCall& call) {
    return shiftLines(call, CommandId::ShiftRight, u'>');
}

ExError exOutdent(ExCall& call) {
    return shiftLines(call, CommandId::ShiftLeft, u'<');
}

ExError exPut(ExCall& call) {
    // By design a digit names no register here (vim's :pu 2 puts register 2).
    const uint8_t name = takeRegisterName(call.argument);
    const Register* reg = call.ex.services.registers.readRegister(static_cast<char>(name));
    if (reg == nullptr || reg->text.length() == 0) {
        return ExError::None;
    }
    const bool above = call.bang || call.zeroWritten;
    if (name == '.') {
        return typeInsertedOnLine(call, static_cast<uint32_t>(std::max(call.range.last, 1)), above);
    }
    return putLinesAfter(call, *reg,
                         static_cast<uint32_t>(above ? call.range.last - 1 : call.range.last));
}

ExError exCopy(ExCall& call) {
    return copyOrMove(call, false);
}

ExError exMove(ExCall& call) {
    return copyOrMove(call, true);
}

} // namespace tavik
