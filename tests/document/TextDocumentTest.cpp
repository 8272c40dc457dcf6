/*
 * Checks how a document model maps between line and column, host position and line text, using
 * fixtures with a known text. Lines count from 1, columns from 0, and the column equal to the
 * length is the paragraph mark. Fields, deletions and cells are marked straight in the host,
 * followed by a cache reset or a new attach so the model reads them. Later tests count host calls
 * to hold lookups to their cost, and make calls fail to see that the caches recover.
 */
#include "support/CacheChecker.h"
#include "support/HostFixture.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

std::u16string str(TextSpan s) {
    return std::u16string(s.data, s.length);
}

TEST(TextDocument, EmptyStoryIsOneEmptyLine) {
    HostFixture f(u"");
    TextDocument doc = f.main();
    EXPECT_EQ(doc.lineCount(), 1u);
    EXPECT_EQ(doc.lineLength(1), 0);
    EXPECT_EQ(str(doc.lineText(1)), u"");
    LineCol lc;
    ASSERT_TRUE(succeeded(doc.lineColOf(0, lc)));
    EXPECT_EQ(lc, (LineCol{1, 0}));
    // Starts at -1 so the expected 0 has to be written by the call; column 5 is pulled back to the
    // mark.
    TextPos pos = -1;
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, 5}, pos)));
    EXPECT_EQ(pos, 0);
}

TEST(TextDocument, LinesAndPositionsRoundTrip) {
    HostFixture f(u"alpha\n\nbeta gamma\nz");
    TextDocument doc = f.main();
    ASSERT_EQ(doc.lineCount(), 4u);
    struct Line {
        uint32_t n;
        // Bounds are half open and include the paragraph mark: alpha has 5 characters and takes 0
        // to 6.
        PosSpan bounds;
        std::u16string text;
    } lines[] = {
        {1, {0, 6}, u"alpha"}, {2, {6, 7}, u""}, {3, {7, 18}, u"beta gamma"}, {4, {18, 20}, u"z"}};
    for (const Line& l : lines) {
        EXPECT_EQ(doc.lineBounds(l.n), l.bounds) << l.n;
        EXPECT_EQ(str(doc.lineText(l.n)), l.text) << l.n;
        EXPECT_EQ(doc.lineLength(l.n), static_cast<int32_t>(l.text.size())) << l.n;
        for (int32_t col = 0; col <= doc.lineLength(l.n); ++col) {
            TextPos pos = 0;
            LineCol back;
            ASSERT_TRUE(succeeded(doc.positionOf(LineCol{l.n, col}, pos)));
            EXPECT_EQ(pos, l.bounds.start + col);
            ASSERT_TRUE(succeeded(doc.lineColOf(pos, back)));
            EXPECT_EQ(back, (LineCol{l.n, col}));
        }
    }
    LineCol end;
    ASSERT_TRUE(succeeded(doc.lineColOf(20, end)));
    EXPECT_EQ(end, (LineCol{4, 1})) << "the story end maps to the last line's mark";
    ASSERT_TRUE(succeeded(doc.lineColOf(500, end)));
    EXPECT_EQ(end, (LineCol{4, 1}));
    for (const std::string& p : checkCaches(f.editor())) {
        ADD_FAILURE() << p;
    }
}

