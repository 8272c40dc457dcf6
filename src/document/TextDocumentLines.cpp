// Lines of a story: the lazily loaded line table, line lengths and line texts, and the
// queries and steps built on them.
#include "TextDocument.h"
#include "WindowEditor.h"
#include "foundation/CharClass.h"
#include "foundation/TextChars.h"

#include <algorithm>

namespace tavik {

namespace {

// Rows this close past the loaded run are walked to; further ones are looked up by index.
constexpr uint32_t kWalkAhead = 8;

// The sum is formed in 64 bits and then clamped, so a column plus a huge repeat count stops at the
// limit instead of overflowing: 2147483647 + 1 gives 2147483647.
int32_t saturatingAdd(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The end of the character at unit i, with the cells it takes from cell `column` on. Below
// U+0300 nothing is wide or a mark: the bulk of most lines is answered without the tables.
uint32_t charSpan(TextSpan text, uint32_t i, int32_t column, int32_t& cells) {
    if (text[i] < 0x300 && text[i] != u'\t' && (i + 1 >= text.length || text[i + 1] < 0x300)) {
        cells = 1;
        return i + 1;
    }
    cells = charCells(text, i, column);
    return charEnd(text, i);
}

} // namespace

bool TextDocument::hasCache() const {
    return story_ < story::kCount;
}

StoryCache* TextDocument::cache() const {
    return editor_->storyCache(story_);
}

void TextDocument::ensureInitialised(StoryCache& c) const {
    if (c.initialised && c.lineCountKnown) {
        return;
    }
    HostRef<HostRange> range;
    Status s = storyRangeOf(c, range);
    if (succeeded(s) && succeeded(storyLengthOf(*range, c.storyLength))) {
        c.storyLengthKnown = true;
    }
    c.initialised = true;
    c.lineCount = 0;
    HostRef<HostParagraphs> paragraphs;
    int32_t count = 0;
    const bool counted = succeeded(s) && succeeded(range->paragraphs(paragraphs)) &&
                         succeeded(paragraphs->count(count));
    if (counted && count > 0) {
        c.lineCount = static_cast<uint32_t>(count);
    }
    // A count the host did not give is asked for again: taken as known, the story would stay
    // empty for every later key.
    c.lineCountKnown = counted;
}

uint32_t TextDocument::lineCount() const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return 0;
    }
    ensureInitialised(*c);
    return c->lineCount;
}

// The result is at least 1, even for a story with no known lines. With 10 lines, 12 becomes 10;
// below 2 the answer needs no line count, so the host is not asked.
uint32_t TextDocument::clampLine(uint32_t n) const {
    if (n < 2) {
        return 1;
    }
    uint32_t count = lineCount();
    return n < count ? n : std::max<uint32_t>(count, 1);
}

void TextDocument::loadRows(StoryCache& c, uint32_t n) const {
    uint32_t loaded = c.lineTable.count();
    if (n <= loaded || !c.lineTable.resize(n)) {
        return;
    }
    HostRef<HostRange> range;
    Status s = kOk;
    if (loaded == 0) {
        HostRef<HostParagraphs> paragraphs;
        HostRef<HostParagraph> first;
        s = storyRangeOf(c, range);
        if (succeeded(s)) {
            s = range->paragraphs(paragraphs);
        }
        if (succeeded(s)) {
            s = paragraphs->item(1, first);
        }
        if (succeeded(s)) {
            s = first->range(range);
        }
    } else {
        // Past the first row the read range steps on from the last row held.
        const LineEntry last = c.lineTable[loaded - 1];
        s = readRangeOver(c, last.start, last.start + last.length, range);
        HostRef<HostRange> next;
        if (succeeded(s)) {
            s = range->next(HostUnit::Paragraph, 1, next);
        }
        range = next;
    }
    for (uint32_t row = loaded; row < n; ++row) {
        TextPos start = 0;
        TextPos end = 0;
        if (succeeded(s)) {
            s = range->start(start);
        }
        if (succeeded(s)) {
            s = range->end(end);
        }
        if (failed(s)) {
            c.lineTable.set(row, LineEntry{});
            continue;
        }
        c.lineTable.set(row, LineEntry{start, end - start});
        if (row + 1 < n) {
            HostRef<HostRange> next;
            s = range->next(HostUnit::Paragraph, 1, next);
            range = next;
        }
    }
    dropCoveredFarRows(c);
}

