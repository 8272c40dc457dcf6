// The character finds and their repeats: counts, the line as their limit, the typographic
// equivalents, and the record that ";" and "," read.
#include "MotionCase.h"

namespace tavik {
namespace {

using enum MotionId;
using enum Outcome;
// F and T go backward and leave out the character the cursor started on when an operator uses
// them; f and t take in the one they land on.
constexpr MotionType kExclusive = MotionType::Exclusive;
constexpr MotionType kInclusive = MotionType::Inclusive;

// Writes the record directly, so that a repeat case depends on no earlier find having worked.
void lastFindIsFDash(HostFixture&, ViewState& view) {
    // The record is the motion and the character. No count is given here: a repeat brings its own,
    // as the case of the semicolon with count 2 shows.
    view.lastFind = {FindChar, u'-'};
}
// The backward counterpart, which lets a comma be tested as a turn from left to right.
void lastFindIsBigTDash(HostFixture&, ViewState& view) {
    view.lastFind = {TillCharBackward, u'-'};
}

// A search begins one character beyond the cursor and must find as many matches as the count asks
// for: "axbxc" has x at columns 1 and 3, so 3fx fails instead of stopping at the second. The
// equivalents work one way: a typed hyphen also finds the en and em dash, but a typed em dash
// finds no hyphen. The minus sign U+2212 is not among them. A till motion with its target right
// beside the cursor succeeds without moving. Repeats report the type of the motion they turn into,
// so a comma after f gives the exclusive type of F.
const MotionCase kFindCases[] = {
    {.what = "f finds the character to the right",
     .in = u"|a-b-c",
     .id = FindChar,
     .ch = u'-',
     .out = u"a|-b-c",
     .type = kInclusive},
    {.what = "2f finds the second match",
     .in = u"|a-b-c",
     .id = FindChar,
     .count = 2,
     .ch = u'-',
     .out = u"a-b|-c",
     .type = kInclusive},
    {.what = "fx does not cross the line end",
     .in = u"|abc\nx",
     .id = FindChar,
     .ch = u'x',
     .outcome = Fails},
    {.what = "3fx with two x left fails",
     .in = u"|axbxc",
     .id = FindChar,
     .count = 3,
     .ch = u'x',
     .outcome = Fails},
    {.what = "f on the cursor's own character looks further",
     .in = u"|xax",
     .id = FindChar,
     .ch = u'x',
     .out = u"xa|x",
     .type = kInclusive},
    {.what = "f is case sensitive", .in = u"|bA", .id = FindChar, .ch = u'a', .outcome = Fails},
    {.what = "f quote finds a typographic closing quote",
     .in = u"say \u201c|hi\u201d",
     .id = FindChar,
     .ch = u'"',
     .out = u"say \u201chi|\u201d",
     .type = kInclusive},
    {.what = "f quote finds a low double quote",
     .in = u"|x \u201ey",
     .id = FindChar,
     .ch = u'"',
     .out = u"x |\u201ey",
     .type = kInclusive},
    {.what = "f apostrophe finds a typographic apostrophe",
     .in = u"|don\u2019t",
     .id = FindChar,
     .ch = u'\'',
     .out = u"don|\u2019t",
     .type = kInclusive},
    {.what = "f hyphen finds an em dash",
     .in = u"|one\u2014two",
     .id = FindChar,
     .ch = u'-',
     .out = u"one|\u2014two",
     .type = kInclusive},
    {.what = "f hyphen finds an en dash",
     .in = u"|1\u20132",
     .id = FindChar,
     .ch = u'-',
     .out = u"1|\u20132",
     .type = kInclusive},
    {.what = "f hyphen does not find a minus sign",
     .in = u"|1\u22122",
     .id = FindChar,
     .ch = u'-',
     .outcome = Fails},
    {.what = "f full stop finds an ellipsis",
     .in = u"|wait\u2026",
     .id = FindChar,
     .ch = u'.',
     .out = u"wait|\u2026",
     .type = kInclusive},
    {.what = "an em dash typed after f finds only itself",
     .in = u"|a-b",
     .id = FindChar,
     .ch = u'\u2014',
     .outcome = Fails},
    {.what = "t stops before the character",
     .in = u"|abcd",
     .id = TillChar,
     .ch = u'c',
     .out = u"a|bcd",
     .type = kInclusive},
    {.what = "t onto the next character does not move",
     .in = u"|ab",
     .id = TillChar,
     .ch = u'b',
     .out = u"|ab",
     .type = kInclusive},
    {.what = "F finds the character to the left",
     .in = u"a-b-|c",
     .id = FindCharBackward,
     .ch = u'-',
     .out = u"a-b|-c",
     .type = kExclusive},
    {.what = "2F finds the second match to the left",
     .in = u"a-b-|c",
     .id = FindCharBackward,
     .count = 2,
     .ch = u'-',
     .out = u"a|-b-c",
     .type = kExclusive},
    {.what = "F does not cross the line start",
     .in = u"x\n|abc",
     .id = FindCharBackward,
     .ch = u'x',
     .outcome = Fails},
    {.what = "T stops after the character",
     .in = u"a-bc|d",
     .id = TillCharBackward,
     .ch = u'-',
     .out = u"a-|bcd",
     .type = kExclusive},
    {.what = "semicolon repeats the last f",
     .in = u"|a-b-c",
     .id = RepeatFind,
     .out = u"a|-b-c",
     .type = kInclusive,
     .setup = lastFindIsFDash},
    {.what = "semicolon takes its own count",
     .in = u"|a-b-c",
     .id = RepeatFind,
     .count = 2,
     .out = u"a-b|-c",
     .type = kInclusive,
     .setup = lastFindIsFDash},
    {.what = "comma turns f into F",
     .in = u"a-b-|c",
     .id = RepeatFindReverse,
     .out = u"a-b|-c",
     .type = kExclusive,
     .setup = lastFindIsFDash},
    {.what = "comma turns T into t",
     .in = u"|ab-c",
     .id = RepeatFindReverse,
     .out = u"a|b-c",
     .type = kInclusive,
     .setup = lastFindIsBigTDash},
    {.what = "semicolon without a last find fails",
     .in = u"|a-b",
     .id = RepeatFind,
     .outcome = Fails},
    {.what = "comma without a last find fails",
     .in = u"a-|b",
     .id = RepeatFindReverse,
     .outcome = Fails},
};

// Runs each row as a test of its own, so one failing find does not hide the rest.
INSTANTIATE_TEST_SUITE_P(Finds, MotionCaseTest, testing::ValuesIn(kFindCases), caseName);

// Keeps one view through three motions, which a table row cannot do, to watch what each leaves in
// the record.
TEST(FindRecord, FindsRecordAndRepeatsKeepTheRecord) {
    HostFixture fixture(u"a-b-c-d");
    ViewState view;
    MotionArgs args;
    args.motionId = MotionId::TillChar;
    args.motionChar = u'-';
    // The hyphen is the very next character, so this till has nowhere to go; the record is written
    // even so.
    MotionResult r = runMotion(fixture.main(), view, {1, 0}, {1, 0}, args);
    EXPECT_EQ(view.lastFind.motion, MotionId::TillChar);
    EXPECT_EQ(view.lastFind.ch, u'-');
    // Clears the character as well, so the hyphen for the repeat can come from nowhere but the
    // record.
    args = MotionArgs();
    args.motionId = MotionId::RepeatFindReverse;
    // The cursor is on the hyphen at column 5, which is passed over. The next one to the left is
    // at column 3, and T stops just after it, at column 4.
    r = runMotion(fixture.main(), view, {1, 5}, {1, 5}, args);
    EXPECT_EQ(r.position, (LineCol{1, 4})) << "T-";
    // If a comma stored the T it ran, the next comma would turn that back into t and the direction
    // would flip each time.
    EXPECT_EQ(view.lastFind.motion, MotionId::TillChar) << "the repeat leaves the record";
    args.motionId = MotionId::FindChar;
    args.motionChar = u'z';
    // There is no z in the text. The new character must replace the hyphen all the same, so a
    // later repeat looks for z.
    r = runMotion(fixture.main(), view, {1, 0}, {1, 0}, args);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(view.lastFind.ch, u'z') << "a find that fails is recorded all the same";
}

} // namespace
} // namespace tavik
