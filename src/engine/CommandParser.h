// The NORMAL and VISUAL mode command parser: a state machine whose states are handler functions,
// collecting count, register, command and motion into a ParsedCommand, and owning the command
// line that ":", "/" and "?" open.
#pragma once

#include "CommandLine.h"
#include "KeyContext.h"
#include "document/Positions.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "vocabulary/CommandId.h"
#include "vocabulary/KeyStroke.h"
#include "vocabulary/MotionId.h"
#include "vocabulary/ParsedCommand.h"

#include <cstdint>

namespace tavik {

class CommandParser;

/// A parse state: takes one key and records what it means, then names the next state,
/// completes the command or resets the parser.
using ParseState = void (*)(CommandParser&, KeyStroke);

/// Accepts the keys that continue a count being typed.
using KeyFilter = bool (*)(KeyStroke);

/// Counts stop growing here, so that no run of digits overflows.
inline constexpr int32_t kMaxCount = 999999999;

class CommandParser {
public:
    CommandParser();

    /// Hands one key to the command line when it is open, otherwise to the current state.
    /// recording tells "q" whether it stops a recording. False for a key with Alt: such a key
    /// belongs to the host's menus and discards a half-typed command.
    bool parserStep(KeyStroke key, bool recording, KeyContext& context);
    /// The command the last key completed: the count goes to the motion when there is one,
    /// otherwise to the command.
    ParsedCommand finishCommand() const;
    /// Back to the initial state, serving VISUAL mode when visual is set. The recording flag
    /// and the incsearch option are inputs of the next key and stay as they are.
    void resetParser(bool visual);

    /// The last key completed a command.
    bool isComplete() const { return complete_; }
    /// An operator waits for its motion and no count is being typed after it.
    bool isOperatorPendingState() const;
    /// Inside a "g", "z" or "Z" prefix, where no mapping applies.
    bool inPrefixState() const;
    /// The next key begins a command, a motion or a count; any other state awaits the second
    /// key of a prefix or a name, which no mapping changes.
    bool atCommandKey() const;
    /// An operator waits for its motion, also while a count is typed after it.
    bool operatorPending() const { return operatorPending_; }
    /// A character argument of f, F, t, T or r is awaited.
    bool needsChar() const { return needsChar_; }
    /// Nothing of a command has been typed since the last reset.
    bool isIdle() const;
    bool isVisual() const { return visual_; }

    bool commandLineOpen() const { return commandLine_.isOpen(); }
    const CommandLine& commandLine() const { return commandLine_; }
    /// What the status line shows: the keys typed so far, or the command line while it is open.
    TextSpan typedKeys() const;

    /// A "/" or "?" line holds a pattern and the engine shows its match as it is typed.
    bool incsearchActive() const { return incsearchActive_; }
    /// The search line was emptied: the engine puts the cursor back at the search origin.
    bool restoreCursor() const { return restoreCursor_; }
    /// The cursor when "/" or "?" was typed.
    LineCol searchOrigin() const { return searchOrigin_; }
    bool searchBackward() const { return searchBackward_; }
    /// The prompt of the open line: ":", "/" or "?".
    WideChar promptChar() const { return promptChar_; }
    /// The engine copies its incsearch option here before each key.
    void setIncsearchOption(bool on) { incsearchOption_ = on; }

    /// The state and the command line agree: no state while the line is open, a count filter
    /// only together with its end handler.
    bool checkInvariant() const;

private:
    friend struct ParseStates;

    /// The cursor of the key being handled; the origin of a search.
    LineCol keyCursor() const;

    WideString typedKeys_;
    bool visual_ = false;
    bool complete_ = false;
    KeyFilter digitFilter_ = nullptr;
    ParseState countEnd_ = nullptr;
    ParseState state_ = nullptr;
    int32_t countDigits_ = 0;
    CommandId awaitingCommand_ = CommandId::None;
    MotionId awaitingMotion_ = MotionId::None;
    int32_t count_ = 0;
    bool incsearchActive_ = false;
    LineCol searchOrigin_;
    bool searchBackward_ = false;
    WideChar promptChar_ = 0;
    CommandLine commandLine_;
    bool recordingFlag_ = false;
    /// Set only while parserStep runs.
    KeyContext* keyContext_ = nullptr;
    bool restoreCursor_ = false;
    bool needsChar_ = false;
    /// The first half of a surrogate pair typed as a command's character, until the second.
    WideChar pendingHigh_ = 0;
    bool operatorPending_ = false;
    bool incsearchOption_ = false;
    ParsedCommand result_;
};

} // namespace tavik
