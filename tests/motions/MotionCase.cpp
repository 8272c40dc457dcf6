// The shared motion-case test: builds the text in the in-memory host, runs the motion from the
// marked cursor, and compares the arrival, type, failure and flags.
#include "MotionCase.h"

#include <cctype>

namespace tavik {

// Lines count from 1 and columns from 0, and the marker itself takes no column, so "ab|c\nd" gives
// the text "abc\nd" with the cursor at {1, 2}. When a text holds several markers, the last one
// wins.
MarkedText parseMarked(const char16_t* marked) {
    MarkedText out;
    out.cursor = {0, 0};
    LineCol at{1, 0};
    for (const char16_t* p = marked; *p != 0; ++p) {
        if (*p == u'|') {
            out.cursor = at;
            continue;
        }
        out.text.push_back(*p);
        if (*p == u'\n') {
            at = {at.line + 1, 0};
        } else {
            ++at.col;
        }
    }
    return out;
}

std::string showText(const std::u16string& text) {
    std::string out;
    for (char16_t ch : text) {
        if (ch == u'\n') {
            out += "\\n";
        } else if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else {
            out += "\\u" + std::to_string(static_cast<uint32_t>(ch));
        }
    }
    return out;
}

MotionArgs argsOf(const MotionCase& c) {
    MotionArgs args;
    args.motionId = c.id;
    args.count = c.count;
    // A case with gForm set sends 'g' in place of its own ch, so it cannot also name a character.
    args.motionChar = c.gForm ? u'g' : c.ch;
    args.changeWordMode = c.changeWordMode;
    args.winWordWrap = c.winWordWrap;
    args.regionLines = c.regionLines;
    args.regionColumns = c.regionColumns;
    args.text = TextSpan::fromTerminated(c.text);
    return args;
}

// gtest accepts only letters, digits and underscores in these names and rejects duplicates, so two
// descriptions in one table must differ in more than punctuation.
std::string testNameOf(const char* what) {
    std::string name;
    for (const char* p = what; *p != 0; ++p) {
        // The cast matters because std::isalnum is undefined for a negative char.
        name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
    }
    return name;
}

std::string caseName(const testing::TestParamInfo<MotionCase>& info) {
    return testNameOf(info.param.what);
}

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.what;
}

namespace {

// The jump flag comes from the view's jump list, not from the result, so an entry that setup
// leaves there counts as well. A cursorTarget of {0, 0} means none, since lines start at 1.
uint32_t flagsOf(const MotionResult& r, const ViewState& view) {
    uint32_t flags = kNoFlags;
    flags |= view.jumps.entries.count() > 0 ? kJump : 0;
    flags |= r.endToPreviousLine ? kEndToPreviousLine : 0;
    flags |= r.keepColumn ? kKeepColumn : 0;
    flags |= r.columnToEnd ? kColumnToEnd : 0;
    flags |= r.clampToLine ? kClampToLine : 0;
    flags |= r.cursorTarget != LineCol{0, 0} ? kCursorTarget : 0;
    return flags;
}

} // namespace

TEST_P(MotionCaseTest, ArrivesWhereExpected) {
    const MotionCase& c = GetParam();
    MarkedText in = parseMarked(c.in);
    HostFixture fixture(in.text);
    ViewState view;
    view.desiredColumn = c.desired;
    // Runs after the desired column is stored, so setup can replace it, and before the motion sees
    // the view.
    if (c.setup != nullptr) {
        c.setup(fixture, view);
    }
    MotionResult r = runMotion(fixture.main(), view, in.cursor, in.cursor, argsOf(c));
    SCOPED_TRACE(showText(in.text) + " from " + show(in.cursor));
    if (c.outcome == Outcome::Fails) {
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(view.jumps.entries.count(), 0u) << "a failed motion records no jump";
        return;
    }
    MarkedText out = parseMarked(c.out);
    // Stops on a mismatch, because positions in two different texts cannot be compared.
    ASSERT_EQ(out.text, in.text) << "the case's two texts differ: " << showText(out.text);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.position, out.cursor) << show(r.position) << " instead of " << show(out.cursor);
    EXPECT_EQ(r.start, in.cursor);
    EXPECT_EQ(r.motionType, c.type);
    EXPECT_EQ(flagsOf(r, view), c.flags);
}

} // namespace tavik
