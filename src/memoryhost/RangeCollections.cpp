/*
 * Serves the characters, paragraphs, revisions and cells of a stretch of a story as counted host
 * objects, through the four functions at the end. Characters and paragraphs are held by a tracked
 * span and worked out again on each call, while revisions and cells are searched for once, when
 * the collection is made, and keep fixed positions afterwards. Every interface method first passes
 * its own HostOp to the document's enter and returns a failure from it before reading the story or
 * writing a result. Items are numbered from 1, and an index outside the collection gives
 * kInvalidArgument.
 */
#include "RangeCollections.h"

#include "Counted.h"
#include "MemoryRange.h"
#include "StoryQueries.h"

#include <vector>

namespace tavik {

namespace {

/// Hands out one range per span, in order, in batches.
class SpanEnumerator final : public Counted<HostRangeEnumerator> {
public:
    // The spans are plain positions taken over by move, so edits made between two batches do not
    // shift the ranges still to come.
    SpanEnumerator(MemoryDocument& document, int32_t story, std::vector<PositionSpan> spans)
        : document_(HostRef<MemoryDocument>::share(&document)), story_(story),
          spans_(std::move(spans)) {}

    // Gives up to want ranges and moves next_ past them, so successive calls continue where the
    // last one stopped. With five spans and want 3, the first call fetches 3 and gives kOk, the
    // second fetches 2 and gives kFalse, and later ones fetch 0 with kFalse.
    Status next(uint32_t want, HostRef<HostRange>* items, uint32_t& fetched) override {
        if (Status s = document_->enter(HostOp::RangeEnumeratorNext); failed(s)) {
            return s;
        }
        // A null array passes only when nothing is wanted: the loop then never writes to it, and
        // the call ends with fetched 0 and kOk. On this early return fetched is left as it was.
        if (items == nullptr && want > 0) {
            return kNullPointer;
        }
        fetched = 0;
        while (fetched < want && next_ < spans_.size()) {
            const PositionSpan& span = spans_[next_++];
            handOutRange(items[fetched++], *document_, story_, span.start, span.end);
        }
        return fetched == want ? kOk : kFalse;
    }

private:
    HostRef<MemoryDocument> document_;
    int32_t story_;
    std::vector<PositionSpan> spans_;
    size_t next_ = 0;
};

/// A collection over a live span of the story, so it follows edits as the range would.
template <typename Interface> class LiveCollection : public Counted<Interface> {
public:
    // The span is registered with the document's own spans, which is what lets its start and end
    // move with the text.
    LiveCollection(MemoryDocument& document, int32_t story, TextPos start, TextPos end)
        : document_(HostRef<MemoryDocument>::share(&document)),
          span_(document.text().spans(), story, start, end) {}

protected:
    // Looked up from the span on each call, so no reference to a story is kept between host calls.
    const MemoryStory& story() const { return *document_->text().story(span_.story()); }

    // Keep this declared before span_: members are destroyed in reverse order, so the document is
    // still held while the span built on its spans() goes away.
    HostRef<MemoryDocument> document_;
    TrackedSpan span_;
};

// Neither the count nor the positions are cached, so a count taken before an edit may not fit an
// item call made after it.
class MemoryCharacters final : public LiveCollection<HostCharacters> {
public:
    using LiveCollection::LiveCollection;

    Status count(int32_t& out) override {
        if (Status s = document_->enter(HostOp::CharactersCount); failed(s)) {
            return s;
        }
        out = characterCountOf(story(), span_.start(), span_.end());
        return kOk;
    }

    // Walks from the start of the span to the wanted character, so the cost grows with index; a
    // loop over all items repeats that walk each time, where enumerate collects the spans once.
    Status item(int32_t index, HostRef<HostRange>& out) override {
        if (Status s = document_->enter(HostOp::CharactersItem); failed(s)) {
            return s;
        }
        if (index < 1) {
            return kInvalidArgument;
        }
        int32_t seen = 0;
        PositionSpan found{-1, -1};
        // Returning true goes on and false ends the walk. For index 3, seen becomes 1 and 2
        // without a match, then the third character is stored and the walk stops.
        forEachCharacter(story(), span_.start(), span_.end(), [&](const GlyphWalk& walk) {
            if (++seen < index) {
                return true;
            }
            found = PositionSpan{walk.start(), walk.end()};
            return false;
        });
        // The start stays -1 when the walk ran out of characters before reaching index, which
        // includes an empty span.
        if (found.start < 0) {
            return kInvalidArgument;
        }
        handOutRange(out, *document_, span_.story(), found.start, found.end);
        return kOk;
    }

