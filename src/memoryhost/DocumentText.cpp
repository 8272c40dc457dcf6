/*
 * Edits the numbered stories of one document and keeps the bookmarks and the undo history in step
 * with them. An undoable edit changes the story first or reads the old state first, then hands its
 * inverse to record(), which drops the redo steps. undo() and redo() move a step between the two
 * stacks through apply(), which carries the step out and turns it into its own opposite. Steps
 * name positions and paragraph indexes, so they hold only when taken back in reverse order. The
 * calls that set up content, rebuild() and setStoryLines(), therefore empty both stacks.
 */
#include "DocumentText.h"

#include "StoryQueries.h"

#include <limits>
#include <utility>

namespace tavik {

namespace {

// Story numbers index stories_ directly, so both bounds are inclusive and slot 0 stays unused.
constexpr int32_t kFirstStory = 1;
constexpr int32_t kLastStory = 15;

} // namespace

// The main text is there from the start; another story stays null until setStoryLines() makes it.
DocumentText::DocumentText() {
    stories_[story::kMainText] = std::make_unique<MemoryStory>();
}

bool DocumentText::hasStory(int32_t number) const {
    return story(number) != nullptr;
}

// Null both for a number outside 1 to 15 and for a story that was not made yet, so callers need a
// single test.
const MemoryStory* DocumentText::story(int32_t number) const {
    if (number < kFirstStory || number > kLastStory) {
        return nullptr;
    }
    return stories_[static_cast<size_t>(number)].get();
}

// Shares the const lookup. The cast is sound because this overload runs only on a non-const
// DocumentText, which owns the story as non-const.
MemoryStory* DocumentText::story(int32_t number) {
    return const_cast<MemoryStory*>(static_cast<const DocumentText*>(this)->story(number));
}

// The end is exclusive and may equal the length, so a span may cover the final mark; an empty span
// is valid.
bool DocumentText::validSpan(int32_t number, TextPos start, TextPos end) const {
    const MemoryStory* s = story(number);
    return s != nullptr && start >= 0 && start <= end && end <= s->length();
}

// Only a change that succeeded and did something leaves an inverse, so a failed or empty
// replacement keeps the redo steps and the change count as they were.
Status DocumentText::replace(int32_t number, TextPos start, TextPos end, TextSpan text,
                             TextChange& done) {
    std::optional<UndoStep> inverse;
    const Status s = change(number, start, end, text, done, inverse);
    if (succeeded(s) && inverse) {
        record(std::move(*inverse));
    }
    return s;
}

// Does the edit without recording it, so that apply() can use it for undo and redo too. It moves
// the tracked spans itself; a caller must not adjust them again. The inverse stays empty when
// nothing changed.
Status DocumentText::change(int32_t number, TextPos start, TextPos end, TextSpan text,
                            TextChange& done, std::optional<UndoStep>& inverse) {
    if (!validSpan(number, start, end) || (text.length > 0 && text.data == nullptr)) {
        return kInvalidArgument;
    }
    MemoryStory& s = *story(number);
    // Text goes in before the final mark at the latest, at a character boundary.
    const TextPos lastMark = s.length() - 1;
    // Clamping both ends keeps the final mark out of any removal. In a story of length 6 the mark
    // is at 5, so replacing 2 to 6 takes out only 2 to 5.
    const MemoryStory::GlyphPlace from = s.glyphFrom(start < lastMark ? start : lastMark);
    const MemoryStory::GlyphPlace upTo = s.glyphFrom(end < lastMark ? end : lastMark, from);
    const TextPos pos = from.start;
    const TextPos removed = upTo.start - pos;
    std::vector<TextSpan>& pieces = pieces_;
    splitAtBreaks(text, pieces);
    // Between two pieces stands one paragraph mark of width 1. Pieces "ab" and "cd" give 1 + 2 + 2
    // = 5 inserted positions.
    int64_t inserted = static_cast<int64_t>(pieces.size()) - 1;
    for (TextSpan piece : pieces) {
        inserted += piece.length;
    }
    // Positions are 32-bit, so the new length is worked out in 64 bits and refused before anything
    // has been touched.
    if (static_cast<int64_t>(s.length()) - removed + inserted >
        std::numeric_limits<int32_t>::max()) {
        return kInvalidArgument;
    }
    // Filled in before the early return, so a replacement that does nothing still reports its
    // place with both counts 0.
    done = TextChange{number, pos, removed, static_cast<int32_t>(inserted)};
    if (removed == 0 && inserted == 0) {
        return kOk;
    }

    // Characters put in the place of others within one run are patched in where they are;
    // plain text taken out is kept as its units.
    if (pieces.size() == 1 && from.run == upTo.run) {
        // The counts trade places: putting 5 units where 3 were at position 10 is undone by
        // removing 5 and inserting 3 there. The old glyphs must be saved before replaceGlyphs()
        // overwrites them.
        const TextChange undone{number, pos, done.inserted, removed};
        if (CharacterSwap swap{undone, {}};
            from.run->plainUnits(from.within, from.glyph, upTo.within, upTo.glyph, swap.units)) {
            inverse = std::move(swap);
        } else {
            // Taken when the old glyphs cannot be kept as bare units. One piece without a break
            // leaves a single paragraph behind, hence the count of 1, whatever number of
            // paragraphs was joined. Only the glyphs between the kept head and the kept tail are
            // stored.
            inverse = ParagraphSwap{number,
                                    from.paragraph,
                                    1,
                                    std::make_unique<PackedParagraphs>(from.run->glyphsBetween(
                                        from.within, from.glyph, upTo.within, upTo.glyph)),
                                    undone,
                                    from.glyph,
                                    upTo.run->glyphCount(upTo.within) - upTo.glyph};
        }
        s.replaceGlyphs(from.paragraph, from.glyph, upTo.paragraph, upTo.glyph, pieces[0]);
        spans_.adjust(done);
        return kOk;
    }

    // The paragraphs from the one holding pos to the one holding the first kept glyph are
    // rebuilt where they are packed; marks carry their paragraph's attributes, so the last
    // rebuilt paragraph keeps those of the paragraph whose mark survives, and new marks copy
    // the first's.
    const int32_t first = from.paragraph;
    const int32_t count = upTo.paragraph - first + 1;
    PackedParagraphs rebuilt;
    // Room for it all at once: a long paragraph joined onto is copied once, not again as the
    // copy grows.
    rebuilt.reserve(from.glyph + static_cast<uint32_t>(inserted) +
                        (upTo.run->glyphCount(upTo.within) - upTo.glyph) + 1,
                    static_cast<int32_t>(pieces.size()));
    for (size_t k = 0; k < pieces.size(); ++k) {
        // The head goes in before the first piece and the tail after the last; with a single
        // piece, both land in the same paragraph. Splitting "abcd" at 2 with two empty pieces
        // gives "ab" with a new mark and "cd" with the old one.
        if (k == 0) {
            rebuilt.appendGlyphs(*from.run, from.within, 0, from.glyph);
        }
        rebuilt.appendCharacters(pieces[k]);
        if (k + 1 == pieces.size()) {
            const PackedParagraphs& tail = *upTo.run;
            rebuilt.appendGlyphs(tail, upTo.within, upTo.glyph, tail.glyphCount(upTo.within));
            rebuilt.endParagraph(tail.indentOf(upTo.within), tail.cellOf(upTo.within));
        } else {
            rebuilt.appendCharacters(TextSpan(&kParagraphMark, 1));
            rebuilt.endParagraph(from.run->indentOf(from.within), from.run->cellOf(from.within));
        }
    }
    const int32_t made = rebuilt.count();
    // Both are measured while from and upTo still point into the unchanged story. In the split of
    // "abcd" at 2, the head is 2 glyphs and the tail is 3, since it counts the mark.
    const uint32_t keptHead = from.glyph;
    const uint32_t keptTail = upTo.run->glyphCount(upTo.within) - upTo.glyph;
    PackedParagraphs old = s.replace(first, count, std::move(rebuilt), keptHead, keptTail);
    // The step holds the old paragraphs but counts the new ones, because undo has to take out what
    // stands there now: for that split, made is 2 and one old paragraph is stored.
    inverse = ParagraphSwap{number,
                            first,
                            made,
                            std::make_unique<PackedParagraphs>(std::move(old)),
                            TextChange{number, pos, done.inserted, removed},
                            keptHead,
                            keptTail};
    spans_.adjust(done);
    return kOk;
}

// Maps units one for one and keeps their widths, so no position moves and the tracked spans need
// no adjusting. Paragraph marks are never passed to map.
Status DocumentText::mapUnits(int32_t number, TextPos start, TextPos end,
                              const std::function<WideChar(WideChar)>& map) {
    if (!validSpan(number, start, end)) {
        return kInvalidArgument;
    }
    MemoryStory* s = story(number);
    if (start == end) {
        return kOk;
    }
    const MemoryStory::Located first = s->atPosition(start);
    // The end is exclusive, so the last position inside the span decides the last paragraph; a
    // span ending right after a mark does not draw in the next paragraph. The empty span has
    // returned by now, so end - 1 is not before start.
    const MemoryStory::Located last = s->atPosition(end - 1);
    std::vector<Paragraph> with;
    bool changed = false;
    for (MemoryStory::Cursor at = s->cursorAt(first.index); at.valid() && at.index() <= last.index;
         at.next()) {
        Paragraph p = at.paragraph();
        TextPos pos = at.start();
        // Stops one short of the paragraph's last glyph, which is its mark.
        for (uint32_t i = 0; i + 1 < p.glyphs.size(); ++i) {
            Glyph& g = p.glyphs[i];
            if (pos >= start && pos < end) {
                const WideChar mapped = map(g.unit);
                changed = changed || mapped != g.unit;
                g.unit = mapped;
            }
            pos += static_cast<TextPos>(g.width);
        }
        with.push_back(std::move(p));
    }
    if (!changed) {
        return kOk;
    }
    const auto count = static_cast<int32_t>(with.size());
    PackedParagraphs old = s->replace(first.index, count, PackedParagraphs(with));
    // Both counts are 0 because no text moved; undoing this step thus leaves the selection alone.
    record(ParagraphSwap{number, first.index, count,
                         std::make_unique<PackedParagraphs>(std::move(old)),
                         TextChange{number, first.start, 0, 0}});
    return kOk;
}

Status DocumentText::changeIndent(int32_t number, int32_t paragraph, int32_t step) {
    MemoryStory* s = story(number);
    if (s == nullptr) {
        return kInvalidArgument;
    }
    if (paragraph < 0 || paragraph >= s->paragraphCount()) {
        return kInvalidArgument;
    }
    // An indent below 0 is no step: nothing changes and nothing is recorded.
    if (s->moveIndent(paragraph, step)) {
        record(IndentMove{number, paragraph, step});
    }
    return kOk;
}

const TrackedSpan* DocumentText::bookmark(const std::u16string& name) const {
    auto it = bookmarks_.find(name);
    return it == bookmarks_.end() ? nullptr : it->second.get();
}

TrackedSpan* DocumentText::bookmark(const std::u16string& name) {
    return const_cast<TrackedSpan*>(static_cast<const DocumentText*>(this)->bookmark(name));
}

// A copy of where the bookmark stands now, or nullopt when there is none; undo steps keep this
// copy, since the span itself goes on moving with the text.
std::optional<BookmarkState> DocumentText::bookmarkState(const std::u16string& name) const {
    const TrackedSpan* b = bookmark(name);
    if (b == nullptr) {
        return std::nullopt;
    }
    return BookmarkState{b->story(), b->start(), b->end()};
}

// Sets or removes the bookmark without recording, so that apply() can use it. A bookmark that
// exists is moved in its own object, and pointers from bookmark() to it stay good; removing it
// ends them.
void DocumentText::setBookmark(const std::u16string& name,
                               const std::optional<BookmarkState>& state) {
    if (!state) {
        bookmarks_.erase(name);
        return;
    }
    std::unique_ptr<TrackedSpan>& slot = bookmarks_[name];
    if (slot == nullptr) {
        slot = std::make_unique<TrackedSpan>(spans_, state->story, state->start, state->end);
    } else {
        slot->set(state->story, state->start, state->end);
    }
}

Status DocumentText::addBookmark(const std::u16string& name, const BookmarkState& state) {
    if (name.empty() || !validSpan(state.story, state.start, state.end)) {
        return kInvalidArgument;
    }
    // The old state must be read before it is overwritten. For a new name it is nullopt, so undo
    // removes the bookmark; for a name in use, undo puts it back where it was.
    record(BookmarkSwap{name, bookmarkState(name)});
    setBookmark(name, state);
    return kOk;
}

Status DocumentText::deleteBookmark(const std::u16string& name) {
    std::optional<BookmarkState> state = bookmarkState(name);
    if (!state) {
        return kFail;
    }
    record(BookmarkSwap{name, state});
    setBookmark(name, std::nullopt);
    return kOk;
}

// A new edit makes the undone steps unusable, as their positions belong to text that is no longer
// there. The change count goes up here and in apply(), so an undo raises it too and never winds it
// back.
void DocumentText::record(UndoStep step) {
    ++changes_;
    undo_.push_back(std::move(step));
    redo_.clear();
}

// Carries out the step and leaves its opposite in the same variable, ready for the other stack.
// The result tells what the text did; it is empty for bookmarks and indents.
TextChange DocumentText::apply(UndoStep& step) {
    ++changes_;
    if (auto* b = std::get_if<BookmarkSwap>(&step)) {
        std::optional<BookmarkState> now = bookmarkState(b->name);
        setBookmark(b->name, b->state);
        b->state = now;
        return TextChange{};
    }
    if (auto* c = std::get_if<CharacterSwap>(&step)) {
        // Moved into a local because the text span handed to change() points into these units. The
        // inverse that comes back may be a ParagraphSwap, so the step can change its kind here.
        const CharacterSwap swap = std::move(*c);
        const TextChange& at = swap.change;
        TextChange made;
        std::optional<UndoStep> inverse;
        (void)change(at.story, at.pos, at.pos + at.removed,
                     TextSpan(swap.units.data(), static_cast<uint32_t>(swap.units.size())), made,
                     inverse);
        if (inverse) {
            step = std::move(*inverse);
        }
        return made;
    }
    if (auto* i = std::get_if<IndentMove>(&step)) {
        // The sign is turned before the move: a step of +1 is undone with -1, and redo turns it
        // back to +1.
        i->step = -i->step;
        story(i->story)->moveIndent(i->paragraph, i->step);
        return TextChange{};
    }
    auto& p = std::get<ParagraphSwap>(step);
    MemoryStory& s = *story(p.story);
    // Read before the exchange, since p.paragraphs then holds what was taken out. The stored
    // paragraphs lack the kept head and tail, which are fetched from the runs now in the story;
    // those must be looked up before replace() changes them.
    const int32_t putIn = p.paragraphs->count();
    int32_t headAt = 0;
    int32_t tailAt = 0;
    const PackedParagraphs& headRun = s.runOf(p.first, headAt);
    const PackedParagraphs& tailRun = s.runOf(p.first + p.count - 1, tailAt);
    *p.paragraphs =
        s.replace(p.first, p.count,
                  p.paragraphs->untrimmed(headRun, headAt, p.keptHead, tailRun, tailAt, p.keptTail),
                  p.keptHead, p.keptTail);
    p.count = putIn;
    // Reported as it was carried out, then reversed for the next use: undoing a split reports 1
    // removed and 0 inserted, and the step now says 0 removed and 1 inserted.
    TextChange made = p.change;
    spans_.adjust(made);
    std::swap(p.change.removed, p.change.inserted);
    return made;
}

bool DocumentText::undo(std::optional<Placement>& selection) {
    if (undo_.empty()) {
        return false;
    }
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    TextChange c = apply(step);
    redo_.push_back(std::move(step));
    // Restored text comes back selected; text taken out leaves the cursor where it was.
    if (c.inserted > 0) {
        // If "abc" at 10 had been replaced by "xy", undo selects 10 to 13.
        selection = Placement{c.story, c.pos, c.pos + c.inserted};
    } else if (c.removed > 0) {
        selection = Placement{c.story, c.pos, c.pos};
    }
    return true;
}

bool DocumentText::redo(std::optional<Placement>& selection) {
    if (redo_.empty()) {
        return false;
    }
    UndoStep step = std::move(redo_.back());
    redo_.pop_back();
    TextChange c = apply(step);
    undo_.push_back(std::move(step));
    if (c.inserted > 0 || c.removed > 0) {
        // Unlike undo, redo leaves a plain cursor after the inserted text: redoing "abc" to "xy"
        // at 10 puts it at 12. Bookmark and indent steps do not touch the selection.
        selection = Placement{c.story, c.pos + c.inserted, c.pos + c.inserted};
    }
    return true;
}

// The shared last step of markField(), markDeleted() and makeCell(). The caller has checked the
// story and the paragraph range. Spans are held within the new length here, and the edit cannot be
// undone.
void DocumentText::rebuild(int32_t number, int32_t first, int32_t count,
                           std::vector<Paragraph> with) {
    ++changes_;
    MemoryStory& s = *story(number);
    // The paragraphs taken out are not needed: a rebuild forgets the history too.
    (void)s.replace(first, count, PackedParagraphs(with));
    spans_.clamp(number, s.length());
    undo_.clear();
    redo_.clear();
}

Status DocumentText::setStoryText(int32_t number, TextSpan text) {
    if (text.length > 0 && text.data == nullptr) {
        return kInvalidArgument;
    }
    BreakSplitter pieces(text);
    return setStoryLines(number, [&](TextSpan& line) { return pieces.next(line); });
}

// Replaces the whole story with the lines the source yields until it answers false, making the
// story if needed. This cannot be undone.
Status DocumentText::setStoryLines(int32_t number, const LineSource& next) {
    if (number < kFirstStory || number > kLastStory) {
        return kInvalidArgument;
    }
    ++changes_;
    std::unique_ptr<MemoryStory>& slot = stories_[static_cast<size_t>(number)];
    if (slot == nullptr) {
        slot = std::make_unique<MemoryStory>();
    }
    PackedRuns runs;
    for (TextSpan line; next(line);) {
        runs.addLine(line, kParagraphMark);
    }
    slot->assign(runs.take());
    spans_.clamp(number, slot->length());
    undo_.clear();
    redo_.clear();
    return kOk;
}

// Makes one glyph take up width positions. With a glyph of width 1 at 5 set to 8, what stood at 6
// is found at 13. The position must be the glyph's start, and a paragraph's mark is refused.
Status DocumentText::markField(int32_t number, TextPos pos, int32_t width) {
    const MemoryStory* s = story(number);
    if (s == nullptr || width < 1 || pos < 0 || pos >= s->length()) {
        return kInvalidArgument;
    }
    GlyphWalk at = GlyphWalk::covering(*s, pos);
    if (at.start() != pos || at.glyphIndex() + 1 == at.paragraph().glyphs.size() ||
        static_cast<int64_t>(s->length()) - at.glyph().width + width >
            std::numeric_limits<int32_t>::max()) {
        return kInvalidArgument;
    }
    Paragraph changed = at.paragraph();
    changed.glyphs[at.glyphIndex()].width = static_cast<uint32_t>(width);
    changed.refresh();
    std::vector<Paragraph> with;
    with.push_back(std::move(changed));
    rebuild(number, at.paragraphIndex(), 1, std::move(with));
    return kOk;
}

// Flags the glyphs and leaves them in the story, so positions stay the same. A glyph counts by its
// start: a field at 4 of width 8 is not flagged by a span from 6 to 20. Marks inside the span are
// flagged too.
Status DocumentText::markDeleted(int32_t number, TextPos start, TextPos end) {
    if (!validSpan(number, start, end) || start == end) {
        return kInvalidArgument;
    }
    const MemoryStory& s = *story(number);
    int32_t first = 0;
    int32_t last = 0;
    paragraphsTouched(s, start, end, first, last);
    std::vector<Paragraph> changed;
    for (MemoryStory::Cursor c = s.cursorAt(first); c.valid() && c.index() <= last; c.next()) {
        Paragraph p = c.paragraph();
        TextPos at = c.start();
        for (Glyph& g : p.glyphs) {
            if (at >= start && at < end) {
                g.deleted = true;
            }
            at += static_cast<TextPos>(g.width);
        }
        changed.push_back(std::move(p));
    }
    rebuild(number, first, last - first + 1, std::move(changed));
    return kOk;
}

// Takes paragraph numbers from 1, both ends included, while the cursor counts from 0: paragraphs 2
// to 3 are indexes 1 and 2. They share one new cell number, and only the last one's mark becomes a
// cell mark.
Status DocumentText::makeCell(int32_t number, int32_t firstParagraph, int32_t lastParagraph) {
    const MemoryStory* s = story(number);
    if (s == nullptr || firstParagraph < 1 || firstParagraph > lastParagraph ||
        lastParagraph > s->paragraphCount()) {
        return kInvalidArgument;
    }
    std::vector<Paragraph> changed;
    for (MemoryStory::Cursor c = s->cursorAt(firstParagraph - 1);
         c.valid() && c.index() < lastParagraph; c.next()) {
        // A paragraph already in a cell refuses the whole call; the work so far was on copies, so
        // the story is untouched.
        if (c.paragraph().cell != 0) {
            return kInvalidArgument;
        }
        changed.push_back(c.paragraph());
        changed.back().cell = nextCell_;
    }
    changed.back().glyphs.back().unit = kCellMark;
    ++nextCell_;
    rebuild(number, firstParagraph - 1, lastParagraph - firstParagraph + 1, std::move(changed));
    return kOk;
}

// Gives one unit per glyph, whatever its width, so an index into this text is not a story position
// once a wide field comes before it. Cell marks come out as paragraph marks, and a story that does
// not exist gives an empty string.
std::u16string DocumentText::storyText(int32_t number) const {
    std::u16string text;
    const MemoryStory* s = story(number);
    if (s == nullptr) {
        return text;
    }
    for (GlyphWalk walk = GlyphWalk::from(*s, 0); walk.valid(); walk.next()) {
        bool mark = walk.glyphIndex() + 1 == walk.paragraph().glyphs.size();
        text.push_back(mark ? kParagraphMark : walk.glyph().unit);
    }
    return text;
}

} // namespace tavik
