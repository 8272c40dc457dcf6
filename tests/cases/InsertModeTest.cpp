// INSERT mode where a case file cannot reach: a click between keys, registers filled directly,
// the record the host's typing leaves against the engine's own, and huge counts. Each test
// runs with the host typing (WordLikeInsertMode) and with the engine typing.
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

using Lines = std::vector<std::u16string>;

// The parameter says who types: true leaves it to the host, false to the engine. The expected
// results are the same for both, so a difference between the two ways fails one of the runs.
class InsertModeTest : public testing::TestWithParam<bool> {
protected:
    std::unique_ptr<MemorySession> open(const std::u16string& text, LineCol cursor,
                                        bool hostTyping) {
        auto session = std::make_unique<MemorySession>(
            TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        // Set before the first key, so the whole of INSERT mode runs in one way of typing.
        session->settings().setSetting(SettingId::WordLikeInsertMode, hostTyping);
        session->placeCursor(cursor);
        return session;
    }
    std::unique_ptr<MemorySession> open(const std::u16string& text, LineCol cursor) {
        return open(text, cursor, GetParam());
    }
};

TEST_P(InsertModeTest, AClickDuringCountedTypingCancelsTheRepetitions) {
    auto session = open(u"one two", {1, 0});
    session->typeKeys(u"3ifoo"_ts);
    // The text is now "fooone two", 10 characters long, so column 10 is the end of the line. The
    // click has to drop the two copies of "foo" still due at Esc, and "bar" goes in here once.
    session->placeCursor({1, 10});
    session->typeKeys(u"bar<Esc>"_ts);
    EXPECT_EQ(session->lines(), (Lines{u"fooone twobar"}));
    // The line has 13 characters, and Esc steps back from column 13 onto the last of them.
    EXPECT_EQ(session->cursor(), (LineCol{1, 12}));
    // Typing went on as if INSERT mode had begun at the click with i: "." types once what
    // followed it.
    session->typeKeys(u"0."_ts);
    EXPECT_EQ(session->lines(), (Lines{u"barfooone twobar"}));
}

// Typing over a cell's last characters goes on past them before the cell's mark, which stays;
// Backspace gives the pair it overwrote back whole and stops where the replacing began.
TEST_P(InsertModeTest, ReplaceModeBackspaceInATableCellRestoresWholeCharactersAndKeepsTheMark) {
    auto session = open(u"before\nx\U0001F642y\nafter", {2, 0});
    ASSERT_TRUE(session->document().makeCell(story::kMainText, 2, 2));
    const std::u16string before = session->document().storyText(story::kMainText);
    session->typeKeys(u"lRabcd"_ts);
    EXPECT_EQ(session->lines(), (Lines{u"before", u"xabcd", u"after"}));
    session->typeKeys(u"<BS><BS><BS><BS><BS><Esc>"_ts);
    EXPECT_EQ(session->document().storyText(story::kMainText), before);
    EXPECT_EQ(session->cursor(), (LineCol{2, 0}));
    EXPECT_EQ(session->platform().beepCount(), 1u);
}

TEST_P(InsertModeTest, TheTypingBeforeAndAfterAClickUndoSeparately) {
    auto session = open(u"one two", {1, 0});
    session->typeKeys(u"ifoo"_ts);
    session->placeCursor({1, 10});
    // The click closes the undo group of "foo", and "bar" opens a new one. The first u therefore
    // removes only "bar" and the next one "foo".
    session->typeKeys(u"bar<Esc>u"_ts);
    EXPECT_EQ(session->lines(), (Lines{u"fooone two"}));
    session->typeKeys(u"u"_ts);
    EXPECT_EQ(session->lines(), (Lines{u"one two"}));
    EXPECT_EQ(session->editor().undoDepth(), 0);
}

TEST_P(InsertModeTest, ADragDuringInsertModeSelectsAndEndsTheTyping) {
    auto session = open(u"one two", {1, 0});
    session->typeKeys(u"3ifoo"_ts);
    // A selection made in the host ends INSERT mode without Esc: l already acts in VISUAL mode,
    // the repeats of the count are dropped and the undo group is closed.
    session->placeSelection({1, 3}, {1, 6});
    session->typeKeys(u"l"_ts);
    EXPECT_STREQ(session->modeName(), "VISUAL");
    EXPECT_EQ(session->lines(), (Lines{u"fooone two"}));
    EXPECT_EQ(session->editor().undoDepth(), 0);
}

struct RegisterInsert {
    const char* title;
    RangeKind kind;
    const char16_t* text;
    const char16_t* keys;
    Lines out;
    LineCol cursor;
};

const RegisterInsert kRegisterInserts[] = {
    {"a linewise register ends with a line break",
     RangeKind::Linewise,
     u"one\r\ntwo\r\n",
     u"i<C-R>a<Esc>",
     {u"one", u"two", u"xy"},
     {3, 0}},
    {"a characterwise register breaks between its lines",
     RangeKind::Characterwise,
     u"one\r\ntwo",
     u"i<C-R>a<Esc>",
     {u"one", u"twoxy"},
     {2, 2}},
    {"a block goes in as one run",
     RangeKind::Blockwise,
     u"ab\r\ncd",
     u"i<C-R>a<Esc>",
     {u"abcdxy"},
     {1, 3}},
    {"REPLACE mode overwrites with it",
     RangeKind::Characterwise,
     u"AB",
     u"R<C-R>a<Esc>",
     {u"AB"},
     {1, 1}},
    {"a count inserts it again",
     RangeKind::Characterwise,
     u"ab",
     u"2i<C-R>a<Esc>",
     {u"ababxy"},
     {1, 3}},
};

TEST_P(InsertModeTest, CtrlRInsertsTheRegistersText) {
    for (const RegisterInsert& r : kRegisterInserts) {
        SCOPED_TRACE(r.title);
        auto session = open(u"xy", {1, 0});
        RegisterStore& registers = session->engine().registers();
        // The register is filled directly, without a yank, so its kind and line breaks are just
        // those of the row. The slot from beginWrite ties the calls together, and commitWrite has
        // to come last.
        const uint32_t slot = registers.beginWrite('a', r.kind);
        registers.appendText(slot, TextSpan::fromTerminated(r.text));
        registers.commitWrite(slot);
        session->typeKeys(TextSpan::fromTerminated(r.keys));
        EXPECT_EQ(session->lines(), r.out);
        EXPECT_EQ(session->cursor(), r.cursor);
        EXPECT_EQ(session->platform().beepCount(), 0u);
    }
}

TEST_P(InsertModeTest, AHugeCountStopsShortAndBeeps) {
    auto session = open(u"", {1, 0});
    session->typeKeys(u"999999999ox<Esc>"_ts);
    const Lines lines = session->lines();
    // The bounds are wide so that the test does not fix the exact limit: the count must be cut far
    // below 999999999 but still do real work.
    EXPECT_GT(lines.size(), 1000u);
    EXPECT_LT(lines.size(), 100000u);
    // The typing stops between two repetitions, so the last line is complete.
    EXPECT_EQ(lines.back(), u"x");
    EXPECT_EQ(session->platform().beepCount(), 1u);
}

TEST_P(InsertModeTest, AMacroRecordsTheKeysTyped) {
    auto session = open(u"ab", {1, 0});
    // While recording, "foo" loses an o and gives "foab". The u restores "ab", and @a must produce
    // "foab" again from the register alone.
    session->typeKeys(u"qaifoo<BS><Esc>qu@a"_ts);
    EXPECT_EQ(session->lines(), (Lines{u"foab"}));
    const Register* reg = session->engine().registers().readRegister('a');
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(std::u16string(reg->text.data(), reg->text.length()), u"ifoo<Backspace><Escape>");
}

// Bool() supplies false and true, so each TEST_P above runs twice, and the suffix in the test's
// name tells which way of typing failed.
INSTANTIATE_TEST_SUITE_P(Typing, InsertModeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ByTheHost" : "ByTheEngine";
                         });

