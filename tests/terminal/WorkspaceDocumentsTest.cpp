// The document commands in the terminal: the document list with :ls, :b, :bn, :bp, :bd, gt,
// gT and Ctrl-^, and the file commands :w, :q, :e, :new, :wa, :qa and :xa on real files.
#include "terminal/Workspace.h"
#include "vocabulary/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tavik {
namespace {

// Works on real files in a temporary directory of its own, so that each test can compare what a
// command shows with the bytes on disk.
class WorkspaceDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a modifiable
        // array.
        char pattern[] = "/tmp/tavik-documents-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        workspace.resize(120, 6);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string path(const char* name) const { return dir_ + "/" + name; }
    static void write(const std::string& file, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the next step reads it. An existing file is replaced, which is how tests play
        // another program.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    OpenDocument& openReal(const char* name, const std::string& bytes) {
        write(path(name), bytes);
        return workspace.openFile(path(name), loadTextFile(path(name)));
    }
    /// Types each character as a key, a capital with Shift; "\r" is Enter, "\x1b" Esc.
    void type(const std::u16string& keys) {
        for (char16_t c : keys) {
            // Control characters go in as plain Char keys with their code and no kCtrl.
            workspace.handleKey(KeyStroke{c, KeyKind::Char, c >= u'A' && c <= u'Z' ? kShift : 0});
        }
    }
    std::u16string status() {
        // The span has a pointer and a length, so the copy takes exactly that many units and stays
        // valid when later keys change the message.
        const TextSpan text = workspace.engine().viewState().statusMessage.span();
        return std::u16string(text.data, text.length);
    }
    std::u16string activeName() { return workspace.active().document->baseName(); }
    std::u16string line(uint32_t index) {
        // at() throws for a missing line, so a short listing fails the test instead of reading
        // past the end.
        const WideString& text = workspace.engine().outputLines().at(index);
        return std::u16string(text.data(), text.length());
    }

    Workspace workspace;
    std::string dir_;
};

// Three documents, each met by a key in its window, as the user moves between them.
class DocumentListTest : public WorkspaceDocumentsTest {
protected:
    void SetUp() override {
        // The base creates the directory and has to run first, since openReal builds its paths
        // from it.
        WorkspaceDocumentsTest::SetUp();
        openReal("a.txt", "a1\na2\na3\n");
        type(u"j");
        openReal("b.txt", "b1\nb2\n");
        type(u"l");
        openReal("c.txt", "c1\n");
        type(u"l");
    }
};

TEST_F(DocumentListTest, LsNumbersTheDocumentsInTheOrderFirstMet) {
    type(u":ls\r");
    ASSERT_EQ(workspace.engine().outputLines().size(), 3u);
    EXPECT_EQ(line(0), u"   1 a.txt");
    EXPECT_EQ(line(1), u"   2 b.txt");
    EXPECT_EQ(line(2), u"   3 c.txt");
}

TEST_F(DocumentListTest, BufferSwitchesAndPutsTheCursorWhereTheDocumentWasLeft) {
    type(u":b 1\r");
    EXPECT_EQ(activeName(), u"a.txt");
    EXPECT_EQ(workspace.active().editor->cursorRecord().cursor, (LineCol{2, 0}));
    type(u":b 9\r");
    // A number without an entry is reported and the active document stays.
    EXPECT_EQ(status(), u"Buffer does not exist");
    EXPECT_EQ(activeName(), u"a.txt");
}

TEST_F(DocumentListTest, NextAndPreviousWrapAroundTheList) {
    struct Case {
        const char16_t* keys;
        const char16_t* name;
    };
    // From c.txt, the third entry.
    const Case cases[] = {
        {u":bn\r", u"a.txt"}, {u":bp\r", u"c.txt"}, {u":n 2\r", u"b.txt"},
        {u"gT", u"a.txt"},    {u"gt", u"b.txt"},    {u":N\r", u"a.txt"},
    };
    // Each case starts where the one before ended: c, a, c, b, a, b, a. The count in ":n 2" wraps
    // too: two steps on from entry 3 pass entry 1 and stop at entry 2.
    for (const Case& c : cases) {
        type(c.keys);
        EXPECT_EQ(activeName(), c.name) << "after " << std::u16string(c.keys).size() << " keys";
    }
}

TEST_F(DocumentListTest, CtrlCaretGoesBackToTheDocumentUsedBefore) {
    // This makes c.txt the document used before, so the two bare Ctrl-^ swap between c.txt and
    // a.txt.
    type(u":b 1\r");
    type(u"\x1e");
    EXPECT_EQ(activeName(), u"c.txt");
    type(u"\x1e");
    EXPECT_EQ(activeName(), u"a.txt");
    // A count picks the entry by its number instead of going back.
    type(u"2\x1e");
    EXPECT_EQ(activeName(), u"b.txt");
}

