/*
 * Answers questions about a story range by walking its glyphs or its paragraphs, without changing
 * the story. GlyphWalk pairs a paragraph cursor with a glyph index and a running position, and
 * forEachCharacter drives it for the character, count and deletion queries. The deletion and cell
 * queries work in two passes: they collect what lies in the range, then stretch the first and last
 * results outward to their true limits. The paragraph query turns positions into indexes, which
 * the cell query then walks.
 */
#include "StoryQueries.h"

#include <algorithm>

namespace tavik {

// The position is taken from the glyph's own offset, not from the position asked about, so a walk
// that begins in the middle of a wide glyph still reports that glyph's start.
GlyphWalk::GlyphWalk(const MemoryStory& story, int32_t paragraph, TextPos paragraphStart,
                     uint32_t index)
    : cursor_(story.cursorAt(paragraph)), index_(index) {
    if (cursor_.valid()) {
        start_ = paragraphStart + cursor_.paragraph().offsetOf(index);
    }
}

GlyphWalk GlyphWalk::from(const MemoryStory& story, TextPos pos) {
    if (pos < 0) {
        pos = 0;
    }
    MemoryStory::Located at = story.atPosition(pos);
    if (!at || pos >= story.length()) {
        return GlyphWalk(story, -1, 0, 0);
    }
    uint32_t index = at.paragraph->glyphFrom(pos - at.start);
    // A position beyond the start of the paragraph's last glyph leaves no glyph here to begin at,
    // so the walk opens at glyph 0 of the next paragraph, whose start is this one's start plus its
    // span.
    if (index >= at.paragraph->glyphs.size()) {
        return GlyphWalk(story, at.index + 1, at.start + at.paragraph->span, 0);
    }
    return GlyphWalk(story, at.index, at.start, index);
}

GlyphWalk GlyphWalk::covering(const MemoryStory& story, TextPos pos) {
    MemoryStory::Located at = story.atPosition(pos);
    if (!at || pos >= story.length()) {
        return GlyphWalk(story, -1, 0, 0);
    }
    return GlyphWalk(story, at.index, at.start, at.paragraph->glyphCovering(pos - at.start));
}

// Needs a valid walk. The width is added before the index moves on, while glyph() still gives the
// glyph being left. The position carries across paragraphs unchanged, since each begins where the
// one before ends.
void GlyphWalk::next() {
    start_ += static_cast<TextPos>(glyph().width);
    ++index_;
    if (index_ >= cursor_.paragraph().glyphs.size()) {
        cursor_.next();
        index_ = 0;
    }
}

std::u16string textBetween(const MemoryStory& story, TextPos start, TextPos end) {
    std::u16string text;
    // Every glyph covers a position at least: the units fit in the span's positions.
    text.reserve(static_cast<size_t>(std::max(end - start, 0)));
    story.appendUnits(start, end, text);
    return text;
}

std::vector<PositionSpan> charactersOf(const MemoryStory& story, TextPos start, TextPos end) {
    std::vector<PositionSpan> out;
    forEachCharacter(story, start, end, [&](const GlyphWalk& walk) {
        out.push_back(PositionSpan{walk.start(), walk.end()});
        return true;
    });
    return out;
}

// Counts by walking, as a glyph may be wider than one position and end - start would then be too
// many. A collapsed range counts 1 when a glyph covers its position.
int32_t characterCountOf(const MemoryStory& story, TextPos start, TextPos end) {
    int32_t count = 0;
    forEachCharacter(story, start, end, [&](const GlyphWalk&) {
        ++count;
        return true;
    });
    return count;
}

void paragraphsTouched(const MemoryStory& story, TextPos start, TextPos end, int32_t& first,
                       int32_t& last) {
    first = story.indexAt(start);
    // The end is exclusive: with a first paragraph at [0, 5), the range [0, 5) looks up position 4
    // and stays in that paragraph, where 5 would give the next one. A collapsed range has no last
    // character, so it looks up its start.
    last = story.indexAt(end > start ? end - 1 : start);
}

std::vector<PositionSpan> deletionRunsOf(const MemoryStory& story, TextPos start, TextPos end) {
    std::vector<PositionSpan> runs;
    // True while the previous character was deleted. A paragraph boundary does not reset it, so a
    // run can go on through a deleted mark.
    bool open = false;
    forEachCharacter(story, start, end, [&](const GlyphWalk& walk) {
        if (!walk.glyph().deleted) {
            open = false;
        } else if (open) {
            runs.back().end = walk.end();
        } else {
            runs.push_back(PositionSpan{walk.start(), walk.end()});
            open = true;
        }
        return true;
    });
    if (runs.empty()) {
        return runs;
    }
    // A run is reported whole even where it reaches beyond the range.
    PositionSpan& first = runs.front();
    // With positions 3 to 9 deleted and a range of [5, 7), the walk above finds [5, 7); this loop
    // takes the start back to 3 and the next takes the end on to 9. Inner runs need neither, being
    // bounded by undeleted characters within the range. When there is one run, first and last are
    // the same element.
    while (first.start > 0) {
        GlyphWalk before = GlyphWalk::covering(story, first.start - 1);
        if (!before.valid() || !before.glyph().deleted) {
            break;
        }
        first.start = before.start();
    }
    PositionSpan& last = runs.back();
    for (GlyphWalk after = GlyphWalk::from(story, last.end); after.valid() && after.glyph().deleted;
         after.next()) {
        last.end = after.end();
    }
    return runs;
}

std::vector<PositionSpan> cellsOf(const MemoryStory& story, TextPos start, TextPos end) {
    std::vector<PositionSpan> cells;
    int32_t first = 0;
    int32_t last = 0;
    paragraphsTouched(story, start, end, first, last);
    int32_t openCell = 0;
    for (MemoryStory::Cursor c = story.cursorAt(first); c.valid() && c.index() <= last; c.next()) {
        int32_t cell = c.paragraph().cell;
        TextPos paragraphEnd = c.start() + c.paragraph().span;
        // Paragraphs with cell values 3, 3, 0, 3 give two spans: the second paragraph extends the
        // first span, and the 0 resets openCell so that the last paragraph opens a new one.
        if (cell != 0 && cell == openCell) {
            cells.back().end = paragraphEnd;
        } else if (cell != 0) {
            cells.push_back(PositionSpan{c.start(), paragraphEnd});
        }
        openCell = cell;
    }
    if (cells.empty()) {
        return cells;
    }
    // The first and last cells may begin before or end after the range.
    int32_t firstCell = story.atIndex(first).paragraph->cell;
    // A nonzero value here means cells.front() belongs to paragraph first, so its start may move
    // back. With zero, the front cell began inside the range and is already whole; the same holds
    // for the last cell below.
    if (firstCell != 0) {
        for (int32_t i = first - 1; i >= 0; --i) {
            MemoryStory::Located at = story.atIndex(i);
            if (at.paragraph->cell != firstCell) {
                break;
            }
            cells.front().start = at.start;
        }
    }
    int32_t lastCell = story.atIndex(last).paragraph->cell;
    if (lastCell != 0) {
        for (MemoryStory::Cursor c = story.cursorAt(last + 1);
             c.valid() && c.paragraph().cell == lastCell; c.next()) {
            cells.back().end = c.start() + c.paragraph().span;
        }
    }
    return cells;
}

} // namespace tavik