TEST(TextDocument, BadLinesAndColumnsGetNeutralAnswers) {
    HostFixture f(u"abc\nde");
    TextDocument doc = f.main();
    EXPECT_EQ(doc.lineBounds(0), PosSpan{});
    EXPECT_EQ(doc.lineBounds(3), PosSpan{});
    EXPECT_EQ(doc.lineLength(0), 0);
    EXPECT_EQ(doc.lineLength(99), 0);
    EXPECT_EQ(str(doc.lineText(99)), u"");
    EXPECT_EQ(doc.charAt(LineCol{1, -1}), 0);
    // Column 3 is the mark, which does not count as a character here.
    EXPECT_EQ(doc.charAt(LineCol{1, 3}), 0);
    EXPECT_EQ(doc.charAt(LineCol{1, 2}), u'c');
    EXPECT_FALSE(doc.isInsideLine(LineCol{1, -1}));
    EXPECT_FALSE(doc.isInsideLine(LineCol{3, 0}));
    EXPECT_EQ(doc.clampLine(0), 1u);
    EXPECT_EQ(doc.clampLine(7), 2u);
    TextPos pos = 0;
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, -1}, pos)));
    EXPECT_EQ(pos, 3) << "a negative column lands on the mark";
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, INT32_MAX}, pos)));
    EXPECT_EQ(pos, 3);
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{9, 1}, pos)));
    EXPECT_EQ(pos, 4) << "past the last line: the start of the last line";
    EXPECT_TRUE(failed(doc.positionOf(LineCol{0, 0}, pos)));
    EXPECT_EQ(doc.stepRight(LineCol{1, 3}, 3), (LineCol{1, 3}));
    // An int32_t sum of 1 + INT32_MAX would overflow; the answer must still be the mark.
    EXPECT_EQ(doc.stepRight(LineCol{1, 1}, INT32_MAX), (LineCol{1, 3}));
    EXPECT_EQ(doc.stepLeft(LineCol{1, 2}, 5), (LineCol{1, 0}));
    // A negative count turns the step around, here to the right as far as the mark. INT32_MIN + 1
    // is the lowest count whose negation still fits.
    EXPECT_EQ(doc.stepLeft(LineCol{1, 2}, INT32_MIN + 1), (LineCol{1, 3}));
    EXPECT_EQ(doc.stepRight(LineCol{7, 1}, 1), (LineCol{7, 1}));
}

TEST(TextDocument, StoriesAboveFifteenHaveNoCache) {
    HostFixture f(u"text");
    // With no cache the reads come back empty and the edit fails, leaving both after and the text
    // alone.
    TextDocument doc = f.editor().document(16);
    EXPECT_FALSE(doc.hasCache());
    EXPECT_EQ(doc.lineCount(), 0u);
    EXPECT_EQ(doc.lineText(1).length, 0u);
    TextPos pos = 0;
    EXPECT_TRUE(failed(doc.positionOf(LineCol{1, 0}, pos)));
    LineCol after{1, 0};
    EXPECT_TRUE(failed(doc.insertChar(LineCol{1, 0}, u'x', after)));
    EXPECT_EQ(after, (LineCol{1, 0}));
    EXPECT_EQ(f.text(), u"text");
}

