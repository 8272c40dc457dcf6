// Columns and host positions: the per-line character map, its revision adjustment, and the
// conversions between positions and lines and columns.
#include "TextDocument.h"
#include "WindowEditor.h"

#include <algorithm>

namespace tavik {

namespace {

// Characters are enumerated from the host in batches of this size.
constexpr uint32_t kCharacterBatch = 100;

} // namespace

// The map holds one line at a time, so work that alternates between two lines rebuilds it at each
// change. A failed build is not remembered and is tried again on the next call.
Status TextDocument::ensureCharMap(StoryCache& c, uint32_t n) const {
    if (c.charMapValid && c.charMapLine == n) {
        return kOk;
    }
    return buildCharMap(c, n);
}

Status TextDocument::buildCharMap(StoryCache& c, uint32_t n) const {
    c.charMapValid = false;
    c.hasDeletedRevisions = false;
    PosSpan line = lineBounds(n);
    int32_t length = lineLength(n);
    auto k = static_cast<uint32_t>(length + 1);
    CharMap& map = c.charMap;
    if (line.end - line.start == static_cast<int32_t>(k)) {
        map.setPlain(line.start, k);
        c.charMapLine = n;
        c.charMapValid = true;
        return kOk;
    }
    if (!map.setListed(k)) {
        return kOutOfMemory;
    }
    HostRef<HostRange> range;
    HostRef<HostCharacters> characters;
    HostRef<HostRangeEnumerator> items;
    if (auto s = readRangeOver(c, line.start, line.end, range); failed(s)) {
        return s;
    }
    if (auto s = range->characters(characters); failed(s)) {
        return s;
    }
    if (auto s = characters->enumerate(items); failed(s)) {
        return s;
    }
    uint32_t filled = 0;
    HostRef<HostRange> batch[kCharacterBatch];
    while (filled < k) {
        uint32_t fetched = 0;
        Status s = items->next(kCharacterBatch, batch, fetched);
        if (failed(s)) {
            return s;
        }
        for (uint32_t i = 0; i < fetched && i < kCharacterBatch; ++i) {
            TextPos start = 0;
            if (filled < k && batch[i] && succeeded(batch[i]->start(start))) {
                map.setPosition(filled, start);
                ++filled;
            }
            batch[i].reset();
        }
        if (fetched < kCharacterBatch) {
            break;
        }
    }
    if (filled != k) {
        return kFail;
    }
    c.charMapLine = n;
    c.charMapValid = true;
    adjustForRevisions(c, line);
    return kOk;
}

// A column on the first character of struck-through deleted text places the cursor after
// the deleted run. Mail messages do not track changes this way, so they are left alone.
void TextDocument::adjustForRevisions(StoryCache& c, PosSpan line) const {
    CharMap& map = c.charMap;
    for (uint32_t i = 0; i < map.count(); ++i) {
        map.setAdjusted(i, map.position(i));
    }
    if (c.inMailMessage) {
        return;
    }
    HostRef<HostRange> range;
    HostRef<HostRevisions> revisions;
    int32_t count = 0;
    if (failed(readRangeOver(c, line.start, line.end, range)) ||
        failed(range->revisions(revisions)) || failed(revisions->count(count))) {
        return;
    }
    GrowArray<PosSpan> deletions;
    for (int32_t r = 1; r <= count; ++r) {
        HostRef<HostRevision> revision;
        HostRef<HostRange> span;
        int32_t type = 0;
        PosSpan pos;
        if (failed(revisions->item(r, revision)) || failed(revision->type(type)) ||
            type != kRevisionDelete || failed(revision->range(span)) ||
            failed(span->start(pos.start)) || failed(span->end(pos.end))) {
            continue;
        }
        (void)deletions.push(pos);
    }
    for (uint32_t i = 0; i < map.count(); ++i) {
        for (const PosSpan& d : deletions) {
            if (map.position(i) == d.start) {
                map.setAdjusted(i, d.end);
                c.hasDeletedRevisions = true;
            }
        }
    }
}

Status TextDocument::charIndexOfPosition(TextPos pos, uint32_t n, int32_t& col) const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return kFail;
    }
    if (auto s = ensureCharMap(*c, n); failed(s)) {
        return s;
    }
    if (uint32_t found = 0; c->charMap.columnOf(pos, found)) {
        col = static_cast<int32_t>(found);
    }
    return kOk;
}

