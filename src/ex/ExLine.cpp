// One ex command line from text to handler: the range, the name and its row, the range and
// "!" checks, the backwards-range question and the default range.
#include "ExChars.h"
#include "ExCommands.h"

#include "document/WindowEditor.h"
#include "motions/Motion.h"
#include "platform/Platform.h"

#include <algorithm>
#include <utility>

namespace tavik {

namespace {

// None of these are letters, so the letter scan in runExLine stops before them. One is taken at
// most, so ">>" gives the name ">" and the argument ">".
bool isSingleCharName(WideChar ch) {
    return ch == u'#' || ch == u'&' || ch == u'>' || ch == u'<' || ch == u'"';
}

/// Where the command name that starts at i ends: a run of letters or one of the one-character
/// names.
uint32_t nameEnd(TextSpan text, uint32_t i) {
    const uint32_t start = i;
    while (i < text.length && isExLetter(text[i])) {
        ++i;
    }
    if (i == start && i < text.length && isSingleCharName(text[i])) {
        ++i;
    }
    return i;
}

/// A "!" leading the argument is the command's bang; it goes with the blanks after it.
bool takeBang(TextSpan& argument) {
    if (argument.empty() || argument[0] != u'!') {
        return false;
    }
    argument = argument.subspan(skipExBlanks(argument, 1), argument.length);
    return true;
}

/// Asks whether a backwards range may be swapped; false stops the command.
bool swapConfirmed(ExServices& ex) {
    // Any answer but yes ends the line as Declined before the handler runs, so the text stays as
    // it was.
    const int32_t answer = ex.services.platform.messageBox(
        ex.editor.focusWindow(), u"Backwards range given, swap?"_ts, u"Tavik"_ts, kMessageBoxYesNo);
    return answer == kAnswerYes;
}

// Fills only the ends the user left out. The first must be settled before the last, because two of
// the cases derive the last line from it.
void fillDefaults(const ExRow& row, ExRange& range, bool anyAddress, int32_t cursorLine,
                  int32_t lineCount) {
    if (!range.firstGiven) {
        range.first = row.defaultFirst == DefaultFirst::FirstLine ? 1 : cursorLine;
    }
    if (range.secondGiven) {
        return;
    }
    switch (row.defaultLast) {
    case DefaultLast::First:
        range.last = range.first;
        break;
    case DefaultLast::NextLine:
        range.last = std::min(range.first + 1, lineCount);
        break;
    case DefaultLast::LastLine:
        range.last = anyAddress ? range.first : lineCount;
        break;
    }
}

} // namespace

bool exLineWalksHistory(TextSpan text) {
    ExRow row;
    bool bang = false;
    TextSpan argument;
    return leadingExCommand(text, row, bang, argument) &&
           (row.handler == exUndo || row.handler == exRedo);
}

bool leadingExCommand(TextSpan text, ExRow& row, bool& bang, TextSpan& argument) {
    const uint32_t nameStart = skipExBlanks(text, 0);
    const uint32_t i = nameEnd(text, nameStart);
    if (i == nameStart || !findExRow(text.subspan(nameStart, i - nameStart), row)) {
        return false;
    }
    argument = text.subspan(skipExBlanks(text, i), text.length);
    bang = takeBang(argument);
    return true;
}

ExError runExLine(ExServices& ex, TextSpan text) {
    TextDocument doc = ex.editor.cursorDocument();
    const uint32_t cursorLine = ex.editor.cursorRecord().cursor.line;
    const AddressSource source{doc, ex.services.view, ex.services.platform, cursorLine, &ex.memory};
    const AddressParse parse = parseAddresses(source, text);
    const auto lineCount = static_cast<int32_t>(doc.lineCount());
    if (parse.error != ExError::None) {
        return parse.error;
    }
    const uint32_t nameStart = skipExBlanks(text, parse.next);
    const uint32_t i = nameEnd(text, nameStart);
    const TextSpan name = text.subspan(nameStart, i - nameStart);
    TextSpan argument = text.subspan(skipExBlanks(text, i), text.length);
    ExRow row;
    const bool found = findExRow(name, row);
    if (!found && (!name.empty() || !argument.empty())) {
        return ExError::UnknownCommand;
    }
    if (!found) {
        // A range alone is a jump to its last line (line 1 for 0).
        if (!parse.found) {
            return ExError::None;
        }
        const auto line = static_cast<uint32_t>(std::clamp(parse.range.last, 1, lineCount));
        CursorRecord& cursor = ex.editor.cursorRecord();
        cursor.cursor = LineCol{line, firstNonBlank(doc, line)};
        cursor.cursorCopy = cursor.cursor;
        cursor.endOfLine = false;
        return ExError::None;
    }
    ExRange range = parse.range;
    const bool written = range.firstGiven || range.secondGiven;
    if (row.table == ExTable::NoRange && written) {
        return ExError::NoRangeAllowed;
    }
    // Line 0 is line 1 but to :pu, which puts above it.
    const bool zero = range.last == 0;
    range.first = std::max(range.first, 1);
    range.last = std::max(range.last, 1);
    if (written && range.last < range.first) {
        if (!swapConfirmed(ex)) {
            return ExError::Declined;
        }
        std::swap(range.first, range.last);
    }
    fillDefaults(row, range, parse.found, static_cast<int32_t>(cursorLine), lineCount);
    const bool bang = takeBang(argument);
    if (bang && !row.bangAllowed) {
        return ExError::NoBangAllowed;
    }
    if (row.handler == nullptr) {
        return ExError::NotImplemented;
    }
    ExCall call{ex, argument, range, bang, zero};
    return row.handler(call);
}

} // namespace tavik
