// The address parser and the name rule as tables: each row is a text, what it parses to, and
// why the row is there.
#include "ex/ExAddress.h"
#include "ex/ExLine.h"
#include "session/MemorySession.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

// One input and its full outcome. first and last are line numbers counted from 1, with 0 allowed
// as a written address. A row with an error is compared by its error alone, so the zeros beside it
// make no promise about what the parser leaves in the range.
struct AddressRow {
    const char16_t* text;
    uint32_t cursorLine;
    // False for empty text even though the range is then filled with the cursor line, so a default
    // range can be told from a written "." that gives the same 4,4.
    bool found;
    int32_t first;
    int32_t last;
    bool firstGiven;
    bool secondGiven;
    ExError error;
    const char* description;
};

constexpr ExError ok = ExError::None;

// The document: lines "a" to "j", with "x" on lines 3 and 7 after a blank.
constexpr AddressRow kAddressRows[] = {
    {u"", 4, false, 4, 4, false, false, ok, "nothing written: the cursor line"},
    {u"5", 4, true, 5, 5, true, false, ok, "a number"},
    {u"0", 4, true, 0, 0, true, false, ok, "0 is kept: the command takes it as line 1"},
    {u"11", 4, false, 0, 0, false, false, ExError::InvalidRange, "past the last line"},
    {u".", 4, true, 4, 4, true, false, ok, "the current line"},
    {u"$", 4, true, 10, 10, true, false, ok, "the last line"},
    {u"%", 4, true, 1, 10, true, true, ok, "every line"},
    {u"1,$", 4, true, 1, 10, true, true, ok, "the same as %"},
    {u".,.+3", 4, true, 4, 7, true, true, ok, "an offset after an address"},
    {u".,+3", 4, true, 4, 7, true, true, ok, "an offset alone counts from the current line"},
    {u"+3", 4, true, 7, 7, true, false, ok, "a lone offset"},
    {u"-2,+2", 4, true, 2, 6, true, true, ok, "offsets on both ends"},
    {u"+", 4, true, 5, 5, true, false, ok, "a sign alone moves one line"},
    {u"$+5", 4, true, 10, 10, true, false, ok, "offsets stop at the last line"},
    {u"-9", 4, true, 1, 1, true, false, ok, "and at line 1"},
    {u"3 4", 4, true, 7, 7, true, false, ok, "a bare number after an address adds to it"},
    {u".5", 4, true, 9, 9, true, false, ok, "also with no blank before it"},
    {u"5;+2", 4, true, 5, 7, true, true, ok, "a semicolon moves the current line"},
    {u"5,+2", 4, true, 5, 6, true, true, ok, "a comma does not"},
    {u"5,", 9, true, 5, 9, true, true, ok, "a comma with nothing after it ends at the cursor"},
    {u",5", 4, true, 4, 5, true, true, ok, "a comma with nothing before it starts there"},
    {u"3,1", 4, true, 3, 1, true, true, ok, "a backwards range is left as written"},
    {u"/x/", 1, true, 3, 3, true, false, ok, "a pattern searches forward"},
    {u"/x/", 3, true, 7, 7, true, false, ok, "from the line after the current one"},
    {u"/x", 1, true, 3, 3, true, false, ok, "an unterminated pattern runs to the end"},
    {u"?x?", 9, true, 7, 7, true, false, ok, "a backward pattern"},
    {u"/x/;/x/", 1, true, 3, 7, true, true, ok, "a pattern from the line of the one before"},
    {u"/x//x/", 1, true, 7, 7, true, false, ok, "a pattern after a pattern searches from it"},
    {u"2/x/", 4, true, 3, 3, true, false, ok, "a pattern after a number searches from it"},
    {u"0;/x/", 4, true, 0, 3, true, true, ok, "from line 0 line 1 is searched first"},
    {u"0;/a/", 4, true, 0, 1, true, true, ok, "and may match"},
    {u"/x/+1", 1, true, 4, 4, true, false, ok, "an offset after a pattern"},
    {u"/zz/", 1, false, 0, 0, false, false, ExError::PatternNotFound, "no match"},
    {u"/\\(/", 1, false, 0, 0, false, false, ExError::InvalidRegex, "does not compile"},
    {u"'a", 4, false, 0, 0, false, false, ExError::MarkNotSet, "a mark never set"},
    {u"'", 4, false, 0, 0, false, false, ExError::MarkNotSet, "a quote with no name"},
    {u"'A", 4, false, 0, 0, false, false, ExError::MarkNotSet, "file marks are not kept"},
    {u"*", 4, false, 0, 0, false, false, ExError::MarkNotSet, "no VISUAL selection yet"},
    {u"\\/", 4, false, 0, 0, false, false, ExError::PatternNotFound, "no last search"},
    {u"\\x", 4, false, 0, 0, false, false, ExError::RangeParse, "a backslash before another"},
    {u"99999999999999", 4, false, 0, 0, false, false, ExError::InvalidRange, "a huge number"},
};

