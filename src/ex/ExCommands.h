// The ex command tables and the handlers they name; internal to the ex layer.
#pragma once

#include "ExAddress.h"
#include "ExLine.h"
#include "motions/PatternProgram.h"

#include <cstdint>

namespace tavik {

/// One call of a handler: the argument after the name (leading blanks and a "!" removed), the
/// range with its defaults filled in, and the bang form.
struct ExCall {
    ExServices& ex;
    TextSpan argument;
    ExRange range;
    bool bang = false;
    /// The range's last address is 0.
    bool zeroWritten = false;
};

using ExHandler = ExError (*)(ExCall& call);

/// Default-range codes: the first end when none was written, the last when no second was.
enum class DefaultFirst : int32_t { CursorLine = 1, FirstLine = 4 };
enum class DefaultLast : int32_t { First = 2, NextLine = 3, LastLine = 4 };

/// Which table a row belongs to: its range and "!" checks differ.
enum class ExTable { Range, File, NoRange };

struct ExRow {
    ExTable table = ExTable::Range;
    const char* abbreviation = "";
    const char* rest = "";
    /// Null for rows whose commands are not implemented yet.
    ExHandler handler = nullptr;
    bool bangAllowed = false;
    DefaultFirst defaultFirst = DefaultFirst::CursorLine;
    DefaultLast defaultLast = DefaultLast::First;
};

/// The first row whose name matches, searching the range table, then (for a non-empty name)
/// the file-command table, then the no-range table; false when none does.
bool findExRow(TextSpan name, ExRow& out);

/// The command of a line that begins with its name, no address before it: its row, whether
/// "!" follows the name, and the argument; false otherwise or when no row has the name.
bool leadingExCommand(TextSpan text, ExRow& row, bool& bang, TextSpan& argument);

/// A leading character that is not a digit or a double quote (which begins a comment) names the
/// register, and is removed with the blanks after it; characters from 128 up name no register.
uint8_t takeRegisterName(TextSpan& argument);
/// A leading count N makes the range the N lines from its last line (0 counts as 1).
void takeCount(TextSpan argument, ExRange& range, int32_t lineCount);
/// takeCount, then nothing but blanks and a comment.
ExError takeCountToEnd(TextSpan argument, ExCall& call);

/// How printLine shows a line, the bits together: as it is, after its number, and as vim's
/// :list does.
inline constexpr uint32_t kPrintPlain = 0;
inline constexpr uint32_t kPrintNumbered = 1;
inline constexpr uint32_t kPrintListed = 2;
/// Gives line to the output area as style says.
void printLine(ExServices& ex, uint32_t line, uint32_t style);

ExError exDelete(ExCall& call);
ExError exYank(ExCall& call);
ExError exJoin(ExCall& call);
ExError exPut(ExCall& call);
ExError exCopy(ExCall& call);
ExError exMove(ExCall& call);
ExError exIndent(ExCall& call);
ExError exOutdent(ExCall& call);
ExError exPrint(ExCall& call);
ExError exNumber(ExCall& call);
ExError exDeleteMarks(ExCall& call);
ExError exNohlsearch(ExCall& call);
ExError exUndo(ExCall& call);
ExError exRedo(ExCall& call);
ExError exComment(ExCall& call);
ExError exSubstitute(ExCall& call);
ExError exRepeatSubstitute(ExCall& call);
ExError exGlobal(ExCall& call);
ExError exNormal(ExCall& call);
ExError exSort(ExCall& call);
ExError exVglobal(ExCall& call);
ExError exBuffer(ExCall& call);
ExError exNextBuffer(ExCall& call);
ExError exPreviousBuffer(ExCall& call);
ExError exListBuffers(ExCall& call);
ExError exDeleteBuffer(ExCall& call);
ExError exSplit(ExCall& call);
ExError exNew(ExCall& call);
ExError exQuit(ExCall& call);
ExError exEdit(ExCall& call);
ExError exWriteQuit(ExCall& call);
ExError exWrite(ExCall& call);
ExError exWriteAll(ExCall& call);
ExError exQuitAll(ExCall& call);
ExError exCloseWindow(ExCall& call);
ExError exFileInfo(ExCall& call);
ExError exWriteQuitAll(ExCall& call);

/// Reads a pattern up to an unescaped delimiter; an empty one is the last search (reused).
/// next is where the text after its closing delimiter begins.
ExError readDelimitedPattern(ExServices& ex, TextSpan text, WideChar delimiter,
                             CompiledPattern& out, uint32_t& next, bool& reused);
/// The pattern of :s or :g becomes the last substitute pattern and, when new, the last search.
void rememberPattern(ExServices& ex, const CompiledPattern& pattern, bool reused);

} // namespace tavik
