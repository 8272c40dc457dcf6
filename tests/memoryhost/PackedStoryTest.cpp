// The packed story against a plain list of paragraphs: random replacements of paragraphs that
// hold fields, tracked deletions, indents, cells and characters above U+00FF, across many
// packed runs, characters patched into one paragraph and indents moved, leave every lookup,
// walk, text, display-line count and digest as the list gives them.
#include "memoryhost/MemoryStory.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tavik {
namespace {

/// A paragraph of 0 to 120 characters; now and then a field, a deletion, a wide character, a
/// tab, an indent or a cell.
Paragraph randomParagraph(std::mt19937& random) {
    // Answers 0 to n - 1, so n must be at least 1: the distribution needs a range that is not
    // empty.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<WideChar> units;
    const int length = pick(8) == 0 ? 120 : pick(40);
    for (int i = 0; i < length; ++i) {
        // Of the 40 kinds, 0 is the wide character, 1 the tab, 2 to 7 blanks and the other 32
        // letters, so blanks come often enough to give wrapping places to break.
        const int kind = pick(40);
        const int letter = u'a' + pick(26);
        units.push_back(kind == 0   ? u'\u4E2D'
                        : kind == 1 ? u'\t'
                        : kind < 8  ? u' '
                                    : static_cast<WideChar>(letter));
    }
    Paragraph p = makeParagraph(TextSpan(units.data(), static_cast<uint32_t>(units.size())),
                                pick(10) == 0 ? kCellMark : kParagraphMark);
    for (Glyph& g : p.glyphs) {
        // A width of 3 makes one glyph take three positions, so positions and glyph indexes drift
        // apart in the paragraphs that have one.
        g.width = pick(60) == 0 ? 3 : 1;
        g.deleted = pick(50) == 0;
    }
    // The loop above runs over the mark too, so a width of 3 it may have received is taken back
    // here. Its deleted flag stays as drawn.
    p.glyphs.back().width = 1;
    p.indent = pick(6) == 0 ? pick(3) : 0;
    p.cell = pick(10) == 0 ? 1 + pick(3) : 0;
    p.refresh();
    return p;
}

// Walks the cursor and the model side by side, keeping the start position and display line that
// the paragraphs so far add up to. The slot must be the one the story gave for these columns, as
// the model's lines are wrapped to them. A failed ASSERT leaves only this function; the callers go
// on.
void expectSame(const MemoryStory& story, const std::vector<Paragraph>& model, int slot,
                int32_t columns) {
    ASSERT_TRUE(story.checkInvariant());
    ASSERT_EQ(story.paragraphCount(), static_cast<int32_t>(model.size()));
    TextPos start = 0;
    int32_t lines = 0;
    std::u16string units;
    UnitDigest shown;
    MemoryStory::Cursor c = story.cursorAt(0);
    for (size_t i = 0; i < model.size(); ++i, c.next()) {
        const auto index = static_cast<int32_t>(i);
        const Paragraph& p = model[i];
        ASSERT_TRUE(c.valid());
        EXPECT_EQ(c.paragraph(), p) << "paragraph " << i;
        EXPECT_EQ(c.start(), start);
        const MemoryStory::Located at = story.atIndex(index);
        EXPECT_EQ(*at.paragraph, p);
        EXPECT_EQ(at.start, start);
        // Asks for the last position of the paragraph, where a lookup that is off by one would
        // answer the next paragraph.
        const MemoryStory::Located by = story.atPosition(start + p.span - 1);
        EXPECT_EQ(by.index, index);
        EXPECT_EQ(story.displayLinesBefore(index, slot), lines);
        int32_t first = 0;
        // The line number passed is the first one of this paragraph, so both the index and the
        // first line handed back are known exactly.
        EXPECT_EQ(story.atDisplayLine(lines, slot, first).index, index);
        EXPECT_EQ(first, lines);
        for (const Glyph& g : p.glyphs) {
            units.push_back(g.unit);
        }
        for (int32_t b = 0; b < std::max(p.indent, 0) * kIndentColumns; ++b) {
            shown.add(u' ');
        }
        // Stops before the mark, which the digest takes as a carriage return for paragraphs and
        // cells alike. Comparing g + 1 with the size also keeps an empty list from wrapping the
        // unsigned subtraction.
        for (size_t g = 0; g + 1 < p.glyphs.size(); ++g) {
            shown.add(p.glyphs[g].unit);
        }
        shown.add(u'\r');
        start += p.span;
        lines += wrapParagraph(p, columns, nullptr);
    }
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(story.length(), start);
    EXPECT_EQ(story.displayLineCount(slot), lines);
    std::u16string read;
    // The range is given in positions, but a glyph three positions wide yields one unit, so the
    // text read can be shorter than length().
    story.appendUnits(0, story.length(), read);
    EXPECT_EQ(read, units);
    EXPECT_TRUE(story.shownDigest() == shown);
}

TEST(PackedStoryTest, RandomReplacementsKeepEveryLookupAsAPlainListGivesIt) {
    std::mt19937 random(5);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<Paragraph> model;
    for (int i = 0; i < 700; ++i) {
        model.push_back(randomParagraph(random));
    }
    // A new story already holds one paragraph. The first replacement takes it out, or the count
    // would be 701 instead of 700.
    MemoryStory story;
    (void)story.replace(0, 1, PackedParagraphs(model));
    constexpr int32_t kColumns = 30;
    // The slot is taken once and used through all rounds, so the edits themselves have to keep its
    // line counts current.
    const int slot = story.layoutSlot(kColumns);
    expectSame(story, model, slot, kColumns);
    for (int round = 0; round < 300; ++round) {
        const auto size = static_cast<int32_t>(model.size());
        // A quarter of the rounds replace glyphs, a quarter move an indent, and the other half
        // swap whole paragraphs below.
        if (const int kind = pick(4); kind < 2) {
            const int32_t index = pick(size);
            Paragraph& p = model[static_cast<size_t>(index)];
            if (kind == 0) {
                // Within one paragraph or joining a few; now and then enough characters that
                // the paragraph's run outgrows its limits.
                const int32_t lastIndex = std::min(size - 1, index + (pick(3) == 0 ? pick(4) : 0));
                Paragraph& tail = model[static_cast<size_t>(lastIndex)];
                const auto first = static_cast<uint32_t>(pick(static_cast<int>(p.glyphs.size())));
                const auto tailGlyphs = static_cast<int>(tail.glyphs.size()) - 1;
                // Inside one paragraph the end may not come before first; in a later paragraph it
                // may start at 0. The upper bound is the index of the tail's mark, so the mark
                // survives. With first 4 and 10 glyphs before the mark, last falls in 4 to 10.
                const auto least = lastIndex == index ? std::min<int>(first, tailGlyphs) : 0;
                const auto last = static_cast<uint32_t>(least + pick(tailGlyphs - least + 1));
                std::u16string units(pick(20) == 0 ? 9000 : pick(6), u'q');
                if (!units.empty() && pick(4) == 0) {
                    units[0] = u'\u4E2D';
                }
                story.replaceGlyphs(index, first, lastIndex, last,
                                    TextSpan(units.data(), static_cast<uint32_t>(units.size())));
                // The joined paragraph starts as a copy of the tail because it keeps the tail's
                // mark, indent and cell. Its glyphs are then rebuilt from the head before first,
                // the new characters, and the tail from last on.
                Paragraph joined = tail;
                joined.glyphs.assign(p.glyphs.begin(), p.glyphs.begin() + first);
                for (char16_t u : units) {
                    joined.glyphs.push_back(Glyph{1, u, false});
                }
                joined.glyphs.insert(joined.glyphs.end(), tail.glyphs.begin() + last,
                                     tail.glyphs.end());
                joined.refresh();
                model.erase(model.begin() + index + 1, model.begin() + lastIndex + 1);
                model[static_cast<size_t>(index)] = std::move(joined);
            } else {
                const int32_t step = pick(2) == 0 ? 1 : -1;
                // Compared before the model changes: a step down from level 0 must answer false
                // and leave the level at 0.
                EXPECT_EQ(story.moveIndent(index, step), p.indent + step >= 0) << "round " << round;
                p.indent = std::max(p.indent + step, 0);
            }
            if (round % 30 == 0) {
                expectSame(story, model, slot, kColumns);
            }
            continue;
        }
        const int32_t first = pick(size);
        // Mostly a paragraph or two, now and then a long stretch across runs.
        const int32_t count = std::min(size - first, pick(5) == 0 ? 1 + pick(150) : 1 + pick(2));
        std::vector<Paragraph> with;
        const int made = pick(5) == 0 ? pick(150) : pick(3);
        for (int i = 0; i < made; ++i) {
            with.push_back(randomParagraph(random));
        }
        // Keeps the story from becoming empty, which would also leave pick(size) without a valid
        // range in the next round.
        if (size - count + made == 0) {
            with.push_back(randomParagraph(random));
        }
        // Copied before the model is changed, since replace hands back the paragraphs it took out
        // and they must match the old ones exactly.
        const std::vector<Paragraph> taken(model.begin() + first, model.begin() + first + count);
        EXPECT_EQ(story.replace(first, count, PackedParagraphs(with)).paragraphs(), taken)
            << "round " << round;
        model.erase(model.begin() + first, model.begin() + first + count);
        model.insert(model.begin() + first, with.begin(), with.end());
        if (round % 30 == 0) {
            expectSame(story, model, slot, kColumns);
        }
    }
    // The last check inside the loop can come no later than round 270, so this one covers the
    // rounds after it.
    expectSame(story, model, slot, kColumns);
}

} // namespace
} // namespace tavik
