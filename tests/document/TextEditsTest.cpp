/*
 * Runs edits through TextDocument against a host held by the fixture and checks four things after
 * them: the host's text, the change mark '.', the place handed back and the editor's caches. A
 * typical test first asks for a position or a line so that the caches are loaded, then edits, then
 * lets checkCaches compare them with the host. That order matters, because an edit that meets
 * empty caches shows nothing about patching or dropping them. Some tests change the host directly
 * or make one host call fail, to see that the caches still agree afterwards.
 */
#include "support/CacheChecker.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Without a mark the
// test fails here and the caller still gets {0, 0}.
LineCol changeMark(HostFixture& f) {
    int32_t story = 0;
    LineCol lc{0, 0};
    EXPECT_TRUE(f.editor().markLineCol(u'.', story, lc));
    return lc;
}

// Each string from checkCaches becomes a failure of its own and none ends the test, so one run
// lists every disagreement. An empty list passes.
void expectHonest(HostFixture& f) {
    for (const std::string& p : checkCaches(f.editor())) {
        ADD_FAILURE() << p;
    }
}

TEST(TextEdits, TypingPatchesTheCachesInPlace) {
    HostFixture f(u"first\nsecond line\nthird");
    TextDocument doc = f.main();
    TextPos pos = 0;
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{3, 0}, pos)));
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{2, 3}, pos)));
    EXPECT_EQ(doc.lineLength(2), 11);
    LineCol after;
    ASSERT_TRUE(succeeded(doc.insertChar(LineCol{2, 3}, u'X', after)));
    EXPECT_EQ(after, (LineCol{2, 4}));
    // The place returned for the X is where the tab goes, {2, 4}, and the same variable receives
    // the next place.
    ASSERT_TRUE(succeeded(doc.insertChar(after, u'\t', after)));
    EXPECT_EQ(f.text(), u"first\nsecX\tond line\nthird");
    const StoryCache& cache = *f.editor().storyCache(1);
    EXPECT_TRUE(cache.initialised);
    EXPECT_TRUE(cache.charMapValid);
    EXPECT_EQ(cache.lineTable.count(), 3u);
    // The row was patched by both insertions: 11 characters plus X and the tab make 13.
    EXPECT_EQ(doc.lineLength(2), 13);
    // The mark is where the last character went in, not the place behind it, which would be {2,
    // 5}.
    EXPECT_EQ(changeMark(f), (LineCol{2, 4}));
    expectHonest(f);
    // A tab is a control code too, yet the map survived it above; \x01 has to invalidate the map.
    ASSERT_TRUE(succeeded(doc.insertChar(LineCol{1, 0}, u'\x01', after)));
    EXPECT_FALSE(f.editor().storyCache(1)->charMapValid) << "a control character resets";
    expectHonest(f);
}

TEST(TextEdits, DeletingInsideALinePatchesAndAcrossTheMarkResets) {
    HostFixture f(u"abcdef\nghi");
    TextDocument doc = f.main();
    // The end column is exclusive: columns 4 and 5 go, and column 6, the paragraph mark, stays.
    ASSERT_TRUE(succeeded(doc.deleteRange(LineCol{1, 4}, LineCol{1, 6})));
    EXPECT_EQ(f.text(), u"abcd\nghi");
    EXPECT_TRUE(f.editor().storyCache(1)->charMapValid) << "up to the mark: patched";
    EXPECT_EQ(doc.lineLength(1), 4);
    EXPECT_EQ(changeMark(f), (LineCol{1, 4}));
    expectHonest(f);
    ASSERT_TRUE(succeeded(doc.deleteRange(LineCol{1, 2}, LineCol{2, 1})));
    EXPECT_EQ(f.text(), u"abhi");
    EXPECT_EQ(f.editor().storyCache(1)->lineTable.count(), 0u)
        << "across the mark: the rows from the line on are forgotten";
    expectHonest(f);
    // Moves the mark away from column 3, so that a mark recorded by the empty deletion would show.
    f.editor().setMark(u'.', 1, LineCol{1, 0});
    EXPECT_TRUE(succeeded(doc.deleteRange(LineCol{1, 3}, LineCol{1, 3})));
    EXPECT_EQ(changeMark(f), (LineCol{1, 0})) << "an empty deletion records no mark";
    EXPECT_EQ(f.text(), u"abhi");
}

