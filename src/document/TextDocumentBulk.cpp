// Lines read in bulk: one text read over many paragraphs, split on the paragraph marks here,
// and held in runs that a scan through the story serves its lines from, again and again.
#include "TextDocument.h"
#include "WindowEditor.h"

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

// Positions read in one call while the engine edits line after line: some tens of lines, so
// that edits within them patch little text.
constexpr int32_t kBriefSpan = 1 << 12;
// The shortest read that extends no held run: a few dozen lines.
constexpr int32_t kFreshSpan = 1 << 11;
// Code units held over all runs: past it the runs give way, so that a huge story costs reads
// again rather than unbounded memory.
constexpr uint32_t kHeldUnitLimit = 1u << 26;

uint32_t heldUnits(const StoryCache& c) {
    uint32_t units = 0;
    for (const HeldLines& run : c.held) {
        units += run.text.count();
    }
    return units;
}

/// The run a read from line n goes into: the one it extends, else an empty or the smallest.
HeldLines* runFor(StoryCache& c, uint32_t n, TextPos start, uint32_t units) {
    HeldLines* run = heldRunEndingAt(c, n);
    if (heldUnits(c) + units > kHeldUnitLimit) {
        for (HeldLines& other : c.held) {
            if (&other != run) {
                other = HeldLines();
            }
        }
        if (run != nullptr && run->text.count() + units > kHeldUnitLimit) {
            *run = HeldLines();
            run = nullptr;
        }
    }
    if (run != nullptr) {
        return run;
    }
    run = &c.held[0];
    for (HeldLines& other : c.held) {
        if (other.text.count() < run->text.count()) {
            run = &other;
        }
    }
    *run = HeldLines();
    run->first = n;
    run->firstPos = start;
    return run->starts.push(0) == 0 ? run : nullptr;
}

bool appendText(HeldLines& run, const WideChar* text, uint32_t n) {
    const uint32_t base = run.text.count();
    if (!run.text.resize(base + n)) {
        return false;
    }
    std::memcpy(run.text.begin() + base, text, n * sizeof(WideChar));
    for (uint32_t i = 0; i < n; ++i) {
        if (text[i] == kParagraphMarkUnit && run.starts.push(base + i + 1) != 0) {
            return false;
        }
    }
    return true;
}

/// The text of [start, end) read in one call into the cache's bulk buffer, when it has one
/// unit per position and no end-of-cell mark.
bool readPlainText(StoryCache& c, TextPos start, TextPos end, TextSpan& out) {
    HostRef<HostRange> range;
    if (failed(readRangeOver(c, start, end, range)) || failed(range->text(c.bulkText))) {
        return false;
    }
    out = TextSpan(c.bulkText.data(), c.bulkText.length());
    return out.length == static_cast<uint32_t>(end - start) &&
           std::find(out.data, out.data + out.length, kCellMarkUnit) == out.data + out.length;
}

/// Takes the run that starts where run ends into it.
bool mergeFollowing(StoryCache& c, HeldLines& run) {
    for (HeldLines& next : c.held) {
        if (&next == &run || next.lineCount() == 0 || next.first != run.first + run.lineCount()) {
            continue;
        }
        const uint32_t from = next.lineOffset(0);
        const bool ok = appendText(run, next.text.begin() + from, next.text.count() - from);
        next = HeldLines();
        return ok;
    }
    return true;
}

} // namespace

bool TextDocument::bulkLine(const StoryCache& c, uint32_t n, TextSpan& out) const {
    return heldRunLine(c, n, out);
}

bool TextDocument::heldRow(StoryCache& c, uint32_t n) const {
    for (const HeldLines& run : c.held) {
        if (n < run.first || n - run.first >= run.lineCount()) {
            continue;
        }
        const LineEntry row = run.row(n - run.first);
        if (n == c.lineTable.count() + 1) {
            return c.lineTable.push(row);
        }
        keepFarRow(c, n, row);
        return rowOf(c, n).has_value();
    }
    return false;
}

bool TextDocument::readAhead(StoryCache& c, uint32_t n) const {
    PosSpan first = lineBounds(n);
    if (!c.storyLengthKnown || first.end <= first.start) {
        return false;
    }
    // After edits within held lines a read is brief, since each such edit patches the text
    // held. An edit between reads that lets the runs go (a join on each line of :g) would make
    // each read go far ahead again: reads that extend no run get shorter, and reads that do
    // longer.
    int32_t span = kBulkSpan;
    if (c.editsSinceRead > 0) {
        span = kBriefSpan;
    } else if (heldRunEndingAt(c, n) == nullptr) {
        span = c.freshSpan;
        c.freshSpan = std::max(kFreshSpan, c.freshSpan / 2);
    } else {
        c.freshSpan = std::min(kBulkSpan, c.freshSpan * 2);
    }
    c.editsSinceRead = 0;
    // A read stops where a held run begins, which it then joins.
    TextPos end = std::min(c.storyLength, first.start + std::max(span, first.end - first.start));
    for (const HeldLines& run : c.held) {
        if (run.lineCount() > 0 && run.firstPos > first.start) {
            end = std::min(end, run.firstPos);
        }
    }
    return readLinesFrom(c, n, first.start, end, first.end - first.start);
}

bool TextDocument::readLinesFrom(StoryCache& c, uint32_t n, TextPos start, TextPos end,
                                 int32_t firstLength) const {
    // Only text with one unit per position can be split here; a field or a cell mark leaves
    // the lines to be read one by one, with the character map's rules.
    TextSpan text;
    return readPlainText(c, start, end, text) && holdLinesRead(c, n, start, text, firstLength);
}

