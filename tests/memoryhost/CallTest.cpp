// Call counting, injected failures that leave everything as it was, and arguments outside
// the document.
#include "HostTestSupport.h"

#include <functional>
#include <vector>

namespace tavik {
namespace {

using CallTest = HostTest;

// Two counters are checked together: a tally per operation and the total over the application. The
// total of 5 is two Start calls, one End, one Selection and the refused MoveDown.
TEST_F(CallTest, EveryCallIsCountedOnTheApplication) {
    load(u"counted");
    HostRef<HostRange> r = range(0, 3);
    // range() makes StoryRanges, Item and SetRange calls itself, so the counts are cleared after
    // it, or the total would not start from 0.
    app.resetCallCounts();
    EXPECT_EQ(app.totalCalls(), 0u);
    TextPos pos = 0;
    EXPECT_EQ(r->start(pos), kOk);
    EXPECT_EQ(r->start(pos), kOk);
    EXPECT_EQ(r->end(pos), kOk);
    HostRef<HostSelection> s;
    EXPECT_EQ(window->selection(s), kOk);
    EXPECT_EQ(s->moveDown(HostUnit::Line, 0), kInvalidArgument);
    EXPECT_EQ(app.callCount(HostOp::RangeStart), 2u);
    EXPECT_EQ(app.callCount(HostOp::RangeEnd), 1u);
    EXPECT_EQ(app.callCount(HostOp::WindowSelection), 1u);
    EXPECT_EQ(app.callCount(HostOp::SelectionMoveDown), 1u) << "a refused call still counts";
    // Reading the counters adds nothing to them, so the total is still 5 after the checks above.
    EXPECT_EQ(app.totalCalls(), 5u);
    // r outlives the close on purpose: the held range then answers kFail, yet its Start tally
    // still goes from 2 to 3.
    ASSERT_EQ(doc->close(), kOk);
    EXPECT_EQ(r->start(pos), kFail);
    EXPECT_EQ(app.callCount(HostOp::RangeStart), 3u) << "so does a call on a closed document";
}

TEST_F(CallTest, InjectedFailuresComeAfterTheGivenSuccesses) {
    load(u"abc");
    HostRef<HostRange> r = range(0, 0);
    // The arguments are the operation, how many calls to let through first and how many to fail
    // after that. With 1 and 2 the five inserts give one success, two failures, then successes
    // again.
    app.failOperation(HostOp::RangeInsertBefore, 1, 2);
    const Status expected[] = {kOk, kFail, kFail, kOk, kOk};
    for (Status s : expected) {
        EXPECT_EQ(r->insertBefore(u"x"_ts), s);
    }
    // Three of the five inserts succeeded, so exactly three x stand before the text; a failed
    // insert that still wrote would show up as a fourth.
    EXPECT_EQ(mainText(), u"xxxabc\r");
    // A failure count of -1 does not run out: Text keeps failing until clearFailures().
    app.failOperation(HostOp::RangeText, 0, -1);
    // Starts null and is handed to all five failing reads, so the null check below also proves
    // that none of them wrote to it.
    WideString text;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r->text(text), kFail);
    }
    EXPECT_TRUE(text.isNull()) << "a failing call leaves its out-parameter alone";
    app.clearFailures();
    EXPECT_EQ(r->text(text), kOk);
}

/// What a failing call must not have changed.
struct State {
    // The main story only, with its final paragraph mark.
    std::u16string text;
    Ends selection, range;
    // Depths of both histories. They catch a failed edit that restores the text but leaves an undo
    // record behind or drops the redo records.
    size_t undo = 0, redo = 0;
    int32_t top = 0, panes = 0;
    // Whether the bookmark "kept" can still be found by name.
    bool bookmark = false;
    int32_t indent = 0;
    // Defaulted, so a field added here is compared without further work; it still has to be filled
    // in by the state lambda.
    friend bool operator==(const State&, const State&) = default;
};

