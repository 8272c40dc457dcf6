// The host boundary through Word's object model: every operation made through the fake Word
// server and the late-bound adapter answers what the in-memory host answers directly, leaves
// the same text, and reaches the server as the Word member it is documented to call.
#include "fakeword/FakeWord.h"
#include "wordcom/DispatchObject.h"
#include "wordcom/WordEvents.h"
#include "wordcom/WordHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavik {
namespace {

// Runs each operation twice, once on an in-memory host and once on an adapter over a fake Word
// server, and compares what the two runs saw. A Probe walks the object model, writes every status
// and value into a string, and the strings must match, as must the texts of the two documents. The
// server also counts calls by member, which shows that an operation took the expected route.
// Further tests cover wrapper identity, cached member names, failing calls and application events.
// Positions used below: "alpha beta" is 0 to 10, "gamma delta" 11 to 22, the tabbed paragraph 23
// to 36 and "last" starts at 37.
constexpr const char16_t* kText = u"alpha beta\ngamma delta\n\tepsilon zeta\nlast";

/// One document prepared alike in both hosts: a table cell and a tracked deletion.
void prepare(MemoryDocument& document) {
    // Paragraph 4 is "last" and characters 6 to 10 are "beta". The operations on cells and
    // revisions depend on exactly these places.
    ASSERT_TRUE(document.makeCell(story::kMainText, 4, 4));
    ASSERT_TRUE(document.markDeleted(story::kMainText, 6, 10));
}

/// What an operation saw, written down to compare.
class Probe {
public:
    // Keeps only a reference, so the application must outlive the probe.
    explicit Probe(HostApplication& application) : application_(application) {}

