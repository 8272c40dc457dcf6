// The parser's step, reset and result, and the questions the engine and the mapping layer ask
// about its state.
#include "CommandParser.h"

#include "ParseStates.h"
#include "document/WindowEditor.h"

namespace tavik {

// The member initializers leave state_ null while the line is closed, a pair checkInvariant
// rejects, so the reset must run before the first key to install dispatchKey.
CommandParser::CommandParser() {
    resetParser(false);
}

bool CommandParser::parserStep(KeyStroke key, bool recording, KeyContext& context) {
    recordingFlag_ = recording;
    // complete_ and restoreCursor_ describe one key only, so they are cleared ahead of the Alt
    // test: after an Alt key isComplete is false as well.
    complete_ = false;
    restoreCursor_ = false;
    // Alt keys open the host's menus. isChar ignores modifiers, so letting one into a state
    // would make Alt+g complete "gg" and Alt+x the argument of "f" besides opening a menu.
    if ((key.modifiers & kAlt) != 0) {
        // An open line keeps its text through an Alt key. Otherwise the half-typed command is
        // dropped, and passing visual_ back keeps the parser serving the same mode.
        if (!commandLine_.isOpen()) {
            resetParser(visual_);
        }
        return false;
    }
    keyContext_ = &context;
    if (commandLine_.isOpen()) {
        commandLine_.handleKey(*this, key, context.registers);
    } else {
        if (key.kind == KeyKind::Char) {
            (void)typedKeys_.appendChar(static_cast<WideChar>(key.code));
        }
        // countEnd_ does not use up the key that ends the count. state_ is read only after the
        // handler returns, so whatever state it leaves in place receives the same key.
        if (digitFilter_ != nullptr && !digitFilter_(key)) {
            countEnd_(*this, key);
        }
        if (state_ != nullptr) {
            state_(*this, key);
        }
    }
    keyContext_ = nullptr;
    return true;
}

ParsedCommand CommandParser::finishCommand() const {
    ParsedCommand command = result_;
    // There is one counter for both uses: count_ 3 gives motionCount 3 and commandCount 0 when a
    // motion is present, and the reverse when there is none.
    if (command.motionId != MotionId::None) {
        command.motionCount = count_;
        command.commandCount = 0;
    } else {
        command.commandCount = count_;
        command.motionCount = 0;
    }
    return command;
}

void CommandParser::resetParser(bool visual) {
    typedKeys_.clear();
    visual_ = visual;
    complete_ = false;
    digitFilter_ = nullptr;
    countEnd_ = nullptr;
    state_ = &ParseStates::dispatchKey;
    countDigits_ = 0;
    awaitingCommand_ = CommandId::None;
    awaitingMotion_ = MotionId::None;
    count_ = 0;
    incsearchActive_ = false;
    searchOrigin_ = LineCol{};
    searchBackward_ = false;
    promptChar_ = 0;
    // The line has to close here because state_ was set above, and an open line must have no
    // state.
    commandLine_.close();
    restoreCursor_ = false;
    needsChar_ = false;
    pendingHigh_ = 0;
    operatorPending_ = false;
    result_ = ParsedCommand{};
}

bool CommandParser::isOperatorPendingState() const {
    return operatorPending_ && state_ == &ParseStates::dispatchKey;
}

bool CommandParser::inPrefixState() const {
    return state_ == &ParseStates::gPrefix || state_ == &ParseStates::gMotionPrefix ||
           state_ == &ParseStates::zPrefix || state_ == &ParseStates::zAbortPrefix ||
           state_ == &ParseStates::bigZPrefix;
}

bool CommandParser::atCommandKey() const {
    return !commandLine_.isOpen() &&
           (state_ == &ParseStates::dispatchKey || state_ == &ParseStates::appendDigit);
}

bool CommandParser::isIdle() const {
    // The state alone does not prove idleness: an operator can be pending while dispatchKey is
    // again the current state, so each recorded part is tested too.
    return state_ == &ParseStates::dispatchKey && !complete_ && digitFilter_ == nullptr &&
           count_ == 0 && !operatorPending_ && result_.commandId == CommandId::None &&
           result_.registerName == 0 && !result_.forceType;
}

TextSpan CommandParser::typedKeys() const {
    return commandLine_.isOpen() ? commandLine_.lineText() : typedKeys_.span();
}

bool CommandParser::checkInvariant() const {
    // An open line with a state, or a closed line without one, breaks the rule; a completed
    // command is exempt.
    if (commandLine_.isOpen() != (state_ == nullptr) && !complete_) {
        return false;
    }
    if ((digitFilter_ == nullptr) != (countEnd_ == nullptr)) {
        return false;
    }
    if (countDigits_ < 0 || countDigits_ > kMaxCount || count_ < 0 || count_ > kMaxCount) {
        return false;
    }
    return commandLine_.checkInvariant();
}

LineCol CommandParser::keyCursor() const {
    // Outside parserStep, or when the context carries no cursor, the default position is returned.
    if (keyContext_ == nullptr || keyContext_->cursor == nullptr) {
        return LineCol{};
    }
    return keyContext_->cursor->cursor;
}

} // namespace tavik
