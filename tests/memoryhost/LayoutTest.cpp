// The fixed-pitch layout of a pane: word wrapping, character boxes on screen, the display-line
// cursor keys with their sticky column, screen moves and scrolling.
#include "HostTestSupport.h"

#include "memoryhost/MemoryLayout.h"
#include "memoryhost/Paragraph.h"
#include "memoryhost/WrapMemo.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <tuple>
#include <vector>

namespace tavik {
namespace {

TEST(WrapTest, ParagraphsWrapGreedilyAtWordBoundaries) {
    struct Case {
        std::u16string text;
        int32_t columns;
        std::vector<uint32_t> starts;
        int32_t indent = 0;
    };
    const Case cases[] = {
        {u"aaa bbb ccc", 8, {0, 8}},   // spaces stay with the line they follow
        {u"abcdefghij", 4, {0, 4, 8}}, // a long word is cut
        {u"  lead", 3, {0, 2, 5}},
        {u"a    b", 3, {0, 5}}, // spaces hang past the width
        {u"abc", 3, {0}},       // the mark hangs past the width
        {u"", 5, {0}},
        {u"\u65E5\u672C\u8A9E", 5, {0, 2}},   // a wide character does not straddle
        {u"ae\u0301b", 2, {0, 3}},            // a mark stays with its base
        {u"\U0001F600\U0001F600", 1, {0, 2}}, // a pair is never cut
        {u"a\tb", 8, {0, 2}},                 // a tab reaches the stop at 8
        {u"abcdef", 8, {0, 4}, 1},            // every line starts after the indent
    };
    for (const Case& c : cases) {
        Paragraph p = makeParagraph(spanOf(c.text), kParagraphMark);
        p.indent = c.indent;
        std::vector<uint32_t> starts;
        EXPECT_EQ(wrapParagraph(p, c.columns, &starts), static_cast<int32_t>(c.starts.size()));
        EXPECT_EQ(starts, c.starts);
    }
}

// Seeded edits of a paragraph of words, blanks, tabs, wide characters, marks and pairs, now and
// then split or joined with the line before or after it, one or two between looks: the glyphs
// and the wrap held across them are the paragraph's own each time, and the packed units wrap to
// as many lines.
TEST(WrapTest, AWrapHeldAcrossEditsIsTheWrapOfTheEditedParagraph) {
    const std::u16string pieces[] = {u"a",
                                     u"bc",
                                     u" ",
                                     u"\t",
                                     u"word ",
                                     u"\u65E5",
                                     u"e\u0301",
                                     u"  ",
                                     u"\U0001F600",
                                     u"long-unbroken-word-here",
                                     u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};
    std::mt19937 random(20270105);
    for (int32_t columns : {1, 3, 8, 17}) {
        for (int32_t indent : {0, 1}) {
            std::u16string text = u"The quick brown fox jumps over the lazy dog, twice over.";
            auto paragraphOf = [&] {
                Paragraph p = makeParagraph(spanOf(text), kParagraphMark);
                p.indent = indent;
                return p;
            };
            WrapMemo memo;
            int32_t at = 0;
            (void)memo.starts(at, paragraphOf(), columns);
            // The paragraphs the last edit made, the one held being paragraph madeWithin.
            PackedParagraphs made;
            int32_t madeWithin = 0;
            for (int step = 0; step < 300; ++step) {
                const auto edits = 1 + random() % 2;
                for (uint32_t e = 0; e < edits; ++e) {
                    const auto from = static_cast<uint32_t>(random() % (text.size() + 1));
                    const auto removed =
                        static_cast<uint32_t>(std::min<size_t>(random() % 4, text.size() - from));
                    const std::u16string& with = pieces[random() % std::size(pieces)];
                    const std::u16string put = random() % 3 == 0 ? u"" : with;
                    madeWithin = 0;
                    if (random() % 12 == 0) {
                        // The paragraph is split or joined with the one before or after it;
                        // what the edit keeps of it goes on being held.
                        const Paragraph other = makeParagraph(spanOf(put), kParagraphMark);
                        const auto length = static_cast<uint32_t>(text.size());
                        const auto otherLength = static_cast<uint32_t>(put.size());
                        switch (at == 0 ? random() % 3 : random() % 4) {
                        case 0: {
                            const std::u16string tail = text.substr(from);
                            text.resize(from);
                            const Paragraph rest = makeParagraph(spanOf(tail), kParagraphMark);
                            made = PackedParagraphs({paragraphOf(), rest});
                            memo.replaced(at, 1, made, from, 0);
                            break;
                        }
                        case 1:
                            made = PackedParagraphs({other, paragraphOf()});
                            memo.replaced(at, 1, made, 0, length + 1);
                            ++at;
                            madeWithin = 1;
                            break;
                        case 2:
                            text += put;
                            made = PackedParagraphs({paragraphOf()});
                            memo.replaced(at, 2, made, length, otherLength + 1);
                            break;
                        default:
                            text = put + text;
                            made = PackedParagraphs({paragraphOf()});
                            memo.replaced(at - 1, 2, made, otherLength, length + 1);
                            --at;
                            break;
                        }
                        continue;
                    }
                    // The glyphs after the edit, the mark among them, stay.
                    const auto kept = static_cast<uint32_t>(text.size() - from - removed + 1);
                    text.replace(from, removed, put);
                    made = PackedParagraphs({paragraphOf()});
                    memo.replaced(at, 1, made, from, kept);
                }
                const Paragraph p = paragraphOf();
                const std::shared_ptr<const Paragraph> held = memo.held(at, made, madeWithin);
                ASSERT_TRUE(held != nullptr && *held == p)
                    << "the glyphs held, columns " << columns << ", step " << step;
                std::vector<uint32_t> whole;
                (void)wrapParagraph(p, columns, &whole);
                ASSERT_EQ(memo.starts(at, p, columns), whole)
                    << "columns " << columns << ", step " << step;
                std::u16string units = text + kParagraphMark;
                ASSERT_EQ(wrapWide(reinterpret_cast<const char*>(units.data()),
                                   static_cast<uint32_t>(text.size()), indent, columns),
                          static_cast<int32_t>(whole.size()))
                    << "packed units, columns " << columns << ", step " << step;
            }
        }
    }
}

TEST(WrapTest, TheCaretNearTheStartOfALongParagraphIsPlacedAsItsWholeWrapPlacesIt) {
    // Words, tabs, runs of blanks longer than a line, wide characters and marks on their bases,
    // so that some lines end far from where they start.
    const std::u16string pieces[] = {u"word ",
                                     u"a ",
                                     u"\t",
                                     u"longerword ",
                                     u"x",
                                     u"\u65E5 ",
                                     u"e\u0301\u0301",
                                     std::u16string(70, u' '),
                                     u"zz\t",
                                     u"\u0301\u0301\u0301"};
    std::mt19937 random(20270105);
    for (int32_t columns : {5, 20, 80}) {
        std::u16string text;
        while (text.size() < 6000) {
            text += pieces[random() % std::size(pieces)];
        }
        const std::vector<Paragraph> paragraphs{makeParagraph(u"before"_ts, kParagraphMark),
                                                makeParagraph(spanOf(text), kParagraphMark)};
        MemoryStory whole;
        (void)whole.replace(0, 1, PackedParagraphs(paragraphs));
        const StoryLayout wrapped(whole, columns);
        int32_t unused = 0;
        (void)wrapped.lineOf(whole.length() - 1, unused);
        ASSERT_TRUE(whole.laidOut(1));
        // Most placements unpack only a prefix; the others, lines that end too far on, fall
        // back to the whole paragraph.
        int32_t prefixed = 0;
        for (TextPos pos = 7; pos < 7 + 400; ++pos) {
            MemoryStory fresh;
            (void)fresh.replace(0, 1, PackedParagraphs(paragraphs));
            int32_t column = 0;
            int32_t boxes = 0;
            const LayoutLine line = StoryLayout(fresh, columns).lineOf(pos, column, &boxes);
            prefixed += fresh.laidOut(1) ? 0 : 1;
            int32_t wholeColumn = 0;
            int32_t wholeBoxes = 0;
            const LayoutLine expected = wrapped.lineOf(pos, wholeColumn, &wholeBoxes);
            ASSERT_EQ(std::tie(line.index, line.paragraph, line.paragraphStart, line.start,
                               line.firstGlyph, line.glyphCount, line.endsParagraph, column, boxes),
                      std::tie(expected.index, expected.paragraph, expected.paragraphStart,
                               expected.start, expected.firstGlyph, expected.glyphCount,
                               expected.endsParagraph, wholeColumn, wholeBoxes))
                << "columns " << columns << ", position " << pos;
        }
        EXPECT_GT(prefixed, 100) << "columns " << columns;
    }
}

// Ten boxes to a line, three rows visible. Display lines of the story:
//   0 "aaa bbb "  [0, 8)     1 "ccc "  [8, 12)    2 "dddddddddd"  [12, 22)
//   3 "dddd e¶"   [22, 29)   4 "short¶" [29, 35)  5 "¶" [35, 36)  6 "last¶" [36, 41)
class LayoutTest : public HostTest {
public:
    LayoutTest() {
        load(u"aaa bbb ccc dddddddddddddd e\rshort\r\rlast");
        window->setViewSize(10, 3);
    }