TEST_F(DocumentListTest, BdWithANumberOnlyForgetsTheEntry) {
    type(u":bd 2\r");
    EXPECT_EQ(status(), u"Removed from buffer list but not closed");
    // The list and the open documents are separate: three stay open while the list drops to two,
    // and c.txt moves up from number 3 to 2.
    EXPECT_EQ(workspace.documentCount(), 3);
    type(u":ls\r");
    ASSERT_EQ(workspace.engine().outputLines().size(), 2u);
    EXPECT_EQ(line(1), u"   2 c.txt");
}

TEST_F(DocumentListTest, BdWithoutANumberClosesTheDocument) {
    // c.txt is active and unchanged, so no question holds up the closing.
    type(u":bd\r");
    EXPECT_EQ(workspace.documentCount(), 2);
}

// The terminal decodes a file into its story a line at a time, keeping the bytes only when the
// text cannot give them back; what it opens and saves is what decoding it whole gives.
TEST_F(WorkspaceDocumentsTest, AFileDecodedAsItOpensIsTheFileDecodedWhole) {
    // The samples cover LF, CRLF, mixed and lone CR line ends, a missing last line end, a byte
    // order mark, bytes that are not valid UTF-8 (a lone E9, an encoded surrogate), an empty file
    // and blank lines at the end.
    const char* const files[] = {
        "one\ntwo \xc3\xa9\n",
        "a\r\nb\r\n",
        "no end",
        "a\nb\r\nc\rd\n",
        "one\rtwo",
        "\xEF\xBB\xBFx\n",
        "caf\xe9\nok",
        "",
        "\n",
        "\r",
        "a\n\n\n",
        "\xED\xA0\x80\n",
    };
    for (const char* bytes : files) {
        SCOPED_TRACE(bytes);
        write(path("f.txt"), bytes);
        // The two windows differ in their loader: readTextFile here, loadTextFile for the other.
        // This reference is still used after the second openFile, so opening a document must not
        // move those already open.
        OpenDocument& decoded = workspace.openFile(path("f.txt"), readTextFile(path("f.txt")));
        OpenDocument& whole = workspace.openFile(path("f.txt"), loadTextFile(path("f.txt")));
        EXPECT_EQ(decoded.document->storyText(story::kMainText),
                  whole.document->storyText(story::kMainText));
        bool lossy = false;
        // The unedited round trip has to be checked before the insertion below changes both texts.
        EXPECT_EQ(savedBytes(decoded, lossy), bytes);
        EXPECT_EQ(savedBytes(whole, lossy), bytes);
        EXPECT_EQ(decoded.format->badBytes, whole.format->badBytes);
        // An edited first line is written in the file's common line end by both.
        for (OpenDocument* document : {&decoded, &whole}) {
            ASSERT_TRUE(document->document->insertText(story::kMainText, 0, u"Z"_ts));
        }
        EXPECT_EQ(savedBytes(decoded, lossy), savedBytes(whole, lossy));
    }
}

TEST_F(WorkspaceDocumentsTest, LsMarksADocumentWhoseFileAnotherWindowHolds) {
    openReal("a.txt", "one\n");
    // A key in the first window gives it entry 1; the l before :ls does the same for the second,
    // which is the 2 in "(also 2)".
    type(u"l");
    workspace.openFile(path("a.txt"), loadTextFile(path("a.txt")));
    type(u"l:ls\r");
    ASSERT_EQ(workspace.engine().outputLines().size(), 2u);
    EXPECT_EQ(line(0), u"   1 a.txt (also 2)");
}

TEST_F(WorkspaceDocumentsTest, WriteSavesThroughTheCarefulSave) {
    openReal("a.txt", "one\n");
    type(u"x:w\r");
    EXPECT_EQ(read(path("a.txt")), "ne\n");
    // Another program changed the file: the save asks first.
    write(path("a.txt"), "other\n");
    // This x leaves "e" in the window, so the file still reading "other" shows that the answer n
    // stopped the write.
    type(u"x:w\r");
    EXPECT_TRUE(workspace.asking());
    type(u"n");
    EXPECT_EQ(read(path("a.txt")), "other\n");
}

