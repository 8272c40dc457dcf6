// Stories as the boundary reports them: paragraph positions, fields wider than their text,
// table cells, tracked deletions, collections of a range and the range's own ends.
#include "HostTestSupport.h"

#include <vector>

namespace tavik {
namespace {

using StoryTest = HostTest;

// Reads the ends of the paragraphs a range touches, in order, through the collection; items count
// from 1.
std::vector<Ends> paragraphsOf(HostRange& r) {
    std::vector<Ends> out;
    HostRef<HostParagraphs> paragraphs;
    EXPECT_EQ(r.paragraphs(paragraphs), kOk);
    int32_t count = 0;
    EXPECT_EQ(paragraphs->count(count), kOk);
    for (int32_t i = 1; i <= count; ++i) {
        HostRef<HostParagraph> p;
        HostRef<HostRange> pr;
        EXPECT_EQ(paragraphs->item(i, p), kOk);
        EXPECT_EQ(p->range(pr), kOk);
        out.push_back(endsOf(*pr));
    }
    return out;
}

// Goes through `item` by index; the enumerator, the other way to the same characters, has its own
// test below.
std::vector<Ends> charactersOf(HostRange& r) {
    std::vector<Ends> out;
    HostRef<HostCharacters> chars;
    EXPECT_EQ(r.characters(chars), kOk);
    int32_t count = 0;
    EXPECT_EQ(chars->count(count), kOk);
    for (int32_t i = 1; i <= count; ++i) {
        HostRef<HostRange> c;
        EXPECT_EQ(chars->item(i, c), kOk);
        out.push_back(endsOf(*c));
    }
    return out;
}

TEST_F(StoryTest, ParagraphsSpanTheirCharactersAndMark) {
    // A lone \n and the pair \r\n each become one \r, and the story gets a closing mark. That
    // makes 10 positions, with an empty paragraph at 7..8.
    load(u"ab\rcde\n\r\nf");
    EXPECT_EQ(doc->paragraphCount(story::kMainText), 4);
    EXPECT_EQ(mainText(), u"ab\rcde\r\rf\r");
    HostRef<HostRange> whole;
    ASSERT_EQ(doc->content(whole), kOk);
    EXPECT_EQ(endsOf(*whole), (Ends{0, 10}));
    EXPECT_EQ(paragraphsOf(*whole), (std::vector<Ends>{{0, 3}, {3, 7}, {7, 8}, {8, 10}}));

    struct Case {
        TextPos start, end;
        std::vector<Ends> touched;
    };
    const Case cases[] = {
        {4, 8, {{3, 7}, {7, 8}}}, // ends exactly after a mark
        {3, 7, {{3, 7}}},         // one whole paragraph
        {7, 7, {{7, 8}}},         // collapsed on an empty paragraph's mark
        {10, 10, {{8, 10}}},      // the story end belongs to the last paragraph
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paragraphsOf(*range(c.start, c.end)), c.touched) << c.start << ".." << c.end;
    }
}

TEST_F(StoryTest, NextStepsParagraphByParagraphAndFailsAfterTheLast) {
    load(u"ab\rcde\r\rf");
    // The walk starts from a collapsed range inside the first paragraph, and the first step still
    // gives the whole second paragraph, 3..7. Each result becomes the next starting point until a
    // step fails.
    HostRef<HostRange> r = range(1, 1);
    std::vector<Ends> seen;
    for (;;) {
        HostRef<HostRange> next;
        if (failed(r->next(HostUnit::Paragraph, 1, next))) {
            break;
        }
        seen.push_back(endsOf(*next));
        r = next;
    }
    EXPECT_EQ(seen, (std::vector<Ends>{{3, 7}, {7, 8}, {8, 10}}));
    HostRef<HostRange> skip;
    // A count of 2 passes over 3..7 and gives 7..8. A count of zero and the line unit are refused
    // as arguments.
    ASSERT_EQ(range(0, 3)->next(HostUnit::Paragraph, 2, skip), kOk);
    EXPECT_EQ(endsOf(*skip), (Ends{7, 8}));
    EXPECT_EQ(range(0, 3)->next(HostUnit::Paragraph, 0, skip), kInvalidArgument);
    EXPECT_EQ(range(0, 3)->next(HostUnit::Line, 1, skip), kInvalidArgument);
}

TEST_F(StoryTest, FieldTakesMorePositionsThanText) {
    load(u"axb\rnext");
    // The character at position 1 now takes five positions, 1 to 6. The first paragraph therefore
    // covers 8 positions with 4 characters, and the second begins at 8.
    ASSERT_TRUE(doc->markField(story::kMainText, 1, 5));
    HostRef<HostRange> first = range(0, 8);
    EXPECT_EQ(textOf(*first), u"axb\r");
    EXPECT_EQ(charactersOf(*first), (std::vector<Ends>{{0, 1}, {1, 6}, {6, 7}, {7, 8}}));
    EXPECT_EQ(paragraphsOf(*range(8, 8)), (std::vector<Ends>{{8, 13}}));
    // Characters start inside the range; one that starts before it is not in it.
    EXPECT_EQ(textOf(*range(2, 7)), u"b");
    // A collapsed range is the exception to the rule above: it gives the character that holds the
    // point, here the field that began at 1.
    EXPECT_EQ(charactersOf(*range(3, 3)), (std::vector<Ends>{{1, 6}}));
    EXPECT_FALSE(doc->markField(story::kMainText, 2, 2)); // inside the field
    EXPECT_FALSE(doc->markField(story::kMainText, 7, 2)); // a paragraph mark
    // A width of zero is refused, as a character must take up some position.
    EXPECT_FALSE(doc->markField(story::kMainText, 0, 0));
}

TEST_F(StoryTest, CharactersEnumerateInBatches) {
    load(u"abcd");
    ASSERT_TRUE(doc->markField(story::kMainText, 1, 3));
    HostRef<HostCharacters> chars;
    ASSERT_EQ(range(0, 7)->characters(chars), kOk);
    HostRef<HostRangeEnumerator> items;
    ASSERT_EQ(chars->enumerate(items), kOk);
    // Five characters, closing mark included, are fetched in threes: 3 with `kOk`, then 2 with
    // `kFalse`, then 0 with `kFalse`. A short batch still holds items, so a caller has to go by
    // `fetched` and not drop the batch on `kFalse`.
    HostRef<HostRange> batch[3];
    uint32_t fetched = 0;
    ASSERT_EQ(items->next(3, batch, fetched), kOk);
    ASSERT_EQ(fetched, 3u);
    EXPECT_EQ(endsOf(*batch[1]), (Ends{1, 4}));
    ASSERT_EQ(items->next(3, batch, fetched), kFalse);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(textOf(*batch[1]), u"\r");
    ASSERT_EQ(items->next(3, batch, fetched), kFalse);
    EXPECT_EQ(fetched, 0u);
    HostRef<HostRange> none;
    EXPECT_EQ(chars->item(0, none), kInvalidArgument);
    // Valid indexes are 1 to 5, so both neighbours of that range are tried.
    EXPECT_EQ(chars->item(6, none), kInvalidArgument);
}

TEST_F(StoryTest, CellsCoverTheirParagraphsAndEndOfCellMark) {
    load(u"name\rvalue\rmore\rafter");
    // The arguments are the first and last paragraph, counted from 1. Paragraphs 1 and 2 form the
    // cell 0..11, and paragraph 3 forms 11..16.
    ASSERT_TRUE(doc->makeCell(story::kMainText, 1, 2));
    ASSERT_TRUE(doc->makeCell(story::kMainText, 3, 3));
    EXPECT_FALSE(doc->makeCell(story::kMainText, 3, 4)); // overlaps a cell
    // The story has four paragraphs, so a cell reaching to a fifth is refused.
    EXPECT_FALSE(doc->makeCell(story::kMainText, 4, 5));
    // Text read through a range shows the last mark of each cell as \a, while the mark between a
    // cell's own paragraphs stays \r. The story's own text keeps \r throughout, so the two
    // readings differ in content but not in length.
    EXPECT_EQ(textOf(*range(0, 22)), u"name\rvalue\amore\aafter\r");
    EXPECT_EQ(mainText(), u"name\rvalue\rmore\rafter\r");
    struct Case {
        TextPos start, end;
        std::vector<Ends> cells;
    };
    const Case cases[] = {
        {2, 2, {{0, 11}}},            // inside the first paragraph of a cell
        {6, 13, {{0, 11}, {11, 16}}}, // across two cells
        {10, 11, {{0, 11}}},          // the end-of-cell mark itself
        {16, 17, {}},                 // after the table
    };
    for (const Case& c : cases) {
        HostRef<HostCells> cells;
        ASSERT_EQ(range(c.start, c.end)->cells(cells), kOk);
        int32_t count = 0;
        ASSERT_EQ(cells->count(count), kOk);
        std::vector<Ends> got;
        for (int32_t i = 1; i <= count; ++i) {
            HostRef<HostCell> cell;
            HostRef<HostRange> r;
            ASSERT_EQ(cells->item(i, cell), kOk);
            ASSERT_EQ(cell->range(r), kOk);
            got.push_back(endsOf(*r));
        }
        EXPECT_EQ(got, c.cells) << c.start << ".." << c.end;
        HostRef<HostCell> none;
        // One past the count is tried for each case, including the one with no cells, where index
        // 1 must fail.
        EXPECT_EQ(cells->item(count + 1, none), kInvalidArgument);
    }
}

TEST_F(StoryTest, RevisionsReportWholeRunsOfDeletedText) {
    load(u"keep gone here\rnext line");
    // The numbers are start and end positions: 5..10 is "gone " and 12..17 is "re", the paragraph
    // mark and "ne".
    ASSERT_TRUE(doc->markDeleted(story::kMainText, 5, 10));
    ASSERT_TRUE(doc->markDeleted(story::kMainText, 12, 17));
    EXPECT_EQ(mainText(), u"keep gone here\rnext line\r") << "deleted text stays in the text";
    struct Case {
        TextPos start, end;
        std::vector<Ends> runs;
    };
    // A run is reported in full, not cut to the range asked about. Ranges that merely touch a run,
    // such as 0..5 before 5..10, or the gap 10..12 between both runs, give nothing.
    const Case cases[] = {
        {0, 25, {{5, 10}, {12, 17}}},
        {7, 8, {{5, 10}}},    // a run reaching past both ends
        {7, 7, {{5, 10}}},    // a point inside a run
        {16, 16, {{12, 17}}}, // a run across a paragraph mark
        {0, 5, {}},
        {10, 12, {}},
    };
    for (const Case& c : cases) {
        HostRef<HostRevisions> revisions;
        ASSERT_EQ(range(c.start, c.end)->revisions(revisions), kOk);
        int32_t count = 0;
        ASSERT_EQ(revisions->count(count), kOk);
        std::vector<Ends> got;
        for (int32_t i = 1; i <= count; ++i) {
            HostRef<HostRevision> revision;
            HostRef<HostRange> r;
            int32_t type = 0;
            ASSERT_EQ(revisions->item(i, revision), kOk);
            ASSERT_EQ(revision->type(type), kOk);
            EXPECT_EQ(type, kRevisionDelete);
            ASSERT_EQ(revision->range(r), kOk);
            got.push_back(endsOf(*r));
        }
        EXPECT_EQ(got, c.runs) << c.start << ".." << c.end;
    }
}

TEST_F(StoryTest, StoriesExistOnceGivenText) {
    // The collection is fetched while the header does not exist and is used again after `load`, so
    // it has to look the story up at each call.
    HostRef<HostStoryRanges> stories;
    ASSERT_EQ(doc->storyRanges(stories), kOk);
    HostRef<HostRange> header;
    EXPECT_EQ(stories->item(story::kPrimaryHeader, header), kInvalidArgument);
    load(u"Page header", story::kPrimaryHeader);
    ASSERT_EQ(stories->item(story::kPrimaryHeader, header), kOk);
    int32_t type = 0;
    ASSERT_EQ(header->storyType(type), kOk);
    EXPECT_EQ(type, story::kPrimaryHeader);
    // Eleven characters of text and the closing mark make 12 positions.
    EXPECT_EQ(endsOf(*header), (Ends{0, 12}));
    for (int32_t bad : {0, 16, -1}) {
        EXPECT_EQ(stories->item(bad, header), kInvalidArgument) << bad;
        EXPECT_FALSE(doc->setStoryText(bad, u"x"_ts));
    }
    // A story without text has no paragraphs and an empty string, not a lone closing mark.
    EXPECT_EQ(doc->paragraphCount(story::kFootnotes), 0);
    EXPECT_EQ(doc->storyText(story::kFootnotes), u"");
}

TEST_F(StoryTest, ContentTellsWhetherTheDocumentIsAMailMessage) {
    HostRef<HostRange> content;
    ASSERT_EQ(doc->content(content), kOk);
    // Starts at a value that is neither answer, so the 0 below must have been written by the call.
    int32_t answer = 5;
    ASSERT_EQ(content->information(kInfoInWordMail, answer), kOk);
    EXPECT_EQ(answer, 0);
    doc->setMailMessage(true);
    ASSERT_EQ(content->information(kInfoInWordMail, answer), kOk);
    // True is reported as -1, so a caller should test for nonzero and not for 1.
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(content->information(3, answer), kInvalidArgument);
}

TEST_F(StoryTest, RangeEndsMoveAsTheHostsDo) {
    load(u"0123456789");
    HostRef<HostRange> r = range(2, 5);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and work on the
        // range they are handed.
        Status (*apply)(HostRange&);
        Status status;
        Ends after;
    };
    // The cases run in order on one range, and each starts from the ends the previous one left:
    // 2..5, 7..7, 1..1, 3..9, 3..11. Ten digits and the mark make 11 the last valid position.
    // Refused calls leave 3..11 untouched; they are not clamped. Reordering the table changes the
    // expected ends.
    const Case cases[] = {
        {"start past end drags the end", [](HostRange& x) { return x.setStart(7); }, kOk, {7, 7}},
        {"end before start drags the start", [](HostRange& x) { return x.setEnd(1); }, kOk, {1, 1}},
        {"reversed ends are ordered", [](HostRange& x) { return x.setRange(9, 3); }, kOk, {3, 9}},
        {"the story end is a position", [](HostRange& x) { return x.setEnd(11); }, kOk, {3, 11}},
        {"past the story end",
         [](HostRange& x) { return x.setEnd(12); },
         kInvalidArgument,
         {3, 11}},
        {"below zero", [](HostRange& x) { return x.setStart(-1); }, kInvalidArgument, {3, 11}},
        {"range past the end",
         [](HostRange& x) { return x.setRange(0, 40); },
         kInvalidArgument,
         {3, 11}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.apply(*r), c.status) << c.what;
        EXPECT_EQ(endsOf(*r), c.after) << c.what;
    }
    HostRef<HostRange> copy;
    ASSERT_EQ(r->duplicate(copy), kOk);
    // Moving the copy must not move the original, so a duplicate has ends of its own.
    ASSERT_EQ(copy->setRange(0, 0), kOk);
    EXPECT_EQ(endsOf(*r), (Ends{3, 11}));
    WideString empty;
    ASSERT_EQ(copy->text(empty), kOk);
    // A collapsed range answers with an empty string that is not null, two states `WideString`
    // tells apart.
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.empty());
}

} // namespace
} // namespace tavik
