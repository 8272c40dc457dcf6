// Edits through ranges, the selection and the setup calls: the text they leave, and how live
// ranges, bookmarks and the selection move around them.
#include "HostTestSupport.h"

#include <functional>
#include <vector>

namespace tavik {
namespace {

using EditTest = HostTest;

// The edits all start at position 4. A deletion of [4, 7) pulls the range inside it to [4, 4),
// moves [8, 9) back by 3 to [5, 6) and cuts [3, 7) to [3, 4). A point at 4 stays in front of
// inserted text.
TEST_F(EditTest, LiveSpansMoveWithEveryEdit) {
    struct Case {
        const char* what;
        // Runs either as a setup call on the document or through a host range; live ranges must
        // move alike for both.
        std::function<void(EditTest&)> edit;
        std::u16string text;
        // before, at the edit point, inside, after, straddling
        std::vector<Ends> ranges;
    };
    const std::vector<Case> cases = {
        {"insertion",
         [](EditTest& t) { EXPECT_TRUE(t.doc->insertText(1, 4, u"ab"_ts)); },
         u"0123ab456789\r",
         {{1, 2}, {4, 4}, {7, 8}, {10, 11}, {3, 9}}},
        {"deletion",
         [](EditTest& t) { EXPECT_TRUE(t.doc->deleteText(1, 4, 7)); },
         u"0123789\r",
         {{1, 2}, {4, 4}, {4, 4}, {5, 6}, {3, 4}}},
        {"replacement",
         [](EditTest& t) { EXPECT_EQ(t.range(4, 7)->setText(u"XY"_ts), kOk); },
         u"0123XY789\r",
         {{1, 2}, {4, 4}, {4, 4}, {7, 8}, {3, 6}}},
        {"paragraph break",
         [](EditTest& t) { EXPECT_TRUE(t.doc->insertText(1, 4, u"\n"_ts)); },
         u"0123\r456789\r",
         {{1, 2}, {4, 4}, {6, 7}, {9, 10}, {3, 8}}},
    };
    for (const Case& c : cases) {
        load(u"0123456789");
        // The order matches the expected ranges. The vector holds the references, so the ranges
        // stay tracked during the edit.
        std::vector<HostRef<HostRange>> live = {range(1, 2), range(4, 4), range(5, 6), range(8, 9),
                                                range(3, 7)};
        // The same span as live[3], so the selection is checked against that range's expected
        // ends.
        select(8, 9);
        HostRef<HostBookmarks> marks;
        HostRef<HostBookmark> mark;
        ASSERT_EQ(doc->bookmarks(marks), kOk);
        // The bookmark takes the span of live[2], the range inside the edit, and must collapse or
        // move just as that one does.
        ASSERT_EQ(marks->add(u"inside"_ts, live[2].get(), mark), kOk);
        c.edit(*this);
        EXPECT_EQ(mainText(), c.text) << c.what;
        for (size_t i = 0; i < live.size(); ++i) {
            EXPECT_EQ(endsOf(*live[i]), c.ranges[i]) << c.what << " range " << i;
        }
        EXPECT_EQ(selectionEnds(), c.ranges[3]) << c.what << " selection";
        EXPECT_EQ(endsOf(*mark), c.ranges[2]) << c.what << " bookmark";
    }
}

TEST_F(EditTest, ReleasedRangesStopBeingTracked) {
    load(u"0123456789");
    // A baseline rather than 0, because the document may already be tracking other spans.
    const uint32_t before = doc->text().spans().size();
    {
        HostRef<HostRange> r = range(2, 4);
        HostRef<HostRange> copy;
        ASSERT_EQ(r->duplicate(copy), kOk);
        // One span for r and one for its duplicate; the temporary objects used by range() leave
        // none behind.
        EXPECT_EQ(doc->text().spans().size(), before + 2);
    }
    // Both references went out of scope with the block, and that alone must remove their spans.
    EXPECT_EQ(doc->text().spans().size(), before);
}

// The range that makes the edit behaves differently from the others: a point at 4 that inserts
// "ab" becomes [4, 6), while another range's point at 4 would stay [4, 4).
TEST_F(EditTest, TheEditedRangeCoversTheNewText) {
    struct Case {
        const char* what;
        TextPos start, end;
        // A plain function pointer is enough because the lambdas capture nothing.
        Status (*edit)(HostRange&);
        std::u16string text;
        Ends after;
    };
    const Case cases[] = {
        {"InsertBefore on a span",
         4,
         6,
         [](HostRange& r) { return r.insertBefore(u"ab"_ts); },
         u"0123ab456789\r",
         {4, 8}},
        {"InsertBefore on a point",
         4,
         4,
         [](HostRange& r) { return r.insertBefore(u"ab"_ts); },
         u"0123ab456789\r",
         {4, 6}},
        {"Text write",
         2,
         5,
         [](HostRange& r) { return r.setText(u"Z"_ts); },
         u"01Z56789\r",
         {2, 3}},
        {"Text write of a line feed",
         2,
         2,
         [](HostRange& r) { return r.setText(u"\n"_ts); },
         u"01\r23456789\r",
         {2, 3}},
        {"Delete", 2, 5, [](HostRange& r) { return r.deleteText(); }, u"0156789\r", {2, 2}},
        {"Delete of nothing",
         2,
         2,
         [](HostRange& r) { return r.deleteText(); },
         u"0123456789\r",
         {2, 2}},
    };
    for (const Case& c : cases) {
        load(u"0123456789");
        HostRef<HostRange> r = range(c.start, c.end);
        // kOk is expected from every row, including the deletion of an empty range, which changes
        // nothing.
        EXPECT_EQ(c.edit(*r), kOk) << c.what;
        EXPECT_EQ(mainText(), c.text) << c.what;
        EXPECT_EQ(endsOf(*r), c.after) << c.what;
    }
}

// A character is deleted when its first position lies in the range. For 3..8 those are b at 4, the
// mark at 5, and n and e at 6 and 7, which leaves "axxt"; the field is kept because it starts at
// 1.
TEST_F(EditTest, DeletionTakesWholeCharactersAndKeepsTheFinalMark) {
    struct Case {
        TextPos start, end;
        std::u16string text;
    };
    // "axb" with x a field over [1, 4): characters start at 0, 1, 4 and the mark at 5.
    const Case cases[] = {
        {2, 5, u"ax\rnext\r"},                       // only b starts inside
        {1, 2, u"ab\rnext\r"},                       // the field starts inside and goes whole
        {2, 3, u"axb\rnext\r"},   {3, 8, u"axxt\r"}, // the mark goes, the paragraphs join
        {0, 11, u"\r"},                              // everything but the story's final mark
        {10, 11, u"axb\rnext\r"},
    };
    for (const Case& c : cases) {
        load(u"axb\rnext");
        // Stretches the single character x to three positions, so what follows moves up by two: b
        // from 2 to 4 and the story end from 9 to 11. The text read back still shows one x.
        ASSERT_TRUE(doc->markField(1, 1, 3));
        EXPECT_EQ(range(c.start, c.end)->deleteText(), kOk);
        EXPECT_EQ(mainText(), c.text) << c.start << ".." << c.end;
    }
}

TEST_F(EditTest, SelectionDeleteLeavesTheCursorAtTheDeletionPoint) {
    load(u"one two three");
    select(4, 8);
    ASSERT_EQ(selection()->deleteText(), kOk);
    EXPECT_EQ(mainText(), u"one three\r");
    // Removing [4, 8) must leave an empty selection at 4, not one that still spans four positions.
    EXPECT_EQ(selectionEnds(), (Ends{4, 4}));
}

TEST_F(EditTest, MarksCarryTheirParagraphsAttributes) {
    load(u"first\rsecond\rthird");
    HostRef<HostParagraphs> paragraphs;
    HostRef<HostParagraph> first;
    // An empty range still has a paragraph: the one its position lies in.
    ASSERT_EQ(range(0, 0)->paragraphs(paragraphs), kOk);
    ASSERT_EQ(paragraphs->item(1, first), kOk);
    ASSERT_EQ(first->indent(), kOk);
    ASSERT_EQ(first->indent(), kOk);
    EXPECT_EQ(doc->indentLevel(1, 1), 2);
    ASSERT_EQ(first->outdent(), kOk);
    EXPECT_EQ(doc->indentLevel(1, 1), 1);
    EXPECT_EQ(mainText(), u"first\rsecond\rthird\r") << "indenting inserts nothing";
    // A break copies the paragraph's attributes; a joined paragraph keeps the surviving mark's.
    EXPECT_TRUE(doc->insertText(1, 2, u"\r"_ts));
    // The break split "first" into "fi" and "rst", and both halves have level 1.
    EXPECT_EQ(doc->indentLevel(1, 1), 1);
    EXPECT_EQ(doc->indentLevel(1, 2), 1);
    // Position 6 is the mark after "rst", since the inserted break took position 2.
    EXPECT_TRUE(doc->deleteText(1, 6, 7));
    EXPECT_EQ(mainText(), u"fi\rrstsecond\rthird\r");
    // "rst" had level 1, but its mark is gone; the joined paragraph ends on the mark of "second",
    // which was never indented.
    EXPECT_EQ(doc->indentLevel(1, 2), 0);
    // Only three paragraphs remain, and asking for one that does not exist gives -1, which cannot
    // be confused with level 0.
    EXPECT_EQ(doc->indentLevel(1, 4), -1);
}

TEST_F(EditTest, BreaksInsideACellStayInTheCell) {
    load(u"cell\rafter");
    ASSERT_TRUE(doc->makeCell(1, 1, 1));
    // The line feed is stored as a paragraph mark, while the cell keeps its own end mark \a after
    // "ll".
    ASSERT_EQ(range(2, 2)->insertBefore(u"\n"_ts), kOk);
    EXPECT_EQ(textOf(*range(0, 12)), u"ce\rll\aafter\r");
    HostRef<HostCells> cells;
    HostRef<HostCell> cell;
    HostRef<HostRange> cellRange;
    // Asked from a point in the first half, to show that the cell found still reaches over the new
    // break.
    ASSERT_EQ(range(1, 1)->cells(cells), kOk);
    ASSERT_EQ(cells->item(1, cell), kOk);
    ASSERT_EQ(cell->range(cellRange), kOk);
    // Covers both paragraphs and the end mark at position 5.
    EXPECT_EQ(endsOf(*cellRange), (Ends{0, 6}));
}

// Overtyping replaces one character for each one typed but never the paragraph mark: "abc" typed
// at 8 replaces 8 and 9, and c goes in before the mark. A non-empty selection is replaced as a
// whole, and nothing after it is overtyped.
TEST_F(EditTest, TypingReplacesTheSelectionOrOvertypes) {
    struct Case {
        const char* what;
        TextPos start, end;
        bool overtype;
        std::u16string typed, text;
        // The start plus the typed length, in either mode: 8 and three characters give 11.
        TextPos cursor;
    };
    const Case cases[] = {
        {"at a point", 2, 2, false, u"ab", u"01ab23456789\r", 4},
        {"over a selection", 2, 5, false, u"ab", u"01ab56789\r", 4},
        {"overtype", 2, 2, true, u"ab", u"01ab456789\r", 4},
        {"overtype stops at the mark", 8, 8, true, u"abc", u"01234567abc\r", 11},
        {"overtype replaces a selection only", 2, 5, true, u"a", u"01a56789\r", 3},
        {"a typed break", 2, 2, false, u"\r", u"01\r23456789\r", 3},
    };
    for (const Case& c : cases) {
        load(u"0123456789");
        select(c.start, c.end);
        // Set in both directions, so the overtype mode of one case cannot carry over into the
        // next.
        ASSERT_EQ(selection()->setFlags(c.overtype ? kSelectionOvertypeFlag : 0), kOk);
        EXPECT_TRUE(doc->typeText(*window, spanOf(c.typed))) << c.what;
        EXPECT_EQ(mainText(), c.text) << c.what;
        EXPECT_EQ(selectionEnds(), (Ends{c.cursor, c.cursor})) << c.what;
    }
}

TEST_F(EditTest, SetupEditsRefusePositionsOutsideTheStory) {
    load(u"abc");
    // With its final mark the story has positions 0 to 4, so 5 is the first one refused.
    EXPECT_FALSE(doc->insertText(1, 5, u"x"_ts));
    EXPECT_FALSE(doc->insertText(1, -1, u"x"_ts));
    // An end before the start is refused, not swapped.
    EXPECT_FALSE(doc->deleteText(1, 2, 1));
    EXPECT_FALSE(doc->deleteText(story::kComments, 0, 1));
    EXPECT_FALSE(doc->markDeleted(1, 0, 9));
    // None of the refused calls may have changed the text, not even for the part of 0..9 that does
    // exist.
    EXPECT_EQ(mainText(), u"abc\r");
    // Inserting at the story end puts the text before the final mark.
    EXPECT_TRUE(doc->insertText(1, 4, u"d"_ts));
    EXPECT_EQ(mainText(), u"abcd\r");
}

} // namespace
} // namespace tavik