    // Walks down from the application on each call and logs the status of every step, so a step
    // that fails in just one host shows up as a difference. An empty collection ends the walk and
    // gives back an empty reference.
    HostRef<HostDocument> document() {
        HostRef<HostDocuments> documents;
        HostRef<HostDocument> document;
        note("Documents", application_.documents(documents));
        if (documents) {
            note("Item", documents->item(1, document));
        }
        return document;
    }
    // Builds on document(), so the log also contains the steps that led there. selection()
    // continues from here in the same way.
    HostRef<HostWindow> window() {
        HostRef<HostWindow> window;
        if (HostRef<HostDocument> d = document()) {
            note("ActiveWindow", d->activeWindow(window));
        }
        return window;
    }
    HostRef<HostSelection> selection() {
        HostRef<HostSelection> selection;
        if (HostRef<HostWindow> w = window()) {
            note("Selection", w->selection(selection));
        }
        return selection;
    }
    // Each call makes its own range from the main story and narrows it, so two ranges in one
    // operation are independent objects. If setRange fails, the range is still returned and the
    // failure stands in the log.
    HostRef<HostRange> range(TextPos start, TextPos end) {
        HostRef<HostStoryRanges> stories;
        HostRef<HostRange> range;
        if (HostRef<HostDocument> d = document()) {
            note("StoryRanges", d->storyRanges(stories));
        }
        if (stories) {
            note("Item", stories->item(story::kMainText, range));
        }
        if (range) {
            note("SetRange", range->setRange(start, end));
        }
        return range;
    }
    // Writes the name, an equals sign, the status code and a space. Both hosts therefore have to
    // agree on the exact code and not merely on success or failure.
    void note(const char* what, Status s) {
        log_ += what;
        log_ += "=" + std::to_string(s.code()) + " ";
    }
    // Values are taken by reference: they are read after the call that fills them.
    template <typename Value> void note(const char* what, Status s, const Value& value) {
        // A bool becomes 1 or 0 in to_string, so flags such as the one from undo can be logged the
        // same way as positions and counts.
        note(what, s);
        log_ += std::to_string(value) + " ";
    }
    // Chosen over the template for text, which to_string could not convert.
    void note(const char* what, Status s, const WideString& text) { noteText(what, s, text); }
    void noteText(const char* what, Status s, const WideString& text) {
        note(what, s);
        // Keeps a null string apart from an empty one: null is logged as <null>' and empty as ''.
        // A host that mixes up the two fails the comparison.
        log_ += text.isNull() ? "<null>" : "'";
        for (uint32_t i = 0; i < text.length(); ++i) {
            const char16_t ch = text[i];
            // Characters outside printable ASCII appear as a backslash and their decimal code, so
            // a carriage return reads \13 and a tab \9.
            log_ += ch >= 32 && ch < 127 ? std::string(1, static_cast<char>(ch))
                                         : "\\" + std::to_string(ch);
        }
        log_ += "' ";
    }
    /// A range's span.
    void span(const char* what, HostRange* range) {
        TextPos start = -1;
        TextPos end = -1;
        note(what, range->start(start), start);
        note(what, range->end(end), end);
    }
    const std::string& log() const { return log_; }
    HostApplication& application() { return application_; }

private:
    HostApplication& application_;
    std::string log_;
};

// One row of the table below. run is called on both hosts in turn, so it must do the same thing
// each time and keep no state between calls.
struct Operation {
    const char* description;
    /// A Word member the operation must have reached, as the server counts it.
    const char* member;
    std::function<void(Probe&)> run;
};

// Each row gets freshly built documents, so it may change the text without regard to the others.
// The first row is also used by index in the test of member lookups and has to remain a plain read
// of a span.
const Operation kOperations[] = {
    {"Start, End and SetRange", "Range.SetRange(Start, End)",
     [](Probe& p) { p.span("span", p.range(3, 8).get()); }},
    {"Start and End written past each other", "Range.Start",
     [](Probe& p) {
         // Each write crosses the opposite edge: start 12 lies beyond end 8, and end 2 then lies
         // before the start. The spans logged after each write show what becomes of the other
         // edge.
         HostRef<HostRange> r = p.range(3, 8);
         p.note("setStart", r->setStart(12));
         p.span("after start", r.get());
         p.note("setEnd", r->setEnd(2));
         p.span("after end", r.get());
     }},
    {"Text of a span with a paragraph mark", "Range.Text",
     [](Probe& p) {
         // Characters 6 to 14 are "beta", the paragraph mark at 10 and "gam", so the text shows
         // which character each host uses for the mark.
         WideString t;
         p.note("text", p.range(6, 14)->text(t), t);
     }},
    {"Text written with a line feed makes a paragraph", "Range.Text",
     [](Probe& p) {
         // Seven characters replace the five of "alpha". The span afterwards shows whether the
         // range covers the new text, including the paragraph it created.
         HostRef<HostRange> r = p.range(0, 5);
         p.note("setText", r->setText(u"one\ntwo"_ts));
         p.span("covers", r.get());
     }},
    {"InsertBefore grows the range", "Range.InsertBefore(Text)",
     [](Probe& p) {
         // "very " adds five characters at 6, so a range that keeps its start and takes them in
         // ends at 15 instead of 10.
         HostRef<HostRange> r = p.range(6, 10);
         p.note("insertBefore", r->insertBefore(u"very "_ts));
         p.span("covers", r.get());
     }},
    {"Delete() removes the text", "Range.Delete()",
     [](Probe& p) { p.note("delete", p.range(0, 6)->deleteText()); }},
    {"Characters: count, item, enumeration", "Characters._NewEnum Next",
     [](Probe& p) {
         // The range 9 to 13 holds four characters: 'a', the paragraph mark, 'g' and 'a'. Item 2
         // is therefore the mark at 10.
         HostRef<HostCharacters> chars;
         p.note("characters", p.range(9, 13)->characters(chars));
         int32_t n = 0;
         p.note("count", chars->count(n), n);
         HostRef<HostRange> second;
         p.note("item", chars->item(2, second));
         p.span("second", second.get());
         HostRef<HostRangeEnumerator> items;
         p.note("enumerate", chars->enumerate(items));
         HostRef<HostRange> batch[3];
         uint32_t fetched = 0;
         p.note("next", items->next(3, batch, fetched), fetched);
         p.span("third", batch[2].get());
         // Three of the four characters are already taken, so this asks for more than remain. Both
         // the status and the number fetched are compared.
         p.note("rest", items->next(3, batch, fetched), fetched);
     }},
    {"Paragraphs, Item(1), its Range, Indent and Outdent", "Paragraph.Indent()",
     [](Probe& p) {
         // The range 12 to 30 starts inside paragraph 2 and ends inside paragraph 3, so it touches
         // two. The first one's own range shows whether it is the whole paragraph or is cut to the
         // range asked about.
         HostRef<HostParagraphs> paragraphs;
         p.note("paragraphs", p.range(12, 30)->paragraphs(paragraphs));
         int32_t n = 0;
         p.note("count", paragraphs->count(n), n);
         HostRef<HostParagraph> first;
         p.note("item", paragraphs->item(1, first));
         HostRef<HostRange> r;
         p.note("range", first->range(r));
         p.span("first", r.get());
         // Two steps in and one out leave a net indent of one level on paragraph 2, the paragraph
         // whose indent the test compares at the end.
         p.note("indent", first->indent());
         p.note("indent", first->indent());
         p.note("outdent", first->outdent());
     }},
    {"Next paragraph, and none after the last", "Range.Next(Unit, Count)",
     [](Probe& p) {
         HostRef<HostRange> next;
         p.note("next", p.range(0, 3)->next(HostUnit::Paragraph, 1, next));
         p.span("next", next.get());
         // The range 40 to 41 lies in the last paragraph. Only the status is logged, since there
         // may be no range to describe.
         HostRef<HostRange> none;
         p.note("after last", p.range(40, 41)->next(HostUnit::Paragraph, 1, none));
     }},
    {"Duplicate is independent", "Range.Duplicate",
     [](Probe& p) {
         HostRef<HostRange> r = p.range(2, 4);
         HostRef<HostRange> copy;
         p.note("duplicate", r->duplicate(copy));
         // Only the copy is moved. The original must still log 2 and 4, otherwise the two share
         // one position.
         p.note("move", copy->setRange(5, 7));
         p.span("original", r.get());
         p.span("copy", copy.get());
     }},
    {"StoryType and Information(37)", "Range.Information(Type)",
     [](Probe& p) {
         int32_t type = 0;
         int32_t mail = 0;
         HostRef<HostRange> r = p.range(0, 1);
         p.note("story", r->storyType(type), type);
         p.note("mail", r->information(kInfoInWordMail, mail), mail);
     }},
    {"Revisions: a tracked deletion", "Revision.Type",
     [](Probe& p) {
         HostRef<HostRevisions> revisions;
         // Covers the deletion that prepare() marked at 6 to 10, so the first revision exists and
         // its range can be read.
         p.note("revisions", p.range(0, 20)->revisions(revisions));
         int32_t n = 0;
         p.note("count", revisions->count(n), n);
         HostRef<HostRevision> first;
         p.note("item", revisions->item(1, first));
         int32_t type = 0;
         p.note("type", first->type(type), type);
         HostRef<HostRange> r;
         p.note("range", first->range(r));
         p.span("deleted", r.get());
     }},
    {"Cells of a table cell and of plain text", "Cell.Range",
     [](Probe& p) {
         HostRef<HostCells> cells;
         // Position 40 lies in "last", the paragraph that prepare() turned into a cell.
         p.note("cells", p.range(40, 41)->cells(cells));
         int32_t n = 0;
         p.note("count", cells->count(n), n);
         HostRef<HostCell> cell;
         p.note("item", cells->item(1, cell));
         HostRef<HostRange> r;
         p.note("range", cell->range(r));
         p.span("cell", r.get());
         HostRef<HostCells> none;
         p.note("plain", p.range(0, 1)->cells(none));
         // Outside a table a host may leave the collection empty as a reference or return one
         // without cells. The count is logged only if there is an object to ask, and the logs
         // differ if the hosts disagree on this.
         if (none) {
             p.note("plain count", none->count(n), n);
         }
     }},
    {"Select makes the selection", "Range.Select()",
     [](Probe& p) {
         p.note("select", p.range(11, 16)->select());
         // Fetched after select(), so the ends read below come from the window's selection and
         // show that the range, 11 to 16 or "gamma", arrived there.
         HostRef<HostSelection> s = p.selection();
         TextPos start = 0;
         TextPos end = 0;
         int32_t type = 0;
         p.note("start", s->start(start), start);
         p.note("end", s->end(end), end);
         p.note("type", s->type(type), type);
     }},
    {"Copy and Paste through the clipboard", "Range.Paste()",
     [](Probe& p) {
         p.note("copy", p.range(0, 5)->copy());
         // An empty range at the start of paragraph 2. Its span after the paste shows whether it
         // grows over the pasted "alpha".
         HostRef<HostRange> at = p.range(11, 11);
         p.note("paste", at->paste());
         p.span("pasted", at.get());
     }},
    {"Case", "Range.Case",
     [](Probe& p) {
         // The second call overlaps the first on purpose. After "ALPHA", toggling 3 to 8 gives
         // "ALPha BEta", so the order of the two lines matters. The result is checked through the
         // final comparison of the story text.
         p.note("upper", p.range(0, 5)->setCase(kCaseUpper));
         p.note("toggle", p.range(3, 8)->setCase(kCaseToggle));
     }},
    {"Selection: range, story, flags", "Selection.Flags",
     [](Probe& p) {
         HostRef<HostSelection> s = p.selection();
         int32_t flags = 0;
         int32_t type = 0;
         HostRef<HostRange> r;
         p.note("story", s->storyType(type), type);
         p.note("range", s->range(r));
         p.span("range", r.get());
         // The flags are read back after writing, so a bit that one host drops or adds by itself
         // shows in the log.
         p.note("setFlags", s->setFlags(kSelectionOvertypeFlag | 1));
         p.note("flags", s->flags(flags), flags);
     }},
    {"Selection: line keys and moves", "Selection.MoveDown(Unit, Count)",
     [](Probe& p) {
         HostRef<HostSelection> s = p.selection();
         TextPos at = 0;
         p.note("moveDown", s->moveDown(HostUnit::Line, 2));
         p.note("start", s->start(at), at);
         p.note("endKey", s->endKey(HostUnit::Line));
         p.note("start", s->start(at), at);
         p.note("homeKey", s->homeKey(HostUnit::Line));
         p.note("start", s->start(at), at);
         // Asks for more lines than there can be above: with four short paragraphs at most three
         // lie over the last. Status and position together show how the hosts treat a move that is
         // cut short.
         p.note("moveUp", s->moveUp(HostUnit::Line, 5));
         p.note("start", s->start(at), at);
         p.note("screen", s->moveDown(HostUnit::Screen, 1));
         p.note("start", s->start(at), at);
     }},
    {"Selection: typing and deleting", "Selection.TypeText(Text)",
     [](Probe& p) {
         HostRef<HostSelection> s = p.selection();
         p.note("typeText", s->typeText(u"new\r"_ts));
         // The selection object was fetched before this line and is used again after it. The
         // deletion hits the right text only if that object follows the window's current
         // selection.
         p.note("select", p.range(0, 2)->select());
         p.note("delete", s->deleteText());
     }},
    {"Bookmarks: add, find, move, delete, and a missing one", "Bookmarks.Add(Name, Range)",
     [](Probe& p) {
         HostRef<HostBookmarks> marks;
         p.note("bookmarks", p.document()->bookmarks(marks));
         HostRef<HostBookmark> added;
         p.note("add", marks->add(u"_TavikGroup_"_ts, p.range(3, 9).get(), added));
         HostRef<HostBookmark> found;
         // Looks the bookmark up by name instead of using the object that add returned, so the
         // name must have been stored with the document.
         p.note("item", marks->item(u"_TavikGroup_"_ts, found));
         TextPos pos = 0;
         int32_t type = 0;
         p.note("start", found->start(pos), pos);
         p.note("end", found->end(pos), pos);
         p.note("story", found->storyType(type), type);
         // The end moves out to 15 before the start moves back to 1, so the bookmark only widens
         // and neither edge crosses the other.
         p.note("setEnd", found->setEnd(15));
         p.note("setStart", found->setStart(1));
         p.note("start", found->start(pos), pos);
         p.note("end", found->end(pos), pos);
         p.note("delete", found->deleteBookmark());
         HostRef<HostBookmark> gone;
         // After the deletion the name is unknown, and both hosts must report that with the same
         // status.
         p.note("gone", marks->item(u"_TavikGroup_"_ts, gone));
     }},
    {"StoryRanges: a story the document lacks", "StoryRanges.Item(Index)",
     [](Probe& p) {
         HostRef<HostStoryRanges> stories;
         p.note("stories", p.document()->storyRanges(stories));
         HostRef<HostRange> none;
         // The document has no footnotes, so the story is missing. The status alone is compared,
         // and the range is not touched.
         p.note("footnotes", stories->item(story::kFootnotes, none));
     }},
    {"Document: content, names, undo and redo", "Document.Undo()",
     [](Probe& p) {
         HostRef<HostDocument> d = p.document();
         HostRef<HostRange> all;
         p.note("content", d->content(all));
         p.span("content", all.get());
         WideString text;
         p.note("fullName", d->fullName(text), text);
         p.note("name", d->name(text), text);
         // The one edit of this operation. The second undo below asks for one step more than was
         // made here, and done tells what each host did with it.
         p.note("edit", p.range(0, 1)->setText(u"A"_ts));
         bool done = false;
         p.note("undo", d->undo(done), done);
         p.note("undo", d->undo(done), done);
         p.note("redo", d->redo(done), done);
     }},
    {"Document: windows and save", "Document.Save(): DocumentBeforeSave fires first",
     [](Probe& p) {
         HostRef<HostDocument> d = p.document();
         HostRef<HostWindows> windows;
         p.note("windows", d->windows(windows));
         int32_t n = 0;
         p.note("count", windows->count(n), n);
         HostRef<HostWindow> first;
         // Goes from the document to its window and back again, which checks the link in both
         // directions before saving.
         p.note("item", windows->item(1, first));
         HostRef<HostDocument> back;
         p.note("document", first->document(back));
         p.note("save", d->save());
     }},
    {"Window: caption, panes, split, point, scroll",
     "Window.GetPoint(Left, Top, Width, Height, Obj)",
     [](Probe& p) {
         HostRef<HostWindow> w = p.window();
         WideString caption;
         p.note("caption", w->caption(caption), caption);
         int32_t box[4] = {};
         p.note("getPoint", w->getPoint(box[0], box[1], box[2], box[3], p.range(6, 7).get()));
         // The four numbers of the rectangle are logged one by one; the status of the call itself
         // is already in the log, so kOk only fills the slot.
         for (int32_t value : box) {
             p.note("box", kOk, value);
         }
         p.note("smallScroll", w->smallScroll(1, 0));
         p.note("smallScroll", w->smallScroll(0, 1));
         // The split has to come before panes are asked for, because the second pane exists only
         // in a split window. Closing it at the end should bring the count down again, and the
         // last line logs that.
         p.note("split", w->setSplit(true));
         HostRef<HostPanes> panes;
         p.note("panes", w->panes(panes));
         int32_t n = 0;
         p.note("count", panes->count(n), n);
         HostRef<HostPane> second;
         p.note("item", panes->item(2, second));
         p.note("activate", second->activate());
         HostRef<HostPane> active;
         p.note("activePane", w->activePane(active));
         p.note("close", active->close());
         p.note("count", panes->count(n), n);
     }},
    {"Application: caption, documents and quit", "Application.Quit()",
     [](Probe& p) {
         WideString caption;
         HostRef<HostDocuments> documents;
         int32_t n = 0;
         p.note("caption", p.application().caption(caption), caption);
         p.note("documents", p.application().documents(documents));
         p.note("count", documents->count(n), n);
         // Quitting comes last, after the reads that need a running application.
         p.note("quit", p.application().quit());
     }},
    {"Document: close", "Document.Close(): DocumentBeforeClose fires first",
     [](Probe& p) {
         p.note("close", p.document()->close());
         // The collection is fetched anew from the application, since the document that was just
         // closed can no longer be asked.
         HostRef<HostDocuments> documents;
         int32_t n = 0;
         p.note("documents", p.application().documents(documents));
         p.note("count", documents->count(n), n);
     }},
};

TEST(WordAdapter, EveryOperationAnswersAsTheInMemoryHostDoes) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.description);
        MemoryPlatform platform;
        MemoryApplication direct(platform);
        // Both documents get the same path and text, because the names and contents are part of
        // what the logs compare.
        HostRef<MemoryDocument> document = direct.addDocument(u"C:\\docs\\notes.docx"_ts);
        ASSERT_TRUE(document->setStoryText(story::kMainText, TextSpan::fromTerminated(kText)));
        prepare(*document);
        (void)document->newWindow();

        FakeWord word;
        // A reference of the test's own, so that the text and indents can still be compared after
        // an operation that closes the document or quits. No window is added here, as opening
        // through the fake already gives one; the next test counts two after a single newWindow().
        HostRef<MemoryDocument> served =
            HostRef<MemoryDocument>::share(&word.open(u"C:\\docs\\notes.docx", kText));
        prepare(*served);
        // Declared after the server and before the adapter. Locals are destroyed in reverse, so
        // the wrappers go first, then the session, then the server.
        WordSession session;
        HostRef<HostApplication> adapted = wrapApplication(session, word.application());
        // Drops the calls made while setting up, so the count checked at the end belongs to the
        // operation alone.
        word.counter().reset();

        Probe expected(direct);
        operation.run(expected);
        Probe seen(*adapted);
        operation.run(seen);

        EXPECT_EQ(seen.log(), expected.log());
        // The log holds only what the operation asked about. Comparing the whole story also
        // catches a change that it did not look at.
        EXPECT_EQ(served->storyText(story::kMainText), document->storyText(story::kMainText));
        EXPECT_EQ(served->indentLevel(story::kMainText, 2),
                  document->indentLevel(story::kMainText, 2));
        // Equal answers could come from another member by a different route. This requires that
        // the server itself counted the named one; the text must match the server's own label
        // exactly.
        EXPECT_GT(word.counter().perMember().count(operation.member), 0u)
            << "never called " << operation.member;
    }
}