Status TextDocument::fetchRow(StoryCache& c, uint32_t n) const {
    HostRef<HostRange> story;
    HostRef<HostParagraphs> paragraphs;
    HostRef<HostParagraph> paragraph;
    HostRef<HostRange> range;
    PosSpan bounds;
    if (auto s = storyRangeOf(c, story); failed(s)) {
        return s;
    }
    if (auto s = story->paragraphs(paragraphs); failed(s)) {
        return s;
    }
    if (auto s = paragraphs->item(static_cast<int32_t>(n), paragraph); failed(s)) {
        return s;
    }
    if (auto s = paragraph->range(range); failed(s)) {
        return s;
    }
    if (auto s = range->start(bounds.start); failed(s)) {
        return s;
    }
    if (auto s = range->end(bounds.end); failed(s)) {
        return s;
    }
    keepFarRow(c, n, LineEntry{bounds.start, bounds.end - bounds.start});
    return kOk;
}

Status TextDocument::hostLineAt(StoryCache& c, TextPos pos, uint32_t& line) const {
    // The paragraphs from the story's start through the character at pos number its line.
    HostRef<HostRange> range;
    HostRef<HostParagraphs> paragraphs;
    int32_t count = 0;
    if (auto s = readRangeOver(c, 0, pos + 1, range); failed(s)) {
        return s;
    }
    if (auto s = range->paragraphs(paragraphs); failed(s)) {
        return s;
    }
    if (auto s = paragraphs->count(count); failed(s)) {
        return s;
    }
    if (count < 1) {
        return kFail;
    }
    line = static_cast<uint32_t>(count);
    return kOk;
}

PosSpan TextDocument::lineBounds(uint32_t n) const {
    StoryCache* c = cache();
    if (c == nullptr || n == 0 || n > lineCount()) {
        return PosSpan{};
    }
    if (!rowOf(*c, n) && !heldRow(*c, n)) {
        // Near the loaded run the walk is cheaper; further on, the host's index answers.
        if (n <= c->lineTable.count() + kWalkAhead) {
            loadRows(*c, n);
        } else {
            (void)fetchRow(*c, n);
        }
    }
    const std::optional<LineEntry> row = rowOf(*c, n);
    if (!row) {
        return PosSpan{};
    }
    return PosSpan{row->start, row->start + row->length};
}

int32_t TextDocument::lineLength(uint32_t n) const {
    StoryCache* c = cache();
    if (c == nullptr || n == 0 || n > lineCount()) {
        return 0;
    }
    if (c->lengthValid && c->lengthLine == n) {
        return c->lengthValue;
    }
    // A held bulk line has one unit per position: its characters are its units.
    if (TextSpan held; bulkLine(*c, n, held)) {
        return static_cast<int32_t>(held.length);
    }
    if (c->charMapValid && c->charMapLine == n) {
        c->lengthValue = static_cast<int32_t>(c->charMap.count()) - 1;
        c->lengthLine = n;
        c->lengthValid = true;
        return c->lengthValue;
    }
    // The line's text, which a key on it reads anyway, gives its length in as many calls when
    // it has one unit per position.
    (void)lineText(n);
    if (c->lengthValid && c->lengthLine == n) {
        return c->lengthValue;
    }
    if (TextSpan held; bulkLine(*c, n, held)) {
        return static_cast<int32_t>(held.length);
    }
    PosSpan bounds = lineBounds(n);
    HostRef<HostRange> range;
    HostRef<HostCharacters> characters;
    int32_t count = 0;
    if (failed(readRangeOver(*c, bounds.start, bounds.end, range)) ||
        failed(range->characters(characters)) || failed(characters->count(count)) || count <= 0) {
        return 0;
    }
    c->lengthValue = count - 1;
    c->lengthLine = n;
    c->lengthValid = true;
    return c->lengthValue;
}

