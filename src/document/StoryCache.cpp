// The story cache's row lookups and the ways it forgets: a reset, an edit's forgetting from a
// position on, and the check against the host before each key.
#include "StoryCache.h"
#include "TextDocument.h"

#include <algorithm>

namespace tavik {

void resetStoryCache(StoryCache& cache) {
    cache.heldRange.reset();
    cache.editRange.reset();
    if (!cache.initialised) {
        return;
    }
    cache.lineCountKnown = false;
    cache.lineTable.clear();
    cache.farRows.clear();
    cache.lineTextValid = false;
    dropHeldLines(cache);
    cache.lineTextLine = 0;
    cache.lineTextBuffer = WideString();
    cache.lineTextLength = 0;
    cache.lengthValid = false;
    cache.charMapValid = false;
    cache.storyLengthKnown = false;
    cache.displayLineCount = 0;
    cache.initialised = false;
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
        if (line.start <= pos && pos <= line.last) {
            out = line;
            return true;
        }
    }
    return false;
}

void holdDisplayLine(StoryCache& cache, DisplayLine line) {
    DisplayLine held;
    if (heldDisplayLine(cache, line.start, held)) {
        return;
    }
    if (cache.displayLineCount == kHeldDisplayLines) {
        std::copy(cache.displayLines.begin() + 1, cache.displayLines.end(),
                  cache.displayLines.begin());
        --cache.displayLineCount;
    }
    cache.displayLines[cache.displayLineCount++] = line;
}

void shiftDisplayLines(StoryCache& cache, LineEntry row, int32_t delta) {
    const TextPos end = row.start + row.length;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < cache.displayLineCount; ++i) {
        DisplayLine line = cache.displayLines[i];
        if (line.start >= end) {
            line.start += delta;
            line.last += delta;
        } else if (line.last >= row.start) {
            const bool whole = line.start == row.start && line.last == end - 1;
            if (!whole || delta > 0) {
                continue;
            }
            line.last += delta;
        }
        cache.displayLines[kept++] = line;
    }
    cache.displayLineCount = kept;
}

