// The ex commands that print lines or act on the engine's state rather than the text: p, nu
// and #, delm, noh, u and red, and the comment.
#include "ExChars.h"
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

/// 1 for a lower-case letter, 2 an upper-case one, 3 a digit, 0 anything else: the kinds a
/// range of marks keeps to.
int32_t markNameKind(WideChar ch) {
    if (ch >= u'a' && ch <= u'z') {
        return 1;
    }
    if (ch >= u'A' && ch <= u'Z') {
        return 2;
    }
    return isExDigit(ch) ? 3 : 0;
}

/// The marks vim's :delm takes that are no letter or digit.
bool isSpecialMarkName(WideChar ch) {
    for (const char* c = "\"^.[]<>"; *c != '\0'; ++c) {
        if (ch == static_cast<WideChar>(*c)) {
            return true;
        }
    }
    return false;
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
    const TextSpan argument = call.argument;
    if (argument.empty()) {
        return ExError::ArgumentRequired;
    }
    // The whole argument is read before a mark goes, so that a bad one deletes none.
    for (const bool deleting : {false, true}) {
        for (uint32_t i = 0; i < argument.length; ++i) {
            const WideChar from = argument[i];
            WideChar to = from;
            if (isExBlank(from)) {
                continue;
            }
            const int32_t kind = markNameKind(from);
            if (kind != 0 && i + 1 < argument.length && argument[i + 1] == u'-') {
                // As vim: "a-d" names the marks a to d, both ends of one kind.
                to = i + 2 < argument.length ? argument[i + 2] : WideChar{0};
                if (markNameKind(to) != kind || to < from) {
                    return ExError::InvalidArgument;
                }
                i += 2;
            } else if (kind == 0 && !isSpecialMarkName(from)) {
                return ExError::InvalidArgument;
            }
            for (WideChar name = from; deleting && name <= to; ++name) {
                call.ex.editor.deleteMark(name);
            }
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
