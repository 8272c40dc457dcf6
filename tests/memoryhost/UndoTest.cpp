// Undo and redo: one step per edit or bookmark change, exact restoration of what an edit
// touched, and the selection the word processor leaves after each.
#include "HostTestSupport.h"

#include "memoryhost/MemoryStory.h"

#include <functional>
#include <random>
#include <vector>

namespace tavik {
namespace {

using UndoTest = HostTest;

// Undo answers kOk even when there is nothing to undo; whether a step was taken shows only in the
// flag, which is what this returns.
bool undoOnce(MemoryDocument& d) {
    bool done = false;
    EXPECT_EQ(d.undo(done), kOk);
    return done;
}

bool redoOnce(MemoryDocument& d) {
    bool done = false;
    EXPECT_EQ(d.redo(done), kOk);
    return done;
}

TEST_F(UndoTest, SelectionAfterUndoAndRedoIsTheHosts) {
    struct Case {
        const char* what;
        std::function<void(UndoTest&)> edit;
        Ends afterUndo, afterRedo;
    };
    // An undone insertion leaves a collapsed selection where the text went in, while an undone
    // deletion or replacement selects the restored text. Redo leaves it collapsed behind the new
    // text: two characters inserted at 4 give 6, a deletion from 2 gives 2.
    const std::vector<Case> cases = {
        {"insertion",
         [](UndoTest& t) { EXPECT_TRUE(t.doc->insertText(1, 4, u"ab"_ts)); },
         {4, 4},
         {6, 6}},
        {"deletion", [](UndoTest& t) { EXPECT_TRUE(t.doc->deleteText(1, 2, 5)); }, {2, 5}, {2, 2}},
        {"replacement",
         [](UndoTest& t) { EXPECT_EQ(t.range(2, 5)->setText(u"Z"_ts), kOk); },
         {2, 5},
         {3, 3}},
        {"selection delete",
         [](UndoTest& t) {
             t.select(1, 3);
             EXPECT_EQ(t.selection()->deleteText(), kOk);
         },
         {1, 3},
         {1, 1}},
    };
    for (const Case& c : cases) {
        load(u"0123456789");
        // Parks the selection at 9, which none of the expected ends use, so a selection that undo
        // or redo forgets to move is noticed.
        select(9, 9);
        c.edit(*this);
        std::u16string edited = mainText();
        EXPECT_TRUE(undoOnce(*doc)) << c.what;
        EXPECT_EQ(mainText(), u"0123456789\r") << c.what;
        EXPECT_EQ(selectionEnds(), c.afterUndo) << c.what;
        EXPECT_TRUE(redoOnce(*doc)) << c.what;
        EXPECT_EQ(mainText(), edited) << c.what;
        EXPECT_EQ(selectionEnds(), c.afterRedo) << c.what;
    }
}

TEST_F(UndoTest, NothingToUndoOrRedoAnswersFalse) {
    load(u"text");
    // Loading the text is not itself a step, so the history starts empty.
    EXPECT_FALSE(undoOnce(*doc));
    EXPECT_FALSE(redoOnce(*doc));
    EXPECT_TRUE(doc->insertText(1, 0, u"a"_ts));
    EXPECT_TRUE(doc->insertText(1, 0, u"b"_ts));
    EXPECT_TRUE(undoOnce(*doc));
    // At this point the insertion of b is undone and could be redone. The insertion of c drops it,
    // leaving two steps, c and a, for the undos below.
    EXPECT_TRUE(doc->insertText(1, 0, u"c"_ts));
    EXPECT_FALSE(redoOnce(*doc)) << "a new edit forgets what was undone";
    EXPECT_TRUE(undoOnce(*doc));
    EXPECT_TRUE(undoOnce(*doc));
    EXPECT_FALSE(undoOnce(*doc));
    EXPECT_EQ(mainText(), u"text\r");
}

/// Everything an edit may disturb, read through the boundary.
struct Snapshot {
    std::u16string text;
    // Ends are kept for each character because a field is one character over several positions,
    // and a lost width would not show in the ends of the whole text.
    std::vector<Ends> characters, deletions, cells;
    std::vector<int32_t> indents;
    // The defaulted comparison takes in each member, and the compiler derives from it the != that
    // EXPECT_NE uses.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshot(UndoTest& t) {
    Snapshot s;
    HostRef<HostRange> all;
    EXPECT_EQ(t.doc->content(all), kOk);
    s.text = textOf(*all);
    HostRef<HostCharacters> chars;
    HostRef<HostRangeEnumerator> items;
    EXPECT_EQ(all->characters(chars), kOk);
    EXPECT_EQ(chars->enumerate(items), kOk);
    HostRef<HostRange> item;
    uint32_t fetched = 0;
    // Fetches one character at a time until the enumerator answers something other than kOk, which
    // is how the end shows.
    while (items->next(1, &item, fetched) == kOk) {
        s.characters.push_back(endsOf(*item));
    }
    HostRef<HostRevisions> revisions;
    EXPECT_EQ(all->revisions(revisions), kOk);
    int32_t n = 0;
    EXPECT_EQ(revisions->count(n), kOk);
    // The collections count from 1, so the loop includes n. The same n is filled again for the
    // cells further down.
    for (int32_t i = 1; i <= n; ++i) {
        HostRef<HostRevision> r;
        HostRef<HostRange> rr;
        EXPECT_EQ(revisions->item(i, r), kOk);
        EXPECT_EQ(r->range(rr), kOk);
        s.deletions.push_back(endsOf(*rr));
    }
    HostRef<HostCells> cells;
    EXPECT_EQ(all->cells(cells), kOk);
    EXPECT_EQ(cells->count(n), kOk);
    for (int32_t i = 1; i <= n; ++i) {
        HostRef<HostCell> c;
        HostRef<HostRange> cr;
        EXPECT_EQ(cells->item(i, c), kOk);
        EXPECT_EQ(c->range(cr), kOk);
        s.cells.push_back(endsOf(*cr));
    }
    // Indents are asked of the document by paragraph number, also from 1, and not through a range.
    for (int32_t p = 1; p <= t.doc->paragraphCount(1); ++p) {
        s.indents.push_back(t.doc->indentLevel(1, p));
    }
    return s;
}

TEST_F(UndoTest, UndoRestoresWidthsDeletionsCellsAndIndentsExactly) {
    struct Case {
        const char* what;
        std::function<void(UndoTest&)> edit;
    };
    // In the loaded text the field covers 1 to 3, the first paragraph's mark is at 10, and the
    // deletion from 9 up to 13 reaches over that mark into the second paragraph. The ranges below
    // are chosen to cut through or touch these places.
    const std::vector<Case> cases = {
        {"delete across everything", [](UndoTest& t) { EXPECT_TRUE(t.doc->deleteText(1, 1, 30)); }},
        {"replace across a cell",
         [](UndoTest& t) { EXPECT_EQ(t.range(8, 20)->setText(u"new\ntext"_ts), kOk); }},
        {"join keeping a field before and struck glyphs after",
         [](UndoTest& t) { EXPECT_EQ(t.range(6, 11)->setText(u" "_ts), kOk); }},
        {"plain characters of one paragraph",
         [](UndoTest& t) { EXPECT_EQ(t.range(15, 18)->setText(u"wider text"_ts), kOk); }},
        {"a wide character over a field and struck glyphs of one paragraph",
         [](UndoTest& t) { EXPECT_EQ(t.range(0, 11)->setText(u"\u0100z"_ts), kOk); }},
        {"break inside a struck run",
         [](UndoTest& t) { EXPECT_EQ(t.range(10, 11)->setText(u"x\ny\n"_ts), kOk); }},
        {"indent",
         [](UndoTest& t) {
             HostRef<HostParagraphs> ps;
             HostRef<HostParagraph> p;
             // Position 12 lies in the second paragraph, which runs from 11 to its mark at 19, so
             // that is the one indented.
             EXPECT_EQ(t.range(12, 12)->paragraphs(ps), kOk);
             EXPECT_EQ(ps->item(1, p), kOk);
             EXPECT_EQ(p->indent(), kOk);
         }},
    };
    for (const Case& c : cases) {
        load(u"a{f}b gone\rcell one\rcell two\rtail");
        ASSERT_TRUE(doc->markField(1, 1, 4));
        ASSERT_TRUE(doc->markDeleted(1, 9, 13));
        ASSERT_TRUE(doc->makeCell(1, 2, 3));
        // Taken after the field, deletion and cells are in place, so a single undo has to bring
        // back the edit and leave those marks standing.
        const Snapshot before = snapshot(*this);
        c.edit(*this);
        const Snapshot edited = snapshot(*this);
        // Makes sure the edit changed something; otherwise the undo and redo checks would pass
        // without proving anything.
        EXPECT_NE(edited, before) << c.what;
        EXPECT_TRUE(undoOnce(*doc));
        EXPECT_EQ(snapshot(*this), before) << c.what;
        EXPECT_TRUE(redoOnce(*doc));
        EXPECT_EQ(snapshot(*this), edited) << c.what;
    }
}

TEST_F(UndoTest, JoinsAndReplacementsOfPlainLinesUndoAndRedoExactlyTwice) {
    struct Case {
        const char* what;
        // The number of the line to indent before the edit, counted from 1; 0 indents none.
        int32_t indented;
        TextPos start, end;
        const char16_t* with;
    };
    // "one\rtwo\rthree\rfour": each mark is the last position of its line.
    const Case cases[] = {
        {"two lines joined with a blank", 0, 3, 4, u" "},
        {"three lines joined, characters of each taken", 0, 2, 10, u""},
        {"characters of one line", 0, 8, 10, u"THR"},
        {"a join taking in an indented line", 2, 3, 4, u" "},
        {"a join into an indented line", 1, 3, 4, u" "},
    };
    for (const Case& c : cases) {
        load(u"one\rtwo\rthree\rfour");
        if (c.indented > 0) {
            HostRef<HostParagraphs> ps;
            HostRef<HostParagraph> p;
            ASSERT_EQ(range(0, 18)->paragraphs(ps), kOk);
            ASSERT_EQ(ps->item(c.indented, p), kOk);
            ASSERT_EQ(p->indent(), kOk);
        }
        const Snapshot before = snapshot(*this);
        // The copy supplies the length and has to live until setText returns, as the span only
        // points into it.
        const std::u16string with = c.with;
        ASSERT_EQ(range(c.start, c.end)
                      ->setText(TextSpan(with.data(), static_cast<uint32_t>(with.size()))),
                  kOk);
        const Snapshot edited = snapshot(*this);
        EXPECT_NE(edited, before) << c.what;
        // The second cycle undoes what the first redo produced, so a redo that records a wrong way
        // back is caught here and not in the first cycle.
        for (int cycle = 0; cycle < 2; ++cycle) {
            EXPECT_TRUE(undoOnce(*doc));
            EXPECT_EQ(snapshot(*this), before) << c.what << ", cycle " << cycle;
            EXPECT_TRUE(redoOnce(*doc));
            EXPECT_EQ(snapshot(*this), edited) << c.what << ", cycle " << cycle;
        }
    }
}

TEST_F(UndoTest, BookmarkChangesAreUndoSteps) {
    load(u"0123456789");
    HostRef<HostBookmarks> marks;
    HostRef<HostBookmark> mark;
    ASSERT_EQ(doc->bookmarks(marks), kOk);
    ASSERT_EQ(marks->add(u"group"_ts, range(0, 11).get(), mark), kOk);
    // Adding a name that exists moves the bookmark instead of making a second one, and the move is
    // a step of its own.
    ASSERT_EQ(marks->add(u"group"_ts, range(2, 3).get(), mark), kOk);
    ASSERT_EQ(mark->deleteBookmark(), kOk);
    EXPECT_EQ(marks->item(u"group"_ts, mark), kFail);

    EXPECT_TRUE(undoOnce(*doc)); // the deletion
    ASSERT_EQ(marks->item(u"group"_ts, mark), kOk);
    EXPECT_EQ(endsOf(*mark), (Ends{2, 3}));
    EXPECT_TRUE(undoOnce(*doc)); // the replacement
    // The same bookmark object is read again without a new lookup: it follows its name as the
    // steps change where the name points.
    EXPECT_EQ(endsOf(*mark), (Ends{0, 11}));
    EXPECT_TRUE(undoOnce(*doc)); // the addition
    TextPos gone = 0;
    // With the addition undone the name no longer exists, so reading through the object fails
    // until the redo brings the name back.
    EXPECT_EQ(mark->start(gone), kFail);
    EXPECT_TRUE(redoOnce(*doc));
    EXPECT_EQ(endsOf(*mark), (Ends{0, 11}));
    EXPECT_EQ(mainText(), u"0123456789\r");
}

TEST_F(UndoTest, RandomEditsUndoAndRedoLikeAPlainString) {
    // The reference keeps the story as a string and every state it went through.
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::u16string inserts[] = {u"a", u"bc", u"\n", u"x\r\ny", u"\r\r"};
    // The model carries the story's final mark, which the text passed to load leaves out because
    // loading adds it.
    std::u16string model = u"alpha beta\rgamma\r\rdelta\r";
    load(u"alpha beta\rgamma\r\rdelta");
    // Two stacks of whole texts: an edit pushes the old text on history and clears undone, and
    // undo and redo move texts between them.
    std::vector<std::u16string> undone;
    std::vector<std::u16string> history;
    HostRef<HostRange> r = range(0, 0);
    for (int step = 0; step < 400; ++step) {
        int length = static_cast<int>(model.size());
        int op = pick(0, 5);
        if (op <= 1) {
            int at = pick(0, length);
            std::u16string text = inserts[pick(0, 4)];
            ASSERT_EQ(r->setRange(at, at), kOk);
            ASSERT_EQ(r->insertBefore(spanOf(text)), kOk);
            std::u16string marks;
            // Builds the text as the story will hold it: a line feed becomes a mark, and a
            // carriage return with a line feed becomes one mark, not two. "x\r\ny" thus goes in as
            // three characters.
            for (size_t i = 0; i < text.size(); ++i) {
                bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
                marks.push_back(text[i] == u'\n' ? u'\r' : text[i]);
                i += crlf ? 1 : 0;
            }
            history.push_back(model);
            undone.clear();
            // Nothing can follow the final mark, so an insertion at the very end lands before it:
            // with 24 characters, position 24 becomes 23.
            model.insert(static_cast<size_t>(std::min(at, length - 1)), marks);
        } else if (op == 2) {
            int at = pick(0, length - 1);
            int end = std::min(at + pick(1, 6), length);
            ASSERT_EQ(r->setRange(at, end), kOk);
            ASSERT_EQ(r->deleteText(), kOk);
            // The final mark cannot be deleted, so the range is cut to end before it. If nothing
            // remains, no step is recorded and an undone edit can still be redone, which is why
            // the model's stacks stay untouched.
            int kept = std::min(end, length - 1);
            if (kept > at) {
                history.push_back(model);
                undone.clear();
                model.erase(static_cast<size_t>(at), static_cast<size_t>(kept - at));
            }
        } else if (op <= 4) {
            // The answer must be false exactly when the model has no earlier state, so running out
            // of steps is tested along the way.
            bool expected = !history.empty();
            EXPECT_EQ(undoOnce(*doc), expected);
            if (expected) {
                undone.push_back(model);
                model = history.back();
                history.pop_back();
            }
        } else {
            bool expected = !undone.empty();
            EXPECT_EQ(redoOnce(*doc), expected);
            if (expected) {
                history.push_back(model);
                model = undone.back();
                undone.pop_back();
            }
        }
        // Compared after each step and ended at the first difference, since later steps build on
        // this text and would fail as well.
        ASSERT_EQ(mainText(), model) << "step " << step;
        ASSERT_TRUE(doc->text().story(1)->checkInvariant()) << "step " << step;
    }
}

} // namespace
} // namespace tavik