/// The same document and window come back as the same host object, as the add-in finds them
/// by address; once released they are forgotten.
TEST(WordAdapter, DocumentsAndWindowsKeepOneWrapperEach) {
    FakeWord word;
    MemoryDocument& served = word.open(u"a.docx", u"text");
    (void)served.newWindow();
    word.placeWindows();
    WordSession session;
    HostRef<HostApplication> application = wrapApplication(session, word.application());
    Probe probe(*application);
    // first is still held when the document is asked for again, so the second walk has to find the
    // existing wrapper instead of making a new one.
    HostRef<HostDocument> first = probe.document();
    HostRef<HostDocument> again = probe.document();
    EXPECT_EQ(first.get(), again.get());
    HostRef<HostWindows> windows;
    HostRef<HostWindow> one;
    HostRef<HostWindow> two;
    HostRef<HostWindow> active;
    ASSERT_TRUE(succeeded(first->windows(windows)));
    ASSERT_TRUE(succeeded(windows->item(1, one)));
    ASSERT_TRUE(succeeded(windows->item(2, two)));
    ASSERT_TRUE(succeeded(first->activeWindow(active)));
    EXPECT_NE(one.get(), two.get());
    // The window added last is the active one. The answer must be the wrapper already known as
    // item 2, although it was reached by a different member.
    EXPECT_EQ(active.get(), two.get());
    HostRef<HostDocument> owner;
    ASSERT_TRUE(succeeded(two->document(owner)));
    EXPECT_EQ(owner.get(), first.get());
}

