// Seeded random keys over documents full of surrogate pairs, combining marks, wide characters
// and tabs, with the terminal's screen composed after every key: besides the session's own
// checks, every character of each visible display line stands in the grid once, in order, at
// its display width (a wide character in two cells, a tab in blanks to the next stop of eight,
// its marks over its base), and nothing else is in the pane's rows.
#include "RandomKeys.h"
#include "foundation/TextChars.h"
#include "foundation/Utf8.h"
#include "terminal/ScreenComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tavik {
namespace {

const StartDocument kDocuments[] = {
    {"WideAndTabs",
     u"\t\u4E2D\u6587\t\u5B57 ab\tc\n\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u304C"
     u"\u9577\u304F\u7D9A\u304F\u884C\u3067\u3059\u3002\n\tx\t\ty\n\U0001F600\t\U0001F600"
     u"\U0001F600 \U0001F44D\U0001F3FD end",
     13, 5, noSetup},
    {"MarksEverywhere",
     u"e\u0301\u0302\tq\u0307 \u4E2D\u0301 \U0001F600\u0301 a\u0323\u0302\n\u0301\u0302start "
     u"mark\n\t\u0301tab with a mark\nZ\U0001D165\U0001D166 x\u20DD\u20DD",
     17, 4, noSetup},
    {"PairsOnly",
     u"\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605\U0001F606\U0001F607\n"
     u"\U00020000\U00020001 \U0001D400\U0001D401\n\n\U0001F680\t\U0001F680\t\U0001F680",
     12, 4, noSetup},
    {"LongMixedParagraph",
     u"Start \u4E2D\u6587\u5B57 then\ttabs\tand e\u0301mojis \U0001F600\U0001F44D\U0001F3FD "
     u"wrap \u65E5\u672C across na\u00EFve cafe\u0301 lines \U00020000 in \t a narrow pane "
     u"\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08\u4E09\u4E0A\u4E0B.\nshort",
     24, 6, noSetup},
};

constexpr uint32_t kKeysPerRun = 400;

std::string show(char32_t ch) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
    return text;
}

// What one display line must put in a row of the grid, cell by cell from its first column.
class RowCheck {
public:
    RowCheck(const ScreenGrid& grid, int32_t row) : grid_(grid), row_(row) {}

    std::string problem() const { return problem_; }

    void expectBlank(int32_t column, const std::u32string& marks) {
        expectCell(column, U' ', marks, false);
    }

    void expectCell(int32_t column, char32_t ch, const std::u32string& marks, bool continuation) {
        if (!problem_.empty()) {
            return;
        }
        // Blanks hang past the row's end, as a word processor lets them hang in the margin.
        if (column >= grid_.columns()) {
            if (ch != U' ' || !marks.empty()) {
                problem_ =
                    show(ch) + " at column " + std::to_string(column) + ", past the row's end";
            }
            return;
        }
        const Cell& cell = grid_.at(row_, column);
        if (cell.ch != ch || cell.marks != marks || cell.continuation != continuation) {
            std::string shown;
            for (char32_t mark : cell.marks) {
                shown += " " + show(mark);
            }
            problem_ = "column " + std::to_string(column) + " shows " + show(cell.ch) + shown +
                       (cell.continuation ? " (second half)" : "") + ", not " + show(ch) +
                       (continuation ? " (second half)" : "");
        }
    }

private:
    const ScreenGrid& grid_;
    int32_t row_;
    std::string problem_;
};

// The cells a character takes at column, counted here without the layout's help.
int32_t cellsOf(char32_t base, int32_t column, bool leadingMark) {
    if (base == U'\t') {
        return 8 - column % 8;
    }
    return !leadingMark && isWideChar(base) ? 2 : 1;
}

