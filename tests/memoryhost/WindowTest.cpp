// Windows, panes and documents: captions, splitting into panes with their own selections and
// platform windows, saving, closing and quitting, and the clipboard.
#include "HostTestSupport.h"
#include "memoryhost/MemoryKeyboard.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {
namespace {

using WindowTest = HostTest;

// Copies by length into a standard string, so captions compare directly with literals.
std::u16string captionOf(HostWindow& w) {
    WideString text;
    EXPECT_EQ(w.caption(text), kOk);
    return std::u16string(text.data(), text.length());
}

TEST_F(WindowTest, NamesAndCaptionsFollowTheWindows) {
    WideString text;
    ASSERT_EQ(doc->fullName(text), kOk);
    EXPECT_EQ(text, u"C:\\Reports\\Annual.docx"_ts);
    ASSERT_EQ(doc->name(text), kOk);
    EXPECT_EQ(text, u"Annual.docx"_ts);
    ASSERT_EQ(app.caption(text), kOk);
    EXPECT_EQ(text, u"Microsoft Word"_ts);
    EXPECT_EQ(captionOf(*window), u"Annual.docx");
    // A second window changes the caption of the first as well, so the number depends on how many
    // windows the document has and cannot be fixed when a window is made.
    HostRef<MemoryWindow> second = doc->newWindow();
    EXPECT_EQ(captionOf(*window), u"Annual.docx:1");
    EXPECT_EQ(captionOf(*second), u"Annual.docx:2");

    HostRef<HostWindows> windows;
    HostRef<HostWindow> item;
    HostRef<HostWindow> active;
    int32_t count = 0;
    ASSERT_EQ(doc->windows(windows), kOk);
    ASSERT_EQ(windows->count(count), kOk);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(windows->item(1, item), kOk);
    // The collection must hand back the very same window object, so pointers are compared, after a
    // cast to the interface type.
    EXPECT_EQ(item.get(), static_cast<HostWindow*>(window.get()));
    EXPECT_EQ(windows->item(3, item), kInvalidArgument);
    ASSERT_EQ(doc->activeWindow(active), kOk);
    // A new window becomes the active one.
    EXPECT_EQ(active.get(), static_cast<HostWindow*>(second.get()));
    HostRef<HostDocument> owner;
    ASSERT_EQ(second->document(owner), kOk);
    EXPECT_EQ(owner.get(), static_cast<HostDocument*>(doc.get()));
}

TEST_F(WindowTest, SplitPanesHaveTheirOwnSelectionAndPlatformWindow) {
    load(u"first line\rsecond line");
    select(3, 3);
    ASSERT_EQ(window->setSplit(true), kOk);
    HostRef<HostPanes> panes;
    int32_t count = 0;
    ASSERT_EQ(window->panes(panes), kOk);
    ASSERT_EQ(panes->count(count), kOk);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(window->activePaneIndex(), 1);

    // Panes are stacked: the second's client area starts below the first's.
    ScreenRect client;
    // A pane is 80 columns by 25 lines with cells of 8 by 16, so 640 by 400. The second pane
    // starts 400 below the origin, and `screenToClient` turns this corner, in place, into y = 0 of
    // that pane.
    ScreenPoint corner{MemoryWindow::kOrigin.x, MemoryWindow::kOrigin.y + 25 * 16};
    ASSERT_TRUE(platform.getClientRect(window->paneWindow(2), client));
    EXPECT_EQ(client.right, 80 * 8);
    EXPECT_EQ(client.bottom, 25 * 16);
    ASSERT_TRUE(platform.screenToClient(window->paneWindow(2), corner));
    EXPECT_EQ(corner.y, 0);

    HostRef<HostPane> second;
    HostRef<HostPane> active;
    ASSERT_EQ(panes->item(2, second), kOk);
    ASSERT_EQ(second->activate(), kOk);
    ASSERT_EQ(window->activePane(active), kOk);
    EXPECT_EQ(active, second);
    EXPECT_EQ(selectionEnds(), (Ends{3, 3})) << "a new pane starts where the first one was";
    // `select` and `selection` work on the active pane, now the second. The first pane's selection
    // has to be read through its view and must still be at 3.
    select(12, 14);
    EXPECT_EQ(endsOf(*selection()), (Ends{12, 14}));
    EXPECT_EQ(window->pane(1)->view().selection().start(), 3);

    // The handle is taken before the close, while pane 2 still exists to be asked for it.
    WindowHandle gone = window->paneWindow(2);
    ASSERT_EQ(second->close(), kOk);
    ASSERT_EQ(panes->count(count), kOk);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(platform.windowExists(gone));
    // The reference keeps the closed pane's object alive, but its calls fail. The remaining pane
    // is active again with the selection it had.
    EXPECT_EQ(second->activate(), kFail);
    EXPECT_EQ(selectionEnds(), (Ends{3, 3}));
    HostRef<HostPane> last;
    ASSERT_EQ(panes->item(1, last), kOk);
    EXPECT_EQ(last->close(), kFail) << "the last pane stays";
    EXPECT_EQ(panes->item(2, last), kInvalidArgument);

    // The log holds the successful calls in order; the refused `activate` and `close` left no
    // entry, nor did loading and selecting.
    const std::vector<HostEvent> expected = {
        {HostOp::WindowSetSplit, u"Annual.docx", 1},
        {HostOp::PaneActivate, u"Annual.docx", 2},
        {HostOp::PaneClose, u"Annual.docx", 2},
    };
    EXPECT_EQ(app.events(), expected);
}

TEST_F(WindowTest, RemovingTheSplitKeepsTheActivePane) {
    ASSERT_EQ(window->setSplit(true), kOk);
    // With the second pane active, removing the split closes the first pane and its platform
    // window. The survivor is renumbered, so the active index becomes 1.
    ASSERT_EQ(window->pane(2)->activate(), kOk);
    WindowHandle first = window->paneWindow(1);
    ASSERT_EQ(window->setSplit(false), kOk);
    EXPECT_EQ(window->paneCount(), 1);
    EXPECT_FALSE(platform.windowExists(first));
    EXPECT_EQ(window->activePaneIndex(), 1);
}

TEST_F(WindowTest, SaveCallsTheHandlerAndCounts) {
    int handled = 0;
    // The handler decides the outcome: it accepts an untouched story, which is a lone mark, and
    // refuses changed text. The refused save returns the handler's status, ran the handler, but is
    // neither counted nor logged.
    doc->setSaveHandler([&](MemoryDocument& d) {
        ++handled;
        return d.storyText(1) == u"\r" ? kOk : kFail;
    });
    ASSERT_EQ(doc->save(), kOk);
    EXPECT_EQ(doc->saveCount(), 1u);
    load(u"changed");
    EXPECT_EQ(doc->save(), kFail);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(doc->saveCount(), 1u);
    EXPECT_EQ(app.events(), (std::vector<HostEvent>{{HostOp::DocumentSave, u"Annual.docx", 0}}));
}

TEST_F(WindowTest, ClosingEndsTheDocumentAndItsWindows) {
    HostRef<HostDocuments> docs;
    int32_t count = 0;
    ASSERT_EQ(app.documents(docs), kOk);
    ASSERT_EQ(docs->count(count), kOk);
    EXPECT_EQ(count, 1);
    // The range, the selection and the pane handle are taken before closing, to show that objects
    // a caller still holds fail with a status once the document has ended.
    HostRef<HostRange> r = range(0, 0);
    HostRef<HostSelection> s = selection();
    WindowHandle pane = window->paneWindow(1);
    ASSERT_EQ(doc->close(), kOk);
    ASSERT_EQ(docs->count(count), kOk);
    EXPECT_EQ(count, 0);
    HostRef<HostDocument> none;
    EXPECT_EQ(docs->item(1, none), kInvalidArgument);
    EXPECT_FALSE(platform.windowExists(pane));
    TextPos pos = 0;
    EXPECT_EQ(r->start(pos), kFail);
    EXPECT_EQ(s->start(pos), kFail);
    EXPECT_EQ(window->smallScroll(1, 0), kFail);
    EXPECT_EQ(doc->save(), kFail);
    EXPECT_EQ(doc->close(), kFail);
    // This call has no status to return, so the failure shows as an empty reference.
    EXPECT_FALSE(doc->newWindow());
    // A typed character, a backspace and the Delete key are each tried, and none may be reported
    // as handled.
    for (KeyStroke key : {KeyStroke{'x', KeyKind::Char, 0}, KeyStroke{kBackspace, KeyKind::Char, 0},
                          KeyStroke{kVkDelete, KeyKind::VirtualKey, 0}}) {
        EXPECT_FALSE(applyHostKey(*doc, *window, key)) << "the closed window took a key";
    }
    ASSERT_EQ(app.quit(), kOk);
    EXPECT_TRUE(app.quitCalled());
    // The failed scroll, save and second close add no entries, so two remain.
    const std::vector<HostEvent> expected = {
        {HostOp::DocumentClose, u"Annual.docx", 0},
        {HostOp::ApplicationQuit, u"Microsoft Word", 0},
    };
    EXPECT_EQ(app.events(), expected);
}

TEST_F(WindowTest, CopyAndPasteGoThroughThePlatformClipboard) {
    load(u"ab\rcd\ref");
    ASSERT_EQ(range(1, 4)->copy(), kOk);
    // Paragraph marks leave as \r\n, the form other programs expect on the clipboard, and turn
    // back into a single \r on pasting.
    EXPECT_EQ(platform.clipboardText(), u"b\r\nc"_ts);

    HostRef<HostRange> target = range(6, 8);
    ASSERT_EQ(target->paste(), kOk);
    EXPECT_EQ(mainText(), u"ab\rcd\rb\rc\r");
    // The target range covers the pasted text afterwards: three characters replace "ef", so 6..8
    // becomes 6..9.
    EXPECT_EQ(endsOf(*target), (Ends{6, 9}));

    platform.putForeignText(u"x\r\ny\nz"_ts);
    target = range(0, 0);
    ASSERT_EQ(target->paste(), kOk);
    EXPECT_EQ(mainText(), u"x\ry\rzab\rcd\rb\rc\r");
    // Foreign text may mix \r\n and \n; both become \r, which leaves five characters.
    EXPECT_EQ(endsOf(*target), (Ends{0, 5}));

    const std::u16string before = mainText();
    // Arms one failure, so it is set again before the copy.
    platform.failNextClipboardOpen();
    EXPECT_EQ(range(0, 1)->paste(), kFail);
    platform.failNextClipboardOpen();
    EXPECT_EQ(range(0, 1)->copy(), kFail);
    // The clipboard must be opened before it can be emptied, and closed again so that the paste
    // can open it.
    ASSERT_TRUE(platform.openClipboard(0));
    ASSERT_TRUE(platform.emptyClipboard());
    ASSERT_TRUE(platform.closeClipboard());
    EXPECT_EQ(range(0, 1)->paste(), kFail) << "no text on the clipboard";
    EXPECT_EQ(mainText(), before);
    bool done = false;
    // The failed pastes left no step, so a single undo takes back the last successful one.
    ASSERT_EQ(doc->undo(done), kOk);
    EXPECT_EQ(mainText(), u"ab\rcd\rb\rc\r") << "a paste is one undo step";
}

} // namespace
} // namespace tavik