/// Each member name is asked of the object once per kind; later calls use the cached DISPID.
TEST(WordAdapter, MemberNamesAreLookedUpOncePerKind) {
    FakeWord word;
    (void)word.open(u"a.docx", u"one\ntwo");
    WordSession session;
    HostRef<HostApplication> application = wrapApplication(session, word.application());
    // This row names seven members on its way: Documents, Item on two kinds of object,
    // StoryRanges, SetRange, Start and End. That is why more than 5 lookups are expected from the
    // first run.
    const Operation& spans = kOperations[0];
    Probe probe(*application);
    spans.run(probe);
    // Taken after the first run, when all names the row needs are known. The two further runs use
    // new range objects of the same kind, so a cache kept per object would raise the number.
    const uint32_t learnt = session.ids().lookups();
    spans.run(probe);
    spans.run(probe);
    EXPECT_EQ(session.ids().lookups(), learnt);
    EXPECT_GT(learnt, 5u);
}

/// An object that refuses every call the way a busy or vanished server does.
class RefusingObject final : public FakeObject<RefusingObject> {
public:
    using FakeObject::FakeObject;
    // Just three names are known to this object. Any other, such as SetRange, already fails when
    // its name is looked up.
    static const FakeMember<RefusingObject> kMembers[3];
};

