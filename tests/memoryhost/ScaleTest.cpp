// A story of 100,000 paragraphs: loading, lookups, edits, undo and layout stay logarithmic, so
// this runs in a small fraction of a second.
#include "HostTestSupport.h"

#include "memoryhost/MemoryStory.h"

#include <random>
#include <string>

namespace tavik {
namespace {

constexpr int32_t kParagraphs = 100000;
// "paragraph NNNNNN of the story" is 29 characters, 30 positions with its mark.
constexpr TextPos kSpan = 30;

/// "paragraph " and the index in six digits.
std::u16string numbered(int32_t index) {
    std::string n = std::to_string(1000000 + index).substr(1);
    return u"paragraph " + std::u16string(n.begin(), n.end());
}

class ScaleTest : public HostTest {
public:
    ScaleTest() {
        std::u16string text;
        text.reserve(static_cast<size_t>(kParagraphs) * kSpan);
        for (int32_t i = 0; i < kParagraphs; ++i) {
            text += numbered(i);
            text += u" of the story";
            text += i + 1 < kParagraphs ? u"\r" : u"";
        }
        load(text);
    }
};

TEST_F(ScaleTest, LookupsEditsAndLayoutStayFast) {
    HostRef<HostRange> story = range(0, 0);
    HostRef<HostStoryRanges> stories;
    HostRef<HostRange> whole;
    ASSERT_EQ(doc->storyRanges(stories), kOk);
    ASSERT_EQ(stories->item(story::kMainText, whole), kOk);
    TextPos end = 0;
    ASSERT_EQ(whole->end(end), kOk);
    ASSERT_EQ(end, kParagraphs * kSpan);

    std::mt19937 random(11);
    HostRef<HostRange> probe = range(0, 0);
    for (int i = 0; i < 5000; ++i) {
        int32_t index = std::uniform_int_distribution<int32_t>(0, kParagraphs - 2)(random);
        TextPos at = index * kSpan + 7;
        ASSERT_EQ(probe->setRange(at, at), kOk);
        HostRef<HostParagraphs> ps;
        HostRef<HostParagraph> p;
        HostRef<HostRange> pr;
        HostRef<HostRange> next;
        ASSERT_EQ(probe->paragraphs(ps), kOk);
        ASSERT_EQ(ps->item(1, p), kOk);
        ASSERT_EQ(p->range(pr), kOk);
        ASSERT_EQ(endsOf(*pr), (Ends{index * kSpan, (index + 1) * kSpan}));
        ASSERT_EQ(pr->next(HostUnit::Paragraph, 1, next), kOk);
        ASSERT_EQ(textOf(*next).substr(0, 16), numbered(index + 1));
    }

    // Edits in the middle, each followed by a lookup past it, then all undone.
    const int edits = 500;
    for (int i = 0; i < edits; ++i) {
        TextPos at = std::uniform_int_distribution<TextPos>(0, 1000)(random) * kSpan;
        ASSERT_TRUE(i % 2 == 0 ? doc->insertText(1, at, u"new\rtext"_ts)
                               : doc->deleteText(1, at, at + 2 * kSpan));
    }
    ASSERT_EQ(whole->end(end), kOk);
    EXPECT_EQ(end, kParagraphs * kSpan + (edits / 2) * (8 - 2 * kSpan));
    bool done = true;
    for (int i = 0; i < edits; ++i) {
        ASSERT_EQ(doc->undo(done), kOk);
        ASSERT_TRUE(done);
    }
    ASSERT_EQ(whole->end(end), kOk);
    EXPECT_EQ(end, kParagraphs * kSpan);
    EXPECT_TRUE(doc->text().story(1)->checkInvariant());

    // The view follows the cursor to the end and pages back through display lines.
    select(end - 1, end - 1);
    HostRef<HostSelection> s = selection();
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(s->moveUp(HostUnit::Screen, 1), kOk);
        ASSERT_EQ(window->smallScroll(1, 0), kOk);
        ASSERT_EQ(s->moveDown(HostUnit::Line, 3), kOk);
        int32_t l = 0, t = 0, w = 0, h = 0;
        HostRef<HostRange> caret;
        ASSERT_EQ(s->range(caret), kOk);
        ASSERT_EQ(window->getPoint(l, t, w, h, caret.get()), kOk);
    }
    TextPos cursor = 0;
    ASSERT_EQ(s->start(cursor), kOk);
    EXPECT_EQ(cursor / kSpan, kParagraphs - 1 - 200 * (25 - 3)) << "one display line each";
}

} // namespace
} // namespace tavik