TextSpan TextDocument::lineText(uint32_t n) const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return TextSpan();
    }
    if (c->lineTextValid && c->lineTextLine == n) {
        return c->lineTextBuffer.span();
    }
    // A line after the one read last starts a scan: read on in one call.
    TextSpan held;
    if (bulkLine(*c, n, held)) {
        return held;
    }
    const bool sequential =
        (c->lineTextValid && c->lineTextLine + 1 == n) || heldRunEndingAt(*c, n) != nullptr;
    if (sequential && readAhead(*c, n) && bulkLine(*c, n, held)) {
        return held;
    }
    // A line before the one read last goes on a scan up the story.
    const bool upwards =
        (c->lineTextValid && c->lineTextLine == n + 1) || heldRunStartingAfter(*c, n) != nullptr;
    if (upwards && readBehind(*c, n) && bulkLine(*c, n, held)) {
        return held;
    }
    // A line whose text cannot be read is not asked for again until the next reset or edit.
    c->lineTextValid = true;
    c->lineTextLine = n;
    c->lineTextBuffer.clear();
    c->lineTextPlain = true;
    PosSpan bounds = lineBounds(n);
    int32_t span = bounds.end - bounds.start - 1;
    if (span <= 0) {
        return c->lineTextBuffer.span();
    }
    HostRef<HostRange> range;
    WideString text;
    if (succeeded(readRangeOver(*c, bounds.start, bounds.end - 1, range))) {
        // What the host did not deliver reads as blanks, below.
        (void)range->text(text);
    }
    c->lineTextBuffer.assign(text.span());
    // Never shorter than the position span.
    auto need = static_cast<uint32_t>(span);
    c->lineTextPlain = c->lineTextBuffer.length() == need;
    if (c->lineTextPlain) {
        // One unit per position: the line's characters are its units.
        c->lengthValue = span;
        c->lengthLine = n;
        c->lengthValid = true;
    }
    if (c->lineTextBuffer.length() < need) {
        c->lineTextBuffer.reserve(need);
        while (c->lineTextBuffer.length() < need) {
            c->lineTextBuffer.appendChar(u' ');
        }
    }
    return c->lineTextBuffer.span();
}

// A column outside the text gives 0, so callers need no bounds check of their own. The padded text
// is read, so a padding position gives a blank.
WideChar TextDocument::charAt(LineCol lc) const {
    TextSpan text = lineText(lc.line);
    if (lc.col < 0 || static_cast<uint32_t>(lc.col) >= text.length) {
        return 0;
    }
    return text[static_cast<uint32_t>(lc.col)];
}

// The column of the paragraph mark, equal to the length, does not count as inside.
bool TextDocument::isInsideLine(LineCol lc) const {
    return lc.line >= 1 && lc.line <= lineCount() && lc.col >= 0 && lc.col < lineLength(lc.line);
}

LineCol TextDocument::lineEnd(uint32_t n) const {
    return LineCol{n, lineLength(n)};
}

// Columns count the host's characters: the blanks that pad a field's extra positions in the
// line's text are no columns, so the line's length bounds the text searched for characters.
TextSpan TextDocument::lineChars(uint32_t n) const {
    const int32_t length = lineLength(n);
    return lineText(n).subspan(0, static_cast<uint32_t>(std::max(length, 0)));
}

// Moves by single columns and may stop within a surrogate pair, unlike stepRight and stepLeft. In
// a line of length 5, column 3 plus 10 gives 5. A start off the line is returned unchanged.
LineCol TextDocument::stepUnits(LineCol lc, int32_t count) const {
    const int32_t t = lineLength(lc.line);
    if (lc.line == 0 || lc.line > lineCount() || lc.col < 0 || lc.col > t) {
        return lc;
    }
    return LineCol{lc.line, std::clamp(saturatingAdd(lc.col, count), 0, t)};
}