// Each case makes the same call twice on the same setup: once with a failure injected, where the
// snapshots before and after must match, and once without, where it must succeed.
TEST_F(CallTest, AFailingCallChangesNothing) {
    struct Case {
        // The operation that is made to fail. It has to be the one whose status the call returns.
        HostOp op;
        // May make other host calls to reach its object, such as Bookmarks or Item. Those are not
        // armed, so they are expected to succeed even in the failing round.
        std::function<Status(CallTest&, HostRange&)> call;
    };
    const std::vector<Case> cases = {
        {HostOp::RangeSetText, [](CallTest&, HostRange& r) { return r.setText(u"new"_ts); }},
        {HostOp::RangeInsertBefore,
         [](CallTest&, HostRange& r) { return r.insertBefore(u"n"_ts); }},
        {HostOp::RangeDelete, [](CallTest&, HostRange& r) { return r.deleteText(); }},
        {HostOp::RangePaste, [](CallTest&, HostRange& r) { return r.paste(); }},
        {HostOp::RangeSetCase, [](CallTest&, HostRange& r) { return r.setCase(kCaseUpper); }},
        {HostOp::RangeSetRange, [](CallTest&, HostRange& r) { return r.setRange(0, 1); }},
        {HostOp::RangeSelect, [](CallTest&, HostRange& r) { return r.select(); }},
        {HostOp::SelectionDelete,
         [](CallTest& t, HostRange&) { return t.selection()->deleteText(); }},
        {HostOp::SelectionMoveDown,
         [](CallTest& t, HostRange&) { return t.selection()->moveDown(HostUnit::Screen, 1); }},
        {HostOp::SelectionEndKey,
         [](CallTest& t, HostRange&) { return t.selection()->endKey(HostUnit::Line); }},
        {HostOp::WindowSmallScroll,
         [](CallTest& t, HostRange&) { return t.window->smallScroll(3, 0); }},
        {HostOp::WindowSetSplit, [](CallTest& t, HostRange&) { return t.window->setSplit(true); }},
        {HostOp::DocumentUndo,
         [](CallTest& t, HostRange&) {
             bool done = false;
             return t.doc->undo(done);
         }},
        {HostOp::BookmarksAdd,
         [](CallTest& t, HostRange& r) {
             HostRef<HostBookmarks> marks;
             HostRef<HostBookmark> mark;
             EXPECT_EQ(t.doc->bookmarks(marks), kOk);
             // A name other than "kept", so the bookmark that the snapshot looks for is not the
             // one being added.
             return marks->add(u"other"_ts, &r, mark);
         }},
        {HostOp::BookmarkDelete,
         [](CallTest& t, HostRange&) {
             HostRef<HostBookmarks> marks;
             HostRef<HostBookmark> mark;
             EXPECT_EQ(t.doc->bookmarks(marks), kOk);
             // In the second round this lookup works only because the failed delete left the
             // bookmark in place.
             EXPECT_EQ(marks->item(u"kept"_ts, mark), kOk);
             return mark->deleteBookmark();
         }},
        {HostOp::ParagraphIndent,
         [](CallTest&, HostRange& r) {
             HostRef<HostParagraphs> ps;
             HostRef<HostParagraph> p;
             EXPECT_EQ(r.paragraphs(ps), kOk);
             // Item counts from 1 within the range, not the story: the first paragraph of [4, 7)
             // is the story's second, whose level the snapshot reads.
             EXPECT_EQ(ps->item(1, p), kOk);
             return p->indent();
         }},
    };
    // Uses none of the operations listed in the cases, so taking a snapshot cannot trip or use up
    // an injected failure.
    auto state = [&](HostRange& r) {
        State s;
        s.text = mainText();
        s.selection = selectionEnds();
        s.range = endsOf(r);
        s.undo = doc->text().undoDepth();
        s.redo = doc->text().redoDepth();
        s.top = window->activePaneModel().view().topLine();
        s.panes = window->paneCount();
        HostRef<HostBookmarks> marks;
        HostRef<HostBookmark> mark;
        EXPECT_EQ(doc->bookmarks(marks), kOk);
        // A missing bookmark is an ordinary false here rather than a test failure, so the
        // comparison reports the difference.
        s.bookmark = marks->item(u"kept"_ts, mark) == kOk;
        s.indent = doc->indentLevel(1, 2);
        return s;
    };
    for (const Case& c : cases) {
        // The previous case ended with a successful call that may have changed the text, so it is
        // loaded again.
        load(u"one\rtwo three\rfour\rfive\rsix");
        // Five columns by two rows is less than the text needs, which leaves room for the scroll
        // and the screen move to change the top line.
        window->setViewSize(5, 2);
        // Gives Paste something to insert, so that its second round can succeed.
        platform.putForeignText(u"pasted"_ts);
        HostRef<HostRange> r = range(4, 7);
        HostRef<HostBookmarks> marks;
        HostRef<HostBookmark> mark;
        ASSERT_EQ(doc->bookmarks(marks), kOk);
        ASSERT_EQ(marks->add(u"kept"_ts, r.get(), mark), kOk);
        // The selection [5, 6) differs from the range [4, 7), so a Select that took effect despite
        // failing would show. It is not empty, so a Delete would show too.
        select(5, 6);
        const State before = state(*r);
        // Armed only after the setup and the first snapshot: select() itself uses SetRange and
        // Select, and would otherwise spend the single failure.
        app.failOperation(c.op, 0, 1);
        EXPECT_EQ(c.call(*this, *r), kFail) << static_cast<int>(c.op);
        EXPECT_EQ(state(*r), before) << static_cast<int>(c.op);
        // Shows that the arguments were good, so the kFail above came from the injection and not
        // from a call that could never work.
        EXPECT_EQ(c.call(*this, *r), kOk) << static_cast<int>(c.op) << " succeeds afterwards";
        app.clearFailures();
    }
}