TEST_F(WorkspaceDocumentsTest, WriteWithAFileNameWritesACopyAndNeverReplacesWithoutBang) {
    openReal("a.txt", "one\n");
    // The name holds spaces, a semicolon and a star: everything after ":w " has to be taken as one
    // literal file name, with no shell reading it.
    const std::u16string copy = toUtf16(path("copy; rm -rf *"));
    type(u":w " + copy + u"\r");
    EXPECT_EQ(read(path("copy; rm -rf *")), "one\n");
    // The x makes the window's text differ from the copy, so a replaced file would show as "ne".
    type(u"x:w " + copy + u"\r");
    EXPECT_EQ(read(path("copy; rm -rf *")), "one\n") << "an existing file is not replaced";
    type(u":w! " + copy + u"\r");
    EXPECT_EQ(read(path("copy; rm -rf *")), "ne\n");
    // Writing to another name leaves the document's own file as it was, though the window has been
    // edited.
    EXPECT_EQ(read(path("a.txt")), "one\n");
}

TEST_F(WorkspaceDocumentsTest, QuitAsksAboutUnsavedTextAndQuitBangDoesNot) {
    openReal("a.txt", "one\n");
    openReal("b.txt", "two\n");
    // The keys go to b.txt, opened last, so it is the one with unsaved text.
    type(u"x:q\r");
    EXPECT_TRUE(workspace.asking());
    EXPECT_EQ(status(), u"Save changes to \"" + toUtf16(path("b.txt")) + u"\"? (y/n, Esc cancels)");
    type(u"\x1b");
    EXPECT_EQ(workspace.documentCount(), 2);
    // The x is thrown away with the document, and b.txt keeps its old bytes.
    type(u":q!\r");
    EXPECT_EQ(workspace.documentCount(), 1);
    EXPECT_EQ(read(path("b.txt")), "two\n");
}

TEST_F(WorkspaceDocumentsTest, EditAsksForAFileNameOrOpensTheOneGiven) {
    openReal("a.txt", "one\n");
    write(path("b.txt"), "two\n");
    type(u":e\r");
    EXPECT_TRUE(workspace.asking());
    // The name is typed with a slip: the backspace takes the last x of "b.txx" away and t makes it
    // "b.txt".
    type(toUtf16(path("b.txx")) + u"\bt\r");
    ASSERT_EQ(workspace.documentCount(), 2);
    EXPECT_EQ(activeName(), u"b.txt");
    type(u":e " + toUtf16(path("new.txt")) + u"\r");
    EXPECT_EQ(workspace.documentCount(), 3);
    // The file does not exist yet, so the name opens an empty document marked as new.
    EXPECT_EQ(status(), u"\"" + toUtf16(path("new.txt")) + u"\" [New]");
}

TEST_F(WorkspaceDocumentsTest, NewOpensAnEmptyDocumentThatWriteNames) {
    openReal("a.txt", "one\n");
    type(u":new\r");
    ASSERT_EQ(workspace.documentCount(), 2);
    EXPECT_EQ(activeName(), u"Untitled 1");
    type(u"ihi\x1b:w\r");
    EXPECT_EQ(status(), u"\"Untitled 1\" has no file; :w FILE gives it one");
    type(u":w " + toUtf16(path("named.txt")) + u"\r");
    // The document never had a file, and its save ends the last line with a line feed.
    EXPECT_EQ(read(path("named.txt")), "hi\n");
}

TEST_F(WorkspaceDocumentsTest, WriteAllThenQuitAllActOnEveryDocument) {
    openReal("a.txt", "one\n");
    // The edit has to come before b.txt is opened, because keys reach the active document.
    type(u"x");
    openReal("b.txt", "two\n");
    type(u"x:wa\r");
    EXPECT_EQ(read(path("a.txt")), "ne\n");
    EXPECT_EQ(read(path("b.txt")), "wo\n");
    // After :wa nothing is unsaved, so :qa ends without a question.
    type(u":qa\r");
    EXPECT_TRUE(workspace.finished());
}

TEST_F(WorkspaceDocumentsTest, XallSavesThenCloses) {
    openReal("a.txt", "one\n");
    type(u"x");
    openReal("b.txt", "two\n");
    type(u"x:xa\r");
    EXPECT_TRUE(workspace.finished());
    EXPECT_EQ(read(path("a.txt")), "ne\n");
    EXPECT_EQ(read(path("b.txt")), "wo\n");
}

TEST_F(WorkspaceDocumentsTest, FileShowsTheNameLinesPercentageAndStory) {
    std::string text;
    for (int i = 1; i <= 40; ++i) {
        text += "line\n";
    }
    openReal("a.txt", text);
    type(u"9j:f\r");
    EXPECT_EQ(status(), u"\"a.txt\" 40 lines --25%-- (story 1)");
}

} // namespace
} // namespace tavik
