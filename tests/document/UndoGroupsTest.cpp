/*
 * Checks that edits made between beginUndoGroup and endUndoGroup are undone and redone as one
 * step, and that the cached rows match the host afterwards. While a group is open the host holds a
 * marker bookmark, so the tests look at the bookmark as well as at the text. Most of them make
 * their groups with a helper that performs two host edits, which must come back together. Others
 * nest groups, leave one empty, make the marker fail, or edit the host directly between groups.
 */
#include "support/CacheChecker.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Also gives false when the bookmarks cannot be reached at all.
bool groupMarkerExists(HostFixture& f) {
    HostRef<HostBookmarks> bookmarks;
    HostRef<HostBookmark> marker;
    return succeeded(f.host().bookmarks(bookmarks)) &&
           succeeded(bookmarks->item(u"_TavikGroup_"_ts, marker));
}

// Turns "aaaa" into "#aa". A failing ASSERT leaves this helper alone: the group stays open and the
// calling test runs on.
void deleteWordGrouped(HostFixture& f, uint32_t line) {
    f.editor().beginUndoGroup();
    LineCol after;
    ASSERT_TRUE(succeeded(f.main().deleteRange(LineCol{line, 0}, LineCol{line, 2})));
    ASSERT_TRUE(succeeded(f.main().insertChar(LineCol{line, 0}, u'#', after)));
    f.editor().endUndoGroup();
}

// Undo changes the text from where it puts the selection on: the rows before that stay, so a
// distant undo loads the line table again from there only; redoing the group changes the text
// from the same place, and keeps them too.
TEST(UndoGroups, UndoAndRedoKeepTheRowsBeforeWhatTheyChanged) {
    std::u16string text;
    for (int i = 0; i < 400; ++i) {
        text += i == 0 ? u"" : u"\n";
        text += u"line";
    }
    HostFixture f(text);
    TextDocument doc = f.main();
    // The checks below count the rows in the table, so all 400 must be loaded before each undo or
    // redo for the count to show what was kept.
    const auto loadRows = [&] {
        for (uint32_t n = 1; n <= 400; ++n) {
            (void)doc.lineBounds(n);
        }
    };
    loadRows();
    deleteWordGrouped(f, 300);
    loadRows();
    const TextPos at = doc.lineBounds(300).start;
    f.select(at, at);
    f.editor().undoGroup();
    EXPECT_GE(f.editor().storyCache(1)->lineTable.count(), 298u);
    EXPECT_EQ(doc.lineText(300), u"line"_ts);
    EXPECT_TRUE(checkCaches(f.editor()).empty());
    // Without this the next count would show what the undo had left, not what the redo keeps.
    loadRows();
    f.editor().redoGroup();
    EXPECT_GE(f.editor().storyCache(1)->lineTable.count(), 298u);
    EXPECT_EQ(doc.lineText(300), u"#ne"_ts);
    EXPECT_TRUE(checkCaches(f.editor()).empty());
}

TEST(UndoGroups, OneUndoRevertsOneGroupAndRedoBringsItBack) {
    HostFixture f(u"aaaa\nbbbb");
    deleteWordGrouped(f, 1);
    deleteWordGrouped(f, 2);
    EXPECT_EQ(f.text(), u"#aa\n#bb");
    EXPECT_FALSE(groupMarkerExists(f));
    // The result is the cursor position, here the start of the text that came back.
    EXPECT_EQ(f.editor().undoGroup(), (LineCol{2, 0}));
    EXPECT_EQ(f.text(), u"#aa\nbbbb");
    f.editor().undoGroup();
    EXPECT_EQ(f.text(), u"aaaa\nbbbb");
    EXPECT_TRUE(checkCaches(f.editor()).empty());
    f.editor().redoGroup();
    EXPECT_EQ(f.text(), u"#aa\nbbbb");
    EXPECT_TRUE(checkCaches(f.editor()).empty());
    f.editor().redoGroup();
    EXPECT_EQ(f.text(), u"#aa\n#bb");
    EXPECT_TRUE(checkCaches(f.editor()).empty());
    EXPECT_FALSE(groupMarkerExists(f));
    f.editor().redoGroup();
    EXPECT_EQ(f.text(), u"#aa\n#bb") << "nothing left to redo";
}