// A step crosses a whole character, its surrogate pair and combining marks included, so the
// cursor never rests between the units of one.
LineCol TextDocument::stepRight(LineCol lc, int32_t count) const {
    if (count < 0) {
        // INT32_MIN has no positive counterpart, so negating it would overflow; the largest count
        // stands in for it.
        return stepLeft(lc, count == INT32_MIN ? INT32_MAX : -count);
    }
    const int32_t t = lineLength(lc.line);
    // A start off the line comes back unchanged, and nextPos recognises a refused step by that.
    if (lc.line == 0 || lc.line > lineCount() || lc.col < 0 || lc.col > t) {
        return lc;
    }
    const TextSpan text = lineChars(lc.line);
    auto col = static_cast<uint32_t>(lc.col);
    // With "a", a surrogate pair and "b", one step from column 1 leads to 3. A count larger than
    // the characters left stops at the end of the text.
    for (; count > 0 && col < text.length; --count) {
        col = charEnd(text, col);
    }
    return LineCol{lc.line, static_cast<int32_t>(col)};
}

LineCol TextDocument::stepLeft(LineCol lc, int32_t count) const {
    if (count < 0) {
        return stepRight(lc, count == INT32_MIN ? INT32_MAX : -count);
    }
    const int32_t t = lineLength(lc.line);
    if (lc.line == 0 || lc.line > lineCount() || lc.col < 0 || lc.col > t) {
        return lc;
    }
    const TextSpan text = lineChars(lc.line);
    auto col = static_cast<uint32_t>(lc.col);
    for (; count > 0 && col > 0; --count) {
        // Column col - 1 lies in the character before, whose start is the target: from column 3
        // after a surrogate pair at 1 and 2, the step lands on 1.
        col = tavik::charStart(text, col - 1);
    }
    return LineCol{lc.line, static_cast<int32_t>(col)};
}

LineCol TextDocument::charStart(LineCol lc) const {
    if (lc.col <= 0 || lc.line == 0 || lc.line > lineCount()) {
        return lc;
    }
    // The namespace qualifier is needed, as the plain name would find this method instead of the
    // free function.
    return LineCol{lc.line, static_cast<int32_t>(tavik::charStart(lineChars(lc.line),
                                                                  static_cast<uint32_t>(lc.col)))};
}

// Both walk the line from `from` one character at a time, summing the cells.
int32_t TextDocument::cellColumn(LineCol lc, int32_t from, int32_t* cells) const {
    if (cells != nullptr) {
        *cells = 1;
    }
    if (lc.col < from || lc.line == 0 || lc.line > lineCount()) {
        return lc.col - from;
    }
    const TextSpan text = lineChars(lc.line);
    int32_t cell = 0;
    auto at = static_cast<uint32_t>(std::max(from, 0));
    while (at < text.length) {
        int32_t own = 1;
        const uint32_t next = charSpan(text, at, cell, own);
        if (next > static_cast<uint32_t>(lc.col)) {
            if (cells != nullptr) {
                *cells = own;
            }
            return cell;
        }
        cell = saturatingAdd(cell, own);
        at = next;
    }
    return saturatingAdd(cell, lc.col - static_cast<int32_t>(at));
}

int32_t TextDocument::columnOfCell(uint32_t line, int32_t cell, int32_t from) const {
    if (line == 0 || line > lineCount()) {
        return saturatingAdd(from, cell);
    }
    const TextSpan text = lineChars(line);
    int32_t at = 0;
    auto col = static_cast<uint32_t>(std::max(from, 0));
    while (col < text.length) {
        int32_t own = 1;
        const uint32_t next = charSpan(text, col, at, own);
        at = saturatingAdd(at, own);
        if (at > cell) {
            return static_cast<int32_t>(col);
        }
        col = next;
    }
    return saturatingAdd(static_cast<int32_t>(col), cell - at);
}

// Outside the line a step is one column, as before the line's characters were known.
LineCol TextDocument::nextPos(LineCol lc) const {
    if (lc.col < lineLength(lc.line)) {
        LineCol right = stepRight(lc, 1);
        return right == lc ? LineCol{lc.line, lc.col + 1} : right;
    }
    // The end column is a stop of its own before the next line. At the end of the last line the
    // position comes back unchanged, which tells a scan that it is done.
    return lc.line >= lineCount() ? lc : LineCol{lc.line + 1, 0};
}

LineCol TextDocument::prevPos(LineCol lc) const {
    if (lc.col > 0) {
        LineCol left = stepLeft(lc, 1);
        return left == lc ? LineCol{lc.line, lc.col - 1} : left;
    }
    return lc.line <= 1 ? lc : lineEnd(lc.line - 1);
}

