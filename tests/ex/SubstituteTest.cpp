// What the case files cannot say of :s and :g: bad input that must change nothing, very long
// lines and replacements that make thousands of lines, the question the confirm flag asks, and
// the errors a :g walk collects on its way.
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

std::u16string text(const WideString& s) {
    return std::u16string(s.data(), s.length());
}

TextSpan span(const std::u16string& s) {
    return TextSpan(s.data(), static_cast<uint32_t>(s.size()));
}

/// Types an ex line given as plain text, escaping what key notation would read.
void typeExLine(MemorySession& session, const std::u16string& line) {
    // The colon and the closing CR are key notation and are added outside the loop, past the
    // escaping. Inside it a < could start a key name and a backslash an escape: the text s/a\(/
    // goes out as s/a\\(/ and arrives as it was given.
    std::u16string keys = u":";
    for (const char16_t ch : line) {
        if (ch == u'<') {
            keys += u"<lt>";
        } else if (ch == u'\\') {
            keys += u"\\\\";
        } else {
            keys += ch;
        }
    }
    keys += u"<CR>";
    session.typeKeys(span(keys));
}

struct BadLine {
    const char16_t* line;
    const char16_t* status;
};

TEST(Substitute, BadInputChangesNothingAndSaysWhy) {
    const BadLine cases[] = {
        {u"s/a\\(/x/", u"substitute: regex syntax error"},
        {u"s/a\\{/x/", u"substitute: regex syntax error"},
        {u"s/a\\{", u"substitute: regex syntax error"},
        {u"s/[a/x/", u"substitute: regex syntax error"},
        {u"s/\\)/x/", u"substitute: regex syntax error"},
        {u"s//x/", u"substitute: last search string: empty regex"},
        {u"s", u"substitute: last search string: empty regex"},
        {u"&", u"substitute: empty regex"},
        {u"&&", u"substitute: empty regex"},
        {u"g", u"Regular expression missing from global"},
        {u"g/\\(/d", u"substitute: regex syntax error"},
        {u"v//d", u"substitute: last search string: empty regex"},
        {u"s/zzz/y/", u"Pattern not found"},
        {u"g/zzz/d", u"Pattern not found"},
        {u"v/a/d", u"Pattern found in every line"},
        {u"s/a/b/ 2 x", u"Trailing characters"},
        {u"&r", u"substitute: last search string: empty regex"},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(
            std::string(bad.line, bad.line + std::char_traits<char16_t>::length(bad.line)));
        // A new session for each case: the ones that expect an empty regex hold only while no
        // search or substitution has gone before, which a shared session could not promise.
        MemorySession session(u"abc\nabd"_ts);
        typeExLine(session, bad.line);
        EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"abc", u"abd"}));
        EXPECT_EQ(session.status(), bad.status);
        // Zero here means that no undo group is left open when the command fails.
        EXPECT_EQ(session.editor().undoDepth(), 0);
    }
}

TEST(Substitute, AReplacementEndingInABackslashKeepsIt) {
    MemorySession session(u"ab"_ts);
    typeExLine(session, u"s/a/x\\");
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"x\\b"}));
}

TEST(Substitute, ALineOf511UnitsDoublesWhole) {
    const std::u16string line(511, u'a');
    MemorySession session(span(line));
    typeExLine(session, u"s/a/bb/g");
    ASSERT_EQ(session.lines().size(), 1u);
    // Each of the 511 matches turns one unit into two, 1022 in all, so a result cut short or a
    // missed last match would show.
    EXPECT_EQ(session.lines()[0], std::u16string(1022, u'b'));
    EXPECT_EQ(session.status(), u"511 substitutions on 1 line");
}

TEST(Substitute, AnExLineLongerThanTheCommandLineIsCutAndChangesNothing) {
    MemorySession session(u"abc"_ts);
    // The pattern runs past the 511 units the line keeps, so it never closes.
    typeExLine(session, u"s/" + std::u16string(600, u'a') + u"/x/");
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"abc"}));
}

TEST(Substitute, ThousandsOfLineBreaksAreOneUndoStep) {
    std::u16string doc;
    for (int i = 0; i < 40; ++i) {
        doc += (i == 0 ? u"" : u"\n");
        doc += u"aaaaaaaaaa";
    }
    MemorySession session(span(doc));
    typeExLine(session, u"%s/a/\\r\\r\\r\\r\\r/g");
    // Each of the 40 times 10 matches becomes five breaks, 2000 in all, and each break adds one
    // line to the 40 there were: 2040.
    EXPECT_EQ(session.lines().size(), 40u * 10u * 5u + 40u);
    // Both numbers count the text as it was: 400 matches on 40 lines, not the 2040 lines there are
    // now.
    EXPECT_EQ(session.status(), u"400 substitutions on 40 lines");
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(session.lines().size(), 40u);
    EXPECT_EQ(session.lines()[39], u"aaaaaaaaaa");
}