// gtest builds a new fixture, and so a new session, for each test, but the rows of one test share
// it. The table relies on parsing leaving no trace: the pattern rows come before the \/ row, which
// still expects that there is no last search.
class ExAddressTest : public testing::Test {
protected:
    // Ten lines, which fixes the numbers in the table: $ is 10, 11 is out of range, and $+5 is
    // held at 10.
    ExAddressTest() : session_(u"a\nb\nx\nd\ne\nf\nx\nh\ni\nj"_ts) {}

    // Calls the parser directly, with no ex line typed. The line handed in stands in for the
    // session's own cursor, so a row picks its starting line without moving anything. The span
    // points into s, which lives until the return; what the tests read from the result is numbers,
    // flags and the error.
    AddressParse parse(const char16_t* text, uint32_t cursorLine) {
        const std::u16string s(text);
        const AddressSource source{session_.editor().cursorDocument(),
                                   session_.engine().viewState(), session_.platform(), cursorLine};
        return parseAddresses(source, TextSpan(s.data(), static_cast<uint32_t>(s.size())));
    }

    MemorySession session_;
};

TEST_F(ExAddressTest, EveryRowParsesAsListed) {
    for (const AddressRow& row : kAddressRows) {
        SCOPED_TRACE(row.description);
        const AddressParse p = parse(row.text, row.cursorLine);
        EXPECT_EQ(p.error, row.error);
        if (row.error != ExError::None) {
            continue;
        }
        EXPECT_EQ(p.found, row.found);
        EXPECT_EQ(p.range.first, row.first);
        EXPECT_EQ(p.range.last, row.last);
        EXPECT_EQ(p.range.firstGiven, row.firstGiven);
        EXPECT_EQ(p.range.secondGiven, row.secondGiven);
        EXPECT_EQ(p.next, std::u16string(row.text).size());
    }
}

TEST_F(ExAddressTest, TheRangeEndsBeforeTheCommandName) {
    const AddressParse p = parse(u"2,3 d", 1);
    // The 2, the comma, the 3 and the blank are offsets 0 to 3, so the blank after the range is
    // consumed and next points at d.
    EXPECT_EQ(p.next, 4u);
    EXPECT_TRUE(parse(u"0pu", 1).found);
    EXPECT_EQ(parse(u"0pu", 1).next, 1u);
    EXPECT_EQ(parse(u"0+1pu", 1).range.last, 1);
}

// A name matches when it is the whole abbreviation followed by a prefix, possibly empty, of rest.
// For d and elete, del leaves el, which begins elete; dx leaves x, which does not. s is too short
// to hold se.
struct NameRow {
    const char16_t* typed;
    const char* abbreviation;
    const char* rest;
    bool matches;
    const char* description;
};

constexpr NameRow kNameRows[] = {
    {u"d", "d", "elete", true, "the abbreviation alone"},
    {u"del", "d", "elete", true, "part of the rest"},
    {u"delete", "d", "elete", true, "the whole name"},
    {u"deletes", "d", "elete", false, "more than the name"},
    {u"dx", "d", "elete", false, "not a prefix of the rest"},
    {u"s", "se", "t", false, "shorter than the abbreviation"},
    {u"D", "d", "elete", false, "case matters"},
    {u"t", "t", "", true, "an empty rest"},
    {u"ta", "t", "", false, "nothing may follow an empty rest"},
    {u"", "d", "elete", false, "an empty name matches no row"},
};

TEST(ExNames, TheAbbreviationRule) {
    for (const NameRow& row : kNameRows) {
        SCOPED_TRACE(row.description);
        const std::u16string typed(row.typed);
        EXPECT_EQ(matchName(TextSpan(typed.data(), static_cast<uint32_t>(typed.size())),
                            row.abbreviation, row.rest),
                  row.matches);
    }
}

} // namespace
} // namespace tavik