TEST(TextDocument, StepsAcrossLines) {
    HostFixture f(u"ab\n\ncd");
    TextDocument doc = f.main();
    struct Step {
        LineCol from;
        // next and prev stop on the mark, nextChar and prevChar pass over it unless the line is
        // empty: from {1, 1} next is {1, 2} and nextChar is {2, 0}.
        LineCol next, prev, nextChar, prevChar;
    } steps[] = {
        {{1, 0}, {1, 1}, {1, 0}, {1, 1}, {1, 0}}, {{1, 1}, {1, 2}, {1, 0}, {2, 0}, {1, 0}},
        {{1, 2}, {2, 0}, {1, 1}, {2, 0}, {1, 1}}, {{2, 0}, {3, 0}, {1, 2}, {3, 0}, {1, 1}},
        {{3, 0}, {3, 1}, {2, 0}, {3, 1}, {2, 0}}, {{3, 2}, {3, 2}, {3, 1}, {3, 2}, {3, 1}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(doc.nextPos(s.from), s.next) << show(s.from);
        EXPECT_EQ(doc.prevPos(s.from), s.prev) << show(s.from);
        EXPECT_EQ(doc.nextCharPos(s.from), s.nextChar) << show(s.from);
        EXPECT_EQ(doc.prevCharPos(s.from), s.prevChar) << show(s.from);
    }
    // The flag picks the edge: true asks about the start, false about the end.
    EXPECT_TRUE(doc.isStoryEdge(LineCol{1, 0}, true));
    EXPECT_TRUE(doc.isStoryEdge(LineCol{3, 2}, false));
    EXPECT_FALSE(doc.isStoryEdge(LineCol{3, 1}, false));
}

TEST(TextDocument, ClampCursorStaysOnACharacter) {
    HostFixture f(u"abc\n\nline\vbreak\v");
    TextDocument doc = f.main();
    // The first flag admits the column of the mark, the second leaves the column as given: 9
    // becomes 2, becomes 3, or stays 9.
    EXPECT_EQ(doc.clampCursor(LineCol{1, 9}, false, false), (LineCol{1, 2}));
    EXPECT_EQ(doc.clampCursor(LineCol{1, 9}, true, false), (LineCol{1, 3}));
    EXPECT_EQ(doc.clampCursor(LineCol{1, 9}, false, true), (LineCol{1, 9}));
    EXPECT_EQ(doc.clampCursor(LineCol{2, 4}, false, false), (LineCol{2, 0}));
    EXPECT_EQ(doc.clampCursor(LineCol{3, 11}, false, false), (LineCol{3, 11}))
        << "after a manual line break the end is kept";
}

TEST(TextDocument, FieldsTakeMorePositionsThanCharacters) {
    HostFixture f(u"aXb\nnext");
    // The X takes the 5 positions 1 to 5, so b sits at 6, the mark at 7 and the line ends at 8.
    f.host().markField(story::kMainText, 1, 5);
    f.editor().invalidateCaches();
    TextDocument doc = f.main();
    EXPECT_EQ(doc.lineLength(1), 3);
    EXPECT_EQ(doc.lineBounds(1), (PosSpan{0, 8}));
    EXPECT_GE(doc.lineText(1).length, 7u) << "blank-padded to the position span";
    EXPECT_EQ(doc.charAt(LineCol{1, 2}), u'b');
    TextPos pos = 0;
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, 2}, pos)));
    EXPECT_EQ(pos, 6);
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, 3}, pos)));
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(doc.stepRight(LineCol{1, 2}, 5), (LineCol{1, 3})) << "the padding is no column";
    EXPECT_EQ(doc.stepRight(LineCol{1, 3}, 1), (LineCol{1, 3}));
    LineCol lc;
    ASSERT_TRUE(succeeded(doc.lineColOf(3, lc)));
    EXPECT_EQ(lc, (LineCol{1, 1})) << "a position inside the field is the field's column";
    ASSERT_TRUE(succeeded(doc.lineColOf(8, lc)));
    EXPECT_EQ(lc, (LineCol{2, 0}));
    EXPECT_TRUE(checkCaches(f.editor()).empty());
}

// The revision adjustment is part of building the map from the host's characters, which
// happens only when a line's positions and characters disagree (here: a field).
TEST(TextDocument, DeletedRevisionsPlaceTheCursorAfterTheDeletion) {
    for (bool mail : {false, true}) {
        HostFixture f(u"keep gone hereF");
        f.host().markDeleted(story::kMainText, 5, 10);
        f.host().markField(story::kMainText, 14, 3);
        f.host().setMailMessage(mail);
        // Attached after the marks and the mail flag are in place, so the editor starts from them.
        f.editor().attachDocument(HostRef<HostDocument>::share(&f.host()));
        TextDocument doc = f.main();
        TextPos pos = 0;
        ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, 5}, pos)));
        // Column 5 starts the deleted span 5 to 10 and moves to its end; in a mail message it
        // stays at 5. Column 6 is inside the span and keeps position 6.
        EXPECT_EQ(pos, mail ? 5 : 10) << "mail " << mail;
        ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, 6}, pos)));
        EXPECT_EQ(pos, 6);
        EXPECT_EQ(f.editor().storyCache(1)->hasDeletedRevisions, !mail);
        EXPECT_TRUE(checkCaches(f.editor()).empty());
    }
    HostFixture plain(u"keep gone here");
    plain.host().markDeleted(story::kMainText, 5, 10);
    plain.editor().invalidateCaches();
    TextPos pos = 0;
    ASSERT_TRUE(succeeded(plain.main().positionOf(LineCol{1, 5}, pos)));
    EXPECT_EQ(pos, 5) << "one position per character: the map is computed, not adjusted";
}

