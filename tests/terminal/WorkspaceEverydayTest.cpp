// The terminal in everyday use: ZZ and :wq close the window, the strip names the file and the
// cursor's place, a file keeps its bytes and an indent is saved as blanks, a failed search says
// so, a command's question waits in the strip for its answer.
#include "terminal/ScreenComposer.h"
#include "terminal/Workspace.h"
#include "vocabulary/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace tavik {
namespace {

// Runs a Workspace on a small screen with real files and checks what a user would see and what
// lands on disk. Keys go in through type() or as virtual keys, row() composes the screen afresh
// and gives back one row, and read() fetches the saved bytes. Each test has its own temporary
// directory, and XDG_STATE_HOME points into it, so state files written there go away with it in
// TearDown.
class WorkspaceEverydayTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavik-everyday-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::setenv("XDG_STATE_HOME", (dir_ + "/state").c_str(), 1);
        // Four rows leave three for text and make row 3 the strip, which the tests read by that
        // number; the blanks in the expected strips depend on the 40 columns.
        workspace.resize(40, 4);
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    OpenDocument& openReal(const char* name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return workspace.openFile(path(name), loadTextFile(path(name)));
    }
    std::string read(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    /// Types each character as a key, a capital with Shift; "\r" is Enter, "\x1b" Esc.
    void type(const std::u16string& keys) {
        for (char16_t c : keys) {
            workspace.handleKey(KeyStroke{c, KeyKind::Char, c >= u'A' && c <= u'Z' ? kShift : 0});
        }
    }
    std::u32string row(int32_t r) {
        ScreenGrid grid;
        workspace.compose(grid);
        std::u32string text = grid.rowText(r);
        // For a row of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // result is an empty string.
        return text.substr(0, text.find_last_not_of(U' ') + 1);
    }

    Workspace workspace;
    std::string dir_;
};

TEST_F(WorkspaceEverydayTest, ZzAndWqSaveAndCloseTheWindowAndTheNextOneShows) {
    openReal("a.txt", "a1\n");
    openReal("b.txt", "b1\n");
    // b.txt was opened last and takes the keys, so ZZ saves and closes it and a.txt comes up;
    // closing that one in turn finishes the workspace.
    type(u"xZZ");
    EXPECT_EQ(read("b.txt"), "1\n");
    ASSERT_EQ(workspace.documentCount(), 1);
    EXPECT_EQ(row(0), U"a1");
    type(u"x:wq\r");
    EXPECT_EQ(read("a.txt"), "1\n");
    EXPECT_TRUE(workspace.finished());
}

TEST_F(WorkspaceEverydayTest, TheFirstFileShowsAndEachStripNamesItsFileAndPlace) {
    openReal("a.txt", "one\ntwo\n");
    openReal("b.txt", "b\n");
    // Without this call the screen would show b.txt, the last one opened.
    workspace.showFirstDocument();
    EXPECT_EQ(row(0), U"one");
    type(u"jl");
    EXPECT_EQ(row(3), U"-- NORMAL --                  a.txt 2,2");
    type(u"x");
    // The x leaves "to" with the cursor on the o, so the place is still 2,2. The mark takes four
    // of the filler blanks, and the right end stays where it was.
    EXPECT_EQ(row(3), U"-- NORMAL --              a.txt [+] 2,2");
}

TEST_F(WorkspaceEverydayTest, ACrlfFileKeepsItsBytesAndAnIndentIsSavedAsBlanks) {
    openReal("crlf.txt", "crlf one\r\ncrlf two\r\n");
    // In the story a paragraph ends in a single \r whichever line ending the file had; the save
    // puts the file's own \r\n back.
    EXPECT_EQ(workspace.active().document->storyText(story::kMainText), u"crlf one\rcrlf two\r");
    workspace.handleKey(KeyStroke{kSaveKey, KeyKind::VirtualKey, 0});
    EXPECT_EQ(read("crlf.txt"), "crlf one\r\ncrlf two\r\n");
    type(u"ix\x1bj>>");
    EXPECT_TRUE(workspace.hasUnsavedChanges(workspace.active())) << "an indent is a change";
    workspace.handleKey(KeyStroke{kSaveKey, KeyKind::VirtualKey, 0});
    EXPECT_EQ(read("crlf.txt"), "xcrlf one\r\n    crlf two\r\n") << "the indent as blanks";
}

TEST_F(WorkspaceEverydayTest, BytesThatAreNotUtf8AreWrittenOverOnlyWhenTheUserSaysSo) {
    // The byte E9 opens a three-byte sequence in UTF-8, and a line feed cannot continue it, so the
    // file does not decode.
    openReal("latin1.txt", "caf\xe9\n");
    const TextSpan message = workspace.engine().viewState().statusMessage.span();
    EXPECT_NE(std::u16string(message.data, message.length).find(u"not UTF-8"),
              std::u16string::npos);
    type(u"A!\x1b");
    workspace.handleKey(KeyStroke{kSaveKey, KeyKind::VirtualKey, 0});
    EXPECT_TRUE(workspace.asking());
    type(u"n");
    EXPECT_EQ(read("latin1.txt"), "caf\xe9\n");
    workspace.handleKey(KeyStroke{kSaveKey, KeyKind::VirtualKey, 0});
    type(u"y");
    // The byte that could not be read has become U+FFFD, which is written as EF BF BD; the
    // original byte is lost, hence the question before the save.
    EXPECT_EQ(read("latin1.txt"), "caf\xEF\xBF\xBD!\n");
}

TEST_F(WorkspaceEverydayTest, AFailedSearchSaysPatternNotFound) {
    openReal("a.txt", "abc\n");
    type(u"/zzz\r");
    EXPECT_EQ(row(3), U"Pattern not found: zzz");
    type(u"\x1bn");
    EXPECT_EQ(row(3), U"Pattern not found");
}

TEST_F(WorkspaceEverydayTest, ABackwardsRangeAsksInTheStripAndOnlyYSwapsIt) {
    openReal("a.txt", "1\n2\n3\n4\n");
    std::u16string answers;
    std::vector<std::u32string> strips;
    // The command reads its answer while handleKey is still running, so the keys must come from
    // this source and not from type(). The strip is recorded before each key is handed over, and
    // false means that no key is left.
    workspace.useKeySource([&](KeyStroke& key) {
        strips.push_back(row(3));
        if (answers.empty()) {
            return false;
        }
        key = KeyStroke{answers.front(), KeyKind::Char, 0};
        answers.erase(0, 1);
        return true;
    });
    const std::u32string question = U"Backwards range given, swap? (y/n)";
    for (const char16_t* no : {u"xn", u"\x1b"}) {
        strips.clear();
        answers = no;
        type(u":3,1d\r");
        // One strip is expected for each key read: two for "xn", because x makes the command read
        // again, and one for Esc.
        EXPECT_EQ(strips, std::vector<std::u32string>(std::u16string(no).size(), question))
            << "each key read waits under the question; x is no answer";
        EXPECT_EQ(workspace.active().document->storyText(story::kMainText), u"1\r2\r3\r4\r");
    }
    answers = u"y";
    type(u":3,1d\r");
    // Swapped, 3,1 becomes 1,3 and the delete takes the first three lines, leaving only the
    // fourth.
    EXPECT_EQ(workspace.active().document->storyText(story::kMainText), u"4\r");
    EXPECT_NE(row(3).substr(0, 5), question.substr(0, 5)) << "the question is gone";
    EXPECT_TRUE(answers.empty());
}

} // namespace
} // namespace tavik