TEST(UndoGroups, AHostEditBetweenGroupsIsRevertedAlone) {
    HostFixture f(u"aaaa\nbbbb");
    deleteWordGrouped(f, 1);
    // "#aa" and its break take positions 0 to 3, so 5 falls after the first "b". The editor has no
    // part in this edit and learns of it through validateCaches.
    f.host().insertText(1, 5, u"XY"_ts);
    f.editor().validateCaches();
    EXPECT_EQ(f.text(), u"#aa\nbXYbbb");
    f.editor().undoGroup();
    EXPECT_EQ(f.text(), u"#aa\nbbbb");
    f.editor().undoGroup();
    EXPECT_EQ(f.text(), u"aaaa\nbbbb");
}

TEST(UndoGroups, NestingOpensAndClosesOnce) {
    HostFixture f(u"text");
    f.app().resetCallCounts();
    f.editor().beginUndoGroup();
    f.editor().beginUndoGroup();
    f.editor().beginUndoGroup();
    EXPECT_TRUE(groupMarkerExists(f));
    // The result is the depth still open. The marker stays until it reaches 0.
    EXPECT_EQ(f.editor().endUndoGroup(), 2);
    EXPECT_EQ(f.editor().endUndoGroup(), 1);
    EXPECT_TRUE(groupMarkerExists(f));
    EXPECT_EQ(f.editor().endUndoGroup(), 0);
    EXPECT_FALSE(groupMarkerExists(f));
    // Three levels cost one marker, added by the outermost begin and deleted by the last end.
    EXPECT_EQ(f.app().callCount(HostOp::BookmarksAdd), 1u);
    EXPECT_EQ(f.app().callCount(HostOp::BookmarkDelete), 1u);
    f.app().resetCallCounts();
    EXPECT_EQ(f.editor().endUndoGroup(), 0);
    EXPECT_EQ(f.app().totalCalls(), 0u) << "closing at depth 0 touches nothing";
}

TEST(UndoGroups, EmptyGroupIsOneInvisibleStep) {
    HostFixture f(u"abc");
    LineCol after;
    // This edit stands before the group, so the text shows whether the first undo took the group
    // alone.
    ASSERT_TRUE(succeeded(f.main().insertChar(LineCol{1, 0}, u'x', after)));
    f.editor().beginUndoGroup();
    f.editor().endUndoGroup();
    f.editor().undoGroup();
    EXPECT_EQ(f.text(), u"xabc") << "only the empty group was undone";
    f.editor().undoGroup();
    EXPECT_EQ(f.text(), u"abc");
}

TEST(UndoGroups, CloseAllAndFailuresLeaveEditsUngrouped) {
    HostFixture f(u"abcd");
    f.editor().beginUndoGroup();
    f.editor().beginUndoGroup();
    f.editor().closeAllUndoGroups();
    EXPECT_EQ(f.editor().undoDepth(), 0);
    EXPECT_FALSE(groupMarkerExists(f));
    // Just one attempt to add the marker fails, so the group that begins next has none.
    f.app().failOperation(HostOp::BookmarksAdd, 0, 1);
    f.editor().beginUndoGroup();
    LineCol after;
    ASSERT_TRUE(succeeded(f.main().insertChar(LineCol{1, 0}, u'1', after)));
    ASSERT_TRUE(succeeded(f.main().insertChar(LineCol{1, 0}, u'2', after)));
    f.editor().endUndoGroup();
    // The insertions made "1abcd" and then "21abcd"; one undo takes back the second alone.
    f.editor().undoGroup();
    EXPECT_EQ(f.text(), u"1abcd") << "without a marker each edit is its own step";
}

TEST(UndoGroups, ReadOnlyGroupsAreCrossedSilently) {
    HostFixture f(u"abc");
    deleteWordGrouped(f, 1);
    HostRef<HostBookmarks> bookmarks;
    HostRef<HostStoryRanges> stories;
    HostRef<HostRange> main;
    HostRef<HostBookmark> ro;
    ASSERT_TRUE(succeeded(f.host().bookmarks(bookmarks)));
    ASSERT_TRUE(succeeded(f.host().storyRanges(stories)));
    ASSERT_TRUE(succeeded(stories->item(1, main)));
    // The marker is set by hand and deleted after the insertion, so "ro" lies inside a read-only
    // group.
    ASSERT_TRUE(succeeded(bookmarks->add(u"_TavikReadOnlyGroup_"_ts, main.get(), ro)));
    f.host().insertText(1, 0, u"ro"_ts);
    ASSERT_TRUE(succeeded(ro->deleteBookmark()));
    f.editor().invalidateCaches();
    // One call takes out "ro" and goes on to revert the word group beneath it.
    f.editor().undoGroup();
    EXPECT_EQ(f.text(), u"abc") << "the read-only group and the group before it";
}

} // namespace
} // namespace tavik