TEST(TextDocument, TableCellEnds) {
    HostFixture f(u"before\ncell one\nsecond para\ncell two\nafter");
    f.host().makeCell(story::kMainText, 2, 3);
    f.host().makeCell(story::kMainText, 4, 4);
    f.editor().invalidateCaches();
    TextDocument doc = f.main();
    EXPECT_FALSE(doc.lineEndsCell(1));
    EXPECT_FALSE(doc.lineEndsCell(2)) << "the cell goes on in the next paragraph";
    EXPECT_TRUE(doc.lineEndsCell(3));
    EXPECT_FALSE(doc.lineEndsCell(4)) << "a one-paragraph cell starts where the line starts";
    EXPECT_FALSE(doc.lineEndsCell(5));
    EXPECT_FALSE(doc.lineEndsCell(0));
    // The end of a bounds span lies after the mark, so the mark itself is at end - 1.
    PosSpan third = doc.lineBounds(3);
    EXPECT_TRUE(doc.isCellEnd(third.end - 1));
    EXPECT_FALSE(doc.isCellEnd(third.start));
    EXPECT_FALSE(doc.isCellEnd(doc.lineBounds(1).end - 1));
}

TEST(TextDocument, KeywordBeforeAndOrderRegion) {
    HostFixture f(u"call foo_bar2(x)\n  ");
    TextDocument doc = f.main();
    KeywordRun run = doc.keywordBefore(LineCol{1, 13});
    EXPECT_EQ(run.startCol, 5);
    EXPECT_EQ(std::u16string(run.text.data(), run.text.length()), u"foo_bar2");
    // MatchPos columns count bytes, two per character: the word covers columns 5 to 13, hence 10
    // to 26.
    EXPECT_EQ(run.regionStart, (MatchPos{0, 10}));
    EXPECT_EQ(run.regionEnd, (MatchPos{0, 26}));
    // The character before column 14 is '(', so no word is found and the start stays at the asked
    // column.
    EXPECT_EQ(doc.keywordBefore(LineCol{1, 14}).startCol, 14);
    EXPECT_TRUE(doc.keywordBefore(LineCol{2, 2}).text.empty());
    // A linewise range is put in order and widened to whole lines, from column 0 to the mark; the
    // characterwise one below just has its ends swapped.
    MotionRange r = doc.orderRegion(MotionRange{{2, 1}, {1, 4}, RangeKind::Linewise});
    EXPECT_EQ(r.start, (LineCol{1, 0}));
    EXPECT_EQ(r.end, (LineCol{2, 2}));
    r = doc.orderRegion(MotionRange{{1, 6}, {1, 2}, RangeKind::Characterwise});
    EXPECT_EQ(r.start, (LineCol{1, 2}));
    EXPECT_EQ(r.end, (LineCol{1, 6}));
    // An odd byte offset falls back to the character holding it: 9 / 2 is 4.
    EXPECT_EQ(toLineCol(doc, MatchPos{0, 9}), (LineCol{1, 4}));
    EXPECT_EQ(toLineCol(doc, MatchPos{7, 400}), (LineCol{2, 2}));
    EXPECT_EQ(toLineCol(doc, MatchPos{1, -1}), (LineCol{2, -1}));
}

TEST(TextDocument, CachedQueriesMakeNoHostCall) {
    HostFixture f(u"one\ntwo\nthree");
    TextDocument doc = f.main();
    TextPos pos = 0;
    LineCol lc;
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{3, 2}, pos)));
    (void)doc.lineText(3);
    f.app().resetCallCounts();
    EXPECT_EQ(doc.lineLength(3), 5);
    EXPECT_EQ(str(doc.lineText(3)), u"three");
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{3, 4}, pos)));
    ASSERT_TRUE(succeeded(doc.lineColOf(pos, lc)));
    EXPECT_EQ(f.app().totalCalls(), 0u);
}

