// The add-in end to end in the fake Word: connected as Word connects it, served through the
// application's events, edited by keystrokes that go through the host's message loop and the
// add-in's hook.
#include "AddInDay.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

struct KeyCase {
    const char* what;
    const char16_t* text;
    const char16_t* keys;
    const char16_t* expected;
    TextPos cursor;
};

TEST(AddInEndToEnd, KeysEditTheDocumentThroughWordsObjects) {
    const KeyCase cases[] = {
        {"dd", u"one\ntwo\nthree", u"jdd", u"one\nthree", 4},
        {"3x", u"abcdef", u"l3x", u"aef", 1},
        {"ciw", u"alpha beta gamma", u"wciwfoo<Esc>", u"alpha foo gamma", 8},
        {"u", u"alpha beta", u"dwu", u"alpha beta", 0},
        {"/pat<CR>", u"one\ntwo pat\nthree", u"/pat<CR>x", u"one\ntwo at\nthree", 8},
        {":s", u"banana\nabc", u":s/a/b/<CR>", u"bbnana\nabc", 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        AddInDay day;
        MemoryDocument& document = day.open(u"C:\\docs\\day.docx", c.text);
        ASSERT_EQ(day.connect(), S_OK);
        day.activate(document);
        day.keys(c.keys);
        EXPECT_EQ(day.text(document), c.expected);
        EXPECT_EQ(day.cursor(document), c.cursor);
    }
}

} // namespace
} // namespace tavik
