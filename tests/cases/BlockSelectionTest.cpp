// Commands on a column block the user selected in the host, which the case files cannot make,
// and the paragraph indents that > and < change without touching the text.
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

std::u16string joined(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += (i > 0 ? u"\n" : u"") + lines[i];
    }
    return out;
}

struct BlockCase {
    const char* title;
    /// Typed before the block is selected.
    const char16_t* setup;
    const char16_t* keys;
    const char16_t* text;
    LineCol cursor;
};

// Over the lines "abcd", "efgh", "ij", "kl" the block runs from line 1 column 1 to line 3
// column 2: columns 1 and 2, of which line 3 has only column 1.
const BlockCase kBlockCases[] = {
    {"d deletes the block's columns", u"", u"d", u"ad\neh\ni\nkl", {1, 1}},
    {"D deletes from the block's left column to every line's end",
     u"",
     u"D",
     u"a\ne\ni\nkl",
     {1, 0}},
    {"y and P put the block back as a block",
     u"",
     u"\"ay0\"aP",
     u"bcabcd\nfgefgh\njij\nkl",
     {1, 0}},
    {"p puts characters where the block was", u"G\"byl", u"\"bp", u"akd\neh\ni\nkl", {1, 1}},
    {"p puts a block where the block was", u"\"ay<C-V>j", u"\"ap", u"aad\neeh\ni\nkl", {1, 1}},
    {"U makes the block upper case", u"", u"U", u"aBCd\neFGh\niJ\nkl", {1, 1}},
    {"r replaces every character of the block", u"", u"rx", u"axxd\nexxh\nix\nkl", {1, 1}},
    {"J joins the block's lines", u"", u"J", u"abcd efgh ij\nkl", {1, 9}},
};

class BlockSelection : public testing::TestWithParam<BlockCase> {};

TEST_P(BlockSelection, ActsOnTheBlock) {
    const BlockCase& c = GetParam();
    const std::u16string text = u"abcd\nefgh\nij\nkl";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.placeCursor({1, 0});
    session.typeKeys(TextSpan::fromTerminated(c.setup));
    session.placeSelection({1, 1}, {3, 2});
    session.window().setColumnBlock(true);
    session.typeKeys(TextSpan::fromTerminated(c.keys));
    EXPECT_EQ(joined(session.lines()), std::u16string(c.text));
    EXPECT_EQ(session.cursor(), c.cursor)
        << "at " << session.cursor().line << ":" << session.cursor().col;
    EXPECT_STREQ(session.modeName(), "NORMAL");
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(joined(session.lines()), text) << "one undo step";
}

INSTANTIATE_TEST_SUITE_P(Commands, BlockSelection, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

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
    EXPECT_EQ(joined(session.lines()), text);
    session.typeKeys(u"u"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 2) << "one undo step";
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 3), 0);
}

} // namespace
} // namespace tavik
