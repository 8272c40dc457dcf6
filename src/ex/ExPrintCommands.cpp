// The ex commands that print lines or act on the engine's state rather than the text: p, nu
// and #, delm, noh, u and red, and the comment.
#include "ExCommands.h"

#include "document/WindowEditor.h"
#include "motions/Motion.h"

#include <cstdio>

namespace tavik {

namespace {

/// The longest line nu composes, number and blank included.
constexpr uint32_t kNumberedLineLimit = 1022;

/// As vim's :list shows them: a control character as ^ and its letter, and $ at the end.
void appendListed(TextSpan text, WideString& out) {
    for (uint32_t i = 0; i < text.length; ++i) {
        const WideChar ch = text[i];
        if (ch < 0x20 || ch == 0x7f) {
            out.appendChar(u'^');
            out.appendChar(ch == 0x7f ? u'?' : static_cast<WideChar>(ch + 0x40));
        } else {
            out.appendChar(ch);
        }
    }
    out.appendChar(u'$');
}

ExError printRange(ExCall& call, bool numbered) {
    TextDocument doc = call.ex.editor.cursorDocument();
    if (const ExError error = takeCountToEnd(call.argument, call); error != ExError::None) {
        return error;
    }
    for (int32_t line = call.range.first; line <= call.range.last; ++line) {
        printLine(call.ex, static_cast<uint32_t>(line), numbered ? kPrintNumbered : kPrintPlain);
    }
    // As in vim, the cursor ends on the first non-blank of the last line printed.
    CursorRecord& cursor = call.ex.editor.cursorRecord();
    const auto last = static_cast<uint32_t>(call.range.last);
    cursor.cursor = LineCol{last, firstNonBlank(doc, last)};
    cursor.cursorCopy = cursor.cursor;
    cursor.endOfLine = false;
    return ExError::None;
}

} // namespace

void printLine(ExServices& ex, uint32_t line, uint32_t style) {
    TextDocument doc = ex.editor.cursorDocument();
    WideString out;
    if ((style & kPrintNumbered) != 0) {
        char number[16];
        (void)std::snprintf(number, sizeof number, "%*u ", 6, static_cast<unsigned>(line));
        out.appendAscii(AsciiSpan(number));
    }
    if ((style & kPrintListed) != 0) {
        appendListed(doc.lineText(line), out);
    } else {
        out.append(doc.lineText(line));
    }
    if ((style & kPrintNumbered) != 0 && out.length() > kNumberedLineLimit) {
        out.truncate(kNumberedLineLimit);
    }
    ex.printed.push_back(std::move(out));
}

ExError exPrint(ExCall& call) {
    return printRange(call, false);
}

ExError exNumber(ExCall& call) {
    return printRange(call, true);
}

ExError exDeleteMarks(ExCall& call) {
    for (uint32_t i = 0; i < call.argument.length; ++i) {
        if (call.argument[i] != u' ' && call.argument[i] != u'\t') {
            call.ex.editor.deleteMark(call.argument[i]);
        }
    }
    return ExError::None;
}

ExError exNohlsearch(ExCall& call) {
    call.ex.clearHighlight = true;
    return ExError::None;
}

ExError exUndo(ExCall& call) {
    call.ex.history = HistoryRequest::Undo;
    return ExError::None;
}

ExError exRedo(ExCall& call) {
    call.ex.history = HistoryRequest::Redo;
    return ExError::None;
}

ExError exComment(ExCall&) {
    return ExError::None;
}

} // namespace tavik
