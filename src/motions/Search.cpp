// Parsing search text into a SearchRecord and running a record over a story's lines.
#include "Search.h"

#include "PatternCompiler.h"
#include "PatternLines.h"
#include "PatternMatcher.h"
#include "PatternStart.h"
#include "document/WindowEditor.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavik {

namespace {

constexpr int32_t kMaxOffset = 999999999;

bool isDigit(WideChar ch) {
    return ch >= u'0' && ch <= u'9';
}

/// An optional sign and digits at text[i]: a sign alone counts 1, nothing at all counts 0.
int32_t parseSignedCount(TextSpan text, uint32_t& i) {
    int32_t sign = 1;
    bool hasSign = false;
    if (i < text.length && (text[i] == u'+' || text[i] == u'-')) {
        sign = text[i] == u'-' ? -1 : 1;
        hasSign = true;
        ++i;
    }
    if (i >= text.length || !isDigit(text[i])) {
        return hasSign ? sign : 0;
    }
    int32_t n = 0;
    for (; i < text.length && isDigit(text[i]); ++i) {
        const int32_t digit = text[i] - u'0';
        n = n > (kMaxOffset - digit) / 10 ? kMaxOffset : n * 10 + digit;
    }
    return sign * n;
}

void parseOffset(TextSpan text, uint32_t& i, SearchPattern& element) {
    if (i >= text.length) {
        return;
    }
    const WideChar ch = text[i];
    if (ch == u'+' || ch == u'-' || isDigit(ch)) {
        element.offsetKind = SearchOffsetKind::Lines;
    } else if (ch == u'b' || ch == u's') {
        element.offsetKind = SearchOffsetKind::FromStart;
        ++i;
    } else if (ch == u'e') {
        element.offsetKind = SearchOffsetKind::FromEnd;
        ++i;
    } else {
        return;
    }
    element.offsetCount = parseSignedCount(text, i);
}

bool isBefore(MatchPos a, MatchPos b) {
    return a.line < b.line || (a.line == b.line && a.byteCol < b.byteCol);
}

/// Which match starts a scan of one line takes, relative to the search's start.
struct StartLimit {
    MatchPos limit;
    /// Matches after the limit (forward) or before it (backward).
    bool after = true;
    /// A match exactly at the limit counts.
    bool atLimit = false;

    bool accepts(MatchPos p) const {
        if (p == limit) {
            return atLimit;
        }
        return after ? isBefore(limit, p) : isBefore(p, limit);
    }
};

enum class Scan { Found, NotFound, Aborted };

/// The searches of one pattern: a matcher with the budget and the first literal of the
/// program, which lets a scan skip columns without spending steps.
class LineScanner {
public:
    LineScanner(const CompiledPattern& pattern, const PatternLines& lines, CaseRule rule,
                Platform& platform, uint32_t budget, uint32_t columnBudget)
        : matcher_(pattern, lines, rule, platform, budget), lines_(lines),
          start_(pattern, rule, platform), columnsBounded_(columnBudget != 0),
          columnsLeft_(columnBudget) {}

    /// The first (forward) or last (backward) acceptable match of one line.
    Scan scanLine(int32_t line, bool backward, const StartLimit& limit, MatchSpan& out) {
        const TextSpan text = lines_.lineText(line);
        const auto length = static_cast<int32_t>(text.length);
        if (columnsBounded_) {
            if (columnsLeft_ <= text.length) {
                return Scan::Aborted;
            }
            columnsLeft_ -= text.length + 1;
        }
        bool found = false;
        for (int32_t col = 0; col <= length; ++col) {
            if (!start_.couldStart(col < length ? text[static_cast<uint32_t>(col)] : 0)) {
                continue;
            }
            const MatchResult r = matcher_.matchAt(MatchPos{line, col * 2});
            if (r.outcome == MatchOutcome::WorkLimit || r.outcome == MatchOutcome::OutOfMemory) {
                return Scan::Aborted;
            }
            if (!r.matched() || !limit.accepts(r.match.start)) {
                continue;
            }
            if (!backward) {
                out = r.match;
                return Scan::Found;
            }
            if (!found || isBefore(out.start, r.match.start)) {
                out = r.match;
                found = true;
            }
        }
        return found ? Scan::Found : Scan::NotFound;
    }