TEST(Substitute, ConfirmAsksInTheStatusLineWithTheMatchSelected) {
    MemorySession session(u"abc abc"_ts);
    session.typeKeys(u":s/b/X/gc<CR>"_ts);
    // typeKeys returns with the command half done. The engine holds the question, and the next key
    // typed goes to it as the answer instead of running as a command.
    EXPECT_TRUE(session.engine().questionPending());
    EXPECT_EQ(session.status(), u"replace with X (y/n/a/q/l)?");
    // Fetched once and read again after the first answer, so it has to follow the window's
    // selection rather than be a copy of it.
    HostRef<HostSelection> selection;
    ASSERT_TRUE(succeeded(session.window().selection(selection)));
    TextPos start = 0;
    TextPos end = 0;
    ASSERT_TRUE(succeeded(selection->start(start)));
    ASSERT_TRUE(succeeded(selection->end(end)));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    // The line's undo group stays open while it asks.
    EXPECT_EQ(session.editor().undoDepth(), 1);
    session.typeKeys(u"y"_ts);
    ASSERT_TRUE(succeeded(selection->start(start)));
    // X is as long as b, so the second match is still at offset 5 of abc abc; a longer replacement
    // would move it.
    EXPECT_EQ(start, 5);
    session.typeKeys(u"y"_ts);
    EXPECT_FALSE(session.engine().questionPending());
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"aXc aXc"}));
    EXPECT_EQ(session.editor().undoDepth(), 0);
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"abc abc"}));
}

TEST(Global, EveryFailingLineIsListedAndTheLastStaysInTheStatusLine) {
    MemorySession session(u"a1\nb1\na2\na3"_ts);
    session.engine().options().setValue(OptionId::Wrapscan, false);
    // a1 has no b above it; a2 deletes b1; then a3 (now line 3) has none left.
    session.typeKeys(u":g/a/?b?d<CR>"_ts);
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"a1", u"a2", u"a3"}));
    const auto& lines = session.engine().outputLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text(lines[0]), u"line 1: Pattern not found");
    EXPECT_EQ(text(lines[1]), u"line 3: Pattern not found");
    EXPECT_EQ(session.status(), u"Pattern not found");
    session.typeKeys(u"<Esc>u"_ts);
    EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"a1", u"b1", u"a2", u"a3"}));
}

TEST(Global, AloneItPrintsTheMatchingLines) {
    MemorySession session(u"foo\nbar\nfood"_ts);
    session.typeKeys(u":g/foo/<CR>"_ts);
    const auto& lines = session.engine().outputLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text(lines[0]), u"foo");
    EXPECT_EQ(text(lines[1]), u"food");
}

TEST(Global, LeavesNoMarkerBookmarksBehind) {
    MemorySession session(u"a\nb\na"_ts);
    session.typeKeys(u":g/a/s/a/x/<CR>"_ts);
    HostRef<HostBookmarks> bookmarks;
    ASSERT_TRUE(succeeded(session.document().bookmarks(bookmarks)));
    HostRef<HostBookmark> marker;
    EXPECT_TRUE(failed(bookmarks->item(u"_Tavik_MarkBank_0_0_"_ts, marker)));
    EXPECT_TRUE(failed(bookmarks->item(u"_Tavik_MarkBank_0_1_"_ts, marker)));
}

// printed is the complete output, so an empty list says that nothing may be printed.
struct PrintRow {
    const char16_t* line;
    std::vector<std::u16string> printed;
    const char* description;
};

TEST(Substitute, ThePrintFlagsShowTheLastLineChanged) {
    // Compared with vim, whose :number pads to fewer columns.
    const PrintRow rows[] = {
        {u"%s/x/y/p", {u"b y"}, "p prints the last line changed only"},
        {u"%s/x/y/#", {u"     2 b y"}, "# with its number, as :nu"},
        {u"%s/x/y/l", {u"b y$"}, "l as :list shows it"},
        {u"%s/x/y/l#", {u"     2 b y$"}, "the two together"},
        {u"1s/x/y/l", {u"a^Iy x$"}, "a tab as ^I"},
        {u"g/x/s/x/y/p", {u"a\ty x", u"b y"}, "under :g each line changed"},
        {u"%s/x/y/np", {}, "nothing with n, which changes no line"},
        {u"%s/z/y/p", {}, "nothing without a match"},
    };
    for (const PrintRow& row : rows) {
        SCOPED_TRACE(row.description);
        MemorySession session(u"a\tx x\nb x"_ts);
        typeExLine(session, row.line);
        std::vector<std::u16string> printed;
        for (const WideString& line : session.engine().outputLines()) {
            printed.push_back(text(line));
        }
        EXPECT_EQ(printed, row.printed);
    }
}

} // namespace
} // namespace tavik