const FakeMember<RefusingObject> RefusingObject::kMembers[3] = {
    {L"Start", [](RefusingObject&, FakeCall&) { return RPC_E_CALL_REJECTED; },
     "a busy server rejects the call"},
    {L"End", [](RefusingObject&, FakeCall&) { return RPC_E_DISCONNECTED; },
     "the object's server is gone"},
    {L"Text", [](RefusingObject&, FakeCall&) { return E_UNEXPECTED; }, "any other failure"},
};

TEST(WordAdapter, AFailingCallIsAFailingStatus) {
    // Declared first, so it is still there when the object that counts into it is released.
    InvokeCounter counter;
    WordSession session;
    WordRange range(session,
                    DispatchObject(new RefusingObject(counter), ComKind::Range, session.ids()));
    // Starts at a value that is not zero so that the reset shows: a failed read must leave 0
    // behind and not the caller's old number.
    TextPos pos = 7;
    EXPECT_EQ(range.start(pos), Status(RPC_E_CALL_REJECTED));
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(range.end(pos), Status(RPC_E_DISCONNECTED));
    WideString text;
    EXPECT_EQ(range.text(text), Status(E_UNEXPECTED));
    // Fails at the name lookup, before any call is made. The total below therefore stays at 3, one
    // each for Start, End and Text.
    EXPECT_EQ(range.setRange(1, 2), Status(DISP_E_UNKNOWNNAME));
    EXPECT_EQ(counter.total(), 3u);
}