// "keep gone hereF" with "gone " struck through and a field of three positions at the end,
// its character map loaded from a column.
void loadTrackedDeletionLine(HostFixture& f, int32_t col) {
    // The end is exclusive: positions 5 to 9 hold "gone ". The field starts on the F at 14 and
    // covers 14 to 16, so from there on positions and characters no longer run in step.
    f.host().markDeleted(story::kMainText, 5, 10);
    f.host().markField(story::kMainText, 14, 3);
    // The markings were made in the host directly, so whatever the editor had loaded must go
    // before the lookup reads the line again.
    f.editor().invalidateCaches();
    TextPos pos = 0;
    ASSERT_TRUE(succeeded(f.main().positionOf(LineCol{1, col}, pos)));
}

// A deletion that cuts into a tracked deletion leaves positions only the host can tell.
TEST(TextEdits, DeletingIntoATrackedDeletionRebuildsTheLine) {
    HostFixture f(u"keep gone hereF");
    loadTrackedDeletionLine(f, 5);
    TextDocument doc = f.main();
    // Checks the setup: without a known tracked deletion this would be a plain deletion inside one
    // line, which keeps the map valid.
    ASSERT_TRUE(f.editor().storyCache(1)->hasDeletedRevisions);
    ASSERT_TRUE(succeeded(doc.deleteRange(LineCol{1, 3}, LineCol{1, 7})));
    EXPECT_FALSE(f.editor().storyCache(1)->charMapValid);
    EXPECT_EQ(f.editor().storyCache(1)->lineTable.count(), 0u);
    expectHonest(f);
}

// A character typed beside or inside a tracked deletion may join it in the host.
TEST(TextEdits, TypingBesideATrackedDeletionRebuildsTheLine) {
    // Columns run from 0 to 15, the length of the text, so typing before, inside and behind both
    // the deletion and the field is covered. Typing changes the line, hence a new fixture for each
    // column.
    for (int32_t col = 0; col <= 15; ++col) {
        SCOPED_TRACE("typing at column " + std::to_string(col));
        HostFixture f(u"keep gone hereF");
        loadTrackedDeletionLine(f, col);
        LineCol after;
        ASSERT_TRUE(succeeded(f.main().insertChar(LineCol{1, col}, u'x', after)));
        expectHonest(f);
    }
}

// An edit moves nothing before it: the rows that end at or before it stay loaded, the rest
// load again, and the caches tell the truth either way.
TEST(TextEdits, EditsKeepTheRowsBeforeThem) {
    struct Case {
        const char* name;
        Status (*edit)(const TextDocument&);
        uint32_t rowsKept;
    };
    const Case cases[] = {
        {"insertText",
         [](const TextDocument& d) {
             LineCol after;
             return d.insertText(LineCol{3, 1}, u"a\nb", 3, after);
         },
         2},
        {"replaceChar",
         [](const TextDocument& d) {
             LineCol after;
             return d.replaceChar(LineCol{3, 0}, u'Z', after);
         },
         2},
        {"breakLine",
         [](const TextDocument& d) {
             LineCol after;
             return d.breakLine(LineCol{4, 2}, after);
         },
         3},
        {"joinWithNext", [](const TextDocument& d) { return d.joinWithNext(2); }, 1},
        {"deleteRange across lines",
         [](const TextDocument& d) {
             return d.deleteRange(LineCol{3, 1}, LineCol{4, 1});
         },
         2},
        {"insertChar of a control character",
         [](const TextDocument& d) {
             LineCol after;
             return d.insertChar(LineCol{2, 0}, u'\x02', after);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostFixture f(u"one\ntwo\nthree\nfour\nfive");
        TextDocument doc = f.main();
        ASSERT_EQ(doc.lineBounds(5).start, 19);
        ASSERT_TRUE(succeeded(c.edit(doc)));
        uint64_t before = f.app().totalCalls();
        // The lookups are made for their cost: the call total taken after the edit must not rise,
        // so the last kept row has to come from the table.
        EXPECT_EQ(doc.lineBounds(c.rowsKept).start, doc.lineBounds(c.rowsKept).start);
        EXPECT_EQ(f.app().totalCalls(), before) << "the rows before the edit stay loaded";
        expectHonest(f);
    }
}

// A key left to the host acts at its selection; the next validation keeps the rows before the
// line above it, also when overwriting kept the story's length.
TEST(TextEdits, AnExpectedHostEditKeepsTheRowsBeforeIt) {
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "insert");
        HostFixture f(u"one\ntwo\nthree\nfour\nfive");
        TextDocument doc = f.main();
        ASSERT_EQ(doc.lineBounds(5).start, 19);
        ASSERT_EQ(doc.lineText(4), u"four"_ts);
        f.editor().expectHostEdit(story::kMainText, 14);
        // Deleting one character and inserting one leaves the length unchanged, so length alone
        // cannot reveal this edit.
        if (overwrite) {
            f.host().deleteText(story::kMainText, 14, 15);
        }
        f.host().insertText(story::kMainText, 14, u"X"_ts);
        f.editor().validateCaches();
        EXPECT_EQ(f.editor().storyCache(1)->lineTable.count(), 2u);
        TextSpan line = doc.lineText(4);
        EXPECT_EQ(std::u16string(line.data, line.length), overwrite ? u"Xour" : u"Xfour");
        expectHonest(f);
    }
}

