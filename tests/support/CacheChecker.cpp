/*
 * Compares what a story cache holds with what the host reports now, and returns one message for
 * each difference. A check first fetches its own range over the story, then goes through the row
 * tables, the runs of held lines and the single-line caches, reading the host again for each.
 * Parts that the cache marks as not known or not valid are left out, so an empty result speaks
 * only for what the cache claims to hold. All checks share the fresh range and the problem list,
 * and only read the cache's fields.
 */
#include "CacheChecker.h"

#include <sstream>

namespace tavik {

namespace {

// A half-open span [start, end) of story positions. For a paragraph the end lies past its mark;
// deleted revisions use the same type.
struct HostLine {
    TextPos start = 0;
    TextPos end = 0;
};

class Checker {
public:
    explicit Checker(const StoryCache& cache) : cache_(cache) {}

    // The order matters: story_ is null until freshStoryRange succeeds, and every later check
    // reads through it. Problems accumulate in the object, so a Checker serves for one run.
    std::vector<std::string> run() {
        if (!cache_.initialised) {
            return {};
        }
        if (failed(freshStoryRange())) {
            // With no readable story there is nothing to compare against, so only a cache that
            // claims a line count above zero is a problem.
            if (cache_.lineCountKnown && cache_.lineCount != 0) {
                fail("story cannot be read but the cache holds lines");
            }
            return problems_;
        }
        checkLengthAndCount();
        checkHeldRange();
        for (uint32_t row = 1; row <= cache_.lineTable.count(); ++row) {
            checkRow(row, cache_.lineTable[row - 1]);
        }
        uint32_t previous = cache_.lineTable.count();
        if (cache_.farLines.count() != cache_.farRows.count()) {
            fail("far rows and their lines differ in number");
        }
        // Bounded by both counts, so arrays of unequal length, reported just above, are not read
        // past the shorter one.
        for (uint32_t i = 0; i < cache_.farRows.count() && i < cache_.farLines.count(); ++i) {
            const uint32_t line = cache_.farLines[i];
            if (line <= previous) {
                fail("far row " + std::to_string(line) + " out of order");
            }
            previous = line;
            checkRow(line, cache_.farRows[i]);
        }
        for (const HeldLines& run : cache_.held) {
            checkHeldLines(run);
        }
        if (cache_.lineTextValid) {
            checkText();
        }
        if (cache_.lengthValid) {
            checkLength();
        }
        if (cache_.charMapValid) {
            checkCharMap();
        }
        return problems_;
    }

private:
    // Records a problem without stopping the run. The story number in front keeps messages apart
    // once checkCaches has merged several stories.
    void fail(const std::string& what) {
        std::ostringstream out;
        out << "story " << cache_.storyNumber << ": " << what;
        problems_.push_back(out.str());
    }

    // Line n counts from 1, as the host's paragraphs do. The chain stops at the first failing
    // call, so on false the span may be unset or only half filled.
    bool hostLine(uint32_t n, HostLine& out) {
        HostRef<HostParagraphs> paragraphs;
        HostRef<HostParagraph> paragraph;
        HostRef<HostRange> range;
        return succeeded(story_->paragraphs(paragraphs)) &&
               succeeded(paragraphs->item(static_cast<int32_t>(n), paragraph)) &&
               succeeded(paragraph->range(range)) && succeeded(range->start(out.start)) &&
               succeeded(range->end(out.end));
    }

    // Works on a duplicate because setRange on story_ itself would move the range that all the
    // other checks rely on. A null reference means failure, and callers test for it.
    HostRef<HostRange> rangeOf(TextPos start, TextPos end) {
        HostRef<HostRange> range;
        if (succeeded(story_->duplicate(range)) && succeeded(range->setRange(start, end))) {
            return range;
        }
        return HostRef<HostRange>();
    }

    // A range of its own over the story, so that the check does not trust the one held.
    Status freshStoryRange() {
        HostRef<HostStoryRanges> ranges;
        if (!cache_.document) {
            return kFail;
        }
        if (auto s = cache_.document->storyRanges(ranges); failed(s)) {
            return s;
        }
        return ranges->item(cache_.storyNumber, story_);
    }

    void checkHeldRange() {
        TextPos start = 0;
        TextPos end = 0;
        TextPos heldStart = 0;
        TextPos heldEnd = 0;
        // Without a held range, or without host ends to compare it to, there is nothing to check
        // and nothing is reported.
        if (!cache_.heldRange || failed(story_->start(start)) || failed(story_->end(end))) {
            return;
        }
        if (failed(cache_.heldRange->start(heldStart)) || failed(cache_.heldRange->end(heldEnd)) ||
            heldStart != start || heldEnd != end) {
            fail("the held story range is [" + std::to_string(heldStart) + ", " +
                 std::to_string(heldEnd) + ") but the story [" + std::to_string(start) + ", " +
                 std::to_string(end) + ")");
        }
    }

