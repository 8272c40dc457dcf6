// it and at: the markup element around the cursor. Tags are found with the pattern engine by
// a paired search that counts nested elements; each search runs one matcher, so one budget
// bounds all the attempts of that search.
#include "TextObjects.h"

#include "Brackets.h"
#include "MotionHandlers.h"
#include "PatternCompiler.h"
#include "PatternLines.h"
#include "PatternMatcher.h"
#include "document/WindowEditor.h"

#include <optional>

namespace tavik::motion {

namespace {

enum class Extent { Inner, Around };

// "<", a name without blank, tab, ">", "/" or "!", then attributes up to a ">" that does not
// close an empty element, or the end of the line, or ">".
constexpr char16_t kAnyOpenTag[] = u"<[^ \t>/!]\\+\\%(\\_s\\_[^>]\\{-}[^/]>\\|$\\|\\_s\\=>\\)";
constexpr char16_t kAnyCloseTag[] = u"</[^>]*>";

/// A tag a search found: its first character and the position after its last.
struct Tag {
    LineCol start;
    LineCol end;
};

TextSpan spanOf(const char16_t* text) {
    uint32_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return TextSpan(text, n);
}

// From `from` in the direction, the tag that closes the level the search starts in: a tag
// that begins a further nested element (an opening one forwards, a closing one backwards)
// adds a level, the other kind takes one away. Forwards a tag may start at `from`.
std::optional<Tag> pairedSearch(TextDocument doc, TextSpan open, TextSpan close, LineCol from,
                                Direction direction) {
    Platform& platform = doc.editor().platform();
    WideString text;
    text.append(spanOf(u"\\("));
    text.append(open);
    text.append(spanOf(u"\\m\\)\\|\\("));
    text.append(close);
    text.append(spanOf(u"\\m\\)"));
    CompiledPattern pattern;
    if (compilePattern(text.span(), MagicLevel::Magic, 0, platform, pattern) !=
        PatternError::None) {
        return std::nullopt;
    }
    DocumentLines lines(doc);
    PatternMatcher matcher(pattern, lines, caseRuleFor(pattern, false, false), platform);
    bool forward = direction == Direction::Forward;
    int32_t depth = 1;
    LineCol p = from;
    if (!forward && doc.isStoryEdge(p, true)) {
        return std::nullopt;
    }
    if (!forward) {
        p = doc.prevPos(p);
    }
    for (;;) {
        // Every tag starts with "<"; other places need no attempt.
        if (doc.charAt(p) == u'<') {
            MatchResult match = matcher.matchAt(toMatchPos(p));
            if (match.outcome == MatchOutcome::WorkLimit ||
                match.outcome == MatchOutcome::OutOfMemory) {
                return std::nullopt;
            }
            if (match.matched()) {
                bool opening = match.groups[1].isSet();
                depth += opening == forward ? 1 : -1;
                if (depth == 0) {
                    return Tag{p, toLineCol(doc, match.match.end)};
                }
            }
        }
        if (doc.isStoryEdge(p, !forward)) {
            return std::nullopt;
        }
        p = forward ? doc.nextPos(p) : doc.prevPos(p);
    }
}

// The element's name: what follows "<" up to a blank, ">", "/" or the line's end, written
// into a pattern with the characters that are special in it escaped.
void appendName(TextDocument doc, LineCol tagStart, WideString& out) {
    TextSpan line = doc.lineText(tagStart.line);
    for (auto i = static_cast<uint32_t>(tagStart.col) + 1; i < line.length; ++i) {
        WideChar ch = line[i];
        if (isBlankChar(ch) || ch == u'>' || ch == u'/') {
            break;
        }
        if (ch == u'\\' || ch == u'.' || ch == u'*' || ch == u'[' || ch == u'~' || ch == u'$' ||
            ch == u'^') {
            out.appendChar(u'\\');
        }
        out.appendChar(ch);
    }
}

std::optional<Tag> closingTagOf(TextDocument doc, Tag opening) {
    WideString open;
    WideString close;
    open.appendChar(u'<');
    close.append(spanOf(u"</"));
    appendName(doc, opening.start, open);
    appendName(doc, opening.start, close);
    open.append(spanOf(u"\\>\\%(\\s\\_[^>]\\{-}[^/]>\\|>\\)\\c"));
    close.append(spanOf(u">\\c"));
    return pairedSearch(doc, open.span(), close.span(), opening.end, Direction::Forward);
}

// The tag around col on its line, if any: "<" before the cursor with no ">" between.
std::optional<int32_t> tagStartAround(TextDocument doc, LineCol at) {
    for (int32_t col = at.col; col >= 0; --col) {
        WideChar ch = doc.charAt({at.line, col});
        if (ch == u'<') {
            return col;
        }
        if (ch == u'>' && col != at.col) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A cursor on an opening tag belongs to its element: the search starts at the tag's ">". On a
// closing tag it starts just before the tag, which must end after that place. Both follow Vim.
LineCol searchStart(TextDocument doc, LineCol at, LineCol& mustEndAfter) {
    std::optional<int32_t> tag = tagStartAround(doc, at);
    if (!tag) {
        return at;
    }
    if (doc.charAt({at.line, *tag + 1}) == u'/') {
        LineCol before = doc.prevPos({at.line, *tag});
        mustEndAfter = before;
        return before;
    }
    LineCol p = at;
    int32_t length = doc.lineLength(at.line);
    while (p.col + 1 < length && doc.charAt(p) != u'>') {
        ++p.col;
    }
    return p;
}

// The count-th element out from the cursor. An opening tag whose closing tag is missing or
// ends before the cursor (an element such as <br> that is never closed) is passed over and the
// search goes on backwards from it.
std::optional<Tag> findElement(TextDocument doc, LineCol at, int32_t levels, Tag& closing) {
    LineCol mustEndAfter = at;
    LineCol p = searchStart(doc, at, mustEndAfter);
    for (;;) {
        std::optional<Tag> opening;
        for (int32_t n = 0; n < levels; ++n) {
            opening = pairedSearch(doc, spanOf(kAnyOpenTag), spanOf(kAnyCloseTag), p,
                                   Direction::Backward);
            if (!opening) {
                return std::nullopt;
            }
            p = opening->start;
        }
        std::optional<Tag> close = closingTagOf(doc, *opening);
        if (close && !isBefore(close->start, mustEndAfter)) {
            closing = *close;
            return opening;
        }
        levels = 1;
    }
}

void tagObject(MotionResult& result, MotionContext& ctx, Extent extent) {
    TextDocument doc = ctx.doc;
    ObjectSelection selection = objectSelection(result, ctx);
    int32_t levels = consumeCount(ctx);
    // Typed again over the element it selected, the object takes the next element out.
    for (int32_t attempt = 0; attempt < 2; ++attempt, ++levels) {
        Tag closing;
        std::optional<Tag> opening = findElement(doc, selection.start, levels, closing);
        if (!opening) {
            result.failed = true;
            return;
        }
        LineCol start = extent == Extent::Around ? opening->start : opening->end;
        LineCol end = extent == Extent::Around ? closing.end : closing.start;
        if (selectionEquals(ctx, selection, start, end) && attempt == 0) {
            continue;
        }
        if (ctx.args.inVisual && start == end) {
            result.failed = true;
            return;
        }
        setObject(result, start, end);
        return;
    }
    result.failed = true;
}

} // namespace

void innerTag(MotionResult& result, MotionContext& ctx) {
    tagObject(result, ctx, Extent::Inner);
}

void aTag(MotionResult& result, MotionContext& ctx) {
    tagObject(result, ctx, Extent::Around);
}

} // namespace tavik::motion
