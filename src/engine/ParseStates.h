// The states of the command parser: the initial state, the counts, the handlers that the key
// tables name, the argument states, the command-line actions and the prefix states.
#pragma once

#include "CommandParser.h"
#include "KeyRows.h"

namespace tavik {

/// Every parse state in one place, so that the states share the parser's private fields. A
/// state either completes the command, names the next state or resets the parser.
struct ParseStates {
    /// The initial state: the mode's handler table (unless a command is pending), then the
    /// motion handler table, then the doubled operator (dd, cc, yy, >>, <<, ==, gUU, guu, g~~).
    static void dispatchKey(CommandParser& p, KeyStroke key);

    /// 1..9 in any handler table: the first digit of a count.
    static void startCount(CommandParser& p, KeyStroke key);
    static void appendDigit(CommandParser& p, KeyStroke key);
    /// The first key after the digits: counts before and after an operator multiply.
    static void endCount(CommandParser& p, KeyStroke key);
    static bool isCountDigit(KeyStroke key);

    // The handlers that the key tables name.
    static void motionKey(CommandParser& p, KeyStroke key);
    static void commandKey(CommandParser& p, KeyStroke key);
    static void operatorKey(CommandParser& p, KeyStroke key);
    static void findCharKey(CommandParser& p, KeyStroke key);
    static void markJumpKey(CommandParser& p, KeyStroke key);
    static void charCommandKey(CommandParser& p, KeyStroke key);
    static void markKey(CommandParser& p, KeyStroke key);
    static void recordKey(CommandParser& p, KeyStroke key);
    static void registerKey(CommandParser& p, KeyStroke key);
    static void searchKey(CommandParser& p, KeyStroke key);
    static void colonKey(CommandParser& p, KeyStroke key);
    static void forceKindKey(CommandParser& p, KeyStroke key);
    /// The handler of a prefix key: the next key goes to the prefix state next.
    template <ParseState next> static void prefixKey(CommandParser& p, KeyStroke) {
        p.state_ = next;
    }

    /// The character after f, F, t, T, r, m, q, @, quote and backquote.
    static void charArgument(CommandParser& p, KeyStroke key);
    /// The character after the double quote.
    static void registerName(CommandParser& p, KeyStroke key);

    // The actions of the command line.
    static void searchEntered(CommandParser& p);
    static void searchEdited(CommandParser& p);
    static void exEntered(CommandParser& p);

    // The handlers of the keys after a prefix, which take the id and the variant letter from
    // their row.
    static void prefixedMotion(CommandParser& p, const PrefixedRow& row);
    static void prefixedCommand(CommandParser& p, const PrefixedRow& row);
    static void prefixedOperator(CommandParser& p, const PrefixedRow& row);

    // The prefix states.
    static void gMotionPrefix(CommandParser& p, KeyStroke key);
    static void gPrefix(CommandParser& p, KeyStroke key);
    static void zPrefix(CommandParser& p, KeyStroke key);
    static void zAbortPrefix(CommandParser& p, KeyStroke key);
    static void bigZPrefix(CommandParser& p, KeyStroke key);
    static void windowPrefix(CommandParser& p, KeyStroke key);
    static void openBracketPrefix(CommandParser& p, KeyStroke key);
    static void closeBracketPrefix(CommandParser& p, KeyStroke key);
    static void innerObjectPrefix(CommandParser& p, KeyStroke key);
    static void aroundObjectPrefix(CommandParser& p, KeyStroke key);

private:
    static void completeCommand(CommandParser& p, CommandId id, WideChar ch);
    static void completeMotion(CommandParser& p, MotionId id, WideChar ch);
    /// An operator completes at once in VISUAL mode and waits for its motion in NORMAL mode.
    static void applyOperator(CommandParser& p, CommandId id);
    /// The key after a prefix: its row in the plane of mode, or the parser resets.
    static void afterPrefix(CommandParser& p, KeyStroke key, const PrefixPlanes& planes,
                            KeyModes mode);
    /// The mode bit of the first key of a command.
    static KeyModes commandMode(const CommandParser& p) {
        return p.visual_ ? kInVisual : kInNormal;
    }
    /// After an operator the motions, otherwise the mode's keys.
    static KeyModes pendingMode(const CommandParser& p) {
        return p.operatorPending_ ? kAfterOperator : commandMode(p);
    }
    static void awaitCommandChar(CommandParser& p, CommandId id);
    static void openLine(CommandParser& p, TextSpan text, LineAction enter, LineAction change);
    /// The open line without its prompt, cut to fit the command's text.
    static void copyLineText(CommandParser& p);
    /// The key, or with afterG the key after g, doubles the pending operator (dd, gUgU).
    static bool doublesOperator(const CommandParser& p, KeyStroke key, bool afterG);
    static void drop(CommandParser& p) { p.resetParser(p.visual_); }
};

} // namespace tavik