namespace {

// The index of the first far row whose line is at least n.
uint32_t farIndexOf(const StoryCache& cache, uint32_t n) {
    uint32_t low = 0;
    uint32_t high = cache.farRows.count();
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        if (cache.farRows[mid].line < n) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

bool holds(const LineEntry& row, TextPos pos) {
    return row.start <= pos && pos < row.start + row.length;
}

} // namespace

LineEntry* rowOf(StoryCache& cache, uint32_t n) {
    if (n >= 1 && n <= cache.lineTable.count()) {
        return &cache.lineTable[n - 1];
    }
    uint32_t i = farIndexOf(cache, n);
    if (i < cache.farRows.count() && cache.farRows[i].line == n) {
        return &cache.farRows[i].row;
    }
    return nullptr;
}

uint32_t heldLineAt(const StoryCache& cache, TextPos pos) {
    // Both kinds of rows are in story order, so each is searched by halves.
    uint32_t low = 0;
    uint32_t high = cache.lineTable.count();
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        const LineEntry& row = cache.lineTable[mid];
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
        const FarRow& far = cache.farRows[mid];
        if (holds(far.row, pos)) {
            return far.line;
        }
        if (far.row.start + far.row.length <= pos) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return 0;
}

void dropCoveredFarRows(StoryCache& cache) {
    cache.farRows.eraseRange(0, farIndexOf(cache, cache.lineTable.count() + 1));
}

void keepFarRow(StoryCache& cache, uint32_t n, LineEntry row) {
    if (n <= cache.lineTable.count()) {
        return;
    }
    uint32_t i = farIndexOf(cache, n);
    if (i < cache.farRows.count() && cache.farRows[i].line == n) {
        cache.farRows[i].row = row;
        return;
    }
    // A row that cannot be kept is looked up again when next asked for.
    (void)cache.farRows.insertAt(i, FarRow{n, row});
}

void dropRowsAfter(StoryCache& cache, uint32_t n) {
    (void)cache.lineTable.resize(std::min(cache.lineTable.count(), n));
    const uint32_t far = farIndexOf(cache, n + 1);
    cache.farRows.eraseRange(far, cache.farRows.count() - far);
}

void shiftRowsAfter(StoryCache& cache, uint32_t n, int32_t delta) {
    for (uint32_t row = n; row < cache.lineTable.count(); ++row) {
        cache.lineTable[row].start += delta;
    }
    for (uint32_t i = farIndexOf(cache, n + 1); i < cache.farRows.count(); ++i) {
        cache.farRows[i].row.start += delta;
    }
}

void forgetFrom(StoryCache& cache, TextPos pos) {
    if (!cache.initialised) {
        return;
    }
    // Rows are in story order: keep those that end at or before pos.
    uint32_t low = 0;
    uint32_t high = cache.lineTable.count();
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        const LineEntry& row = cache.lineTable[mid];
        if (row.start + row.length <= pos) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    (void)cache.lineTable.resize(low);
    uint32_t far = 0;
    while (far < cache.farRows.count() &&
           cache.farRows[far].row.start + cache.farRows[far].row.length <= pos) {
        ++far;
    }
    cache.farRows.eraseRange(far, cache.farRows.count() - far);
    cache.lineCountKnown = false;
    cache.lineTextValid = false;
    dropHeldLines(cache);
    cache.lengthValid = false;
    cache.charMapValid = false;
    cache.storyLengthKnown = false;
    cache.displayLineCount = 0;
}

Status storyRangeOf(const StoryCache& cache, HostRef<HostRange>& out) {
    if (!cache.document) {
        return kFail;
    }
    HostRef<HostStoryRanges> ranges;
    if (auto s = cache.document->storyRanges(ranges); failed(s)) {
        return s;
    }
    return ranges->item(cache.storyNumber, out);
}

Status scratchRangeOf(StoryCache& cache, HostRef<HostRange>& out) {
    if (!cache.heldRange) {
        if (auto s = storyRangeOf(cache, cache.heldRange); failed(s)) {
            return s;
        }
    }
    return cache.heldRange->duplicate(out);
}

Status storyLengthOf(HostRange& storyRange, int32_t& out) {
    TextPos start = 0;
    TextPos end = 0;
    if (auto s = storyRange.start(start); failed(s)) {
        return s;
    }
    if (auto s = storyRange.end(end); failed(s)) {
        return s;
    }
    out = end - start;
    return kOk;
}

namespace {

// The host's paragraph holding pos, as a range with its bounds.
bool paragraphAt(HostRange& storyRange, TextPos pos, HostRef<HostRange>& line, PosSpan& bounds) {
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

// The paragraph probe: the paragraph at the map's first position must still have the bounds
// and the character count the cache holds for that line.
bool charMapStillAgrees(StoryCache& cache, HostRange& storyRange) {
    const CharMap& map = cache.charMap;
    const LineEntry* row = rowOf(cache, cache.charMapLine);
    if (map.positions.empty() || row == nullptr) {
        return false;
    }
    HostRef<HostRange> line;
    PosSpan bounds;
    if (!paragraphAt(storyRange, map.positions[0], line, bounds)) {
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
    return count == static_cast<int32_t>(map.positions.count());
}

} // namespace

void validateStoryCache(StoryCache& cache, TextPos hostEditFrom) {
    if (!cache.initialised) {
        return;
    }
    // The user may have reformatted text or resized the pane since: layouts are measured anew.
    cache.displayLineCount = 0;
    if (!cache.storyLengthKnown && (!cache.lineTable.empty() || !cache.farRows.empty())) {
        // Rows held without a length to check them by cannot be trusted.
        resetStoryCache(cache);
        return;
    }
    HostRef<HostRange> storyRange;
    if (cache.storyLengthKnown || cache.charMapValid) {
        if (failed(storyRangeOf(cache, storyRange))) {
            resetStoryCache(cache);
            return;
        }
        // The fresh range serves as the held one until the next check.
        cache.heldRange = storyRange;
    }
    if (cache.storyLengthKnown) {
        int32_t length = 0;
        if (failed(storyLengthOf(*storyRange, length))) {
            resetStoryCache(cache);
            return;
        }
        if (hostEditFrom >= 0) {
            // Overwriting keeps the length, so the rows from the edit on go in any case.
            forgetFrom(cache, hostEditFrom);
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
