// The pair finders and the motions %, [(, [{, ]) and ]}. A line end is one step of a walk and
// holds no character, so no pair spans it unnoticed and no "*/" is split across two lines.
#include "Brackets.h"

#include "MotionHandlers.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace tavik::motion {

namespace {

/// The position one step away, or none at the edge of the story.
std::optional<LineCol> step(TextDocument doc, LineCol lc, Direction direction) {
    LineCol next = direction == Direction::Forward ? doc.nextPos(lc) : doc.prevPos(lc);
    if (next == lc) {
        return std::nullopt;
    }
    return next;
}

bool isOpenBracket(WideChar ch) {
    return ch == u'(' || ch == u'[' || ch == u'{' || ch == u'<';
}

/// The other character of a bracket pair; 0 for a character that is none.
WideChar partnerOf(WideChar ch) {
    switch (ch) {
    case u'(':
        return u')';
    case u')':
        return u'(';
    case u'[':
        return u']';
    case u']':
        return u'[';
    case u'{':
        return u'}';
    case u'}':
        return u'{';
    case u'<':
        return u'>';
    case u'>':
        return u'<';
    default:
        return 0;
    }
}

/// The brackets the line scan of % looks for: angle brackets only count under the cursor.
bool isScannedBracket(WideChar ch) {
    return ch != u'<' && ch != u'>' && partnerOf(ch) != 0;
}

// The first position from lc (excluded) where first and second stand next to each other,
// walking in the direction; the result is where first stands in reading order.
std::optional<LineCol> findTwoChars(TextDocument doc, LineCol lc, WideChar first, WideChar second,
                                    Direction direction) {
    std::optional<LineCol> p = lc;
    while ((p = step(doc, *p, direction))) {
        std::optional<LineCol> next = step(doc, *p, Direction::Forward);
        if (doc.charAt(*p) == first && next && doc.charAt(*next) == second) {
            return p;
        }
    }
    return std::nullopt;
}

/// Whether the cursor stands on a comment's end, and the other end when there is one.
struct CommentMatch {
    bool onComment = false;
    std::optional<LineCol> other;
};

// C comments: "/*" goes to the "/" of the next "*/", "*/" back to the "/" of its "/*".
// Comments do not nest.
CommentMatch matchComment(TextDocument doc, LineCol p) {
    WideChar here = doc.charAt(p);
    WideChar before = p.col > 0 ? doc.charAt({p.line, p.col - 1}) : 0;
    WideChar after = doc.charAt({p.line, p.col + 1});
    if ((here == u'/' && after == u'*') || (here == u'*' && before == u'/')) {
        LineCol from = here == u'/' ? LineCol{p.line, p.col + 1} : p;
        std::optional<LineCol> star = findTwoChars(doc, from, u'*', u'/', Direction::Forward);
        if (!star) {
            return {true, std::nullopt};
        }
        return {true, LineCol{star->line, star->col + 1}};
    }
    if ((here == u'*' && after == u'/') || (here == u'/' && before == u'*')) {
        LineCol from = here == u'*' ? p : LineCol{p.line, p.col - 1};
        return {true, findTwoChars(doc, from, u'/', u'*', Direction::Backward)};
    }
    return {};
}

enum class PreprocessorLine { None, Opening, Middle, Closing };

// Blanks and tabs do not count, so "# if" opens like "#if"; "#if" covers #ifdef and #ifndef,
// "#el" #else and #elif.
PreprocessorLine preprocessorKind(TextDocument doc, uint32_t line) {
    TextSpan text = doc.lineText(line);
    WideChar squeezed[6] = {};
    uint32_t n = 0;
    for (uint32_t i = 0; i < text.length && n < std::size(squeezed); ++i) {
        if (text[i] != u' ' && text[i] != u'\t') {
            squeezed[n++] = text[i];
        }
    }
    auto startsWith = [&](const char16_t* prefix) {
        for (uint32_t i = 0; prefix[i] != 0; ++i) {
            if (i >= n || squeezed[i] != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (startsWith(u"#if")) {
        return PreprocessorLine::Opening;
    }
    if (startsWith(u"#endif")) {
        return PreprocessorLine::Closing;
    }
    if (startsWith(u"#el")) {
        return PreprocessorLine::Middle;
    }
    return PreprocessorLine::None;
}

// From an opening or middle line forward to the next middle line of the same level or the
// closing line; from a closing line back to its opening line.
std::optional<uint32_t> matchPreprocessor(TextDocument doc, uint32_t line) {
    PreprocessorLine kind = preprocessorKind(doc, line);
    int32_t level = 0;
    if (kind == PreprocessorLine::Opening || kind == PreprocessorLine::Middle) {
        for (uint32_t n = line + 1; n <= doc.lineCount(); ++n) {
            PreprocessorLine here = preprocessorKind(doc, n);
            if (here == PreprocessorLine::Opening) {
                ++level;
            } else if (here == PreprocessorLine::Closing && --level < 0) {
                return n;
            } else if (here == PreprocessorLine::Middle && level == 0) {
                return n;
            }
        }
    } else if (kind == PreprocessorLine::Closing) {
        for (uint32_t n = line; n > 1;) {
            PreprocessorLine here = preprocessorKind(doc, --n);
            if (here == PreprocessorLine::Closing) {
                ++level;
            } else if (here == PreprocessorLine::Opening && level-- == 0) {
                return n;
            }
        }
    }
    return std::nullopt;
}

void toPreprocessorLine(MotionResult& result, TextDocument doc, uint32_t line) {
    std::optional<uint32_t> target = matchPreprocessor(doc, line);
    if (!target) {
        result.failed = true;
        return;
    }
    result.position = {*target, 0};
    result.motionType = MotionType::Linewise;
}

// With a count: the line that count percent of the way down, rounded up.
void percentOfStory(MotionResult& result, MotionContext& ctx) {
    TextDocument doc = ctx.doc;
    uint64_t percent = static_cast<uint64_t>(std::min(consumeCount(ctx), 100));
    auto line = static_cast<uint32_t>((percent * doc.lineCount() + 99) / 100);
    line = doc.clampLine(std::max(line, 1u));
    result.position = {line, firstNonBlank(doc, line)};
    result.motionType = MotionType::Linewise;
}

void unmatched(MotionResult& result, MotionContext& ctx, WideChar target, WideChar other,
               Direction direction) {
    ctx.isJump = true;
    std::optional<LineCol> found =
        findUnmatched(ctx.doc, result.position, target, other, direction);
    if (!found) {
        stopRuns(result, ctx);
        return;
    }
    result.position = *found;
}

} // namespace

std::optional<LineCol> findUnmatched(TextDocument doc, LineCol lc, WideChar target, WideChar other,
                                     Direction direction) {
    int32_t depth = 0;
    std::optional<LineCol> p = lc;
    while ((p = step(doc, *p, direction))) {
        WideChar ch = doc.charAt(*p);
        if (ch == other) {
            ++depth;
        } else if (ch == target) {
            if (depth == 0) {
                return p;
            }
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<LineCol> findMatch(TextDocument doc, LineCol lc, WideChar open, WideChar close,
                                 Direction direction) {
    WideChar same = direction == Direction::Forward ? open : close;
    WideChar partner = direction == Direction::Forward ? close : open;
    int32_t depth = 1;
    std::optional<LineCol> p = lc;
    while ((p = step(doc, *p, direction))) {
        WideChar ch = doc.charAt(*p);
        if (ch == same) {
            ++depth;
        } else if (ch == partner && --depth == 0) {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<BracketPair> findEnclosingPair(TextDocument doc, LineCol lc, WideChar open,
                                             WideChar close) {
    std::optional<LineCol> start =
        doc.charAt(lc) == open ? lc : findUnmatched(doc, lc, open, close, Direction::Backward);
    if (!start) {
        return std::nullopt;
    }
    std::optional<LineCol> end = findMatch(doc, *start, open, close, Direction::Forward);
    if (!end) {
        return std::nullopt;
    }
    return BracketPair{*start, *end};
}

void matchPair(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    if (ctx.args.count > 0) {
        percentOfStory(result, ctx);
        return;
    }
    TextDocument doc = ctx.doc;
    result.motionType = MotionType::Inclusive;
    LineCol p = result.position;
    int32_t length = doc.lineLength(p.line);
    p.col = std::clamp(p.col, 0, std::max(length - 1, 0));
    if (CommentMatch comment = matchComment(doc, p); comment.onComment) {
        result.failed = !comment.other;
        result.position = comment.other.value_or(result.position);
        return;
    }
    if (preprocessorKind(doc, p.line) != PreprocessorLine::None &&
        p.col <= firstNonBlank(doc, p.line)) {
        toPreprocessorLine(result, doc, p.line);
        return;
    }
    WideChar ch = doc.charAt(p);
    if (partnerOf(ch) == 0) {
        while (p.col < length && !isScannedBracket(doc.charAt(p))) {
            ++p.col;
        }
        if (p.col >= length) {
            toPreprocessorLine(result, doc, p.line);
            return;
        }
        ch = doc.charAt(p);
    }
    bool opens = isOpenBracket(ch);
    WideChar open = opens ? ch : partnerOf(ch);
    WideChar close = opens ? partnerOf(ch) : ch;
    std::optional<LineCol> match =
        findMatch(doc, p, open, close, opens ? Direction::Forward : Direction::Backward);
    if (!match) {
        result.failed = true;
        return;
    }
    result.position = *match;
    result.bracketMatched = true;
}

void unmatchedParenBackward(MotionResult& result, MotionContext& ctx) {
    unmatched(result, ctx, u'(', u')', Direction::Backward);
}

void unmatchedParenForward(MotionResult& result, MotionContext& ctx) {
    unmatched(result, ctx, u')', u'(', Direction::Forward);
}

void unmatchedBraceBackward(MotionResult& result, MotionContext& ctx) {
    unmatched(result, ctx, u'{', u'}', Direction::Backward);
}

void unmatchedBraceForward(MotionResult& result, MotionContext& ctx) {
    unmatched(result, ctx, u'}', u'{', Direction::Forward);
}

} // namespace tavik::motion