    void checkLengthAndCount() {
        if (cache_.storyLengthKnown) {
            int32_t length = 0;
            if (failed(storyLengthOf(*story_, length)) || length != cache_.storyLength) {
                fail("story length " + std::to_string(cache_.storyLength) + " but host has " +
                     std::to_string(length));
            }
        }
        if (cache_.lineCountKnown) {
            HostRef<HostParagraphs> paragraphs;
            int32_t count = 0;
            if (failed(story_->paragraphs(paragraphs)) || failed(paragraphs->count(count)) ||
                static_cast<uint32_t>(count) != cache_.lineCount) {
                fail("line count " + std::to_string(cache_.lineCount) + " but host has " +
                     std::to_string(count));
            }
        }
    }

    void checkRow(uint32_t row, const LineEntry& entry) {
        HostLine line;
        if (!hostLine(row, line)) {
            fail("row " + std::to_string(row) + " has no host paragraph");
            return;
        }
        // The entry stores a length, not an end: start 10 and length 5 must match a host paragraph
        // [10, 15).
        if (line.start != entry.start || line.end != entry.start + entry.length) {
            fail("row " + std::to_string(row) + " is [" + std::to_string(entry.start) + ", " +
                 std::to_string(entry.start + entry.length) + ") but host has [" +
                 std::to_string(line.start) + ", " + std::to_string(line.end) + ")");
        }
    }

    // Each line of a run read in bulk: where the run puts it and its text, against the host.
    void checkHeldLines(const HeldLines& run) {
        for (uint32_t i = 0; i < run.lineCount(); ++i) {
            const uint32_t n = run.first + i;
            // Offsets index the run's text and are made relative to its first line. With firstPos
            // 100 and offsets 0, 6, 10, the second line starts at 106, has length 4 and must end
            // at 110; its text is then compared over 3 characters, without the mark.
            const auto start =
                run.firstPos + static_cast<TextPos>(run.lineOffset(i) - run.lineOffset(0));
            const auto length = static_cast<int32_t>(run.lineOffset(i + 1) - run.lineOffset(i));
            HostLine line;
            if (!hostLine(n, line) || line.start != start || line.end != start + length) {
                fail("held line " + std::to_string(n) + " is [" + std::to_string(start) + ", " +
                     std::to_string(start + length) + ") but host has [" +
                     std::to_string(line.start) + ", " + std::to_string(line.end) + ")");
                // One report per run is enough: each line's place comes from the same offsets, so
                // later lines would often repeat the same difference.
                return;
            }
            WideString text;
            HostRef<HostRange> range = rangeOf(line.start, line.end - 1);
            const TextSpan held(run.text.begin() + run.lineOffset(i),
                                static_cast<uint32_t>(length - 1));
            if (!range || failed(range->text(text)) || !(text.span() == held)) {
                fail("held text of line " + std::to_string(n) + " differs");
                return;
            }
        }
    }

    void checkText() {
        HostLine line;
        if (!hostLine(cache_.lineTextLine, line)) {
            // For a line the host lacks, an empty buffer is a correct answer; only held text is a
            // problem.
            if (!cache_.lineTextBuffer.empty()) {
                fail("text held for a line the host does not have");
            }
            return;
        }
        WideString text;
        HostRef<HostRange> range = rangeOf(line.start, line.end - 1);
        if (!range || failed(range->text(text))) {
            fail("host text unreadable");
            return;
        }
        // The host's text can be shorter than the positions it spans, and the buffer is expected
        // to be filled up with spaces at the end. A paragraph [20, 31) spans 10 positions before
        // its mark, so a host text of 8 characters gets 2 spaces before the comparison.
        auto span = static_cast<uint32_t>(line.end - line.start - 1);
        while (text.length() < span) {
            text.appendChar(u' ');
        }
        if (!(text == cache_.lineTextBuffer.span())) {
            fail("text of line " + std::to_string(cache_.lineTextLine) + " differs");
        }
    }

    // Counts the host's characters over the whole paragraph, its mark included, which is why
    // checkLength takes one off.
    bool characterCount(uint32_t n, int32_t& count) {
        HostLine line;
        HostRef<HostCharacters> characters;
        HostRef<HostRange> range;
        return hostLine(n, line) && (range = rangeOf(line.start, line.end)) &&
               succeeded(range->characters(characters)) && succeeded(characters->count(count));
    }

