// Commands on a column block the user selected in the host, which the case files cannot make,
// and the paragraph indents that > and < change without touching the text.
#include "CaseFile.h"
#include "memoryhost/MemoryWindow.h"
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

// One row of the table: keys typed on a selected block and what they must leave. Lines count from
// 1 and columns from 0, so {1, 1} is the b of "abcd".
struct BlockCase {
    const char* title;
    /// Typed before the block is selected.
    const char16_t* setup;
    LineCol blockStart;
    LineCol blockEnd;
    const char16_t* keys;
    const char16_t* text;
    LineCol cursor;
};

// Over the lines "abcd", "efgh", "ij", "klmn" the block B runs from line 1 column 1 to line 3
// column 2: columns 1 and 2, of which line 3 has only column 1.
constexpr LineCol kB1{1, 1};
constexpr LineCol kB2{3, 2};

const BlockCase kBlockCases[] = {
    {"d deletes the block's columns", u"", kB1, kB2, u"d", u"ad\neh\ni\nklmn", {1, 1}},
    {"D deletes from the block's left column to every line's end",
     u"",
     kB1,
     kB2,
     u"D",
     u"a\ne\ni\nklmn",
     {1, 0}},
    {"y and P put the block back as a block",
     u"",
     kB1,
     kB2,
     u"\"ay0\"aP",
     u"bcabcd\nfgefgh\njij\nklmn",
     {1, 0}},
    {"p puts characters where the block was",
     u"G\"byl",
     kB1,
     kB2,
     u"\"bp",
     u"akd\neh\ni\nklmn",
     {1, 1}},
    {"p puts a block where the block was",
     u"\"ay<C-V>j",
     kB1,
     kB2,
     u"\"ap",
     u"aad\neeh\ni\nklmn",
     {1, 1}},
    {"U makes the block upper case", u"", kB1, kB2, u"U", u"aBCd\neFGh\niJ\nklmn", {1, 1}},
    {"r replaces every character of the block",
     u"",
     kB1,
     kB2,
     u"rx",
     u"axxd\nexxh\nix\nklmn",
     {1, 1}},
    {"J joins the block's lines", u"", kB1, kB2, u"J", u"abcd efgh ij\nklmn", {1, 9}},
    {"I types before the block on every line",
     u"",
     kB1,
     kB2,
     u"Ixy<Esc>",
     u"axybcd\nexyfgh\nixyj\nklmn",
     {1, 2}},
    {"I skips the lines too short for the block's left column",
     u"",
     {1, 3},
     {4, 3},
     u"Ix<Esc>",
     u"abcxd\nefgxh\nij\nklmxn",
     {1, 3}},
    {"3I types three times on every line",
     u"",
     kB1,
     kB2,
     u"3Ix<Esc>",
     u"axxxbcd\nexxxfgh\nixxxj\nklmn",
     {1, 3}},
    {"I with a line break still reaches the block's lines",
     u"",
     kB1,
     kB2,
     u"Ix<CR>y<Esc>",
     u"ax\nybcd\nex\nyfgh\nix\nyj\nklmn",
     {2, 0}},
    {"A types after the block and fills the short lines",
     u"",
     kB1,
     kB2,
     u"Axy<Esc>",
     u"abcxyd\nefgxyh\nij xy\nklmn",
     {1, 4}},
    {"c types in place of the block", u"", kB1, kB2, u"cxy<Esc>", u"axyd\nexyh\nixy\nklmn", {1, 2}},
    {"C types in place of the rest of the block's lines",
     u"",
     kB1,
     kB2,
     u"Cxy<Esc>",
     u"axy\nexy\nixy\nklmn",
     {1, 2}},
};

class BlockSelection : public testing::TestWithParam<BlockCase> {};

// The setup keys run first, while there is still a plain cursor, and may yank but not edit: the
// last check wants one u to bring back the starting text, which an edit in the setup would spoil.
TEST_P(BlockSelection, ActsOnTheBlock) {
    const BlockCase& c = GetParam();
    const std::u16string text = u"abcd\nefgh\nij\nklmn";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(TextSpan::fromTerminated(c.setup));
    session.placeSelection(c.blockStart, c.blockEnd);
    session.window().setColumnBlock(true);
    session.typeKeys(TextSpan::fromTerminated(c.keys));
    EXPECT_EQ(joinLines(session.lines()), std::u16string(c.text));
    EXPECT_EQ(session.cursor(), c.cursor)
        << "at " << session.cursor().line << ":" << session.cursor().col;
    EXPECT_STREQ(session.modeName(), "NORMAL");
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(joinLines(session.lines()), text) << "one undo step";
}

INSTANTIATE_TEST_SUITE_P(Commands, BlockSelection, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 // GoogleTest takes only letters, digits and underscores in a
                                 // parameter name, so "d deletes the block's columns" becomes
                                 // d_deletes_the_block_s_columns. Names must also be unique: two
                                 // titles that differ only in punctuation would clash. The cast
                                 // keeps a negative char out of isalnum, where it is undefined.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The block Ctrl-Q makes is the host's column selection, from its first corner to after the
// character of the other, so that the word processor draws it; leaving it ends the column mode.
TEST(BlockSelection, CtrlQShowsTheBlockAsTheHostsColumnSelection) {
    const std::u16string text = u"abcd\nefgh\nij\nklmn";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 2});
    session.typeKeys(u"<C-Q>jh"_ts);
    // Held by reference, so the check after <Esc> reads the pane's state as it is then.
    const PaneView& view = session.window().activePaneModel().view();
    EXPECT_TRUE(view.columnBlock());
    EXPECT_EQ(view.selection().start(), 2);
    EXPECT_EQ(view.selection().end(), 7) << "after f, the block's lower left corner";
    session.typeKeys(u"<Esc>"_ts);
    EXPECT_FALSE(view.columnBlock());
    EXPECT_STREQ(session.modeName(), "NORMAL");
    // > and < on a Ctrl-Q block shift its lines' paragraph indents.
    session.typeKeys(u"gg<C-Q>j>"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 1), 1);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 1);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 3), 0);
    session.typeKeys(u"j<C-Q><"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 1), 1);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 0);
    EXPECT_EQ(joinLines(session.lines()), text);
}

TEST(ShiftCommands, ChangeTheParagraphIndentAndNoCharacter) {
    const std::u16string text = u"one\ntwo\nthree";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(u">j"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 1), 1);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 1);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 3), 0);
    session.typeKeys(u"j>>Vj<"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 1);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 3), 0);
    EXPECT_EQ(joinLines(session.lines()), text);
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 2) << "one undo step";
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 3), 0);
}

} // namespace
} // namespace tavik
