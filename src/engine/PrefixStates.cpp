// Adding a two-key command: 1. add a row to the list of its prefix below, with the id and the
// variant letter it stores; 2. mark operators as such (they wait for a motion in NORMAL mode);
// 3. add the keys and the expected command to ParserTest.cpp.
#include "ParseStates.h"

#include "vocabulary/KeyCodes.h"

#include <cstddef>

namespace tavik {
namespace {

using M = MotionId;
using C = CommandId;

using Shape = ParseStates::Shape;

struct PrefixMotion {
    WideChar key;
    MotionId id;
    WideChar arg;
};

struct PrefixCommand {
    KeyStroke key;
    CommandId id;
    WideChar arg;
    Shape shape;
};

constexpr KeyStroke ch(WideChar c) {
    return {c, KeyKind::Char, 0};
}

// After "g" wherever a motion may come.
constexpr PrefixMotion kGMotions[] = {
    {u'#', M::HashSearch, u'g'},
    {u'*', M::StarSearch, u'g'},
    {u'E', M::BigWordEndBackward, 0},
    {u'e', M::WordEndBackward, 0},
    {u'g', M::FirstLine, 0},
    {u'j', M::Down, u'g'},
    {u'k', M::Up, u'g'},
    {u'0', M::LineStart, u'g'},
    {u'$', M::LineEnd, u'g'},
    {u'^', M::FirstNonBlank, u'g'},
    {u'd', M::GotoDefinition, 0},
};

// After "g" as the first key of a command; other keys are motions.
constexpr PrefixCommand kGCommands[] = {
    {ch(u'U'), C::UpperCase, 0, Shape::Operator},
    {ch(u'q'), C::Format, 0, Shape::Operator},
    {ch(u'u'), C::LowerCase, 0, Shape::Operator},
    {ch(u'~'), C::ToggleCase, 0, Shape::Operator},
    {ch(u'v'), C::Reselect, 0, Shape::Complete},
    {ch(u'f'), C::GotoFile, 0, Shape::Complete},
    {ch(u'J'), C::Join, u'x', Shape::Complete},
    {ch(u'S'), C::NoActionGS, 0, Shape::Complete},
    {ch(u'i'), C::InsertAtLastInsert, 0, Shape::Complete},
    {ch(u'I'), C::InsertColumnZero, 0, Shape::Complete},
    {ch(u't'), C::NextDocument, 0, Shape::Complete},
    {ch(u'T'), C::PreviousDocument, 0, Shape::Complete},
    {ch(u'p'), C::PutAfter, u'x', Shape::Complete},
    {ch(u'P'), C::PutBefore, u'x', Shape::Complete},
};

constexpr PrefixCommand kZCommands[] = {
    {ch(kEnter), C::ScrollTop, u'x', Shape::Complete},
    {ch(u'-'), C::ScrollBottom, u'x', Shape::Complete},
    {ch(u'b'), C::ScrollBottom, 0, Shape::Complete},
    {ch(u't'), C::ScrollTop, 0, Shape::Complete},
    {ch(u'z'), C::ScrollMiddle, 0, Shape::Complete},
    {ch(u'.'), C::ScrollMiddle, u'x', Shape::Complete},
    {ch(u'f'), C::FoldCreate, 0, Shape::Operator},
    {ch(u'd'), C::FoldDelete, 0, Shape::Complete},
    {ch(u'o'), C::FoldOpen, 0, Shape::Complete},
    {ch(u'c'), C::FoldClose, 0, Shape::Complete},
    {ch(u'a'), C::FoldToggle, 0, Shape::Complete},
    {ch(u'A'), C::FoldToggleAll, 0, Shape::Complete},
    {ch(u'M'), C::FoldCloseAll, 0, Shape::Complete},
    {ch(u'R'), C::FoldOpenAll, 0, Shape::Complete},
};

constexpr PrefixCommand kBigZCommands[] = {
    {ch(u'Z'), C::SaveAndClose, 0, Shape::Complete},
};

constexpr PrefixCommand kWindowCommands[] = {
    {ch(kCtrlW), C::NextWindow, 0, Shape::Complete},
    {ch(u'W'), C::NextWindow, 0, Shape::Complete},
    {ch(u'w'), C::NextWindow, 0, Shape::Complete},
    {ch(u'S'), C::SplitWindow, 0, Shape::Complete},
    {ch(u's'), C::SplitWindow, 0, Shape::Complete},
    {ch(u'c'), C::CloseWindow, 0, Shape::Complete},
    {ch(u'C'), C::CloseWindow, 0, Shape::Complete},
    {ch(u'k'), C::WindowAbove, 0, Shape::Complete},
    {{kVkUp, KeyKind::VirtualKey, 0}, C::WindowAbove, 0, Shape::Complete},
    {ch(u'j'), C::WindowBelow, 0, Shape::Complete},
    {{kVkDown, KeyKind::VirtualKey, 0}, C::WindowBelow, 0, Shape::Complete},
};

constexpr PrefixMotion kOpenBracketMotions[] = {
    {u'[', M::SectionBackward, 0},
    {u']', M::SectionEndBackward, 0},
    {u'{', M::UnmatchedBraceBackward, 0},
    {u'(', M::UnmatchedParenBackward, 0},
};

constexpr PrefixMotion kCloseBracketMotions[] = {
    {u']', M::SectionForward, 0},
    {u'[', M::SectionEndForward, 0},
    {u'}', M::UnmatchedBraceForward, 0},
    {u')', M::UnmatchedParenForward, 0},
};

struct TextObject {
    WideChar key;
    MotionId inner;
    MotionId around;
};

constexpr TextObject kTextObjects[] = {
    {u'w', M::InnerWord, M::AWord},
    {u'W', M::InnerBigWord, M::ABigWord},
    {u's', M::InnerSentence, M::ASentence},
    {u'p', M::InnerParagraph, M::AParagraph},
    {u'(', M::InnerParen, M::AParen},
    {u')', M::InnerParen, M::AParen},
    {u'b', M::InnerParen, M::AParen},
    {u'{', M::InnerBrace, M::ABrace},
    {u'}', M::InnerBrace, M::ABrace},
    {u'B', M::InnerBrace, M::ABrace},
    {u'<', M::InnerAngle, M::AAngle},
    {u'>', M::InnerAngle, M::AAngle},
    {u'[', M::InnerBracket, M::ABracket},
    {u']', M::InnerBracket, M::ABracket},
    {u'\'', M::InnerSingleQuote, M::ASingleQuote},
    {u'"', M::InnerDoubleQuote, M::ADoubleQuote},
    {u't', M::InnerTag, M::ATag},
};

bool matches(KeyStroke row, KeyStroke key) {
    return row.kind == KeyKind::Char ? isChar(key, row.code) : isVirtualKey(key, row.code);
}

template <std::size_t N>
const PrefixMotion* findMotion(const PrefixMotion (&rows)[N], KeyStroke key) {
    for (const PrefixMotion& row : rows) {
        if (isChar(key, row.key)) {
            return &row;
        }
    }
    return nullptr;
}

template <std::size_t N>
const PrefixCommand* findCommand(const PrefixCommand (&rows)[N], KeyStroke key) {
    for (const PrefixCommand& row : rows) {
        if (matches(row.key, key)) {
            return &row;
        }
    }
    return nullptr;
}

const TextObject* findTextObject(KeyStroke key) {
    for (const TextObject& row : kTextObjects) {
        if (isChar(key, row.key)) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

void ParseStates::prefixCommand(CommandParser& p, CommandId id, WideChar arg, Shape shape) {
    if (shape == Shape::Operator) {
        applyOperator(p, id);
    } else {
        completeCommand(p, id, arg);
    }
}

void ParseStates::gMotionPrefix(CommandParser& p, KeyStroke key) {
    if (const PrefixMotion* row = findMotion(kGMotions, key)) {
        completeMotion(p, row->id, row->arg);
    } else {
        drop(p);
    }
}

void ParseStates::gPrefix(CommandParser& p, KeyStroke key) {
    if (const PrefixCommand* row = findCommand(kGCommands, key)) {
        prefixCommand(p, row->id, row->arg, row->shape);
    } else {
        gMotionPrefix(p, key);
    }
}

void ParseStates::zPrefix(CommandParser& p, KeyStroke key) {
    if (const PrefixCommand* row = findCommand(kZCommands, key)) {
        prefixCommand(p, row->id, row->arg, row->shape);
    } else {
        drop(p);
    }
}

void ParseStates::zAbortPrefix(CommandParser& p, KeyStroke) {
    // After an operator no z command can follow.
    drop(p);
}

void ParseStates::bigZPrefix(CommandParser& p, KeyStroke key) {
    if (const PrefixCommand* row = findCommand(kBigZCommands, key)) {
        prefixCommand(p, row->id, row->arg, row->shape);
    } else {
        drop(p);
    }
}

void ParseStates::windowPrefix(CommandParser& p, KeyStroke key) {
    if (const PrefixCommand* row = findCommand(kWindowCommands, key)) {
        prefixCommand(p, row->id, row->arg, row->shape);
    } else {
        drop(p);
    }
}

void ParseStates::openBracketPrefix(CommandParser& p, KeyStroke key) {
    if (const PrefixMotion* row = findMotion(kOpenBracketMotions, key)) {
        completeMotion(p, row->id, 0);
    } else if ((isChar(key, 'p') || isChar(key, 'P')) && !p.operatorPending_) {
        // [p and [P both put before the cursor.
        completeCommand(p, CommandId::PutBracketed, u'P');
    } else {
        drop(p);
    }
}

void ParseStates::closeBracketPrefix(CommandParser& p, KeyStroke key) {
    if (const PrefixMotion* row = findMotion(kCloseBracketMotions, key)) {
        completeMotion(p, row->id, 0);
    } else if ((isChar(key, 'p') || isChar(key, 'P')) && !p.operatorPending_) {
        completeCommand(p, CommandId::PutBracketed, static_cast<WideChar>(key.code));
    } else {
        drop(p);
    }
}

void ParseStates::innerObjectPrefix(CommandParser& p, KeyStroke key) {
    if (const TextObject* row = findTextObject(key)) {
        completeMotion(p, row->inner, 0);
    } else {
        drop(p);
    }
}

void ParseStates::aroundObjectPrefix(CommandParser& p, KeyStroke key) {
    if (const TextObject* row = findTextObject(key)) {
        completeMotion(p, row->around, 0);
    } else {
        drop(p);
    }
}

} // namespace tavik
