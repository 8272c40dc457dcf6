/*
 * Checks that the window editor keeps its cursor record and stored facts about the text in step
 * with a host document that can change without it. The cursor and cache tests act through the
 * host, then call syncCursor or validateCaches and look at the outcome. Queries have to fill the
 * caches first, or validation would have nothing to compare. The last test is one sequence whose
 * steps rely on the state left by earlier ones.
 */
#include "support/CacheChecker.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(WindowEditor, SyncCursorFollowsTheHostSelection) {
    HostFixture f(u"abc\ndefgh");
    f.select(5, 7);
    EXPECT_TRUE(f.editor().syncCursor());
    const CursorRecord& c = f.editor().cursorRecord();
    EXPECT_EQ(c.cursor, (LineCol{2, 3})) << "the cursor is the selection's end";
    EXPECT_EQ(c.selectionStart, (LineCol{2, 1}));
    EXPECT_EQ(c.story, 1);
    // An unmoved selection still counts as a change while caretPlaced differs from the cursor;
    // making the two equal is what lets the last sync return false.
    f.editor().cursorRecord().caretPlaced = LineCol{9, 9};
    f.select(5, 7);
    EXPECT_TRUE(f.editor().syncCursor()) << "same place but not where the caret was put";
    f.editor().cursorRecord().caretPlaced = c.cursor;
    EXPECT_FALSE(f.editor().syncCursor());
    StoryCursor sc;
    ASSERT_TRUE(f.editor().cursorLineCol(sc));
    EXPECT_EQ(sc.lc, (LineCol{2, 1}));
}

TEST(WindowEditor, ValidationDetectsEditsBehindItsBack) {
    HostFixture f(u"hello\nworld");
    TextDocument doc = f.main();
    EXPECT_EQ(doc.lineLength(2), 5);
    TextPos pos = 0;
    ASSERT_TRUE(succeeded(doc.positionOf(LineCol{2, 2}, pos)));
    // Only the validation's calls are counted, so a total above zero shows that it asked the host.
    f.app().resetCallCounts();
    f.editor().validateCaches();
    EXPECT_TRUE(f.editor().storyCache(1)->initialised) << "nothing changed: everything kept";
    EXPECT_GT(f.app().totalCalls(), 0u);
    f.select(8, 8);
    f.host().typeText(f.window(), u"!!"_ts);
    f.editor().validateCaches();
    EXPECT_FALSE(f.editor().storyCache(1)->initialised);
    EXPECT_EQ(doc.lineLength(2), 7);
    EXPECT_TRUE(checkCaches(f.editor()).empty());
}

TEST(WindowEditor, ValidationCatchesAChangedLineOfTheSameLength) {
    struct SameLengthEdit {
        const char* title;
        /// Whether the line's text was read before the edit, as a key on it usually has.
        bool textRead;
        TextPos deleteAt;
        TextPos insertAt;
        TextSpan inserted;
    };
    const SameLengthEdit kEdits[] = {
        {"a character moves into the line", false, 2, 7, u"x"_ts},
        {"a character of the line changes", true, 6, 6, u"x"_ts},
        {"the line's start moves", true, 4, 6, u"\r"_ts},
        {"the line's end moves", true, 9, 7, u"\r"_ts},
    };
    for (const SameLengthEdit& e : kEdits) {
        HostFixture f(u"aaaa\nbbbb\ncccc");
        TextDocument doc = f.main();
        TextPos pos = 0;
        ASSERT_TRUE(succeeded(doc.positionOf(LineCol{2, 1}, pos)));
        if (e.textRead) {
            (void)doc.lineText(2);
        }
        // The cache must survive this unedited pass, so that the later false can only come from
        // the edit.
        f.editor().validateCaches();
        ASSERT_TRUE(f.editor().storyCache(1)->initialised) << e.title;
        f.host().deleteText(1, e.deleteAt, e.deleteAt + 1);
        f.host().insertText(1, e.insertAt, e.inserted);
        f.editor().validateCaches();
        EXPECT_FALSE(f.editor().storyCache(1)->initialised) << e.title;
    }
}

TEST(WindowEditor, DocumentAndWindowOperations) {
    HostFixture f(u"text");
    // The group is still open when the save starts, so a depth of 0 afterwards shows that saving
    // closed it.
    f.editor().beginUndoGroup();
    EXPECT_TRUE(succeeded(f.editor().saveDocument()));
    EXPECT_EQ(f.host().saveCount(), 1u);
    EXPECT_EQ(f.editor().undoDepth(), 0) << "no group marker is saved";
    EXPECT_TRUE(succeeded(f.editor().splitWindow()));
    HostRef<HostPanes> panes;
    int32_t count = 0;
    ASSERT_TRUE(succeeded(f.window().panes(panes)));
    ASSERT_TRUE(succeeded(panes->count(count)));
    EXPECT_EQ(count, 2);
    int32_t before = f.window().activePaneIndex();
    EXPECT_TRUE(succeeded(f.editor().activateOtherPane()));
    EXPECT_NE(f.window().activePaneIndex(), before);
    // With two panes this closes one; the same call below, with one pane left, closes the
    // document.
    EXPECT_TRUE(succeeded(f.editor().closePaneOrDocument()));
    ASSERT_TRUE(succeeded(panes->count(count)));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(f.app().quitCalled());
    f.editor().setOvertype(true);
    HostRef<HostSelection> sel;
    int32_t flags = 0;
    ASSERT_TRUE(succeeded(f.window().selection(sel)));
    ASSERT_TRUE(succeeded(sel->flags(flags)));
    EXPECT_EQ(flags & kSelectionOvertypeFlag, kSelectionOvertypeFlag);
    f.editor().setOvertype(false);
    ASSERT_TRUE(succeeded(sel->flags(flags)));
    EXPECT_EQ(flags & kSelectionOvertypeFlag, 0);
    EXPECT_EQ(f.main().lineCount(), 1u);
    f.editor().beginUndoGroup();
    EXPECT_TRUE(succeeded(f.editor().closePaneOrDocument()));
    EXPECT_TRUE(f.app().quitCalled()) << "the last document closed";
    EXPECT_EQ(f.editor().undoDepth(), 0) << "the group closed before the document";
    EXPECT_FALSE(f.editor().storyCache(1)->initialised) << "nothing of the closed text is kept";
}

} // namespace
} // namespace tavik
