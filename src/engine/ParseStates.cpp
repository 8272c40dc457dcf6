// The initial state, the counts, the handlers that the key tables name, the argument states
// and the command-line actions of the parser.
#include "ParseStates.h"

#include "ParserTables.h"
#include "foundation/TextChars.h"

namespace tavik {
namespace {

const KeyTable<CommandId>& commandIds(const CommandParser& p) {
    return p.isVisual() ? kVisualCommandIds : kNormalCommandIds;
}

// The operators whose own last key, typed again, means "count lines from the cursor".
struct DoubledOperator {
    CommandId id;
    char key;
    /// The case operators also double with their whole name: gUgU as gUU.
    bool afterG;
    const char* description;
};

constexpr DoubledOperator kDoubledOperators[] = {
    {CommandId::Yank, 'y', false, "yy yanks [count] lines"},
    {CommandId::Change, 'c', false, "cc changes [count] lines"},
    {CommandId::Delete, 'd', false, "dd deletes [count] lines"},
    {CommandId::ShiftRight, '>', false, ">> shifts [count] lines right"},
    {CommandId::ShiftLeft, '<', false, "<< shifts [count] lines left"},
    {CommandId::Format, '=', false, "== formats [count] lines"},
    {CommandId::UpperCase, 'U', true, "gUU and gUgU make [count] lines upper case"},
    {CommandId::LowerCase, 'u', true, "guu and gugu make [count] lines lower case"},
    {CommandId::ToggleCase, '~', true, "g~~ and g~g~ switch the case of [count] lines"},
};

// Callers compute n in 64 bits, so a product of two counts arrives whole and is cut to kMaxCount
// here; only the upper end is bounded, as counts are never negative.
int32_t clampCount(int64_t n) {
    return n > kMaxCount ? kMaxCount : static_cast<int32_t>(n);
}

// Digits come out lowest first and are appended in reverse: 42 is stored as 2, 4 and written as
// "42". Ten places hold the largest int32_t, and the do loop writes a single 0 for zero. n must
// not be negative.
void appendDecimal(WideString& out, int32_t n) {
    WideChar digits[10];
    uint32_t count = 0;
    do {
        digits[count++] = static_cast<WideChar>(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) {
        out.appendChar(digits[--count]);
    }
}

} // namespace

void ParseStates::dispatchKey(CommandParser& p, KeyStroke key) {
    // While an operator is pending only the motion rows apply.
    if (p.result_.commandId == CommandId::None) {
        const KeyTable<ParseState>& modeTable = p.visual_ ? kVisualHandlers : kNormalHandlers;
        if (ParseState handler = modeTable.lookup(key); handler != nullptr) {
            handler(p, key);
            return;
        }
    }
    if (ParseState handler = kMotionHandlers.lookup(key); handler != nullptr) {
        handler(p, key);
        return;
    }
    // This comes after the motion table, so a key that is both a motion and an operator's last key
    // is taken as the motion.
    if (doublesOperator(p, key, false)) {
        completeMotion(p, MotionId::CurrentLine, 0);
        return;
    }
    drop(p);
}

// Without afterG every row can match, so gUU is found by its last U. With afterG only the case
// operators match: gUgU doubles, while a d typed after dg does not.
bool ParseStates::doublesOperator(const CommandParser& p, KeyStroke key, bool afterG) {
    for (const DoubledOperator& doubled : kDoubledOperators) {
        if (doubled.id == p.result_.commandId && isChar(key, doubled.key) &&
            (doubled.afterG || !afterG)) {
            return true;
        }
    }
    return false;
}

// The rows bring only 1 to 9 here, since 0 is a motion; a 0 counts as a digit only once
// digitFilter_ is set. The digits gather apart from count_, which may already hold a count typed
// before the operator.
void ParseStates::startCount(CommandParser& p, KeyStroke key) {
    p.countDigits_ = static_cast<int32_t>(key.code - '0');
    p.state_ = &appendDigit;
    p.digitFilter_ = &isCountDigit;
    p.countEnd_ = &endCount;
}

void ParseStates::appendDigit(CommandParser& p, KeyStroke key) {
    // Widened before multiplying, so a long run of digits stays at kMaxCount instead of
    // overflowing.
    p.countDigits_ = clampCount(int64_t{p.countDigits_} * 10 + (key.code - '0'));
}

void ParseStates::endCount(CommandParser& p, KeyStroke) {
    // A count_ of 0 means none was typed yet. In 2d3w the first count makes it 2 and the second
    // makes it 2 * 3 = 6.
    p.count_ = p.count_ == 0 ? p.countDigits_ : clampCount(int64_t{p.count_} * p.countDigits_);
    p.countDigits_ = 0;
    p.state_ = &dispatchKey;
    p.digitFilter_ = nullptr;
    p.countEnd_ = nullptr;
}

bool ParseStates::isCountDigit(KeyStroke key) {
    return key.kind == KeyKind::Char && key.code >= '0' && key.code <= '9';
}

void ParseStates::motionKey(CommandParser& p, KeyStroke key) {
    completeMotion(p, kMotionIds.lookup(key), 0);
}

void ParseStates::commandKey(CommandParser& p, KeyStroke key) {
    completeCommand(p, commandIds(p).lookup(key), 0);
}

void ParseStates::operatorKey(CommandParser& p, KeyStroke key) {
    applyOperator(p, commandIds(p).lookup(key));
}

void ParseStates::findCharKey(CommandParser& p, KeyStroke key) {
    p.awaitingMotion_ = kMotionIds.lookup(key);
    // Set for f, F, t and T but not for the mark jumps: a mark name is not text to be searched
    // for, and the mapping layer has a class of its own for character arguments.
    p.needsChar_ = true;
    p.state_ = &charArgument;
}

void ParseStates::markJumpKey(CommandParser& p, KeyStroke key) {
    p.awaitingMotion_ = kMotionIds.lookup(key);
    p.state_ = &charArgument;
}

void ParseStates::charCommandKey(CommandParser& p, KeyStroke key) {
    const CommandId id = commandIds(p).lookup(key);
    awaitCommandChar(p, id);
    // Of the commands that come here, r takes a character of text, while @ takes a register name.
    p.needsChar_ = id == CommandId::ReplaceChar;
}

void ParseStates::markKey(CommandParser& p, KeyStroke) {
    // After an operator this replaces it: "dma" sets mark a.
    awaitCommandChar(p, CommandId::SetMark);
}

// While recording, q needs no register and completes with a character of 0; otherwise the next key
// names the register.
void ParseStates::recordKey(CommandParser& p, KeyStroke) {
    if (p.recordingFlag_) {
        completeCommand(p, CommandId::Record, 0);
    } else {
        awaitCommandChar(p, CommandId::Record);
    }
}

void ParseStates::registerKey(CommandParser& p, KeyStroke) {
    p.state_ = &registerName;
}

void ParseStates::searchKey(CommandParser& p, KeyStroke key) {
    const auto prompt = static_cast<WideChar>(key.code);
    // The origin is taken before the line opens. A pending operator and its count stay in place,
    // so d/ deletes up to the match once the line is entered.
    p.searchOrigin_ = p.keyCursor();
    p.searchBackward_ = prompt == u'?';
    p.promptChar_ = prompt;
    openLine(p, TextSpan(&prompt, 1), &searchEntered, &searchEdited);
}

void ParseStates::colonKey(CommandParser& p, KeyStroke) {
    WideString text;
    if (p.visual_) {
        text.assignAscii(":'<,'>");
    } else if (p.count_ >= 2) {
        text.assignAscii(":.,.+");
        appendDecimal(text, p.count_ - 1);
    } else {
        text.assignAscii(":");
    }
    // The count now lives in the range, 3: giving ":.,.+2", so it must not also reach the command.
    // In VISUAL mode, or when it is 1, it is simply dropped.
    p.count_ = 0;
    p.promptChar_ = u':';
    openLine(p, text.span(), &exEntered, nullptr);
}

// Neither completes the command nor changes the state, so the motion is still awaited; typing a
// second such key replaces the first, and dvV is linewise.
void ParseStates::forceKindKey(CommandParser& p, KeyStroke key) {
    p.result_.forceType = true;
    if (isChar(key, 'v')) {
        p.result_.forcedKind = static_cast<int32_t>(RangeKind::Characterwise);
    } else if (isChar(key, 'V')) {
        p.result_.forcedKind = static_cast<int32_t>(RangeKind::Linewise);
    } else {
        p.result_.forcedKind = static_cast<int32_t>(RangeKind::Blockwise);
    }
}

void ParseStates::charArgument(CommandParser& p, KeyStroke key) {
    const bool neededChar = p.needsChar_;
    // Cleared before any exit, and put back only when a high half makes the parser wait for one
    // more key.
    p.needsChar_ = false;
    const WideChar high = p.pendingHigh_;
    p.pendingHigh_ = 0;
    if (key.kind != KeyKind::Char) {
        drop(p);
        return;
    }
    const auto ch = static_cast<WideChar>(key.code);
    // A character beyond the Basic Multilingual Plane comes as two keys, its halves.
    if (high == 0 && isHighSurrogate(ch)) {
        p.pendingHigh_ = ch;
        p.needsChar_ = neededChar;
        return;
    }
    if (high != 0 && isLowSurrogate(ch)) {
        // A waiting motion takes precedence over a waiting command. The high half travels as the
        // usual character and the low half in its own field.
        if (p.awaitingMotion_ != MotionId::None) {
            p.result_.motionCharLow = ch;
            completeMotion(p, p.awaitingMotion_, high);
        } else {
            p.result_.commandCharLow = ch;
            completeCommand(p, p.awaitingCommand_, high);
        }
        return;
    }
    if (p.awaitingMotion_ != MotionId::None) {
        completeMotion(p, p.awaitingMotion_, ch);
    } else {
        completeCommand(p, p.awaitingCommand_, ch);
    }
}

void ParseStates::registerName(CommandParser& p, KeyStroke key) {
    if (key.kind != KeyKind::Char) {
        drop(p);
        return;
    }
    // Any character is taken here; whether it names a register is the register store's matter.
    p.result_.registerName = static_cast<uint8_t>(key.code & 0xFFu);
    // The register is only noted: a count typed before it is kept, and the command key is still to
    // come.
    p.state_ = &dispatchKey;
}

void ParseStates::searchEntered(CommandParser& p) {
    copyLineText(p);
    // The variant letter carries the direction: x for backward, 0 for forward.
    completeMotion(p, MotionId::Search, p.searchBackward_ ? u'x' : 0);
}

void ParseStates::searchEdited(CommandParser& p) {
    // The line's text includes the prompt, so a length of 1 is an empty pattern. Emptying the
    // pattern asks for the cursor to be restored instead of searching; with the option off neither
    // flag is set.
    const bool pattern = p.commandLine_.lineText().length > 1;
    p.incsearchActive_ = p.incsearchOption_ && pattern;
    p.restoreCursor_ = p.incsearchOption_ && !pattern;
}

void ParseStates::exEntered(CommandParser& p) {
    copyLineText(p);
    completeCommand(p, CommandId::ExLine, 0);
}

void ParseStates::completeCommand(CommandParser& p, CommandId id, WideChar ch) {
    p.result_.commandId = id;
    p.result_.commandChar = ch;
    p.complete_ = true;
}

// commandId is left alone: a pending operator acts over the motion, and None means the cursor just
// moves.
void ParseStates::completeMotion(CommandParser& p, MotionId id, WideChar ch) {
    p.result_.motionId = id;
    p.result_.motionChar = ch;
    p.complete_ = true;
}

// Q passes None as its id, so operatorPending_ is set while commandId stays empty, and dispatchKey
// then still consults the mode's table first.
void ParseStates::applyOperator(CommandParser& p, CommandId id) {
    p.result_.commandId = id;
    if (p.visual_) {
        p.complete_ = true;
        return;
    }
    p.operatorPending_ = true;
    p.state_ = &dispatchKey;
}

void ParseStates::awaitCommandChar(CommandParser& p, CommandId id) {
    p.awaitingCommand_ = id;
    p.state_ = &charArgument;
}

void ParseStates::openLine(CommandParser& p, TextSpan text, LineAction enter, LineAction change) {
    p.commandLine_.open(text, enter, change);
    // With no state set, keys belong to the open line until its enter action completes the
    // command.
    p.state_ = nullptr;
}

void ParseStates::copyLineText(CommandParser& p) {
    p.result_.text.assign(p.commandLine_.body());
}

} // namespace tavik