// Unlike nextPos, this skips the end column: in a line of length 3, column 2 leads straight to
// column 0 of the next line. An empty line is still visited at column 0.
LineCol TextDocument::nextCharPos(LineCol lc) const {
    LineCol right = stepRight(lc, 1);
    if (right.col < lineLength(lc.line) && right != lc) {
        return right;
    }
    return lc.line >= lineCount() ? lc : LineCol{lc.line + 1, 0};
}

LineCol TextDocument::prevCharPos(LineCol lc) const {
    if (lc.col > 0) {
        return stepLeft(lc, 1);
    }
    if (lc.line <= 1) {
        return lc;
    }
    // Length - 1 may be the second unit of a pair, so the start of that character is taken. An
    // empty line gives column 0.
    return charStart(LineCol{lc.line - 1, std::max(lineLength(lc.line - 1) - 1, 0)});
}

bool TextDocument::isStoryEdge(LineCol lc, bool backward) const {
    if (backward) {
        return lc == LineCol{1, 0};
    }
    return lc == lineEnd(lineCount());
}

LineCol TextDocument::clampCursor(LineCol lc, bool allowEnd, bool keep) const {
    if (keep) {
        // Kept anywhere, even past the line's end, but never between the halves of a pair:
        // a mark there (edits may leave one) would have typing part them.
        const TextSpan text =
            lc.line >= 1 && lc.line <= lineCount() ? lineChars(lc.line) : TextSpan();
        if (lc.col > 0 && static_cast<uint32_t>(lc.col) < text.length) {
            lc.col = static_cast<int32_t>(codePointStart(text, static_cast<uint32_t>(lc.col)));
        }
        return lc;
    }
    int32_t length = lineLength(lc.line);
    lc.col = std::min(lc.col, length);
    if (length > 0 && !allowEnd && lc.col == length) {
        WideChar last = charAt(LineCol{lc.line, length - 1});
        bool breakChar = last == 10 || last == 11 || last == 12 || last == 13;
        if (!breakChar) {
            lc.col = length - 1;
        }
    }
    return charStart(lc);
}

// Walks back from the cursor over word characters. In "foo.bar" at column 7 it stops at 4 and
// takes "bar". With no word character before the cursor the text stays empty and startCol is the
// cursor's column.
KeywordRun TextDocument::keywordBefore(LineCol lc) const {
    KeywordRun run;
    run.startCol = lc.col;
    TextSpan text = lineText(lc.line);
    int32_t col = std::min<int32_t>(lc.col, static_cast<int32_t>(text.length));
    int32_t start = col;
    while (start > 0 && isWordChar(text[static_cast<uint32_t>(start - 1)]) &&
           text[static_cast<uint32_t>(start - 1)] != 0) {
        --start;
    }
    if (start < col) {
        run.startCol = start;
        run.text.assign(
            text.subspan(static_cast<uint32_t>(start), static_cast<uint32_t>(col - start)));
    }
    run.regionStart = toMatchPos(LineCol{lc.line, run.startCol});
    run.regionEnd = toMatchPos(lc);
    return run;
}

MotionRange TextDocument::orderRegion(MotionRange range) const {
    // The ends are put in order before the linewise widening; otherwise column 0 and the line
    // length would go to the wrong ends.
    if (isBefore(range.end, range.start)) {
        std::swap(range.start, range.end);
    }
    if (range.kind == RangeKind::Linewise) {
        range.start.col = 0;
        range.end.col = lineLength(range.end.line);
    }
    return range;
}

LineCol toLineCol(const TextDocument& doc, MatchPos pos) {
    uint32_t line = doc.clampLine(pos.line < 0 ? 0 : static_cast<uint32_t>(pos.line) + 1);
    if (pos.byteCol == -1) {
        return LineCol{line, -1};
    }
    return LineCol{line, std::min(pos.byteCol / 2, doc.lineLength(line))};
}

MatchPos toMatchPos(LineCol lc) {
    return MatchPos{static_cast<int32_t>(lc.line) - 1, lc.col == -1 ? -1 : lc.col * 2};
}

} // namespace tavik
