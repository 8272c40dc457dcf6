// The search motions: each builds or takes a SearchRecord, runs it from the cursor as many
// times as the count says and leaves the record as the last search.
#include "SearchMotions.h"

#include "MotionHandlers.h"
#include "PatternCompiler.h"
#include "Search.h"
#include "document/WindowEditor.h"
#include "foundation/CharClass.h"

#include <utility>

namespace tavik::motion {

namespace {

bool isKeywordChar(WideChar ch) {
    return ch != 0 && isWordChar(ch);
}

/// A run of keyword characters on one line; end is exclusive.
struct Keyword {
    int32_t start = 0;
    int32_t end = 0;
};

/// The keyword under lc, or the first one after it on its line.
bool keywordAtOrAfter(TextDocument doc, LineCol lc, Keyword& out) {
    // The column is clamped to the line first, so a cursor at or past the end finds no keyword and
    // gives false. On "foo  bar", column 2 backs up to 0 and gives 0 to 3, while column 3 is a
    // blank and moves forward to give 5 to 8.
    const TextSpan text = doc.lineText(lc.line);
    const auto length = static_cast<int32_t>(text.length);
    int32_t col = lc.col < 0 ? 0 : (lc.col > length ? length : lc.col);
    auto at = [&](int32_t i) { return text[static_cast<uint32_t>(i)]; };
    if (col < length && isKeywordChar(at(col))) {
        while (col > 0 && isKeywordChar(at(col - 1))) {
            --col;
        }
    } else {
        while (col < length && !isKeywordChar(at(col))) {
            ++col;
        }
        if (col == length) {
            return false;
        }
    }
    out.start = col;
    out.end = col;
    while (out.end < length && isKeywordChar(at(out.end))) {
        ++out.end;
    }
    return true;
}

// The options are copied into the request, so a caller can change them for one search without
// touching the view's settings.
SearchRequest requestAt(const ViewState& view, LineCol start) {
    SearchRequest request;
    request.start = start;
    request.options = view.search.options;
    return request;
}

/// Runs the record count times, each run from where the last arrived; false when a run finds
/// nothing, the position then staying where the motion began.
bool searchRepeatedly(MotionResult& result, MotionContext& ctx, const SearchRecord& record,
                      SearchRequest request) {
    int32_t count = consumeCount(ctx);
    SearchResult found;
    LineCol firstArrival;
    bool cycled = false;
    for (int32_t i = 0; i < count; ++i) {
        found = searchDocument(record, ctx.doc, request);
        if (!found.found) {
            result.failed = true;
            return false;
        }
        // Each run depends only on where it starts, so once a wrapping search is back at its
        // first arrival the runs repeat with period i, and a huge count needs only its rest.
        if (i == 0) {
            firstArrival = found.position;
        } else if (!cycled && found.position == firstArrival) {
            // The first arrival has index 0, so i is at least 1 here and the remainder is defined.
            // With three matches and a count of 101, the first arrival comes back at i = 3; count
            // becomes 4 + 97 % 3 = 5, and one more run ends on the second match, just as all 101
            // would. The flag keeps the count from being reduced twice.
            cycled = true;
            count = i + 1 + (count - 1 - i) % i;
        }
        request.start = found.position;
    }
    result.position = found.position;
    result.motionType = found.inclusive ? MotionType::Inclusive : MotionType::Exclusive;
    return true;
}

/// A one-pattern record of a word search over the given pattern text.
bool wordRecord(const WideString& text, bool backward, MotionContext& ctx, SearchRecord& out) {
    SearchPattern element;
    element.backward = backward;
    element.delimiter = backward ? u'?' : u'/';
    if (compilePattern(text.span(), startLevelFor(ctx.view->search.options.magic), 0,
                       ctx.doc.editor().platform(), element.pattern) != PatternError::None) {
        return false;
    }
    out.patterns.clear();
    out.patterns.push_back(std::move(element));
    out.fromWordSearch = true;
    out.text.assign(text);
    return true;
}

void keepAsLast(ViewState& view, SearchRecord&& record) {
    view.search.last = std::move(record);
    view.search.hasLast = true;
}

void wordSearch(MotionResult& result, MotionContext& ctx, bool backward) {
    ctx.isJump = true;
    Keyword word;
    if (!keywordAtOrAfter(ctx.doc, result.position, word)) {
        result.failed = true;
        return;
    }
    // The keyword foo becomes \<foo\>, which matches it only as a whole word; after "g" it stays
    // foo and also matches inside longer words.
    const bool whole = ctx.args.motionChar != u'g';
    const TextSpan line = ctx.doc.lineText(result.position.line);
    WideString text;
    if (whole) {
        text.appendAscii(AsciiSpan("\\<"));
    }
    text.append(line.subspan(static_cast<uint32_t>(word.start),
                             static_cast<uint32_t>(word.end - word.start)));
    if (whole) {
        text.appendAscii(AsciiSpan("\\>"));
    }
    SearchRecord record;
    if (!wordRecord(text, backward, ctx, record)) {
        result.failed = true;
        return;
    }
    // The record is stored before the search runs, so n and N can repeat it even if this search
    // finds nothing. It has been moved from by then, which is why the search reads
    // view.search.last.
    keepAsLast(*ctx.view, std::move(record));
    // The search starts at the keyword's first character, not at the cursor. From inside the word,
    // a backward search would meet the beginning of that same word first.
    SearchRequest request = requestAt(*ctx.view, LineCol{result.position.line, word.start});
    (void)searchRepeatedly(result, ctx, ctx.view->search.last, request);
}

void repeatLast(MotionResult& result, MotionContext& ctx, SearchDirection direction) {
    ctx.isJump = true;
    if (!ctx.view->search.hasLast) {
        result.failed = true;
        return;
    }
    SearchRequest request = requestAt(*ctx.view, result.position);
    request.scope = SearchScope::LastOnly;
    // The direction goes into the request and the record stays as it is, so N typed twice goes the
    // same way both times.
    request.direction = direction;
    (void)searchRepeatedly(result, ctx, ctx.view->search.last, request);
}

/// The match of the last search's last pattern whose characters hold lc; false when none does.
bool matchHolding(MotionContext& ctx, LineCol lc, SearchRequest request, SearchResult& out) {
    request.start = lc;
    request.startMatch = StartMatch::Accept;
    request.options.wrapscan = false;
    request.direction = ctx.view->search.last.patterns.back().backward ? SearchDirection::AsRecorded
                                                                       : SearchDirection::Reversed;
    const SearchResult found = searchDocument(ctx.view->search.last, ctx.doc, request);
    if (!found.found || isBefore(lc, found.matchStart) || !isBefore(lc, found.matchEnd)) {
        return false;
    }
    out = found;
    return true;
}

/// The [count]th match from lc in one direction, a match holding lc counting as the first.
bool countedMatch(MotionContext& ctx, LineCol lc, bool backward, SearchResult& out) {
    SearchRequest request = requestAt(*ctx.view, lc);
    request.scope = SearchScope::LastOnly;
    int32_t count = consumeCount(ctx);
    if (matchHolding(ctx, lc, request, out)) {
        --count;
        request.start = out.matchStart;
    }
    const bool recordedBackward = ctx.view->search.last.patterns.back().backward;
    request.direction =
        backward == recordedBackward ? SearchDirection::AsRecorded : SearchDirection::Reversed;
    for (; count > 0; --count) {
        out = searchDocument(ctx.view->search.last, ctx.doc, request);
        if (!out.found) {
            return false;
        }
        request.start = out.matchStart;
    }
    return true;
}

} // namespace

// Unlike the searches, gn and gN are no jumps, as in vim.
void searchMatch(MotionResult& result, MotionContext& ctx) {
    if (!ctx.view->search.hasLast || ctx.view->search.last.patterns.empty()) {
        result.failed = true;
        return;
    }
    const bool backward = ctx.args.motionChar == u'N';
    // In VISUAL mode the selection grows from the match after (before) the cursor.
    const LineCol from =
        ctx.args.inVisual && !backward ? ctx.doc.nextPos(result.position) : result.position;
    SearchResult found;
    if (!countedMatch(ctx, from, backward, found)) {
        result.failed = true;
        return;
    }
    // An empty match selects the character it stands before.
    const LineCol last =
        found.matchEnd == found.matchStart ? found.matchStart : ctx.doc.prevPos(found.matchEnd);
    if (ctx.args.inVisual) {
        // Back to a match's start the selection ends before the character there.
        result.position = backward ? found.matchStart : last;
        result.motionType = backward ? MotionType::Exclusive : MotionType::Inclusive;
        return;
    }
    result.motionType = MotionType::Inclusive;
    result.anchor = found.matchStart;
    result.anchorFromResult = true;
    result.position = last;
}

void search(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    const bool backward = ctx.args.motionChar == u'x';
    ViewState& view = *ctx.view;
    SearchRecord record;
    const SearchParse parse =
        parseSearch(ctx.args.text, backward ? u'?' : u'/', SearchOffsets::Allowed,
                    startLevelFor(view.search.options.magic), ctx.doc.editor().platform(), record);
    const SearchRequest request = requestAt(view, result.position);
    if (parse.status == SearchParseStatus::InvalidPattern) {
        result.failed = true;
        return;
    }
    if (parse.status == SearchParseStatus::ReuseLast) {
        if (!view.search.hasLast) {
            result.failed = true;
            return;
        }
        // The last search turns to the new prompt's direction, and stays turned when it finds.
        SearchPattern& first = view.search.last.patterns.front();
        const bool wasBackward = first.backward;
        // The stored record is changed in place because the search reads it from there; a failed
        // search puts the old direction back. Only the first pattern of a chain is turned.
        first.backward = backward;
        if (!searchRepeatedly(result, ctx, view.search.last, request)) {
            first.backward = wasBackward;
        }
        return;
    }
    // A typed search replaces the last one only after it has found something, unlike the word
    // searches, which store theirs beforehand.
    if (searchRepeatedly(result, ctx, record, request)) {
        record.text.assign(ctx.args.text);
        keepAsLast(view, std::move(record));
    }
}

void searchNext(MotionResult& result, MotionContext& ctx) {
    repeatLast(result, ctx, SearchDirection::AsRecorded);
}

void searchPrevious(MotionResult& result, MotionContext& ctx) {
    repeatLast(result, ctx, SearchDirection::Reversed);
}

void starSearch(MotionResult& result, MotionContext& ctx) {
    wordSearch(result, ctx, false);
}

void hashSearch(MotionResult& result, MotionContext& ctx) {
    wordSearch(result, ctx, true);
}

void gotoDefinition(MotionResult& result, MotionContext& ctx) {
    ctx.isJump = true;
    // The count is dropped, since the definition is searched for once.
    ctx.remainingCount = 0;
    const LineCol cursor = result.position;
    Keyword word;
    if (!keywordAtOrAfter(ctx.doc, cursor, word)) {
        result.failed = true;
        result.silentFailure = true;
        result.hasMessage = true;
        result.message.assignAscii(AsciiSpan("No identifier under cursor"));
        return;
    }
    WideString text;
    // \V makes the keyword match literally whatever the magic option says, while \< and \> keep
    // their meaning as word boundaries.
    text.appendAscii(AsciiSpan("\\V\\<"));
    text.append(ctx.doc.lineText(cursor.line)
                    .subspan(static_cast<uint32_t>(word.start),
                             static_cast<uint32_t>(word.end - word.start)));
    text.appendAscii(AsciiSpan("\\>"));
    SearchRecord record;
    if (!wordRecord(text, false, ctx, record)) {
        result.failed = true;
        return;
    }
    keepAsLast(*ctx.view, std::move(record));
    result.hasMessage = true;
    result.message.appendAscii(AsciiSpan("/"));
    result.message.append(text.span());
    uint32_t brace = cursor.line;
    // The walk includes the cursor line and looks only at column 0. Lines count from 1, so brace
    // ends at 0 when no line qualifies.
    while (brace >= 1 && ctx.doc.charAt(LineCol{brace, 0}) != u'{') {
        --brace;
    }
    SearchRequest request = requestAt(*ctx.view, LineCol{brace > 1 ? brace - 1 : 1, 0});
    // Without wrapping, the search cannot come round to text above its starting line.
    request.options.wrapscan = false;
    request.startMatch = StartMatch::Accept;
    const SearchResult found = searchDocument(ctx.view->search.last, ctx.doc, request);
    // Arriving at the keyword the cursor is on means that no earlier use was found from the start
    // line down, so this counts as a failure.
    if (!found.found || found.matchStart == LineCol{cursor.line, word.start}) {
        result.failed = true;
        return;
    }
    result.position = found.matchStart;
    result.motionType = MotionType::Exclusive;
    result.definitionFound = true;
}

} // namespace tavik::motion