    /// Every match that starts on the line, left to right, each search going on from the end
    /// of the one before; empty matches take no columns.
    void lineMatches(int32_t line, GrowArray<LineMatch>& out) {
        const TextSpan text = lines_.lineText(line);
        const auto length = static_cast<int32_t>(text.length);
        for (int32_t col = 0; col < length; ++col) {
            if (!start_.couldStart(text[static_cast<uint32_t>(col)])) {
                continue;
            }
            const MatchResult r = matcher_.matchAt(MatchPos{line, col * 2});
            if (r.outcome == MatchOutcome::WorkLimit || r.outcome == MatchOutcome::OutOfMemory) {
                return;
            }
            if (!r.matched() || r.match.start.line != line) {
                continue;
            }
            const int32_t start = r.match.start.byteCol / 2;
            const int32_t end = r.match.end.line == line ? r.match.end.byteCol / 2 : length;
            if (end <= start) {
                continue;
            }
            if (out.push(LineMatch{start, end}) != 0) {
                return;
            }
            col = end - 1;
        }
    }

    uint32_t stepsLeft() const { return matcher_.stepsLeft(); }
    /// 0 (no bound) when none was set, else at least 1.
    uint32_t columnsLeft() const { return columnsBounded_ ? std::max(columnsLeft_, 1u) : 0; }

private:
    PatternMatcher matcher_;
    const PatternLines& lines_;
    PatternStart start_;
    bool columnsBounded_;
    uint32_t columnsLeft_;
};

CaseRule effectiveCaseRule(const CompiledPattern& pattern, const SearchOptions& options,
                           bool fromWordSearch) {
    return caseRuleFor(pattern, options.ignorecase, options.smartcase && !fromWordSearch);
}

/// One pattern from start in one direction: the start line first, then line by line to the
/// story's edge, then once round from the other edge back to the start.
Scan findMatch(LineScanner& scanner, int32_t lineCount, MatchPos start, bool backward,
               const SearchRequest& request, MatchSpan& out) {
    const bool acceptStart = request.startMatch == StartMatch::Accept;
    const StartLimit firstPass{start, !backward, acceptStart};
    const int32_t step = backward ? -1 : 1;
    const int32_t edge = backward ? -1 : lineCount;
    for (int32_t line = start.line; line != edge; line += step) {
        if (Scan s = scanner.scanLine(line, backward, firstPass, out); s != Scan::NotFound) {
            return s;
        }
    }
    if (!request.options.wrapscan) {
        return Scan::NotFound;
    }
    const StartLimit wrapPass{start, backward, !acceptStart};
    for (int32_t line = backward ? lineCount - 1 : 0; line != start.line + step; line += step) {
        if (Scan s = scanner.scanLine(line, backward, wrapPass, out); s != Scan::NotFound) {
            return s;
        }
    }
    return Scan::NotFound;
}

/// Moves by count characters across lines, stopping at the story's edges.
LineCol stepChars(TextDocument doc, LineCol lc, int32_t count) {
    for (; count > 0 && !doc.isStoryEdge(lc, false); --count) {
        lc = doc.nextPos(lc);
    }
    for (; count < 0 && !doc.isStoryEdge(lc, true); ++count) {
        lc = doc.prevPos(lc);
    }
    return lc;
}

/// Where a character offset would have put the cursor for a match at lc is undone first, so
/// that "n" after /foo/s-2 or ?foo?e+1 does not find the match it stands beside again.
LineCol undoCharOffset(TextDocument doc, LineCol lc, const SearchPattern& element) {
    if (element.offsetKind != SearchOffsetKind::FromStart &&
        element.offsetKind != SearchOffsetKind::FromEnd) {
        return lc;
    }
    return stepChars(doc, lc, -element.offsetCount);
}

LineCol applyOffset(TextDocument doc, const SearchPattern& element, LineCol start, LineCol end) {
    switch (element.offsetKind) {
    case SearchOffsetKind::None:
        return start;
    case SearchOffsetKind::Lines: {
        const int64_t line = static_cast<int64_t>(start.line) + element.offsetCount;
        const int64_t last = doc.lineCount() > 0 ? doc.lineCount() : 1;
        return LineCol{static_cast<uint32_t>(line < 1 ? 1 : (line > last ? last : line)), 0};
    }
    case SearchOffsetKind::FromStart:
        return stepChars(doc, start, element.offsetCount);
    case SearchOffsetKind::FromEnd:
        return stepChars(doc, end == start ? start : doc.prevPos(end), element.offsetCount);
    }
    return start;
}

} // namespace