    void checkLength() {
        int32_t count = 0;
        if (!characterCount(cache_.lengthLine, count) || count - 1 != cache_.lengthValue) {
            fail("length of line " + std::to_string(cache_.lengthLine) + " is " +
                 std::to_string(cache_.lengthValue) + " but host has " + std::to_string(count - 1));
        }
    }

    void checkCharMap() {
        HostLine line;
        HostRef<HostRange> range;
        HostRef<HostCharacters> characters;
        int32_t count = 0;
        if (!hostLine(cache_.charMapLine, line) || !(range = rangeOf(line.start, line.end)) ||
            failed(range->characters(characters)) || failed(characters->count(count))) {
            fail("character map held for an unreadable line");
            return;
        }
        const CharMap& map = cache_.charMap;
        // The map has one entry per character, the mark included. The counts must agree before the
        // walk below can pair entries with characters.
        if (static_cast<uint32_t>(count) != map.count()) {
            fail("character map of line " + std::to_string(cache_.charMapLine) + " has " +
                 std::to_string(map.count()) + " entries but host has " + std::to_string(count));
            return;
        }
        GrowArray<HostLine> deletions;
        // In a mail message the revisions are not read, so no deletions are collected and every
        // adjusted entry must equal its plain position.
        if (!cache_.inMailMessage) {
            HostRef<HostRevisions> revisions;
            int32_t revisionCount = 0;
            if (succeeded(range->revisions(revisions)) &&
                succeeded(revisions->count(revisionCount))) {
                for (int32_t r = 1; r <= revisionCount; ++r) {
                    HostRef<HostRevision> revision;
                    HostRef<HostRange> span;
                    int32_t type = 0;
                    HostLine d;
                    // Only deletions with both ends readable are collected; a revision that fails
                    // to answer is passed over without a report.
                    if (succeeded(revisions->item(r, revision)) &&
                        succeeded(revision->type(type)) && type == kRevisionDelete &&
                        succeeded(revision->range(span)) && succeeded(span->start(d.start)) &&
                        succeeded(span->end(d.end))) {
                        (void)deletions.push(d);
                    }
                }
            }
        }
        // A line of one position per character has its map computed, with no adjustment.
        if (line.end - line.start == count) {
            deletions.clear();
        }
        bool anyAdjusted = false;
        // Enumerated rather than indexed: item(i) walks the line from its start each time.
        HostRef<HostRangeEnumerator> items;
        if (failed(characters->enumerate(items))) {
            fail("characters of line " + std::to_string(cache_.charMapLine) + " unreadable");
            return;
        }
        for (uint32_t i = 0; i < map.count(); ++i) {
            HostRef<HostRange> item;
            uint32_t fetched = 0;
            TextPos start = 0;
            if (failed(items->next(1, &item, fetched)) || fetched != 1 ||
                failed(item->start(start)) || start != map.position(i)) {
                fail("character map entry " + std::to_string(i) + " of line " +
                     std::to_string(cache_.charMapLine) + " differs");
                return;
            }
            // Only a character that stands exactly at a deletion's start is adjusted, to the
            // deletion's end. With a deletion [12, 15) the character at 12 must have 15 as its
            // adjusted entry, while one at 13 keeps 13.
            TextPos expected = start;
            for (const HostLine& d : deletions) {
                if (d.start == start) {
                    expected = d.end;
                }
            }
            anyAdjusted = anyAdjusted || expected != start;
            if (expected != map.adjusted(i)) {
                fail("adjusted entry " + std::to_string(i) + " differs");
                return;
            }
        }
        // Checked both ways: the flag must be set when some entry is adjusted and clear when none
        // is. It needs the complete walk, so the early returns above skip it.
        if (anyAdjusted != cache_.hasDeletedRevisions) {
            fail("deleted-revision flag differs");
        }
    }

    const StoryCache& cache_;
    HostRef<HostRange> story_;
    std::vector<std::string> problems_;
};

} // namespace

// Also returns an empty list for a cache that was never initialised.
std::vector<std::string> checkStoryCache(const StoryCache& cache) {
    return Checker(cache).run();
}

// Gathers the problems of all stories, numbered from 0 up to kCount, into one list in story order.
// The editor has to supply a cache for each number, as the pointer is dereferenced at once.
std::vector<std::string> checkCaches(WindowEditor& editor) {
    std::vector<std::string> all;
    for (uint32_t story = 0; story < story::kCount; ++story) {
        for (std::string& problem : checkStoryCache(*editor.storyCache(story))) {
            all.push_back(std::move(problem));
        }
    }
    return all;
}

} // namespace tavik