TEST(TextDocument, FarLinesCostTheSameInAnyStory) {
    // Rows far from those held are looked up by index and by position, never walked to.
    auto callsFor = [](int32_t lines) {
        HostFixture f(numberedLines(lines, "line "));
        TextDocument doc = f.main();
        EXPECT_EQ(doc.lineCount(), static_cast<uint32_t>(lines));
        f.app().resetCallCounts();
        // With 100000 lines this is 99999, far from the first lines; walking there would show as a
        // call count that grows with the story.
        const auto far = static_cast<uint32_t>(lines - 1);
        PosSpan bounds = doc.lineBounds(far);
        const auto middle = static_cast<uint32_t>(lines / 2);
        LineCol lc;
        EXPECT_TRUE(succeeded(doc.lineColOf(doc.lineBounds(middle).start + 2, lc)));
        EXPECT_EQ(lc, (LineCol{middle, 2}));
        EXPECT_TRUE(succeeded(doc.lineColOf(bounds.start + 1, lc)));
        EXPECT_EQ(lc, (LineCol{far, 1}));
        // Taken before checkCaches(), so that nothing the checker asks of the host is counted.
        const uint64_t calls = f.app().totalCalls();
        EXPECT_TRUE(checkCaches(f.editor()).empty()) << lines;
        return calls;
    };
    // Equal counts, not just small ones, rule out a cost that grows with the line count; 40 caps
    // the figure itself.
    EXPECT_EQ(callsFor(20), callsFor(100000));
    EXPECT_LE(callsFor(100000), 40u);
}

TEST(TextDocument, LinesReadInOrderComeInBulk) {
    struct Case {
        // 0 means no field, since lines count from 1.
        uint32_t fieldLine;
        uint64_t mostCalls;
        const char* what;
    };
    // 5000 / 100 allows 50 calls for 5000 lines, so even one call per line fails by far; the field
    // adds 20 more.
    const Case cases[] = {
        {0, 5000 / 100, "plain text: one read for hundreds of lines"},
        {2, 5000 / 100 + 20, "a field near the start: read line by line until past it"},
    };
    for (const Case& c : cases) {
        HostFixture f(numberedLines(5000, "line "));
        TextDocument doc = f.main();
        if (c.fieldLine != 0) {
            const TextPos at = doc.lineBounds(c.fieldLine).start;
            f.host().markField(story::kMainText, at, at + 3);
            f.editor().invalidateCaches();
        }
        (void)doc.lineCount();
        // The line count was asked for above, so its cost stays out of the figure.
        f.app().resetCallCounts();
        // Counted and checked once, so a broken read gives one failure, not thousands.
        uint32_t wrong = 0;
        for (uint32_t n = 1; n <= 5000; ++n) {
            std::u16string want = u"line ";
            for (char ch : std::to_string(n)) {
                want.push_back(static_cast<char16_t>(ch));
            }
            std::u16string got = str(doc.lineText(n));
            // The field line reads padded to its positions, as when it is read alone.
            if (n == c.fieldLine ? got.size() < want.size() : got != want) {
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0u) << c.what;
        EXPECT_LE(f.app().totalCalls(), c.mostCalls) << c.what;
        EXPECT_TRUE(checkCaches(f.editor()).empty()) << c.what;
    }
}

TEST(TextDocument, FailingHostCallsGiveNeutralAnswers) {
    struct Case {
        HostOp op;
        const char* name;
    } cases[] = {
        {HostOp::StoryRangesItem, "story range"},     {HostOp::RangeText, "text"},
        {HostOp::CharactersCount, "character count"}, {HostOp::RangeNext, "next paragraph"},
        {HostOp::RangeStart, "range start"},          {HostOp::ParagraphsCount, "paragraph count"}};
    for (const Case& c : cases) {
        HostFixture f(u"abc\ndef\nghi");
        // The failure stays on until clearFailures(), through all the reads of the loop.
        f.app().failOperation(c.op, 0, -1);
        TextDocument doc = f.main();
        // Runs from one below the first line to one past the last; the answers are ignored because
        // they may vary with the call that fails.
        for (uint32_t n = 0; n <= 4; ++n) {
            (void)doc.lineText(n);
            (void)doc.lineLength(n);
            TextPos pos = 0;
            LineCol lc;
            (void)doc.positionOf(LineCol{n, 1}, pos);
            (void)doc.lineColOf(static_cast<TextPos>(n * 4), lc);
            (void)doc.lineEndsCell(n);
        }
        EXPECT_LE(doc.lineCount(), 3u) << c.name;
        f.app().clearFailures();
        f.editor().validateCaches();
        // Drops whatever was cached while calls failed, so the text below is read anew from a
        // working host.
        f.editor().invalidateCaches();
        EXPECT_EQ(str(doc.lineText(2)), u"def") << c.name;
        EXPECT_TRUE(checkCaches(f.editor()).empty()) << c.name;
    }
}

} // namespace
} // namespace tavik