    /// Row and column of the box of the character at pos, or {-1, -1} when not visible.
    std::pair<int32_t, int32_t> box(TextPos pos, int32_t story = story::kMainText) {
        int32_t left = 0, top = 0, width = 0, height = 0;
        if (failed(window->getPoint(left, top, width, height, range(pos, pos, story).get()))) {
            return {-1, -1};
        }
        EXPECT_EQ(width, 8);
        EXPECT_EQ(height, 16);
        return {(top - MemoryWindow::kOrigin.y) / 16, (left - MemoryWindow::kOrigin.x) / 8};
    }

    TextPos cursor() { return selectionEnds().start; }
};

TEST_F(LayoutTest, GetPointMeasuresVisibleCharactersOnly) {
    using Box = std::pair<int32_t, int32_t>;
    EXPECT_EQ(box(0), (Box{0, 0}));
    EXPECT_EQ(box(11), (Box{1, 3}));
    EXPECT_EQ(box(12), (Box{2, 0}));
    EXPECT_EQ(box(28), (Box{-1, -1})) << "below the visible rows";
    ASSERT_EQ(window->smallScroll(2, 0), kOk);
    EXPECT_EQ(box(28), (Box{1, 6})) << "the mark's box ends the line";
    EXPECT_EQ(box(0), (Box{-1, -1})) << "above the visible rows";
    EXPECT_EQ(box(41), (Box{-1, -1})) << "past the story end";
    load(u"header", story::kPrimaryHeader);
    EXPECT_EQ(box(0, story::kPrimaryHeader), (Box{-1, -1})) << "a story not shown";
    int32_t l = 0, t = 0, w = 0, h = 0;
    EXPECT_EQ(window->getPoint(l, t, w, h, nullptr), kNullPointer);
}

TEST_F(LayoutTest, AFieldTakesOneBox) {
    load(u"a{x}bc");
    ASSERT_TRUE(doc->markField(1, 1, 3));
    EXPECT_EQ(box(4), (std::pair<int32_t, int32_t>{0, 2}));
}

TEST_F(LayoutTest, AWideCharacterTakesTwoBoxesAndAMarkItsBases) {
    load(u"\u65E5xe\u0301y");
    int32_t left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(window->getPoint(left, top, width, height, range(0, 0).get()), kOk);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(box(1), (std::pair<int32_t, int32_t>{0, 2}));
    EXPECT_EQ(box(3), box(2)) << "the mark is drawn over its base";
    EXPECT_EQ(box(4), (std::pair<int32_t, int32_t>{0, 4}));
}

TEST_F(LayoutTest, HomeAndEndGoToTheDisplayLineEnds) {
    struct Case {
        TextPos from, end, home;
    };
    const Case cases[] = {
        {10, 12, 8},  // a wrapped line ends where the next begins, yet Home comes back
        {24, 28, 22}, // the last line of a paragraph ends on its mark
        {35, 35, 35}, // an empty paragraph
        {0, 8, 0},
    };
    for (const Case& c : cases) {
        select(c.from, c.from);
        ASSERT_EQ(selection()->endKey(HostUnit::Line), kOk);
        EXPECT_EQ(selectionEnds(), (Ends{c.end, c.end})) << c.from;
        ASSERT_EQ(selection()->homeKey(HostUnit::Line), kOk);
        EXPECT_EQ(selectionEnds(), (Ends{c.home, c.home})) << c.from;
    }
    EXPECT_EQ(selection()->homeKey(HostUnit::Paragraph), kInvalidArgument);
}

TEST_F(LayoutTest, VerticalMovesKeepTheColumnAcrossShortLines) {
    select(6, 6);
    const TextPos down[] = {11, 18, 28, 34, 35, 40, 40};
    for (TextPos expected : down) {
        ASSERT_EQ(selection()->moveDown(HostUnit::Line, 1), kOk);
        EXPECT_EQ(cursor(), expected);
    }
    EXPECT_EQ(window->activePaneModel().view().topLine(), 4) << "the cursor stays in view";
    ASSERT_EQ(selection()->moveUp(HostUnit::Line, 6), kOk);
    EXPECT_EQ(cursor(), 6);
    // A new selection forgets the remembered column.
    select(1, 1);
    ASSERT_EQ(selection()->moveDown(HostUnit::Line, 3), kOk);
    EXPECT_EQ(cursor(), 23);
    ASSERT_EQ(selection()->moveUp(HostUnit::Line, 9), kOk);
    EXPECT_EQ(cursor(), 1) << "stops on the first line";
    // A selection collapses: down from its end, up from its start.
    select(2, 9);
    ASSERT_EQ(selection()->moveDown(HostUnit::Line, 1), kOk);
    EXPECT_EQ(cursor(), 13);
    select(9, 13);
    ASSERT_EQ(selection()->moveUp(HostUnit::Line, 1), kOk);
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(selection()->moveDown(HostUnit::Line, 0), kInvalidArgument);
    EXPECT_EQ(selection()->moveDown(HostUnit::Paragraph, 1), kInvalidArgument);
}

TEST_F(LayoutTest, ScreenMovesScrollByAsManyLines) {
    struct Case {
        bool down;
        uint32_t count;
        TextPos cursor;
        int32_t top;
    };
    const Case cases[] = {
        {true, 1, 22, 3},
        {true, 5, 36, 6}, // both stop at the last line
        {false, 1, 22, 3},
        {false, 4, 0, 0},
    };
    select(0, 0);
    for (const Case& c : cases) {
        HostRef<HostSelection> s = selection();
        ASSERT_EQ(c.down ? s->moveDown(HostUnit::Screen, c.count)
                         : s->moveUp(HostUnit::Screen, c.count),
                  kOk);
        EXPECT_EQ(cursor(), c.cursor);
        EXPECT_EQ(window->activePaneModel().view().topLine(), c.top);
    }
}

TEST_F(LayoutTest, SmallScrollMovesTheViewButNotTheSelection) {
    select(9, 9);
    PaneView& view = window->activePaneModel().view();
    struct Case {
        uint32_t down, up;
        int32_t top;
    };
    const Case cases[] = {{100, 0, 6}, {0, 0, 6}, {0, 2, 4}, {0, 10, 0}, {0, 0, 1}, {3, 1, 3}};
    for (const Case& c : cases) {
        ASSERT_EQ(window->smallScroll(c.down, c.up), kOk);
        EXPECT_EQ(view.topLine(), c.top) << c.down << " " << c.up;
    }
    EXPECT_EQ(cursor(), 9);
}

TEST_F(LayoutTest, SelectingScrollsJustEnough) {
    PaneView& view = window->activePaneModel().view();
    const std::pair<TextPos, int32_t> cases[] = {{36, 4}, {29, 4}, {12, 2}, {0, 0}};
    for (auto [pos, top] : cases) {
        select(pos, pos);
        EXPECT_EQ(view.topLine(), top) << pos;
    }
}

TEST_F(LayoutTest, EditsAndNewWidthsRewrap) {
    EXPECT_TRUE(doc->insertText(1, 0, u"zzzzzzzz "_ts));
    EXPECT_EQ(box(9), (std::pair<int32_t, int32_t>{1, 0})) << "aaa moved to the next line";
    window->setViewSize(40, 3);
    EXPECT_EQ(box(9), (std::pair<int32_t, int32_t>{0, 9}));
    EXPECT_EQ(box(38), (std::pair<int32_t, int32_t>{1, 0})) << "short";
}

TEST_F(LayoutTest, SelectionTypeFollowsItsShape) {
    int32_t type = 0;
    select(3, 3);
    ASSERT_EQ(selection()->type(type), kOk);
    EXPECT_EQ(type, kSelectionInsertionPoint);
    select(3, 5);
    ASSERT_EQ(selection()->type(type), kOk);
    EXPECT_EQ(type, kSelectionNormal);
    window->setColumnBlock(true);
    ASSERT_EQ(selection()->type(type), kOk);
    EXPECT_EQ(type, kSelectionBlock);
    ASSERT_EQ(selection()->moveDown(HostUnit::Line, 1), kOk);
    ASSERT_EQ(selection()->type(type), kOk);
    EXPECT_EQ(type, kSelectionInsertionPoint);
}

} // namespace
} // namespace tavik
