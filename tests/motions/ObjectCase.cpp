// The shared text-object test: runs the object from the marked cursor (and VISUAL anchor) and
// compares both ends, the type and the selection kind it asks for.
#include "ObjectCase.h"

namespace tavik {

// Neither marker takes a column, so both may stand at the same place and the order they are
// written in does not matter there. "«a|b" gives the text "ab", the anchor {1, 0} and the cursor
// {1, 1}.
MarkedObjectText parseObjectText(const char16_t* marked) {
    MarkedObjectText out;
    LineCol at{1, 0};
    for (const char16_t* p = marked; *p != 0; ++p) {
        if (*p == u'|') {
            out.cursor = at;
        } else if (*p == u'\u00AB') {
            out.anchor = at;
        } else {
            out.text.push_back(*p);
            at = *p == u'\n' ? LineCol{at.line + 1, 0} : LineCol{at.line, at.col + 1};
        }
    }
    return out;
}

std::string objectCaseName(const testing::TestParamInfo<ObjectCase>& info) {
    return testNameOf(info.param.what);
}

void PrintTo(const ObjectCase& c, std::ostream* os) {
    *os << c.what;
}

TEST_P(ObjectCaseTest, SelectsTheObject) {
    const ObjectCase& c = GetParam();
    MarkedObjectText in = parseObjectText(c.in);
    // Lines start at 1, so an anchor marked at the very start is {1, 0} and still differs from the
    // absent {0, 0}.
    bool visual = in.anchor != LineCol{0, 0};
    HostFixture fixture(in.text);
    ViewState view;
    MotionArgs args;
    args.motionId = c.id;
    args.count = c.count;
    args.inVisual = visual;
    args.visualKind = static_cast<int32_t>(c.visualKind);
    // Outside VISUAL mode the cursor doubles as the anchor.
    MotionResult r =
        runMotion(fixture.main(), view, visual ? in.anchor : in.cursor, in.cursor, args);
    SCOPED_TRACE(showText(in.text) + " from " + show(in.cursor));
    // Returns before c.out is parsed, so a failing case can leave it empty.
    if (c.outcome == Outcome::Fails) {
        EXPECT_TRUE(r.failed);
        return;
    }
    MarkedObjectText out = parseObjectText(c.out);
    ASSERT_EQ(out.text, in.text) << "the case's two texts differ: " << showText(out.text);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.anchor, out.anchor) << show(r.anchor) << " instead of " << show(out.anchor);
    EXPECT_EQ(r.position, out.cursor) << show(r.position) << " instead of " << show(out.cursor);
    EXPECT_EQ(r.motionType, c.type);
    // An object can begin before the cursor, so its start must come from the result and not from
    // the anchor passed in.
    EXPECT_TRUE(r.anchorFromResult);
    // Both checks always run, so a case with Unchanged requires both flags to be clear.
    EXPECT_EQ(r.makeLinewise, c.selection == SelectionKind::Linewise);
    EXPECT_EQ(r.makeCharacterwise, c.selection == SelectionKind::Characterwise);
}

} // namespace tavik