Status TextDocument::lineColOf(TextPos pos, LineCol& out) const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return kFail;
    }
    uint32_t count = lineCount();
    if (count == 0) {
        return kFail;
    }
    uint32_t line = heldLineAt(*c, pos);
    if (line == 0 && pos > 0) {
        // Just past a held row, as after moving down a line: the next line, with no count of
        // the paragraphs before it.
        const uint32_t before = heldLineAt(*c, pos - 1);
        if (before != 0 && before < count && lineBounds(before).end == pos) {
            line = before + 1;
        }
    }
    if (line == 0 && readOnTo(*c, pos)) {
        line = heldLineAt(*c, pos);
    }
    if (line == 0) {
        // At or past the story end: the end of the last line. A position short of the story's
        // length needs no look at the last line.
        PosSpan last = c->storyLengthKnown && pos < c->storyLength ? PosSpan{} : lineBounds(count);
        if (last.end > last.start && pos >= last.end) {
            pos = last.end;
            line = count;
        } else if (auto s = hostLineAt(*c, pos, line); failed(s)) {
            return s;
        } else if (line <= count && !rowOf(*c, line)) {
            // The line's row and text from one read around pos, rather than by its index.
            (void)readLineAround(*c, line, pos);
        }
    }
    return lineColIn(pos, std::min(line, count), out);
}

Status TextDocument::lineColNear(TextPos pos, uint32_t near, LineCol& out) const {
    // A row or two walked to past the rows held from line 1 on, when pos lies past them too,
    // cost what loading the line's row costs anyway; otherwise the guess is not tried.
    constexpr uint32_t kNearRows = 2;
    StoryCache* c = cache();
    // A read of the lines on from the held row before pos, when it reaches pos, is cheaper.
    if (c == nullptr || c->lineTable.empty() || near > lineCount() || heldLineAt(*c, pos) != 0 ||
        readOnTo(*c, pos) || near <= c->lineTable.count() ||
        near > c->lineTable.count() + kNearRows ||
        pos < c->lineTable[c->lineTable.count() - 1].start +
                  c->lineTable[c->lineTable.count() - 1].length) {
        return lineColOf(pos, out);
    }
    const PosSpan row = lineBounds(near);
    if (pos < row.start || (pos >= row.end && near != lineCount())) {
        return lineColOf(pos, out);
    }
    return lineColIn(pos, near, out);
}

Status TextDocument::lineColIn(TextPos pos, uint32_t line, LineCol& out) const {
    const uint32_t count = lineCount();
    PosSpan row = lineBounds(line);
    if (pos < row.start || (pos >= row.end && line != count)) {
        return kFail;
    }
    if (pos >= row.end - 1) {
        out = LineCol{line, lineLength(line)};
        return kOk;
    }
    int32_t col = 0;
    if (auto s = charIndexOfPosition(pos, line, col); failed(s)) {
        return s;
    }
    out = LineCol{line, col};
    return kOk;
}

Status TextDocument::positionOf(LineCol lc, TextPos& out) const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return kFail;
    }
    uint32_t count = lineCount();
    if (count == 0 || lc.line == 0) {
        return kFail;
    }
    // Past the last line: the start of the last line.
    if (lc.line > count) {
        lc = LineCol{count, 0};
    }
    if (auto s = ensureCharMap(*c, lc.line); failed(s)) {
        return s;
    }
    const CharMap& map = c->charMap;
    if (map.empty()) {
        return kFail;
    }
    // Unsigned on purpose: a negative column lands on the paragraph mark as well.
    out = map.adjusted(std::min(static_cast<uint32_t>(lc.col), map.count() - 1));
    return kOk;
}

