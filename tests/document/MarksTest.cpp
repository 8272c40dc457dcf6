/*
 * Checks that named marks and mark banks keep pointing at the same text while the story around
 * them is edited. Places are set through the editor or a bank, the text is changed by the document
 * model or straight in the host, and the places are read back. The direct host edit is followed by
 * validateCaches() before reading. Editor marks count lines from 1, while MarkBank takes lines
 * from 0.
 */
#include "document/MarkBank.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Returns {0, 0} when the mark cannot be read, which no real mark gives because lines start at 1;
// story is then left as it was.
LineCol mark(HostFixture& f, WideChar name, int32_t* story = nullptr) {
    int32_t s = 0;
    LineCol lc{0, 0};
    if (!f.editor().markLineCol(name, s, lc)) {
        return LineCol{0, 0};
    }
    if (story != nullptr) {
        *story = s;
    }
    return lc;
}

TEST(Marks, FollowEditsMadeAroundThem) {
    HostFixture f(u"one\ntwo three\nfour");
    TextDocument doc = f.main();
    f.editor().setMark(u'a', 1, LineCol{2, 4});
    f.editor().setMark(u'b', 1, LineCol{2, 1});
    ASSERT_TRUE(succeeded(doc.splitLine(LineCol{1, 0})));
    EXPECT_EQ(mark(f, u'a'), (LineCol{3, 4})) << "a line inserted above";
    ASSERT_TRUE(succeeded(doc.deleteRange(LineCol{3, 0}, LineCol{3, 2})));
    EXPECT_EQ(mark(f, u'a'), (LineCol{3, 2}));
    EXPECT_EQ(mark(f, u'b'), (LineCol{3, 0})) << "inside deleted text: the deletion point";
    f.host().insertText(1, 0, u"typed "_ts);
    f.editor().validateCaches();
    EXPECT_EQ(mark(f, u'a'), (LineCol{3, 2})) << "an edit on another line leaves the column";
}

TEST(Marks, NamesOutsideTheTableAreRefused) {
    HostFixture f(u"text");
    for (WideChar name : {u'A', u'0', u'!', u'\0', u'\u00e9'}) {
        EXPECT_TRUE(failed(f.editor().placeMark(name, 1, LineCol{1, 1})));
        EXPECT_EQ(mark(f, name), (LineCol{0, 0}));
        EXPECT_FALSE(WindowEditor::isMarkName(name));
    }
    for (WideChar name : {u'a', u'z', u'^', u'[', u']', u'.', u'<', u'>'}) {
        EXPECT_TRUE(WindowEditor::isMarkName(name));
    }
    EXPECT_EQ(mark(f, u'q'), (LineCol{0, 0})) << "unset";
    f.editor().setMark(u'q', 1, LineCol{1, 2});
    f.editor().deleteMark(u'q');
    EXPECT_EQ(mark(f, u'q'), (LineCol{0, 0}));
}

TEST(Marks, MoveBetweenStories) {
    HostFixture f(u"main text");
    f.host().setStoryText(story::kPrimaryHeader, u"header"_ts);
    f.editor().setMark(u'a', 1, LineCol{1, 5});
    // Reusing the name replaces the first place, even across stories.
    f.editor().setMark(u'a', story::kPrimaryHeader, LineCol{1, 2});
    int32_t story = 0;
    EXPECT_EQ(mark(f, u'a', &story), (LineCol{1, 2}));
    EXPECT_EQ(story, story::kPrimaryHeader);
}

TEST(MarkBank, EntriesFollowLinesAndStayInTheirStory) {
    HostFixture f(u"a\nb\nc\nd");
    MarkBank bank(f.editor(), 1);
    MarkBank second(f.editor(), 1);
    EXPECT_NE(bank.bankNumber(), second.bankNumber());
    for (int32_t line = 0; line < 4; ++line) {
        ASSERT_TRUE(succeeded(bank.add(MatchPos{line, 0})));
    }
    EXPECT_EQ(std::u16string(bank.entryName(3).data(), bank.entryName(3).length()),
              u"_Tavik_MarkBank_" + std::u16string(1, u'0' + bank.bankNumber()) + u"_3_");
    // Joining the first two lines takes line d from 3 to 2, counted from 0.
    ASSERT_TRUE(succeeded(f.main().joinWithNext(1)));
    MatchPos pos;
    ASSERT_TRUE(bank.get(3, pos));
    EXPECT_EQ(pos, (MatchPos{2, 0})) << "the line moved up";
    EXPECT_FALSE(bank.get(4, pos));
    ASSERT_TRUE(succeeded(f.editor().deleteBookmark(bank.entryName(2).span())));
    EXPECT_FALSE(bank.get(2, pos)) << "a vanished bookmark";
    MarkBank header(f.editor(), story::kPrimaryHeader);
    f.host().setStoryText(story::kPrimaryHeader, u"h"_ts);
    ASSERT_TRUE(succeeded(header.add(MatchPos{0, 0})));
    ASSERT_TRUE(header.get(0, pos));
    ASSERT_TRUE(succeeded(f.editor().deleteBookmark(header.entryName(0).span())));
    (void)f.editor().setBookmark(header.entryName(0).span(), 1, LineCol{1, 0});
    // The bookmark exists again under the same name, but in story 1 instead of the header, so the
    // bank must refuse it.
    EXPECT_FALSE(header.get(0, pos)) << "moved into another story";
}

} // namespace
} // namespace tavik