    Status enumerate(HostRef<HostRangeEnumerator>& out) override {
        if (Status s = document_->enter(HostOp::CharactersEnumerate); failed(s)) {
            return s;
        }
        // The spans are collected here, so the enumerator keeps to the characters as they are now
        // even though this collection stays live.
        handOut<HostRangeEnumerator, SpanEnumerator>(
            out, *document_, span_.story(), charactersOf(story(), span_.start(), span_.end()));
        return kOk;
    }
};

/// One paragraph, followed through edits by a live point at its start.
class MemoryParagraph final : public LiveCollection<HostParagraph> {
public:
    // Only the start is tracked, as an empty span; the paragraph's extent is looked up when asked
    // for, so text typed into it later is included.
    MemoryParagraph(MemoryDocument& document, int32_t story, TextPos start)
        : LiveCollection(document, story, start, start) {}

    Status range(HostRef<HostRange>& out) override {
        if (Status s = document_->enter(HostOp::ParagraphRange); failed(s)) {
            return s;
        }
        // Read where it is packed: a long paragraph is not unpacked to give its bounds.
        const int32_t index = story().indexAt(span_.start());
        int32_t within = 0;
        const TextPos start = story().startOf(index);
        // runOf sets within to the paragraph's place in its run, and span then reads it. This
        // relies on the object expression being evaluated before the call's arguments, as C++17
        // and later guarantee.
        const int32_t span = story().runOf(index, within).span(within);
        handOutRange(out, *document_, span_.story(), start, start + span);
        return kOk;
    }

    Status indent() override { return changeIndent(HostOp::ParagraphIndent, 1); }
    Status outdent() override { return changeIndent(HostOp::ParagraphOutdent, -1); }

private:
    // Shared by indent and outdent, each passing its own op so that enter is told which call was
    // made. The paragraph index is found only after enter has succeeded, and the status of the
    // text's changeIndent is passed on.
    Status changeIndent(HostOp op, int32_t step) {
        if (Status s = document_->enter(op); failed(s)) {
            return s;
        }
        return document_->text().changeIndent(span_.story(), story().indexAt(span_.start()), step);
    }
};

class MemoryParagraphs final : public LiveCollection<HostParagraphs> {
public:
    using LiveCollection::LiveCollection;

    Status count(int32_t& out) override {
        if (Status s = document_->enter(HostOp::ParagraphsCount); failed(s)) {
            return s;
        }
        int32_t first = 0;
        int32_t last = 0;
        // Both ends are inclusive paragraph indexes, hence the + 1: paragraphs 4 to 6 count as 3.
        paragraphsTouched(story(), span_.start(), span_.end(), first, last);
        out = last - first + 1;
        return kOk;
    }

    Status item(int32_t index, HostRef<HostParagraph>& out) override {
        if (Status s = document_->enter(HostOp::ParagraphsItem); failed(s)) {
            return s;
        }
        int32_t first = 0;
        int32_t last = 0;
        paragraphsTouched(story(), span_.start(), span_.end(), first, last);
        // The bounds are taken afresh, so index is checked against the paragraphs touched now, not
        // against an earlier count.
        if (index < 1 || index > last - first + 1) {
            return kInvalidArgument;
        }
        // With first 4, item 1 is paragraph 4 and item 3 is paragraph 6. The object gets the start
        // position rather than the index, so paragraphs added before it later do not make it point
        // at another one.
        handOut<HostParagraph, MemoryParagraph>(out, *document_, span_.story(),
                                                story().startOf(first + index - 1));
        return kOk;
    }
};

/// A tracked deletion as it was found.
class MemoryRevision final : public Counted<HostRevision> {
public:
    MemoryRevision(MemoryDocument& document, int32_t story, PositionSpan span)
        : document_(HostRef<MemoryDocument>::share(&document)), story_(story), span_(span) {}