Status TextDocument::rangeAt(LineCol lc, HostRef<HostRange>& range, TextPos& out) const {
    if (auto s = positionOf(lc, out); failed(s)) {
        return s;
    }
    // Taken after positionOf, which may move a scratch range itself while building the map. Its
    // success also proves that the cache is not null.
    if (auto s = scratchRangeOf(*cache(), range); failed(s)) {
        return s;
    }
    return range->setRange(out, out);
}

Status TextDocument::rangeBetween(LineCol a, LineCol b, HostRef<HostRange>& range,
                                  PosSpan& out) const {
    if (auto s = spanOf(a, b, out); failed(s)) {
        return s;
    }
    if (auto s = scratchRangeOf(*cache(), range); failed(s)) {
        return s;
    }
    return range->setRange(out.start, out.end);
}

Status TextDocument::probeBetween(LineCol a, LineCol b, HostRef<HostRange>& range,
                                  PosSpan& out) const {
    if (auto s = spanOf(a, b, out); failed(s)) {
        return s;
    }
    return probeRangeOver(*cache(), out, range);
}

Status TextDocument::spanOf(LineCol a, LineCol b, PosSpan& out) const {
    if (auto s = positionOf(a, out.start); failed(s)) {
        return s;
    }
    return positionOf(b, out.end);
}

// The range includes the paragraph mark. A line past the last one fails here, while positionOf
// falls back to the last line.
Status TextDocument::lineRange(uint32_t n, HostRef<HostRange>& range, PosSpan& out) const {
    StoryCache* c = cache();
    if (c == nullptr || n == 0 || n > lineCount()) {
        return kFail;
    }
    out = lineBounds(n);
    if (auto s = scratchRangeOf(*c, range); failed(s)) {
        return s;
    }
    return range->setRange(out.start, out.end);
}

namespace {

Status firstCellSpan(HostRange& range, PosSpan& out, bool& found) {
    found = false;
    HostRef<HostCells> cells;
    int32_t count = 0;
    if (auto s = range.cells(cells); failed(s)) {
        return s;
    }
    // Having no cells is no failure: the status is then a success and found stays false, so
    // callers must test both.
    if (auto s = cells->count(count); failed(s) || count < 1) {
        return s;
    }
    HostRef<HostCell> cell;
    HostRef<HostRange> cellRange;
    if (auto s = cells->item(1, cell); failed(s)) {
        return s;
    }
    if (auto s = cell->range(cellRange); failed(s)) {
        return s;
    }
    if (auto s = cellRange->start(out.start); failed(s)) {
        return s;
    }
    if (auto s = cellRange->end(out.end); failed(s)) {
        return s;
    }
    found = true;
    return kOk;
}

} // namespace

bool TextDocument::lineEndsCell(uint32_t n) const {
    HostRef<HostRange> range;
    PosSpan line;
    PosSpan cell;
    bool found = false;
    if (failed(lineRange(n, range, line)) || failed(firstCellSpan(*range, cell, found)) || !found) {
        return false;
    }
    // Requires the cell to start on an earlier line. In a cell from 50 to 80, the line from 70 to
    // 80 qualifies, but a single line from 50 to 80 does not.
    return line.end == cell.end && line.start != cell.start;
}

bool TextDocument::isCellEnd(TextPos pos) const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return false;
    }
    // An end-of-cell mark ends a paragraph: a position before its line's mark needs no asking.
    if (const uint32_t line = heldLineAt(*c, pos); line != 0) {
        const std::optional<LineEntry> row = rowOf(*c, line);
        if (pos != row->start + row->length - 1) {
            return false;
        }
    }
    HostRef<HostRange> range;
    PosSpan cell;
    bool found = false;
    if (failed(readRangeOver(*c, pos, pos, range)) || failed(firstCellSpan(*range, cell, found)) ||
        !found) {
        return false;
    }
    return cell.end == pos + 1;
}

} // namespace tavik