// One display line of a paragraph drawn in a row: its characters in order at their widths,
// blanks after them.
std::string lineProblem(const ScreenGrid& grid, int32_t row, const StoryLayout& layout,
                        const MemoryStory& story, int32_t index) {
    RowCheck check(grid, row);
    int32_t column = 0;
    if (index < layout.lineCount()) {
        const LayoutLine line = layout.line(index);
        const MemoryStory::Located held = story.atIndex(line.paragraph);
        const Paragraph& p = *held.paragraph;
        std::u16string units;
        for (const Glyph& glyph : p.glyphs) {
            units += glyph.unit;
        }
        const TextSpan text(units.data(), static_cast<uint32_t>(units.size()));
        const uint32_t end = line.firstGlyph + line.glyphCount;
        if (charStart(text, line.firstGlyph) != line.firstGlyph) {
            return "display line " + std::to_string(index) + " starts inside a character";
        }
        for (; column < indentBoxes(p, layout.columns()); ++column) {
            check.expectBlank(column, U"");
        }
        for (uint32_t g = line.firstGlyph; g < end;) {
            const uint32_t next = charEnd(text, g);
            if (next > end) {
                return "display line " + std::to_string(index) + " parts a character";
            }
            const char32_t base = codePointAt(text, g);
            const uint32_t baseEnd = g + (base >= 0x10000 ? 2 : 1);
            std::u32string marks;
            for (uint32_t m = baseEnd; m < next; m += codePointAt(text, m) >= 0x10000 ? 2 : 1) {
                const char32_t mark = codePointAt(text, m);
                marks += mark >= 0x10000 ? mark : displayChar(text[m]);
            }
            const int32_t cells = cellsOf(base, column, isCombiningMark(base));
            const char32_t shown = base >= 0x10000 ? base : displayChar(text[g]);
            if (base == U'\t') {
                check.expectBlank(column, marks);
                for (int32_t c = 1; c < cells; ++c) {
                    check.expectBlank(column + c, U"");
                }
            } else {
                check.expectCell(column, shown, marks, false);
                if (cells == 2) {
                    check.expectCell(column + 1, U' ', U"", true);
                }
            }
            column += cells;
            g = next;
        }
    }
    for (; column < grid.columns(); ++column) {
        check.expectBlank(column, U"");
    }
    return check.problem().empty() ? ""
                                   : "row " + std::to_string(row) + ", display line " +
                                         std::to_string(index) + ": " + check.problem();
}

// Every pane's visible rows, and the caret on a character's first cell.
std::string screenProblem(MemorySession& session, ScreenGrid& grid) {
    MemoryWindow& window = session.window();
    composeScreen(grid, window, session.engine(), session.editor(), u"random.txt", false);
    const std::vector<int32_t> heights = paneHeights(grid.rows(), window.paneCount());
    int32_t top = 0;
    for (int32_t index = 1; index <= window.paneCount(); ++index) {
        PaneView& view = window.pane(index)->view();
        MemoryStory& story = *window.documentModel()->text().story(view.selection().story());
        const StoryLayout layout(story, view.metrics().columns);
        const int32_t rows = std::min(heights[static_cast<size_t>(index) - 1], view.metrics().rows);
        for (int32_t row = 0; row < rows; ++row) {
            // Listings of the output area cover the bottom rows of the focused pane.
            if (grid.at(top + row, 0).style == CellStyle::Output) {
                continue;
            }
            if (std::string problem =
                    lineProblem(grid, top + row, layout, story, view.topLine() + row);
                !problem.empty()) {
                return "screen: " + problem;
            }
        }
        top += heights[static_cast<size_t>(index) - 1] + 1;
    }
    if (grid.cursorRow >= 0 && grid.at(grid.cursorRow, grid.cursorColumn).continuation) {
        return "screen: the caret stands on the second half of a wide character";
    }
    return {};
}

class RandomScreenTest : public testing::TestWithParam<RunParam> {
protected:
    static void SetUpTestSuite() { noteCrashes(); }
};

TEST_P(RandomScreenTest, ShowsEveryCharacterOnceAtItsWidth) {
    const StartDocument& start = kDocuments[GetParam().document];
    RandomRun run(start, GetParam(), 100);
    MemorySession& session = run.session();
    ScreenGrid grid(start.rows + 1, start.columns);
    EXPECT_EQ(run.run(kKeysPerRun, [&] { return screenProblem(session, grid); }), "");
}

INSTANTIATE_TEST_SUITE_P(Documents, RandomScreenTest, testing::ValuesIn(runsOver(kDocuments, true)),
                         [](const testing::TestParamInfo<RunParam>& info) {
                             return runName(kDocuments, info.param);
                         });

} // namespace
} // namespace tavik
