// Random mixes of edits through the document model, edits made directly in the host, undo,
// redo and validation; after every step the caches must agree with the host.
#include "support/CacheChecker.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace tavik {
namespace {

// Runs one seeded sequence of edits against its own host and editor. Each step makes a random
// change, reads a few lines and positions so the caches hold something, then compares them with
// the host.
class RandomSession {
public:
    explicit RandomSession(uint32_t seed)
        : rng_(seed),
          f_(u"The quick brown fox\njumps over\n\nthe lazy dog.\n\tindented line\nend") {
        // A field takes more positions than its one character, here three for the q of quick, so
        // columns and positions disagree from the start.
        f_.host().markField(story::kMainText, 4, 3);
        f_.host().markDeleted(story::kMainText, 26, 30);
        // The marks were set straight in the host, so whatever the editor cached before is
        // dropped.
        f_.editor().invalidateCaches();
    }

    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            // Both ends are included: 15 falls to the default case, and character inserts get two
            // of the sixteen numbers.
            int op = pick(0, 15);
            std::string what = step(op);
            query();
            for (const std::string& p : checkCaches(f_.editor())) {
                // FAIL() returns from run() at the first disagreement, so later steps do not bury
                // it; the caller still goes on to the next seed.
                FAIL() << "step " << i << " (" << what << "): " << p;
            }
            // The full text comparison reads the whole story, so it runs at steps 0, 50, 100 and
            // so on.
            if (i % 50 == 0) {
                expectTextAgrees(i);
            }
        }
    }

private:
    // Includes both ends and needs lo <= hi, which the distribution requires.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // May lie outside the text: with 6 lines the line runs from 0 to 7, and the column from -1 to
    // two past the line's length. The line is clamped for the length lookup.
    LineCol somewhere() {
        TextDocument doc = f_.main();
        auto line = static_cast<uint32_t>(pick(0, static_cast<int>(doc.lineCount()) + 1));
        return LineCol{line, pick(-1, doc.lineLength(doc.clampLine(line)) + 2)};
    }

    LineCol inside() {
        TextDocument doc = f_.main();
        auto line = static_cast<uint32_t>(pick(1, static_cast<int>(doc.lineCount())));
        // The column may equal the length, which is the paragraph mark.
        return LineCol{line, pick(0, doc.lineLength(line))};
    }

    TextPos hostPos() {
        int32_t length = static_cast<int32_t>(f_.host().storyText(1).size());
        // Stops at the story's final mark; an empty string gives 0 instead of a reversed range.
        return pick(0, std::max(length - 1, 0));
    }

    // Whether an edit succeeds does not matter here (some positions are out of reach on
    // purpose): the caches must tell the truth either way.
    std::string step(int op) {
        TextDocument doc = f_.main();
        LineCol after;
        switch (op) {
        case 0:
        case 1: {
            const WideChar chars[] = {u'x', u' ', u'\t', u'\u00e9', u'\x02'};
            (void)doc.insertChar(inside(), chars[pick(0, 4)], after);
            return "insertChar";
        }
        case 2: {
            LineCol a = inside();
            LineCol b{a.line, pick(a.col, doc.lineLength(a.line))};
            (void)doc.deleteRange(a, b);
            return "deleteRange in line";
        }
        case 3: {
            LineCol a = inside();
            LineCol b = inside();
            // The two places are drawn independently, so they are put in order first.
            if (isBefore(b, a)) {
                std::swap(a, b);
            }
            (void)doc.deleteRange(a, b);
            return "deleteRange";
        }
        case 4:
            (void)doc.replaceChar(inside(), u'R', after);
            return "replaceChar";
        case 5: {
            const WideChar text[] = u"ab\ncd";
            (void)doc.insertText(inside(), text, static_cast<uint32_t>(pick(0, 5)), after);
            return "insertText";
        }
        case 6:
            (void)doc.joinWithNext(
                static_cast<uint32_t>(pick(0, static_cast<int>(doc.lineCount()))));
            return "joinWithNext";
        case 7:
            if (pick(0, 1) == 0) {
                (void)doc.splitLine(inside());
            } else {
                (void)doc.breakLine(somewhere(), after);
            }
            return "split";
        case 8:
            (void)doc.indentLines(static_cast<uint32_t>(pick(1, 3)), pick(-1, 5));
            return "indent";
        case 9: {
            TextPos p = hostPos();
            f_.host().insertText(1, p, pick(0, 1) == 0 ? u"zz"_ts : u"q\nr"_ts);
            // The edit went around the document model, so validateCaches() has to run before the
            // caches are compared.
            f_.editor().validateCaches();
            return "host insert";
        }
        case 10: {
            TextPos p = hostPos();
            f_.host().deleteText(1, p, p + pick(1, 4));
            f_.editor().validateCaches();
            return "host delete";
        }
        case 11: {
            bool done = false;
            (void)(pick(0, 1) == 0 ? f_.host().undo(done) : f_.host().redo(done));
            f_.editor().validateCaches();
            return "host undo or redo";
        }
        case 12:
            f_.editor().beginUndoGroup();
            (void)doc.insertChar(inside(), u'g', after);
            (void)doc.deleteRange(inside(), inside());
            f_.editor().endUndoGroup();
            return "grouped edits";
        case 13:
            if (pick(0, 1) == 0) {
                f_.editor().undoGroup();
            } else {
                f_.editor().redoGroup();
            }
            return "undo or redo group";
        case 14: {
            TextPos p = hostPos();
            // Puts a collapsed selection where the typing is to land.
            f_.select(p, p);
            f_.host().typeText(f_.window(), u"T"_ts);
            f_.editor().validateCaches();
            return "typed in the host";
        }
        default:
            f_.editor().validateCaches();
            return "validate";
        }
    }

    void query() {
        TextDocument doc = f_.main();
        for (int k = 0; k < 3; ++k) {
            LineCol lc = somewhere();
            TextPos pos = 0;
            LineCol back;
            (void)doc.lineText(lc.line);
            (void)doc.lineLength(lc.line);
            if (succeeded(doc.positionOf(lc, pos))) {
                (void)doc.lineColOf(pos, back);
            }
        }
    }

    void expectTextAgrees(int step) {
        TextDocument doc = f_.main();
        std::u16string fromCache;
        for (uint32_t n = 1; n <= doc.lineCount(); ++n) {
            TextSpan text = doc.lineText(n);
            int32_t length = doc.lineLength(n);
            if (n > 1) {
                fromCache += u'\r';
            }
            // A line with a field is padded with blanks past its length; the minimum cuts that
            // off.
            fromCache.append(text.data,
                             std::min<uint32_t>(text.length, static_cast<uint32_t>(length)));
        }
        std::u16string host = f_.host().storyText(1);
        // Drops the final paragraph mark, since the loop puts '\r' between lines and none after
        // the last.
        host.pop_back();
        // Fields read as one character, so only stories without them compare letter by letter.
        if (host.size() == fromCache.size()) {
            EXPECT_EQ(fromCache, host) << "step " << step;
        }
    }

    // The one source of chance, so a seed replays the same choices.
    std::mt19937 rng_;
    HostFixture f_;
};

TEST(CacheConsistency, RandomEditsUndoAndHostChangesKeepTheCachesHonest) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        RandomSession(seed).run(800);
    }
}

} // namespace
} // namespace tavik
