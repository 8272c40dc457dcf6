// The story cache's row lookups and the ways it forgets: a reset, an edit's forgetting from a
// position on, and the check against the host before each key.
#include "StoryCache.h"
#include "TextDocument.h"

#include <algorithm>
#include <string>

namespace tavik {

void letGoOfStillPlaces(StoryCache& cache) {
    cache.probeStill = false;
    cache.selectionStill = false;
}

void resetStoryCache(StoryCache& cache) {
    cache.heldRange.reset();
    cache.editRange.reset();
    cache.probeRange.reset();
    letGoOfStillPlaces(cache);
    cache.readRange.reset();
    if (!cache.initialised) {
        return;
    }
    cache.lineCountKnown = false;
    cache.lineTable.clear();
    cache.farRows.clear();
    cache.farLines.clear();
    cache.lineTextValid = false;
    dropHeldLines(cache);
    cache.lineTextLine = 0;
    cache.lineTextBuffer = WideString();
    cache.lengthValid = false;
    cache.charMapValid = false;
    cache.storyLengthKnown = false;
    cache.displayLineCount = 0;
    cache.editsSinceRead = 0;
    cache.initialised = false;
}

namespace {

// The most units a patch of held lines moves.
constexpr uint32_t kPatchedUnits = 1u << 13;

bool holdsPlainText(const StoryCache& cache, uint32_t n, int32_t at, int32_t count) {
    return cache.lineTextValid && cache.lineTextPlain && cache.lineTextLine == n && at >= 0 &&
           count >= 0 &&
           static_cast<uint32_t>(at) + static_cast<uint32_t>(count) <=
               cache.lineTextBuffer.length();
}

// Units [at, at + removed) of line n become `inserted` in the line's held text and in the run
// that holds it; the runs after it move. Held text has one unit per position, so at counts
// units as well as positions.
void editHeldText(StoryCache& cache, uint32_t n, int32_t at, int32_t removed, TextSpan inserted) {
    const auto added = static_cast<int32_t>(inserted.length);
    const int32_t delta = added - removed;
    if (!holdsPlainText(cache, n, at, removed)) {
        cache.lineTextValid = false;
    } else {
        WideString& text = cache.lineTextBuffer;
        const uint32_t length = text.length();
        // Growing first keeps the units to move inside the buffer.
        text.append(inserted);
        WideChar* units = text.mutableData();
        std::char_traits<WideChar>::move(units + at + added, units + at + removed,
                                         length - static_cast<uint32_t>(at + removed));
        std::copy(inserted.data, inserted.data + inserted.length, units + at);
        text.truncate(static_cast<uint32_t>(static_cast<int32_t>(length) + delta));
    }
    for (HeldLines& run : cache.held) {
        if (run.lineCount() == 0 || n >= run.first + run.lineCount()) {
            continue;
        }
        if (n < run.first) {
            run.firstPos += delta;
            continue;
        }
        const uint32_t i = n - run.first;
        const uint32_t from = run.lineOffset(i);
        const uint32_t length = run.lineOffset(i + 1) - 1 - from;
        if (at < 0 || removed < 0 ||
            static_cast<uint32_t>(at) + static_cast<uint32_t>(removed) > length) {
            run = HeldLines();
            continue;
        }
        // Patching moves all the run holds after the edit: past a few thousand units the run
        // gives up line n and those after it instead, which a later read brings back.
        if (run.text.count() - from > kPatchedUnits) {
            if (i == 0) {
                run = HeldLines();
            } else {
                (void)run.text.resize(from);
                (void)run.starts.resize(run.skip + i + 1);
            }
            continue;
        }
        const uint32_t offset = from + static_cast<uint32_t>(at);
        run.text.eraseRange(offset, static_cast<uint32_t>(removed));
        const uint32_t kept = run.text.count();
        if (!run.text.resize(kept + inserted.length)) {
            run = HeldLines();
            continue;
        }
        std::copy_backward(run.text.begin() + offset, run.text.begin() + kept, run.text.end());
        std::copy(inserted.data, inserted.data + inserted.length, run.text.begin() + offset);
        for (uint32_t k = run.skip + i + 1; k < run.starts.count(); ++k) {
            run.starts[k] = static_cast<uint32_t>(static_cast<int32_t>(run.starts[k]) + delta);
        }
    }
    ++cache.editsSinceRead;
    letGoOfStillPlaces(cache);
}

} // namespace

void overwriteLineText(StoryCache& cache, uint32_t n, int32_t at, TextSpan with) {
    const auto count = static_cast<int32_t>(with.length);
    if (holdsPlainText(cache, n, at, count)) {
        std::copy(with.data, with.data + with.length, cache.lineTextBuffer.mutableData() + at);
    } else {
        cache.lineTextValid = false;
    }
    for (HeldLines& run : cache.held) {
        if (run.lineCount() == 0 || n < run.first || n >= run.first + run.lineCount()) {
            continue;
        }
        const uint32_t i = n - run.first;
        if (at < 0 || static_cast<uint32_t>(at) + with.length >
                          run.lineOffset(i + 1) - 1 - run.lineOffset(i)) {
            run = HeldLines();
            continue;
        }
        std::copy(with.data, with.data + with.length, run.text.begin() + run.lineOffset(i) + at);
    }
    ++cache.editsSinceRead;
    letGoOfStillPlaces(cache);
}

void insertLineText(StoryCache& cache, uint32_t n, int32_t at, TextSpan text) {
    editHeldText(cache, n, at, 0, text);
}

void eraseLineText(StoryCache& cache, uint32_t n, int32_t at, int32_t count) {
    editHeldText(cache, n, at, count, TextSpan());
}

void dropHeldLines(StoryCache& cache) {
    for (HeldLines& run : cache.held) {
        run = HeldLines();
    }
}

void passHeldLines(StoryCache& cache, uint32_t n, int32_t delta) {
    for (HeldLines& run : cache.held) {
        const uint32_t lines = run.lineCount();
        if (lines == 0 || run.first + lines <= n) {
            continue;
        }
        if (run.first > n) {
            run.firstPos += delta;
            continue;
        }
        const uint32_t passed = n - run.first + 1;
        if (passed >= lines) {
            run = HeldLines();
            continue;
        }
        run.firstPos += static_cast<TextPos>(run.lineOffset(passed) - run.lineOffset(0)) + delta;
        run.first = n + 1;
        run.skip += passed;
    }
}

bool heldRunLine(const StoryCache& cache, uint32_t n, TextSpan& out) {
    for (const HeldLines& run : cache.held) {
        if (n < run.first || n - run.first >= run.lineCount()) {
            continue;
        }
        const uint32_t i = n - run.first;
        const uint32_t from = run.lineOffset(i);
        out = TextSpan(run.text.begin() + from, run.lineOffset(i + 1) - 1 - from);
        return true;
    }
    return false;
}

const HeldLines* heldRunStartingAfter(const StoryCache& cache, uint32_t n) {
    for (const HeldLines& run : cache.held) {
        if (run.lineCount() > 0 && run.first == n + 1) {
            return &run;
        }
    }
    return nullptr;
}

bool heldLineText(const StoryCache& cache, uint32_t n, TextSpan& out) {
    if (cache.lineTextValid && cache.lineTextPlain && cache.lineTextLine == n) {
        out = cache.lineTextBuffer.span();
        return true;
    }
    return heldRunLine(cache, n, out);
}

HeldLines* heldRunEndingAt(StoryCache& cache, uint32_t n) {
    for (HeldLines& run : cache.held) {
        if (run.lineCount() > 0 && run.first + run.lineCount() == n) {
            return &run;
        }
    }
    return nullptr;
}

bool heldDisplayLine(const StoryCache& cache, TextPos pos, DisplayLine& out) {
    for (uint32_t i = 0; i < cache.displayLineCount; ++i) {
        const DisplayLine& line = cache.displayLines[i];
        // Unlike a row's end, last is inclusive: it is the position of the final character itself.
        if (line.start <= pos && pos <= line.last) {
            out = line;
            return true;
        }
    }
    return false;
}

void holdDisplayLine(StoryCache& cache, DisplayLine line) {
    DisplayLine held;
    // A line whose start is already covered is not added again, so a repeated measurement does not
    // push out an older line.
    if (heldDisplayLine(cache, line.start, held)) {
        return;
    }
    if (cache.displayLineCount == kHeldDisplayLines) {
        // The entries move down one place, which overwrites the oldest at index 0 and frees the
        // last place for the new line.
        std::copy(cache.displayLines.begin() + 1, cache.displayLines.end(),
                  cache.displayLines.begin());
        --cache.displayLineCount;
    }
    cache.displayLines[cache.displayLineCount++] = line;
}

void shiftDisplayLines(StoryCache& cache, LineEntry row, int32_t delta) {
    // This is the paragraph's end before the edit. With a row of start 100 and length 20 it is
    // 120: display lines from 120 on move by delta, those ending before 100 stay as they are.
    const TextPos end = row.start + row.length;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < cache.displayLineCount; ++i) {
        DisplayLine line = cache.displayLines[i];
        if (line.start >= end) {
            line.start += delta;
            line.last += delta;
        } else if (line.last >= row.start) {
            // For that row a display line of 100 to 119 is the whole paragraph. With delta -3 it
            // becomes 100 to 116; with a positive delta it is dropped, since the longer text may
            // wrap.
            const bool whole = line.start == row.start && line.last == end - 1;
            if (!whole || delta > 0) {
                continue;
            }
            line.last += delta;
        }
        // Kept lines are packed to the front in their old order. kept never passes i, so no unread
        // line is overwritten, and the oldest stays first for holdDisplayLine.
        cache.displayLines[kept++] = line;
    }
    cache.displayLineCount = kept;
}