    Status type(int32_t& out) override {
        if (Status s = document_->enter(HostOp::RevisionType); failed(s)) {
            return s;
        }
        // A constant is enough because these objects are made only from the spans found by
        // deletionRunsOf.
        out = kRevisionDelete;
        return kOk;
    }

    Status range(HostRef<HostRange>& out) override {
        if (Status s = document_->enter(HostOp::RevisionRange); failed(s)) {
            return s;
        }
        handOutRange(out, *document_, story_, span_.start, span_.end);
        return kOk;
    }

private:
    HostRef<MemoryDocument> document_;
    int32_t story_;
    PositionSpan span_;
};

/// A table cell as it was found.
class MemoryCell final : public Counted<HostCell> {
public:
    MemoryCell(MemoryDocument& document, int32_t story, PositionSpan span)
        : document_(HostRef<MemoryDocument>::share(&document)), story_(story), span_(span) {}

    Status range(HostRef<HostRange>& out) override {
        if (Status s = document_->enter(HostOp::CellRange); failed(s)) {
            return s;
        }
        handOutRange(out, *document_, story_, span_.start, span_.end);
        return kOk;
    }

private:
    HostRef<MemoryDocument> document_;
    int32_t story_;
    PositionSpan span_;
};

/// A list of spans found when the collection was made, handed out as Item objects.
template <typename Interface, typename ItemInterface, typename Item, HostOp CountOp, HostOp ItemOp>
class SnapshotCollection final : public Counted<Interface> {
public:
    // Item must be constructible from a document, a story and one PositionSpan, as MemoryRevision
    // and MemoryCell are; CountOp and ItemOp keep the operations of the two collections apart for
    // enter.
    SnapshotCollection(MemoryDocument& document, int32_t story, std::vector<PositionSpan> spans)
        : document_(HostRef<MemoryDocument>::share(&document)), story_(story),
          spans_(std::move(spans)) {}

    Status count(int32_t& out) override {
        if (Status s = document_->enter(CountOp); failed(s)) {
            return s;
        }
        out = static_cast<int32_t>(spans_.size());
        return kOk;
    }

    Status item(int32_t index, HostRef<ItemInterface>& out) override {
        if (Status s = document_->enter(ItemOp); failed(s)) {
            return s;
        }
        // Zero has to be refused before the subtraction below, where it would wrap round to the
        // largest size_t; negative values are stopped by the same test.
        if (index < 1 || static_cast<size_t>(index) > spans_.size()) {
            return kInvalidArgument;
        }
        handOut<ItemInterface, Item>(out, *document_, story_,
                                     spans_[static_cast<size_t>(index) - 1]);
        return kOk;
    }

private:
    HostRef<MemoryDocument> document_;
    int32_t story_;
    std::vector<PositionSpan> spans_;
};

using MemoryRevisions = SnapshotCollection<HostRevisions, HostRevision, MemoryRevision,
                                           HostOp::RevisionsCount, HostOp::RevisionsItem>;
using MemoryCells =
    SnapshotCollection<HostCells, HostCell, MemoryCell, HostOp::CellsCount, HostOp::CellsItem>;

} // namespace

void handOutCharacters(HostRef<HostCharacters>& out, MemoryDocument& document, int32_t story,
                       TextPos start, TextPos end) {
    handOut<HostCharacters, MemoryCharacters>(out, document, story, start, end);
}

void handOutParagraphs(HostRef<HostParagraphs>& out, MemoryDocument& document, int32_t story,
                       TextPos start, TextPos end) {
    handOut<HostParagraphs, MemoryParagraphs>(out, document, story, start, end);
}

void handOutRevisions(HostRef<HostRevisions>& out, MemoryDocument& document, int32_t story,
                      TextPos start, TextPos end) {
    // The story must exist, since the result of the lookup is dereferenced at once. It is needed
    // only for the search: the collection receives the story's number and the spans found.
    const MemoryStory& s = *document.text().story(story);
    handOut<HostRevisions, MemoryRevisions>(out, document, story, deletionRunsOf(s, start, end));
}

void handOutCells(HostRef<HostCells>& out, MemoryDocument& document, int32_t story, TextPos start,
                  TextPos end) {
    const MemoryStory& s = *document.text().story(story);
    handOut<HostCells, MemoryCells>(out, document, story, cellsOf(s, start, end));
}

} // namespace tavik
