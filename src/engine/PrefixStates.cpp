// The prefix states of the parser: each reads the key after its prefix from the prefix's
// planes, in the mode that decides which of its rows apply, and the handlers of those rows.
#include "ParseStates.h"

#include "ParserTables.h"

namespace tavik {

void ParseStates::afterPrefix(CommandParser& p, KeyStroke key, const PrefixPlanes& planes,
                              KeyModes mode) {
    if (const PrefixedRow* row = prefixedRow(planes, mode, key)) {
        row->handler(p, *row);
    } else {
        drop(p);
    }
}

void ParseStates::prefixedMotion(CommandParser& p, const PrefixedRow& row) {
    completeMotion(p, row.id.motion, row.arg);
}

void ParseStates::prefixedCommand(CommandParser& p, const PrefixedRow& row) {
    completeCommand(p, row.id.command, row.arg);
}

void ParseStates::prefixedOperator(CommandParser& p, const PrefixedRow& row) {
    applyOperator(p, row.id.command);
}

// The g and z keys have a row of their own after an operator, which opens the motion state.
void ParseStates::gMotionPrefix(CommandParser& p, KeyStroke key) {
    if (doublesOperator(p, key, true)) {
        completeMotion(p, MotionId::CurrentLine, 0);
        return;
    }
    afterPrefix(p, key, kGPlanes, kAfterOperator);
}

void ParseStates::gPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kGPlanes, commandMode(p));
}

void ParseStates::zPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kZPlanes, commandMode(p));
}

void ParseStates::zAbortPrefix(CommandParser& p, KeyStroke key) {
    // No z command serves after an operator, so every key resets.
    afterPrefix(p, key, kZPlanes, kAfterOperator);
}

void ParseStates::bigZPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kBigZPlanes, commandMode(p));
}

void ParseStates::windowPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kWindowPlanes, commandMode(p));
}

// The bracket and text object keys reach their state through the motion plane, in both modes
// and after an operator alike.
void ParseStates::openBracketPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kOpenBracketPlanes, pendingMode(p));
}

void ParseStates::closeBracketPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kCloseBracketPlanes, pendingMode(p));
}

void ParseStates::innerObjectPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kInnerObjectPlanes, pendingMode(p));
}

void ParseStates::aroundObjectPrefix(CommandParser& p, KeyStroke key) {
    afterPrefix(p, key, kAroundObjectPlanes, pendingMode(p));
}

} // namespace tavik