TEST(TextEdits, WholeLineEdits) {
    struct Case {
        const char* name;
        std::u16string before;
        Status (*edit)(TextDocument&);
        std::u16string after;
        // {0, 0} stands for no mark at all; lines count from 1, so it cannot be mistaken for a
        // real place.
        LineCol mark;
    } cases[] = {
        {"join",
         u"ab\ncd\nef",
         [](TextDocument& d) { return d.joinWithNext(2); },
         u"ab\ncdef",
         {2, 0}},
        {"join last line",
         u"ab\ncd",
         [](TextDocument& d) { return d.joinWithNext(2); },
         u"ab\ncd",
         {0, 0}},
        {"split",
         u"abcd",
         [](TextDocument& d) {
             // Unlike breakLine in the next case, splitLine leaves no change mark.
             return d.splitLine(LineCol{1, 2});
         },
         u"ab\ncd",
         {0, 0}},
        {"break at column 0",
         u"ab\ncd",
         [](TextDocument& d) {
             LineCol after;
             Status s = d.breakLine(LineCol{2, 0}, after);
             EXPECT_EQ(after, (LineCol{3, 0}));
             return s;
         },
         u"ab\n\ncd",
         {2, 0}},
        {"replace",
         u"abc",
         [](TextDocument& d) {
             LineCol after;
             return d.replaceChar(LineCol{1, 1}, u'Z', after);
         },
         u"aZc",
         {1, 1}},
        {"insert text",
         u"abc",
         [](TextDocument& d) {
             const WideChar t[] = u"12\n3";
             LineCol after;
             Status s = d.insertText(LineCol{1, 1}, t, 4, after);
             // The place returned is on the line where the insertion began, just past "12", not
             // {2, 1} behind the 3.
             EXPECT_EQ(after, (LineCol{1, 3}));
             return s;
         },
         u"a12\n3bc",
         {1, 1}},
        {"insert nothing",
         u"abc",
         [](TextDocument& d) {
             LineCol after;
             // A null pointer is accepted with a count of 0. The text stays the same but the mark
             // is still set, unlike after an empty deletion.
             Status s = d.insertText(LineCol{1, 2}, nullptr, 0, after);
             EXPECT_EQ(after, (LineCol{1, 2}));
             return s;
         },
         u"abc",
         {1, 2}},
    };
    for (const Case& c : cases) {
        HostFixture f(c.before);
        TextDocument doc = f.main();
        (void)doc.lineText(1);
        EXPECT_TRUE(succeeded(c.edit(doc))) << c.name;
        EXPECT_EQ(f.text(), c.after) << c.name;
        int32_t story = 0;
        LineCol mark{0, 0};
        // Asks for the mark directly instead of through changeMark, which would fail the cases
        // that expect none.
        bool has = f.editor().markLineCol(u'.', story, mark);
        LineCol expected = has ? mark : LineCol{0, 0};
        EXPECT_EQ(expected, c.mark) << c.name;
        expectHonest(f);
    }
}

