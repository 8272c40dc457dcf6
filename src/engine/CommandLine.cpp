// The editing keys and the history of the command line.
#include "CommandLine.h"

#include "CommandParser.h"
#include "commands/RegisterStore.h"
#include "foundation/CharClass.h"
#include "vocabulary/KeyCodes.h"

#include <string>

namespace tavik {

// The text must hold at least the prompt character, which stays at index 0; the cursor starts
// behind the last character. The history is left alone, so it carries over from one line to the
// next.
void CommandLine::open(TextSpan text, LineAction enterAction, LineAction changeAction) {
    lineText_.assign(text);
    cursor_ = static_cast<int32_t>(length());
    isOpen_ = true;
    enterAction_ = enterAction;
    changeAction_ = changeAction;
    browsing_ = false;
    awaitingRegister_ = false;
}

void CommandLine::close() {
    lineText_.clear();
    cursor_ = 0;
    isOpen_ = false;
    enterAction_ = nullptr;
    changeAction_ = nullptr;
    browsing_ = false;
    awaitingRegister_ = false;
}

// The requested length reaches one past the end of the line, so this counts on subspan cutting it
// off there.
TextSpan CommandLine::body() const {
    TextSpan line = lineText();
    return line.subspan(1, line.length);
}

// A closed line passes whatever its other fields hold. An open one keeps its prompt, and the
// cursor stays between 1 and the length, never in front of the prompt. A change action is
// optional, an enter action is not.
bool CommandLine::checkInvariant() const {
    if (!isOpen_) {
        return true;
    }
    return length() >= 1 && cursor_ >= 1 && cursorIndex() <= length() && enterAction_ != nullptr;
}

void CommandLine::handleKey(CommandParser& parser, KeyStroke key, RegisterStore* registers) {
    // Only a character key ends the wait for a register name: after Ctrl-R, an arrow key still
    // moves the cursor and the next character is then taken as the name.
    if (awaitingRegister_ && key.kind == KeyKind::Char) {
        awaitingRegister_ = false;
        insertRegister(parser, key.code & 0xFFFFu, registers);
        return;
    }
    if (key.kind == KeyKind::VirtualKey) {
        if (isVirtualKey(key, kVkUp)) {
            browse(parser, -1);
        } else if (isVirtualKey(key, kVkDown)) {
            browse(parser, 1);
        } else if (isVirtualKey(key, kVkLeft)) {
            moveCursor(cursor_ - 1);
        } else if (isVirtualKey(key, kVkRight)) {
            moveCursor(cursor_ + 1);
        } else if (isVirtualKey(key, kVkHome)) {
            moveCursor(1);
        } else if (isVirtualKey(key, kVkEnd)) {
            moveCursor(static_cast<int32_t>(length()));
        } else if (isVirtualKey(key, kVkDelete) && cursorIndex() < length()) {
            eraseAt(cursorIndex(), 1);
            edited(parser);
        }
        return;
    }
    if (key.kind != KeyKind::Char) {
        return;
    }
    const uint32_t code = key.code & 0xFFFFu;
    switch (code) {
    case kEnter:
        // The action reads the text, which stays until the parser is reset.
        remember();
        // The flag drops before the action runs, so that a line the action opens stays open.
        // close() would not do here, since it clears both the text and the action about to be
        // called.
        isOpen_ = false;
        enterAction_(parser);
        return;
    case kEsc:
    case kCtrlC:
        cancel(parser);
        return;
    case kBackspace:
        // Backspace on the bare prompt gives up the line. With text present but the cursor right
        // behind the prompt, it does nothing.
        if (length() == 1) {
            cancel(parser);
        } else if (cursor_ > 1) {
            eraseBeforeCursor(cursorIndex() - 1);
            edited(parser);
        }
        return;
    case kCtrlU:
        if (cursor_ > 1) {
            eraseBeforeCursor(1);
            edited(parser);
        }
        return;
    case ctrlChar('R'):
        awaitingRegister_ = true;
        return;
    case ctrlChar('Y'):
        if (registers != nullptr) {
            yankLine(*registers);
        }
        return;
    case kCtrlW:
        if (uint32_t start = wordStartBeforeCursor(); start < cursorIndex()) {
            eraseBeforeCursor(start);
            edited(parser);
        }
        return;
    default:
        break;
    }
    // Tab is the one control character that can be typed into the line; the others without a case
    // above are ignored.
    if (code == kTab || (code >= 32 && code != kDel)) {
        const auto ch = static_cast<WideChar>(code);
        insertText(TextSpan(&ch, 1));
        edited(parser);
    }
}

// The cursor advances only by the characters kept: "bc" put into ":ad" at cursor 2 gives ":abcd"
// with the cursor at 4. Callers report the change themselves, so a register of many lines causes
// one notification.
void CommandLine::insertText(TextSpan text) {
    const uint32_t at = cursorIndex();
    // Zeros would end the line; a register's text may be long, so it is gathered in one go.
    std::u16string inserted;
    inserted.reserve(text.length);
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] != 0) {
            inserted.push_back(text[i]);
        }
    }
    cursor_ += static_cast<int32_t>(inserted.size());
    WideString line;
    line.reserve(length() + static_cast<uint32_t>(inserted.size()));
    line.append(lineText().subspan(0, at));
    line.append(TextSpan(inserted.data(), static_cast<uint32_t>(inserted.size())));
    line.append(lineText().subspan(at, length()));
    lineText_ = std::move(line);
}

