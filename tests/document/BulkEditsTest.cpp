// Runs of edits down a story, as ex commands over ranges make them: the text they leave, the
// caches checked against the host after each, and the story read about once for the whole run.
#include "support/CacheChecker.h"
#include "support/HostFixture.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tavik {
namespace {

// The span is built on the string's own buffer, so the string must outlive every use of it.
TextSpan spanOf(const std::u16string& text) {
    return TextSpan(text.data(), static_cast<uint32_t>(text.size()));
}

// Each problem is added as a non-fatal failure, so one check lists them all, and the label tells
// which stage of the test it belongs to.
void expectHonest(HostFixture& f, const std::string& when) {
    for (const std::string& p : checkCaches(f.editor())) {
        ADD_FAILURE() << when << ": " << p;
    }
}

std::vector<std::u16string> numberedLines(uint32_t count) {
    std::vector<std::u16string> lines;
    for (uint32_t i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // The digits are plain ASCII, so widening them one by one gives the same characters in
        // UTF-16.
        lines.push_back(u"line " + std::u16string(n.begin(), n.end()) + u" of the story");
    }
    return lines;
}

TEST(BulkEdits, ReplacementsDownTheStoryFollowTheTextAndReadItOnce) {
    std::vector<std::u16string> model = numberedLines(3000);
    HostFixture f(joinedLines(model));
    TextDocument doc = f.main();
    // A fixed seed makes every run perform the same edits.
    std::mt19937 rng(7);
    const std::u16string withs[] = {u"", u"X", u"longer text", u"\t"};
    // Building the fixture makes host calls too, and they must not count against the limits below.
    f.app().resetCallCounts();
    uint64_t checkerCalls = 0;
    uint32_t checkerReads = 0;
    for (uint32_t line = 1; line <= model.size(); ++line) {
        // Several edits in one line, left to right as :s//g makes them.
        for (int32_t col = 0; col + 4 <= doc.lineLength(line);) {
            // Compared before each edit, so a row left stale by the previous one is caught at
            // once.
            ASSERT_EQ(doc.lineText(line).length, model[line - 1].size());
            const std::u16string& with = withs[rng() % 4];
            // Replaces 0 to 3 characters. The loop's condition of col + 4 within the line keeps
            // the end inside it, and a width of 0 makes a pure insertion.
            const int32_t end = col + static_cast<int32_t>(rng() % 4);
            ASSERT_TRUE(succeeded(doc.replaceInLine(LineCol{line, col}, end, spanOf(with))));
            model[line - 1].replace(static_cast<size_t>(col), static_cast<size_t>(end - col), with);
            // Continues five columns after the new text: an "X" put in at column 0 is followed by
            // an edit at column 6.
            col += static_cast<int32_t>(with.size()) + 5;
        }
        if (line % 997 == 0) {
            // The checker's own calls are left out of the run's.
            const uint64_t total = f.app().totalCalls();
            const uint32_t reads = f.app().callCount(HostOp::RangeText);
            expectHonest(f, "line " + std::to_string(line));
            checkerCalls += f.app().totalCalls() - total;
            checkerReads += f.app().callCount(HostOp::RangeText) - reads;
        }
    }
    // Eight reads for 3000 lines leave no room for one per line or per edit.
    EXPECT_LE(f.app().callCount(HostOp::RangeText) - checkerReads, 8u);
    // Allows two calls for each replacement, with 100 on top for loading and other fixed costs.
    EXPECT_LE(f.app().totalCalls() - checkerCalls,
              2 * f.app().callCount(HostOp::RangeSetText) + 100);
    EXPECT_EQ(f.text(), joinedLines(model));
    expectHonest(f, "the end");
}

TEST(BulkEdits, AReplacementThatBreaksALineOrMeetsAFieldReloadsTheRows) {
    HostFixture f(u"one two\nthree four\nfive six");
    // Position 8 is the start of "three four", as "one two" and its break take 0 to 7. The mark is
    // made directly on the host, so the editor's caches have to be dropped afterwards.
    ASSERT_TRUE(f.host().markField(story::kMainText, 8, 3));
    f.editor().invalidateCaches();
    TextDocument doc = f.main();
    (void)doc.lineText(1);
    (void)doc.lineText(2);
    ASSERT_TRUE(succeeded(doc.replaceInLine(LineCol{1, 3}, 4, u"\n"_ts)));
    expectHonest(f, "a line break");
    ASSERT_TRUE(succeeded(doc.replaceInLine(LineCol{3, 5}, 9, u"4"_ts)));
    expectHonest(f, "a line with a field");
    ASSERT_TRUE(succeeded(doc.replaceInLine(LineCol{4, 0}, 4, u"5"_ts)));
    EXPECT_EQ(doc.lineText(4), u"5 six"_ts);
    expectHonest(f, "after the field");
}

struct DeleteCase {
    const char* title;
    // Numbered from 1 in ascending order, as the lines stand before anything is deleted.
    std::vector<uint32_t> lines;
    /// A field on line 2 makes it a line whose text is not its positions.
    bool field = false;
};

TEST(BulkEdits, DeletingLinesGoesFromTheLastUpAsLinewiseDeletes) {
    const DeleteCase cases[] = {
        {"every second line", {1, 3, 5, 7}},
        {"the last lines", {6, 7, 8}},
        {"every line", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"the first line only", {1}},
        {"a line that is not plain among them", {1, 2, 4, 8}, true},
        {"plain lines after it", {2, 5, 6, 8}, true},
    };
    for (const DeleteCase& c : cases) {
        std::vector<std::u16string> model = numberedLines(8);
        HostFixture f(joinedLines(model));
        if (c.field) {
            ASSERT_TRUE(f.host().markField(story::kMainText, 25, 2)) << c.title;
            f.editor().invalidateCaches();
        }
        TextDocument doc = f.main();
        // Loads every row first, so that the deletions have cached rows to keep right.
        for (uint32_t line = 1; line <= model.size(); ++line) {
            (void)doc.lineText(line);
        }
        const std::u16string before = f.text();
        ASSERT_TRUE(
            succeeded(doc.deleteLines(c.lines.data(), static_cast<uint32_t>(c.lines.size()))))
            << c.title;
        std::vector<std::u16string> kept;
        std::u16string expected;
        for (uint32_t line = 1; line <= 8; ++line) {
            if (std::find(c.lines.begin(), c.lines.end(), line) == c.lines.end()) {
                kept.push_back(model[line - 1]);
            }
        }
        // With a field the text is not compared with the model; the line count, the caches and the
        // undo still are.
        if (!c.field) {
            EXPECT_EQ(f.text(), joinedLines(kept)) << c.title;
        }
        // A story never has fewer than one line, so deleting all eight leaves a single empty one.
        EXPECT_EQ(doc.lineCount(), std::max<size_t>(kept.size(), 1)) << c.title;
        expectHonest(f, c.title);
        bool done = false;
        // Undoes until the host reports nothing more to undo, however many steps the deletion
        // took.
        while (succeeded(f.host().undo(done)) && done) {
        }
        EXPECT_EQ(f.text(), before) << c.title;
    }
}

TEST(BulkEdits, AFailedHostEditIsReportedAndLeavesTheCachesSound) {
    std::vector<std::u16string> model = numberedLines(20);
    HostFixture f(joinedLines(model));
    TextDocument doc = f.main();
    for (uint32_t line = 1; line <= model.size(); ++line) {
        (void)doc.lineText(line);
    }
    f.app().failOperation(HostOp::RangeSetText, 0, 1);
    EXPECT_TRUE(failed(doc.replaceInLine(LineCol{3, 0}, 4, u"LINE"_ts)));
    expectHonest(f, "failed replacement");
    for (uint32_t line = 1; line <= model.size(); ++line) {
        (void)doc.lineText(line);
    }
    const uint32_t lines[] = {2, 4, 6, 8};
    // Two deletions go through and the third fails. They are not rolled back, so 20 lines become
    // 18, and the rows must match that halfway state.
    f.app().failOperation(HostOp::RangeDelete, 2, 1);
    EXPECT_TRUE(failed(doc.deleteLines(lines, 4)));
    expectHonest(f, "failed deletion");
    EXPECT_EQ(doc.lineCount(), 18u) << "the two deletions before the failure stand";
}

} // namespace
} // namespace tavik