TEST_F(CallTest, ArgumentsOutsideTheDocumentFail) {
    load(u"one\rtwo");
    // A second application on the same platform. Its document supplies the foreign range, and it
    // does not add to the first application's documents, so Documents.Item(2) stays out of range
    // there.
    MemoryApplication otherApp(platform);
    HostRef<MemoryDocument> other = otherApp.addDocument(u"other.docx"_ts);
    HostRef<HostRange> foreign;
    ASSERT_EQ(other->content(foreign), kOk);

    // "one", "two" and their two marks fill positions 0 to 8. The range therefore holds 2
    // paragraphs and 8 characters, which makes 3 and 9 the first indexes past the counts.
    HostRef<HostRange> r = range(0, 8);
    HostRef<HostParagraphs> paragraphs;
    HostRef<HostCharacters> characters;
    HostRef<HostCells> cells;
    HostRef<HostRevisions> revisions;
    HostRef<HostBookmarks> marks;
    HostRef<HostPanes> panes;
    HostRef<HostDocuments> docs;
    ASSERT_EQ(r->paragraphs(paragraphs), kOk);
    ASSERT_EQ(r->characters(characters), kOk);
    ASSERT_EQ(r->cells(cells), kOk);
    ASSERT_EQ(r->revisions(revisions), kOk);
    ASSERT_EQ(doc->bookmarks(marks), kOk);
    ASSERT_EQ(window->panes(panes), kOk);
    ASSERT_EQ(app.documents(docs), kOk);

    HostRef<HostParagraph> paragraph;
    HostRef<HostRange> item;
    HostRef<HostCell> cell;
    HostRef<HostRevision> revision;
    HostRef<HostBookmark> mark;
    HostRef<HostPane> pane;
    HostRef<HostDocument> document;
    int32_t l = 0, t = 0, w = 0, h = 0;
    struct Case {
        const char* what;
        // The call has already run when the table is built, in row order; the loop below only
        // compares. In these rows an unusable argument gives kInvalidArgument, a null range
        // kNullPointer, and a valid request that finds nothing kFail.
        Status got, expected;
    };
    const Case cases[] = {
        {"Paragraphs.Item(0)", paragraphs->item(0, paragraph), kInvalidArgument},
        {"Paragraphs.Item past the count", paragraphs->item(3, paragraph), kInvalidArgument},
        {"Characters.Item(0)", characters->item(0, item), kInvalidArgument},
        {"Characters.Item past the count", characters->item(9, item), kInvalidArgument},
        {"Cells.Item(1) of no cell", cells->item(1, cell), kInvalidArgument},
        {"Revisions.Item(1) of none", revisions->item(1, revision), kInvalidArgument},
        {"Panes.Item(0)", panes->item(0, pane), kInvalidArgument},
        {"Documents.Item(2)", docs->item(2, document), kInvalidArgument},
        {"Bookmarks.Item of a missing name", marks->item(u"none"_ts, mark), kFail},
        {"Bookmarks.Add of a null range", marks->add(u"b"_ts, nullptr, mark), kNullPointer},
        {"Bookmarks.Add of a foreign range", marks->add(u"b"_ts, foreign.get(), mark),
         kInvalidArgument},
        {"Bookmarks.Add without a name", marks->add(TextSpan(), r.get(), mark), kInvalidArgument},
        {"GetPoint of a null range", window->getPoint(l, t, w, h, nullptr), kNullPointer},
        {"GetPoint of a foreign range", window->getPoint(l, t, w, h, foreign.get()),
         kInvalidArgument},
        {"SetRange below 0", r->setRange(-1, 2), kInvalidArgument},
        {"SetStart past the end", r->setStart(9), kInvalidArgument},
        {"Next by 0 paragraphs", r->next(HostUnit::Paragraph, 0, item), kInvalidArgument},
        {"Next after the last paragraph", r->next(HostUnit::Paragraph, 1, item), kFail},
        {"EndKey by screen", selection()->endKey(HostUnit::Screen), kInvalidArgument},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    // The refused SetRange and SetStart were made on r itself, so its ends must still be the ones
    // set at the top.
    EXPECT_EQ(endsOf(*r), (Ends{0, 8}));
    EXPECT_EQ(mainText(), u"one\rtwo\r");
}

} // namespace
} // namespace tavik
