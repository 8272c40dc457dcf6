// The editing keys of the command line.
#include "CommandLine.h"

#include "CommandParser.h"
#include "KeyCodes.h"
#include "foundation/CharClass.h"

namespace tavik {

void CommandLine::open(TextSpan text, LineAction enterAction, LineAction changeAction) {
    lineText_.assign(text);
    cursor_ = static_cast<int32_t>(length());
    isOpen_ = true;
    enterAction_ = enterAction;
    changeAction_ = changeAction;
}

void CommandLine::close() {
    lineText_.clear();
    cursor_ = 0;
    isOpen_ = false;
    enterAction_ = nullptr;
    changeAction_ = nullptr;
}

TextSpan CommandLine::body() const {
    TextSpan line = lineText();
    return line.subspan(1, line.length);
}

bool CommandLine::checkInvariant() const {
    if (!isOpen_) {
        return true;
    }
    return length() >= 1 && cursor_ >= 1 && cursorIndex() <= length() && enterAction_ != nullptr;
}

void CommandLine::handleKey(CommandParser& parser, KeyStroke key) {
    if (key.kind == KeyKind::VirtualKey) {
        if (isVirtualKey(key, kVkLeft)) {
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
        isOpen_ = false;
        enterAction_(parser);
        return;
    case kEsc:
    case kCtrlC:
        cancel(parser);
        return;
    case kBackspace:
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
    case kCtrlW:
        if (uint32_t start = wordStartBeforeCursor(); start < cursorIndex()) {
            eraseBeforeCursor(start);
            edited(parser);
        }
        return;
    default:
        break;
    }
    if (code == kTab || (code >= 32 && code != kDel)) {
        insertChar(static_cast<WideChar>(code));
        edited(parser);
    }
}

void CommandLine::insertChar(WideChar ch) {
    const uint32_t end = lineText_.appendChar(ch);
    WideChar* text = lineText_.mutableData();
    for (uint32_t i = end; i > cursorIndex(); --i) {
        text[i] = text[i - 1];
    }
    text[cursorIndex()] = ch;
    ++cursor_;
}

void CommandLine::eraseBeforeCursor(uint32_t first) {
    eraseAt(first, cursorIndex() - first);
    cursor_ = static_cast<int32_t>(first);
}

void CommandLine::eraseAt(uint32_t index, uint32_t n) {
    const uint32_t total = length();
    WideChar* text = lineText_.mutableData();
    for (uint32_t i = index; i + n < total; ++i) {
        text[i] = text[i + n];
    }
    lineText_.truncate(total - n);
}

uint32_t CommandLine::wordStartBeforeCursor() const {
    TextSpan line = lineText();
    uint32_t i = cursorIndex();
    while (i > 1 && isBlankChar(line[i - 1])) {
        --i;
    }
    if (i > 1) {
        const bool word = isWordChar(line[i - 1]);
        while (i > 1 && !isBlankChar(line[i - 1]) && isWordChar(line[i - 1]) == word) {
            --i;
        }
    }
    return i;
}

void CommandLine::moveCursor(int32_t to) {
    const auto end = static_cast<int32_t>(length());
    cursor_ = to < 1 ? 1 : (to > end ? end : to);
}

void CommandLine::cancel(CommandParser& parser) {
    // Resetting the parser closes this line; nothing may touch it afterwards.
    parser.resetParser(parser.isVisual());
}

void CommandLine::edited(CommandParser& parser) {
    if (changeAction_ != nullptr) {
        changeAction_(parser);
    }
}

} // namespace tavik
