// The one-line editor that ":", "/" and "?" open: the line with its prompt, the cursor, the
// editing keys and the history of entered lines. The parser that opens the line says what
// Enter and each edit do.
#pragma once

#include "foundation/GrowArray.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "vocabulary/KeyStroke.h"

#include <cstdint>

namespace tavik {

class CommandParser;
class RegisterStore;

/// The longest line the history keeps, prompt included; longer lines are cut.
inline constexpr uint32_t kHistoryEntryLength = 255;

/// What the owning parser does when the line is entered or edited.
using LineAction = void (*)(CommandParser&);

class CommandLine {
public:
    /// Opens the line holding text, whose first character is the prompt, with the cursor at
    /// the end. enterAction runs on Enter; changeAction, which may be null, after every edit.
    void open(TextSpan text, LineAction enterAction, LineAction changeAction);
    /// Closes the line without running it and forgets its text; the history stays.
    void close();
    /// Edits the open line by one key. Enter adds the line to the history, closes it and runs
    /// the Enter action; Esc, Ctrl-C and Backspace on the bare prompt cancel the command
    /// through the parser. Up and Down recall entered lines that begin as the line did.
    /// Ctrl-R and a register name insert the register's lines, Ctrl-Y copies the line without
    /// its prompt into the unnamed register; with no registers both do nothing.
    void handleKey(CommandParser& parser, KeyStroke key, RegisterStore* registers);

    bool isOpen() const { return isOpen_; }
    /// The line with its prompt at index 0; after Enter it stays readable until the next reset.
    TextSpan lineText() const { return lineText_.span(); }
    /// The line without its prompt.
    TextSpan body() const;
    /// The insertion point: 1 just after the prompt, up to the length of the line.
    int32_t cursor() const { return cursor_; }
    /// The lines entered so far with their prompts, oldest first.
    const GrowArray<WideString>& history() const { return history_; }
    /// The cursor lies within the line while it is open.
    bool checkInvariant() const;

private:
    /// Inserts text at the cursor and moves the cursor past it; zero characters, which would
    /// end the line, are left out.
    void insertText(TextSpan text);
    /// The character after Ctrl-R: a control character names no register.
    void insertRegister(CommandParser& parser, uint32_t name, RegisterStore* registers);
    /// Ctrl-Y: the line without its prompt becomes the unnamed register's characterwise text.
    void yankLine(RegisterStore& registers) const;
    /// Removes the characters from first up to the cursor and puts the cursor at first.
    void eraseBeforeCursor(uint32_t first);
    void eraseAt(uint32_t index, uint32_t n);
    /// Where Ctrl-W stops: back over blanks, then over one class of characters.
    uint32_t wordStartBeforeCursor() const;
    void moveCursor(int32_t to);
    void cancel(CommandParser& parser);
    /// A key changed the text: browsing ends, so that Enter keeps the line as edited.
    void edited(CommandParser& parser);
    void notifyChange(CommandParser& parser);
    /// Shows the nearest entry in the direction (-1 older, 1 newer) that begins with the line
    /// as it was when browsing began.
    void browse(CommandParser& parser, int32_t step);
    /// Enter: the recalled entry moves to the end, or the line becomes the newest entry.
    void remember();
    uint32_t length() const { return lineText_.length(); }
    uint32_t cursorIndex() const { return static_cast<uint32_t>(cursor_); }

    WideString lineText_;
    int32_t cursor_ = 0;
    bool isOpen_ = false;
    LineAction enterAction_ = nullptr;
    LineAction changeAction_ = nullptr;
    GrowArray<WideString> history_;
    WideString historyPrefix_;
    int32_t historyIndex_ = 0;
    bool browsing_ = false;
    /// Ctrl-R was typed: the next character names a register.
    bool awaitingRegister_ = false;
};

} // namespace tavik