bool TextDocument::readLineAround(StoryCache& c, uint32_t n, TextPos pos) const {
    if (!c.storyLengthKnown || pos >= c.storyLength) {
        return false;
    }
    const TextPos from = std::max(0, pos - kBriefSpan);
    TextSpan text;
    if (!readPlainText(c, from, std::min(c.storyLength, pos + kBriefSpan), text)) {
        return false;
    }
    // Line n starts after the last mark before pos, or at the story's start.
    auto before = static_cast<uint32_t>(pos - from);
    while (before > 0 && text[before - 1] != kParagraphMarkUnit) {
        --before;
    }
    if (before == 0 && from > 0) {
        return false;
    }
    return holdLinesRead(c, n, from + static_cast<TextPos>(before),
                         text.subspan(before, text.length - before), 0);
}

bool TextDocument::holdLinesRead(StoryCache& c, uint32_t n, TextPos start, TextSpan text,
                                 int32_t firstLength) const {
    // The first line must be whole (of firstLength when that is given), and the read keeps the
    // lines it holds whole; the marks between are found as the text is held.
    const WideChar* firstMark = std::find(text.data, text.data + text.length, kParagraphMarkUnit);
    const auto firstWhole = static_cast<int64_t>(firstMark - text.data) + 1;
    if (firstMark == text.data + text.length || (firstLength > 0 && firstWhole != firstLength)) {
        return false;
    }
    uint32_t whole = text.length;
    while (text[whole - 1] != kParagraphMarkUnit) {
        --whole;
    }
    HeldLines* run = runFor(c, n, start, whole);
    if (run == nullptr || !appendText(*run, text.data, whole)) {
        dropHeldLines(c);
        return false;
    }
    for (uint32_t line = n; line < run->first + run->lineCount(); ++line) {
        const LineEntry row = run->row(line - run->first);
        if (line == c.lineTable.count() + 1) {
            if (!c.lineTable.push(row)) {
                dropHeldLines(c);
                return false;
            }
        } else if (!rowOf(c, line)) {
            keepFarRow(c, line, row);
        }
    }
    dropCoveredFarRows(c);
    if (!mergeFollowing(c, *run)) {
        dropHeldLines(c);
        return false;
    }
    return true;
}

bool TextDocument::readOnTo(StoryCache& c, TextPos pos) const {
    // The last held row that ends at or before pos; the line after it starts where it ends.
    uint32_t before = 0;
    TextPos start = 0;
    if (!c.lineTable.empty()) {
        const LineEntry last = c.lineTable[c.lineTable.count() - 1];
        if (last.start + last.length <= pos) {
            before = c.lineTable.count();
            start = last.start + last.length;
        }
    }
    for (uint32_t i = c.farRows.count(); i-- > 0;) {
        const LineEntry far = c.farRows[i];
        if (far.start + far.length <= pos) {
            if (c.farLines[i] > before) {
                before = c.farLines[i];
                start = far.start + far.length;
            }
            break;
        }
    }
    if (before == 0 || !c.lineCountKnown || before >= c.lineCount || !c.storyLengthKnown ||
        pos - start >= kBriefSpan || rowOf(c, before + 1)) {
        return false;
    }
    TextPos end = std::min(c.storyLength, pos + kBriefSpan);
    for (const HeldLines& run : c.held) {
        if (run.lineCount() > 0 && run.firstPos > start) {
            end = std::min(end, run.firstPos);
        }
    }
    return end > pos && readLinesFrom(c, before + 1, start, end, 0) && heldLineAt(c, pos) != 0;
}

bool TextDocument::readBehind(StoryCache& c, uint32_t n) const {
    const PosSpan last = lineBounds(n);
    if (last.end <= last.start) {
        return false;
    }
    // A read stops where a held run ends, which then takes it in; it starts a line there.
    TextPos start = std::max(0, last.end - kBulkSpan);
    bool startsLine = start == 0;
    for (const HeldLines& run : c.held) {
        if (run.lineCount() > 0 && run.first < n) {
            const TextPos runEnd =
                run.firstPos +
                static_cast<TextPos>(run.lineOffset(run.lineCount()) - run.lineOffset(0));
            if (runEnd <= last.start && runEnd >= start) {
                start = runEnd;
                startsLine = true;
            }
        }
    }
    TextSpan text;
    if (!readPlainText(c, start, last.end, text) || text.length == 0 ||
        text[text.length - 1] != kParagraphMarkUnit) {
        return false;
    }
    // Unless the read began at a line's start, what stands before its first mark is the end of
    // a line whose start it did not reach.
    uint32_t begin = 0;
    uint32_t lines = 0;
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] == kParagraphMarkUnit) {
            ++lines;
            begin = !startsLine && lines == 1 ? i + 1 : begin;
        }
    }
    if (!startsLine) {
        --lines;
    }
    if (lines == 0 || lines > n) {
        return false;
    }
    const uint32_t first = n - lines + 1;
    const auto units = static_cast<uint32_t>(text.length - begin);
    HeldLines* run = runFor(c, first, start + static_cast<TextPos>(begin), units);
    if (run == nullptr || !appendText(*run, text.data + begin, units) || !mergeFollowing(c, *run)) {
        dropHeldLines(c);
        return false;
    }
    return true;
}

} // namespace tavik