/// Records the application events as the add-in's sink receives them.
class RecordingSink final : public ApplicationEventSink {
public:
    // The document is noted by address only, while the window is shared and so stays alive after
    // the event.
    void windowActivate(HostDocument* document, HostWindow* window) override {
        seen.push_back("activate");
        lastDocument = document;
        lastWindow = HostRef<HostWindow>::share(window);
    }
    void documentBeforeClose(HostDocument* document) override {
        seen.push_back("close");
        lastDocument = document;
    }
    void documentBeforeSave(HostDocument* document) override {
        seen.push_back("save");
        lastDocument = document;
    }
    std::vector<std::string> seen;
    // Does not keep the document alive, so it is meant for comparing with a wrapper that the test
    // itself holds.
    HostDocument* lastDocument = nullptr;
    /// Held as the add-in's editor holds it.
    HostRef<HostWindow> lastWindow;
};

TEST(WordAdapter, ApplicationEventsReachTheSinkWithTheSessionsObjects) {
    FakeWord word;
    MemoryDocument& first = word.open(u"a.docx", u"one");
    MemoryDocument& second = word.open(u"b.docx", u"two");
    WordSession session;
    IDispatch* application = word.application();
    HostRef<HostApplication> wrapped = wrapApplication(session, application);
    WordApplicationEvents events(session, application);
    RecordingSink sink;
    ASSERT_TRUE(succeeded(events.advise(&sink)));
    EXPECT_EQ(word.adviseCount(), 1u);
    // Held before the first event. The event can then be matched to this wrapper by address, which
    // shows that the events and the object model draw on the same session.
    HostRef<HostDocument> held = Probe(*wrapped).document();

    word.activate(*first.window(1));
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.lastDocument, held.get());
    HostRef<HostWindow> active;
    ASSERT_TRUE(succeeded(held->activeWindow(active)));
    // The sink still holds the window from the event, so asking for the active window must lead to
    // that same object.
    EXPECT_EQ(sink.lastWindow.get(), active.get());
    word.save(first);
    EXPECT_EQ(sink.lastDocument, held.get());
    word.close(second);
    // Checks the order as well as the number: one entry for each of the three actions, with
    // nothing reported twice.
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"activate", "save", "close"}));

    ASSERT_TRUE(succeeded(events.unadvise()));
    EXPECT_EQ(word.adviseCount(), 0u);
    // The same activation that was reported before. With the connection ended, the count has to
    // stay at 3.
    word.activate(*first.window(1));
    EXPECT_EQ(sink.seen.size(), 3u);
}

} // namespace
} // namespace tavik