namespace {

// The index of the first far row whose line is at least n.
uint32_t farIndexOf(const StoryCache& cache, uint32_t n) {
    uint32_t low = 0;
    uint32_t high = cache.farLines.count();
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        if (cache.farLines[mid] < n) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

bool holds(const LineEntry& row, TextPos pos) {
    // The end is exclusive: with start 10 and length 5, position 14 is held and 15 belongs to the
    // next row.
    return row.start <= pos && pos < row.start + row.length;
}

} // namespace

std::optional<LineEntry> rowOf(const StoryCache& cache, uint32_t n) {
    if (n >= 1 && n <= cache.lineTable.count()) {
        return cache.lineTable[n - 1];
    }
    uint32_t i = farIndexOf(cache, n);
    if (i < cache.farLines.count() && cache.farLines[i] == n) {
        return cache.farRows[i];
    }
    return std::nullopt;
}

void setRowLength(StoryCache& cache, uint32_t n, int32_t length) {
    if (n >= 1 && n <= cache.lineTable.count()) {
        cache.lineTable.set(n - 1, LineEntry{cache.lineTable[n - 1].start, length});
        return;
    }
    uint32_t i = farIndexOf(cache, n);
    if (i < cache.farLines.count() && cache.farLines[i] == n) {
        cache.farRows.set(i, LineEntry{cache.farRows[i].start, length});
    }
}

uint32_t heldLineAt(const StoryCache& cache, TextPos pos) {
    // Both kinds of rows are in story order, so each is searched by halves.
    uint32_t low = 0;
    uint32_t high = cache.lineTable.count();
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        const LineEntry row = cache.lineTable[mid];
        if (holds(row, pos)) {
            return mid + 1;
        }
        if (row.start + row.length <= pos) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    low = 0;
    high = cache.farRows.count();
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        const LineEntry far = cache.farRows[mid];
        if (holds(far, pos)) {
            return cache.farLines[mid];
        }
        if (far.start + far.length <= pos) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return 0;
}

void dropCoveredFarRows(StoryCache& cache) {
    const uint32_t covered = farIndexOf(cache, cache.lineTable.count() + 1);
    cache.farRows.eraseRange(0, covered);
    cache.farLines.eraseRange(0, covered);
}

void keepFarRow(StoryCache& cache, uint32_t n, LineEntry row) {
    if (n <= cache.lineTable.count()) {
        return;
    }
    uint32_t i = farIndexOf(cache, n);
    if (i < cache.farLines.count() && cache.farLines[i] == n) {
        cache.farRows.set(i, row);
        return;
    }
    // A row that cannot be kept is looked up again when next asked for.
    if (cache.farLines.insertAt(i, n) != 0) {
        return;
    }
    if (!cache.farRows.insertAt(i, row)) {
        cache.farLines.eraseRange(i, 1);
    }
}

void dropRowsAfter(StoryCache& cache, uint32_t n) {
    letGoOfStillPlaces(cache);
    (void)cache.lineTable.resize(std::min(cache.lineTable.count(), n));
    const uint32_t far = farIndexOf(cache, n + 1);
    cache.farRows.eraseRange(far, cache.farRows.count() - far);
    cache.farLines.eraseRange(far, cache.farLines.count() - far);
}

void shiftRowsAfter(StoryCache& cache, uint32_t n, int32_t delta) {
    letGoOfStillPlaces(cache);
    cache.lineTable.shiftFrom(n, delta);
    cache.farRows.shiftFrom(farIndexOf(cache, n + 1), delta);
}

void forgetFrom(StoryCache& cache, TextPos pos) {
    letGoOfStillPlaces(cache);
    if (!cache.initialised) {
        return;
    }
    // Rows are in story order: keep those that end at or before pos.
    uint32_t low = 0;
    uint32_t high = cache.lineTable.count();
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        const LineEntry row = cache.lineTable[mid];
        if (row.start + row.length <= pos) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    (void)cache.lineTable.resize(low);
    uint32_t far = 0;
    while (far < cache.farRows.count() &&
           cache.farRows[far].start + cache.farRows[far].length <= pos) {
        ++far;
    }
    cache.farRows.eraseRange(far, cache.farRows.count() - far);
    cache.farLines.eraseRange(far, cache.farLines.count() - far);
    cache.lineCountKnown = false;
    cache.lineTextValid = false;
    dropHeldLines(cache);
    ++cache.editsSinceRead;
    cache.lengthValid = false;
    cache.charMapValid = false;
    cache.storyLengthKnown = false;
    cache.displayLineCount = 0;
}

Status storyRangeOf(StoryCache& cache, HostRef<HostRange>& out) {
    if (!cache.heldRange) {
        if (!cache.document) {
            return kFail;
        }
        HostRef<HostStoryRanges> ranges;
        if (auto s = cache.document->storyRanges(ranges); failed(s)) {
            return s;
        }
        if (auto s = ranges->item(cache.storyNumber, cache.heldRange); failed(s)) {
            return s;
        }
    }
    out = cache.heldRange;
    return kOk;
}

Status scratchRangeOf(StoryCache& cache, HostRef<HostRange>& out) {
    HostRef<HostRange> story;
    if (auto s = storyRangeOf(cache, story); failed(s)) {
        return s;
    }
    return story->duplicate(out);
}

Status probeRangeOf(StoryCache& cache, HostRef<HostRange>& out) {
    cache.probeStill = false;
    if (!cache.probeRange) {
        if (auto s = scratchRangeOf(cache, cache.probeRange); failed(s)) {
            return s;
        }
    }
    out = cache.probeRange;
    return kOk;
}

Status readRangeOver(StoryCache& cache, TextPos start, TextPos end, HostRef<HostRange>& out) {
    if (!cache.readRange) {
        if (auto s = scratchRangeOf(cache, cache.readRange); failed(s)) {
            return s;
        }
    }
    out = cache.readRange;
    return out->setRange(start, end);
}

Status probeRangeOver(StoryCache& cache, PosSpan span, HostRef<HostRange>& out) {
    const bool still = cache.probeStill && cache.probeRange && cache.probeSpan == span;
    if (auto s = probeRangeOf(cache, out); failed(s) || still) {
        return s;
    }
    return out->setRange(span.start, span.end);
}

void probeLeftAt(StoryCache& cache, PosSpan span) {
    cache.probeStill = true;
    cache.probeSpan = span;
}

Status storyLengthOf(HostRange& storyRange, int32_t& out) {
    // A story starts at position 0; its end moves with every edit, as its last mark stays in it.
    return storyRange.end(out);
}

namespace {

// The host's paragraph holding pos, as a range with its bounds.
bool paragraphAt(HostRange& storyRange, TextPos pos, HostRef<HostRange>& line, PosSpan& bounds) {
    // The probe is a copy, since setRange would otherwise collapse the story range, which
    // validateStoryCache also keeps as the held one.
    HostRef<HostRange> probe;
    if (failed(storyRange.duplicate(probe)) || failed(probe->setRange(pos, pos))) {
        return false;
    }
    HostRef<HostParagraphs> paragraphs;
    HostRef<HostParagraph> paragraph;
    return succeeded(probe->paragraphs(paragraphs)) && succeeded(paragraphs->item(1, paragraph)) &&
           succeeded(paragraph->range(line)) && succeeded(line->start(bounds.start)) &&
           succeeded(line->end(bounds.end));
}

bool isMark(WideChar ch) {
    return ch == kParagraphMarkUnit || ch == kCellMarkUnit;
}

// The rows of lines first to last, in story order and touching, when the cache holds them.
bool touchingRows(StoryCache& cache, uint32_t first, uint32_t last) {
    for (uint32_t k = first; k <= last; ++k) {
        const std::optional<LineEntry> row = rowOf(cache, k);
        const std::optional<LineEntry> next =
            k < last ? rowOf(cache, k + 1) : std::optional<LineEntry>();
        if (!row || (k < last && (!next || row->start + row->length != next->start))) {
            return false;
        }
    }
    return true;
}

// Holds lines first to last of text, which has one unit per position from the start of line
// first, as a bulk run: the lines a key goes on to next from the cursor's line.
void holdNeighbours(StoryCache& cache, uint32_t first, uint32_t last, TextSpan text) {
    HeldLines& run = cache.held[0];
    run = HeldLines();
    run.first = first;
    run.firstPos = rowOf(cache, first)->start;
    if (!run.text.resize(text.length) || run.starts.push(0) != 0) {
        run = HeldLines();
        return;
    }
    std::copy(text.data, text.data + text.length, run.text.begin());
    for (uint32_t k = first; k <= last; ++k) {
        const std::optional<LineEntry> row = rowOf(cache, k);
        if (run.starts.push(static_cast<uint32_t>(row->start + row->length - run.firstPos)) != 0) {
            run = HeldLines();
            return;
        }
    }
}

// A line of one position per character: reading its text with the marks on either side, in
// one call, shows any change to where it starts and ends or to how many characters it has, and
// to any character of the text held for it. The lines on either side come along in the same
// call when their rows are held, and are checked and held as well.
bool plainLineStillAgrees(StoryCache& cache, uint32_t n, const LineEntry& row, bool& agrees) {
    const CharMap& map = cache.charMap;
    if (map.count() != static_cast<uint32_t>(row.length) ||
        map.position(map.count() - 1) != row.start + row.length - 1) {
        return false;
    }
    TextSpan held;
    const bool haveText = heldLineText(cache, n, held);
    const uint32_t first = n > 1 && touchingRows(cache, n - 1, n) ? n - 1 : n;
    const uint32_t last = touchingRows(cache, n, n + 1) ? n + 1 : n;
    const TextPos start = rowOf(cache, first)->start;
    const LineEntry end = *rowOf(cache, last);
    const TextPos from = start > 0 ? start - 1 : 0;
    HostRef<HostRange> probe;
    WideString text;
    if (failed(probeRangeOf(cache, probe)) ||
        failed(probe->setRange(from, end.start + end.length)) || failed(probe->text(text))) {
        agrees = false;
        return true;
    }
    const uint32_t lead = start > 0 ? 1 : 0;
    const TextSpan read = text.span();
    agrees = read.length == static_cast<uint32_t>(end.start + end.length - from) &&
             (lead == 0 || isMark(text[0]));
    bool cellMark = false;
    for (uint32_t k = first; agrees && k <= last; ++k) {
        const LineEntry line = *rowOf(cache, k);
        const auto at = static_cast<uint32_t>(line.start - from);
        const auto chars = static_cast<uint32_t>(line.length - 1);
        for (uint32_t i = at; agrees && i < at + chars; ++i) {
            agrees = !isMark(text[i]);
        }
        agrees = agrees && isMark(text[at + chars]);
        cellMark = cellMark || text[at + chars] == kCellMarkUnit;
    }
    if (!agrees) {
        return true;
    }
    const TextSpan line = read.subspan(static_cast<uint32_t>(row.start - from),
                                       static_cast<uint32_t>(row.length - 1));
    if (haveText && !(line == held)) {
        agrees = false;
        return true;
    }
    if (!haveText) {
        cache.lineTextBuffer.assign(line);
        cache.lineTextLine = n;
        cache.lineTextValid = true;
        cache.lineTextPlain = true;
    }
    if (last > first && !cellMark) {
        holdNeighbours(cache, first, last, read.subspan(lead, read.length - lead));
    }
    return true;
}

// The paragraph probe: the paragraph at the map's first position must still have the bounds
// and the character count the cache holds for that line.
bool charMapStillAgrees(StoryCache& cache, HostRange& storyRange) {
    const CharMap& map = cache.charMap;
    const std::optional<LineEntry> row = rowOf(cache, cache.charMapLine);
    if (map.empty() || !row) {
        return false;
    }
    bool agrees = false;
    if (plainLineStillAgrees(cache, cache.charMapLine, *row, agrees)) {
        return agrees;
    }
    HostRef<HostRange> line;
    PosSpan bounds;
    if (!paragraphAt(storyRange, map.position(0), line, bounds)) {
        return false;
    }
    if (bounds.start != row->start || bounds.end != row->start + row->length) {
        return false;
    }
    HostRef<HostCharacters> characters;
    int32_t count = 0;
    if (failed(line->characters(characters)) || failed(characters->count(count))) {
        return false;
    }
    return count == static_cast<int32_t>(map.count());
}

} // namespace

void validateStoryCache(StoryCache& cache, TextPos hostEditFrom, int32_t typedUnits) {
    letGoOfStillPlaces(cache);
    if (!cache.initialised) {
        return;
    }
    // The user may have reformatted text or resized the pane since: layouts are measured anew;
    // and text replaced by as much text leaves the length alone: the text read in bulk goes.
    cache.displayLineCount = 0;
    dropHeldLines(cache);
    if (!cache.storyLengthKnown && (!cache.lineTable.empty() || !cache.farRows.empty())) {
        // Rows held without a length to check them by cannot be trusted.
        resetStoryCache(cache);
        return;
    }
    HostRef<HostRange> storyRange;
    if ((cache.storyLengthKnown || cache.charMapValid) && failed(storyRangeOf(cache, storyRange))) {
        resetStoryCache(cache);
        return;
    }
    if (cache.storyLengthKnown) {
        int32_t length = 0;
        if (failed(storyLengthOf(*storyRange, length))) {
            resetStoryCache(cache);
            return;
        }
        if (hostEditFrom >= 0) {
            // Overwriting keeps the length, so the rows from the edit on go in any case; text
            // typed as it was, with no paragraph mark, leaves the paragraphs as many.
            const bool sameLines =
                typedUnits > 0 && cache.lineCountKnown && length - cache.storyLength == typedUnits;
            const uint32_t lines = cache.lineCount;
            forgetFrom(cache, hostEditFrom);
            if (sameLines) {
                cache.lineCount = lines;
                cache.lineCountKnown = true;
            }
            cache.storyLength = length;
            cache.storyLengthKnown = true;
            return;
        }
        if (length != cache.storyLength) {
            resetStoryCache(cache);
            return;
        }
    }
    if (cache.charMapValid && !charMapStillAgrees(cache, *storyRange)) {
        resetStoryCache(cache);
    }
}

} // namespace tavik
