// The character finds f, F, t and T on the cursor line, and ";" and "," that repeat the last
// one. The straight quotes, the hyphen and the full stop also find the typographic characters
// the word processor replaces them with as the user types.
#include "MotionHandlers.h"

namespace tavik::motion {

namespace {

// Typographic characters that a straight one typed after f, F, t or T also finds.
constexpr WideChar kLeftDoubleQuote = 0x201C;
constexpr WideChar kDoubleHighReversedQuote = 0x201F;
constexpr WideChar kLeftSingleQuote = 0x2018;
constexpr WideChar kSingleHighReversedQuote = 0x201B;
constexpr WideChar kEnDash = 0x2013;
constexpr WideChar kEmDash = 0x2014;
constexpr WideChar kEllipsis = 0x2026;

bool findMatches(WideChar wanted, WideChar ch) {
    if (ch == wanted) {
        return true;
    }
    switch (wanted) {
    case u'"':
        return ch >= kLeftDoubleQuote && ch <= kDoubleHighReversedQuote;
    case u'\'':
        return ch >= kLeftSingleQuote && ch <= kSingleHighReversedQuote;
    case u'-':
        return ch == kEnDash || ch == kEmDash;
    case u'.':
        return ch == kEllipsis;
    default:
        return false;
    }
}

bool findsForward(MotionId id) {
    return id == MotionId::FindChar || id == MotionId::TillChar;
}

bool stopsShort(MotionId id) {
    return id == MotionId::TillChar || id == MotionId::TillCharBackward;
}

MotionId oppositeFind(MotionId id) {
    switch (id) {
    case MotionId::FindChar:
        return MotionId::FindCharBackward;
    case MotionId::FindCharBackward:
        return MotionId::FindChar;
    case MotionId::TillChar:
        return MotionId::TillCharBackward;
    case MotionId::TillCharBackward:
        return MotionId::TillChar;
    default:
        return MotionId::None;
    }
}

// The character at lc is the wanted one: its first unit, and for a surrogate pair its second.
bool findsAt(const TextDocument& doc, LineCol lc, const LastFind& wanted) {
    return findMatches(wanted.ch, doc.charAt(lc)) &&
           (wanted.low == 0 || doc.charAt(LineCol{lc.line, lc.col + 1}) == wanted.low);
}

// The count-th match of the wanted character beside the cursor on its line, stepping whole
// characters; the line's end or start fails the motion and leaves the position alone. A
// repeated t or T without a count passes over the match right beside the cursor, where the
// last one stopped, as vim does.
void findOnLine(MotionResult& result, MotionContext& ctx, const LastFind& wanted, bool repeat) {
    int32_t count = consumeCount(ctx);
    bool skipBeside = repeat && count == 1 && stopsShort(wanted.motion);
    bool forward = findsForward(wanted.motion);
    result.motionType = forward ? MotionType::Inclusive : MotionType::Exclusive;
    TextDocument doc = ctx.doc;
    const int32_t length = doc.lineLength(result.position.line);
    LineCol at = result.position;
    for (int32_t found = 0; found < count;) {
        const LineCol next = forward ? doc.stepRight(at, 1) : doc.stepLeft(at, 1);
        if (next == at || next.col >= length) {
            result.failed = true;
            return;
        }
        at = next;
        if (findsAt(doc, at, wanted) && !skipBeside) {
            ++found;
        }
        skipBeside = false;
    }
    if (stopsShort(wanted.motion)) {
        at = forward ? doc.stepLeft(at, 1) : doc.stepRight(at, 1);
    }
    result.position = at;
}

void findAndRecord(MotionResult& result, MotionContext& ctx, MotionId id) {
    ctx.view->lastFind = LastFind{id, ctx.args.motionChar, ctx.args.motionCharLow};
    findOnLine(result, ctx, ctx.view->lastFind, false);
}

} // namespace

void tillChar(MotionResult& result, MotionContext& ctx) {
    findAndRecord(result, ctx, MotionId::TillChar);
}

void tillCharBackward(MotionResult& result, MotionContext& ctx) {
    findAndRecord(result, ctx, MotionId::TillCharBackward);
}

void findChar(MotionResult& result, MotionContext& ctx) {
    findAndRecord(result, ctx, MotionId::FindChar);
}

void findCharBackward(MotionResult& result, MotionContext& ctx) {
    findAndRecord(result, ctx, MotionId::FindCharBackward);
}

// The repeats leave the record alone, so that ";" after "," still goes the first way.
void repeatFind(MotionResult& result, MotionContext& ctx) {
    LastFind last = ctx.view->lastFind;
    if (oppositeFind(last.motion) == MotionId::None) {
        result.failed = true;
        return;
    }
    findOnLine(result, ctx, last, true);
}

void repeatFindReverse(MotionResult& result, MotionContext& ctx) {
    LastFind last = ctx.view->lastFind;
    MotionId reverse = oppositeFind(last.motion);
    if (reverse == MotionId::None) {
        result.failed = true;
        return;
    }
    last.motion = reverse;
    findOnLine(result, ctx, last, true);
}

} // namespace tavik::motion