TEST(TextEdits, IndentChangesParagraphsNotCharacters) {
    HostFixture f(u"a\nb\nc");
    TextDocument doc = f.main();
    ASSERT_TRUE(succeeded(doc.indentLines(2, -1)));
    EXPECT_EQ(f.host().indentLevel(1, 1), 0);
    EXPECT_EQ(f.host().indentLevel(1, 2), 1);
    // 9 reaches past the three lines, and the indenting simply ends with the story.
    ASSERT_TRUE(succeeded(doc.indentLines(1, 9)));
    EXPECT_EQ(f.host().indentLevel(1, 3), 1) << "the last line is included";
    EXPECT_EQ(f.host().indentLevel(1, 2), 2);
    ASSERT_TRUE(succeeded(doc.outdentLines(2, 2)));
    EXPECT_EQ(f.host().indentLevel(1, 2), 1);
    EXPECT_EQ(f.text(), u"a\nb\nc");
    EXPECT_EQ(changeMark(f), (LineCol{2, 0}));
}

// A failed host step is reported, leaves the text and the change mark as they were, and the
// caches tell the truth after it.
TEST(TextEdits, FailedHostEditsAreReportedAndLeaveTextAndCachesSound) {
    struct Case {
        // The host call that this edit depends on and that is made to fail once.
        HostOp op;
        Status (*edit)(TextDocument&);
    } cases[] = {
        {HostOp::RangeInsertBefore,
         [](TextDocument& d) {
             LineCol after;
             return d.insertChar(LineCol{1, 1}, u'x', after);
         }},
        {HostOp::RangeInsertBefore,
         [](TextDocument& d) {
             LineCol after;
             return d.insertText(LineCol{1, 1}, u"x\ny", 3, after);
         }},
        {HostOp::SelectionDelete,
         [](TextDocument& d) {
             return d.deleteRange(LineCol{1, 0}, LineCol{1, 2});
         }},
        {HostOp::RangeSetText,
         [](TextDocument& d) {
             LineCol after;
             return d.replaceChar(LineCol{1, 0}, u'q', after);
         }},
        {HostOp::RangeDelete, [](TextDocument& d) { return d.joinWithNext(1); }},
        {HostOp::RangeSetText,
         [](TextDocument& d) {
             return d.splitLine(LineCol{1, 1});
         }},
        {HostOp::RangeSetText,
         [](TextDocument& d) {
             LineCol after;
             return d.breakLine(LineCol{2, 1}, after);
         }},
        {HostOp::ParagraphIndent, [](TextDocument& d) { return d.indentLines(1, 2); }},
    };
    for (const Case& c : cases) {
        HostFixture f(u"abc\ndef");
        TextDocument doc = f.main();
        (void)doc.lineText(1);
        // No edit in the table starts at {2, 2}, so a mark recorded despite the failure would be
        // noticed.
        f.editor().setMark(u'.', 1, LineCol{2, 2});
        TextPos pos = 0;
        ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, 1}, pos)));
        // Lets no call through and fails just one, so the host answers normally again when the
        // caches are checked.
        f.app().failOperation(c.op, 0, 1);
        EXPECT_TRUE(failed(c.edit(doc)));
        EXPECT_EQ(f.text(), u"abc\ndef");
        EXPECT_EQ(f.host().indentLevel(1, 1), 0);
        EXPECT_EQ(changeMark(f), (LineCol{2, 2}));
        expectHonest(f);
    }
}

// The text changed, but the change mark could not follow: the edit says so.
TEST(TextEdits, AChangeMarkThatCannotBeSetIsReported) {
    HostFixture f(u"abc");
    TextDocument doc = f.main();
    TextPos pos = 0;
    // Looked up before the failure is armed, so that loading cannot use up the one range call that
    // is let through.
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{1, 1}, pos)));
    // The first range placed is the edit's own, the second the mark's.
    f.app().failOperation(HostOp::RangeSetRange, 1, 1);
    LineCol after;
    // A failed status does not mean here that nothing happened: the x is in the text and the
    // returned place is valid.
    EXPECT_TRUE(failed(doc.insertChar(LineCol{1, 1}, u'x', after)));
    EXPECT_EQ(f.text(), u"axbc");
    EXPECT_EQ(after, (LineCol{1, 2}));
    expectHonest(f);
}

} // namespace
} // namespace tavik