TEST(InsertIndent, CtrlTAndCtrlDShiftTheParagraphAndACountShiftsItAgain) {
    const std::u16string text = u"one\ntwo";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session.settings().setSetting(SettingId::WordLikeInsertMode, false);
    session.placeCursor({2, 1});
    // The count repeats the indent at Esc: one level when the key is typed and two more afterwards
    // make 3. The Ctrl-D below then takes one off.
    session.typeKeys(u"3i<C-T><Esc>"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 3);
    session.typeKeys(u"i<C-D><Esc>"_ts);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 2), 2);
    EXPECT_EQ(session.document().indentLevel(story::kMainText, 1), 0);
    // The indent belongs to the paragraph and adds no blanks or tabs, so the text stays the same.
    EXPECT_EQ(session.lines(), (Lines{u"one", u"two"}));
}

/// Keys whose record must not depend on who types them.
const char16_t* const kRecordedTyping[] = {
    u"ifoo<BS>x<CR>y<Left>z<Delete><Home>a<End>b<Tab><Esc>",
    u"Rab<BS>c<Insert>d<Esc>",
    u"o<Up>a<Down>b<PageUp>c<PageDown>d<Right><Esc>",
    u"ifoo<C-W>bar<C-U>baz<Esc>",
};

// The word processor's Backspace, Delete, Left and Right go by code points where the engine's
// go by whole characters; over plain letters both do the same.
InsertActionType byCharacters(InsertActionType type) {
    switch (type) {
    case InsertActionType::BackspaceCodePoint:
        return InsertActionType::Backspace;
    case InsertActionType::DeleteCodePoint:
        return InsertActionType::DeleteForward;
    case InsertActionType::LeftCodePoint:
        return InsertActionType::Left;
    case InsertActionType::RightCodePoint:
        return InsertActionType::Right;
    default:
        return type;
    }
}

std::vector<std::pair<InsertActionType, WideChar>> recordOf(MemorySession& session) {
    std::vector<std::pair<InsertActionType, WideChar>> out;
    for (const InsertAction& action : session.engine().insertRepeat().entries) {
        out.emplace_back(byCharacters(action.type), action.ch);
    }
    return out;
}

TEST(InsertRecord, TheHostsTypingIsRecordedAsTheEnginesOwn) {
    for (const char16_t* keys : kRecordedTyping) {
        // Narrowing the code units one by one works because the key strings are plain ASCII.
        SCOPED_TRACE(std::string(keys, keys + std::char_traits<char16_t>::length(keys)));
        std::vector<std::vector<std::pair<InsertActionType, WideChar>>> records;
        // The same keys go into two fresh sessions, so records[0] comes from the host's typing and
        // records[1] from the engine's.
        for (bool hostTyping : {true, false}) {
            const std::u16string text = u"first line\nsecond line\nthird";
            MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
            session.settings().setSetting(SettingId::WordLikeInsertMode, hostTyping);
            session.placeCursor({2, 3});
            session.typeKeys(TextSpan::fromTerminated(keys));
            records.push_back(recordOf(session));
        }
        // Two empty records would be equal too, so this makes sure that something was recorded.
        EXPECT_FALSE(records[0].empty());
        EXPECT_EQ(records[0], records[1]);
    }
}

} // namespace
} // namespace tavik