SearchParse parseSearch(TextSpan text, WideChar firstDelimiter, SearchOffsets offsets,
                        MagicLevel level, Platform& platform, SearchRecord& out) {
    out.patterns.clear();
    SearchParse parse;
    WideChar delimiter = firstDelimiter;
    uint32_t i = 0;
    for (;;) {
        SearchPattern element;
        element.delimiter = delimiter;
        element.backward = delimiter == u'?';
        const TextSpan rest = text.subspan(i, text.length);
        const bool empty = rest.empty() || rest[0] == delimiter;
        if (empty && out.patterns.empty()) {
            parse.status = SearchParseStatus::ReuseLast;
            parse.stopIndex = i;
            return parse;
        }
        // An empty element repeats the one before it; its text compiles to the same program.
        const CompiledPattern* previous = empty ? &out.patterns.back().pattern : nullptr;
        const TextSpan source = empty ? TextSpan(previous->text, previous->textLength) : rest;
        const PatternError error = compilePattern(source, level, empty ? WideChar{0} : delimiter,
                                                  platform, element.pattern);
        out.patterns.push_back(std::move(element));
        if (error != PatternError::None) {
            // The failing pattern's error offset counts from where it starts.
            parse.status = SearchParseStatus::InvalidPattern;
            parse.stopIndex = i;
            return parse;
        }
        if (!empty) {
            i += out.patterns.back().pattern.stopIndex;
        }
        if (i < text.length && text[i] == delimiter) {
            ++i;
            if (offsets == SearchOffsets::Allowed) {
                parseOffset(text, i, out.patterns.back());
            }
        }
        if (i + 1 < text.length && text[i] == u';' &&
            (text[i + 1] == u'/' || text[i + 1] == u'?')) {
            delimiter = text[i + 1];
            i += 2;
            continue;
        }
        parse.stopIndex = i;
        return parse;
    }
}

SearchResult searchDocument(const SearchRecord& record, TextDocument doc,
                            const SearchRequest& request) {
    SearchResult result;
    const auto count = static_cast<uint32_t>(record.patterns.size());
    if (count == 0 || doc.lineCount() == 0) {
        return result;
    }
    const DocumentLines lines(doc);
    Platform& platform = doc.editor().platform();
    uint32_t budget = kMatchStepBudget;
    uint32_t columns = request.columnBudget;
    LineCol from = request.start;
    const uint32_t first = request.scope == SearchScope::Chain ? 0 : count - 1;
    for (uint32_t i = first; i < count; ++i) {
        const SearchPattern& element = record.patterns[i];
        if (!element.pattern.valid) {
            return result;
        }
        const bool backward = element.backward != (request.direction == SearchDirection::Reversed);
        const CaseRule rule =
            effectiveCaseRule(element.pattern, request.options, record.fromWordSearch);
        LineScanner scanner(element.pattern, lines, rule, platform, budget, columns);
        MatchSpan match;
        const MatchPos start = toMatchPos(undoCharOffset(doc, from, element));
        const Scan scan = findMatch(scanner, lines.lineCount(), start, backward, request, match);
        budget = scanner.stepsLeft();
        columns = scanner.columnsLeft();
        if (scan != Scan::Found) {
            result.workLimit = scan == Scan::Aborted;
            return result;
        }
        result.matchStart = toLineCol(doc, match.start);
        result.matchEnd = toLineCol(doc, match.end);
        from = applyOffset(doc, element, result.matchStart, result.matchEnd);
        result.inclusive = element.offsetKind == SearchOffsetKind::FromEnd;
    }
    result.found = true;
    result.position = from;
    return result;
}

void lineTextMatches(const SearchRecord& record, const SearchOptions& options, TextSpan text,
                     Platform& platform, GrowArray<LineMatch>& out) {
    out.clear();
    if (record.patterns.empty() || !record.patterns.back().pattern.valid) {
        return;
    }
    const SingleLine lines(text);
    const CompiledPattern& pattern = record.patterns.back().pattern;
    LineScanner scanner(pattern, lines, effectiveCaseRule(pattern, options, record.fromWordSearch),
                        platform, kMatchStepBudget, 0);
    scanner.lineMatches(0, out);
}

} // namespace tavik