void CommandLine::insertRegister(CommandParser& parser, uint32_t name, RegisterStore* registers) {
    // Esc and the other control keys end the wait for a name and leave the line as it was.
    if (registers == nullptr || name < 32) {
        return;
    }
    // A name beyond eight bits has no slot of its own, like every other unknown name.
    const Register* reg =
        registers->readRegister(name < 256 ? static_cast<char>(name) : kNoRegister);
    if (reg == nullptr) {
        return;
    }
    const TextSpan text = reg->text.span();
    // The lines are joined with nothing between them: "ab" and "cd" arrive as "abcd".
    for (const RegisterLine& line : reg->lines) {
        insertText(text.subspan(line.start, line.end - line.start));
    }
    edited(parser);
}

void CommandLine::yankLine(RegisterStore& registers) const {
    registers.storeText(kNoRegister, body(), RegisterWrite{});
}

// first may not lie beyond the cursor, or the unsigned count wraps around. The count needs the old
// cursor, which is why the cursor moves last.
void CommandLine::eraseBeforeCursor(uint32_t first) {
    eraseAt(first, cursorIndex() - first);
    cursor_ = static_cast<int32_t>(first);
}

// Closes the gap by shifting the tail left, then cuts the length: removing 2 at index 1 from
// ":abcd" leaves ":cd". The range must lie within the line, and the cursor is the caller's to
// adjust.
void CommandLine::eraseAt(uint32_t index, uint32_t n) {
    const uint32_t total = length();
    WideChar* text = lineText_.mutableData();
    for (uint32_t i = index; i + n < total; ++i) {
        text[i] = text[i + n];
    }
    lineText_.truncate(total - n);
}

uint32_t CommandLine::wordStartBeforeCursor() const {
    // The prompt is not part of the word.
    return wordEraseStart(lineText(), cursorIndex(), 1);
}

// Movement is no edit: it keeps history browsing going and notifies nobody.
void CommandLine::moveCursor(int32_t to) {
    const auto end = static_cast<int32_t>(length());
    cursor_ = to < 1 ? 1 : (to > end ? end : to);
}

// A cancelled line does not enter the history.
void CommandLine::cancel(CommandParser& parser) {
    // Resetting the parser closes this line; nothing may touch it afterwards.
    parser.resetParser(parser.isVisual());
}

void CommandLine::edited(CommandParser& parser) {
    // The next Up then searches with the edited text as its new prefix.
    browsing_ = false;
    notifyChange(parser);
}

void CommandLine::notifyChange(CommandParser& parser) {
    if (changeAction_ != nullptr) {
        changeAction_(parser);
    }
}

// The prefix includes the prompt, so a line begun with "/" never recalls one begun with ":". With
// ":set a", "/foo" and ":s/x" stored, Up on ":se" starts at index 2 and settles on 0. Without a
// match, the text and the index stay as they were.
void CommandLine::browse(CommandParser& parser, int32_t step) {
    if (!browsing_) {
        if (step > 0) {
            return;
        }
        historyPrefix_.assign(lineText());
        historyIndex_ = static_cast<int32_t>(history_.count());
        browsing_ = true;
    }
    const TextSpan prefix = historyPrefix_.span();
    for (int32_t i = historyIndex_ + step; i >= 0 && i < static_cast<int32_t>(history_.count());
         i += step) {
        const TextSpan entry = history_[static_cast<uint32_t>(i)].span();
        if (entry.length >= prefix.length && entry.subspan(0, prefix.length) == prefix) {
            historyIndex_ = i;
            lineText_.assign(entry);
            cursor_ = static_cast<int32_t>(length());
            // Calling edited() here would end the browsing, and the next step would start over
            // with the recalled entry as prefix.
            notifyChange(parser);
            return;
        }
    }
}

void CommandLine::remember() {
    const auto count = static_cast<int32_t>(history_.count());
    // An entry recalled and run unchanged moves to the newest place instead of being stored twice:
    // A, B, C with A recalled becomes B, C, A. If browsing found no match, the index still equals
    // the count and the line is stored as new.
    if (browsing_ && historyIndex_ < count) {
        WideString recalled = history_[static_cast<uint32_t>(historyIndex_)];
        history_.eraseRange(static_cast<uint32_t>(historyIndex_), 1);
        // Without memory for it the entry only leaves the history.
        (void)history_.push(recalled);
        return;
    }
    // A bare prompt is not worth recalling.
    if (length() <= 1) {
        return;
    }
    WideString entry(lineText().subspan(0, kHistoryEntryLength));
    // Without memory for it the line is not remembered; nothing else depends on it.
    (void)history_.push(entry);
}

} // namespace tavik
