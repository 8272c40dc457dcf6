// The key tables hold exactly the motion and command ids of the one-key motions and commands,
// with the frozen numbers, and nothing else.
#include "engine/ParserTables.h"
#include "vocabulary/KeyNotation.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavik {
namespace {

enum class Table { Motion, Normal, Visual };

// One expected entry: the key in key notation, the table that holds it and the id as a bare
// number. Because the ids are literals, renumbering an enumerator fails the test even if the
// tables and the enum still agree with each other.
struct IdRow {
    const char16_t* key;
    Table table;
    int32_t id;
};

constexpr Table kM = Table::Motion;
constexpr Table kN = Table::Normal;
constexpr Table kV = Table::Visual;

// Several keys may share an id: j, Ctrl-N and Down all give motion 16. One key may also differ by
// table: x is 1 in NORMAL and 4 in VISUAL. A new one-key entry needs a row here, or
// NoOtherKeyHasAnId reports it.
const IdRow kRows[] = {
    {u"w", kM, 1},         {u"W", kM, 2},         {u"b", kM, 3},         {u"B", kM, 4},
    {u"e", kM, 5},         {u"E", kM, 6},         {u"t", kM, 9},         {u"T", kM, 10},
    {u"f", kM, 11},        {u"F", kM, 12},        {u";", kM, 13},        {u",", kM, 14},
    {u"h", kM, 15},        {u"j", kM, 16},        {u"<C-n>", kM, 16},    {u"k", kM, 17},
    {u"<C-p>", kM, 17},    {u"l", kM, 18},        {u"H", kM, 19},        {u"M", kM, 20},
    {u"L", kM, 21},        {u"n", kM, 23},        {u"N", kM, 24},        {u"*", kM, 25},
    {u"#", kM, 26},        {u"0", kM, 27},        {u"^", kM, 28},        {u"$", kM, 29},
    {u"`", kM, 30},        {u"'", kM, 31},        {u"G", kM, 33},        {u"%", kM, 34},
    {u"<C-d>", kM, 36},    {u"<C-u>", kM, 37},    {u"<C-f>", kM, 38},    {u"<C-b>", kM, 39},
    {u"(", kM, 40},        {u")", kM, 41},        {u"{", kM, 42},        {u"}", kM, 43},
    {u"-", kM, 52},        {u"+", kM, 53},        {u"<C-j>", kM, 53},    {u"<CR>", kM, 53},
    {u"_", kM, 54},        {u"<C-h>", kM, 55},    {u"<Space>", kM, 56},  {u"<Bar>", kM, 76},
    {u"<Right>", kM, 18},  {u"<Left>", kM, 15},   {u"<Up>", kM, 17},     {u"<Down>", kM, 16},
    {u"<Home>", kM, 27},   {u"<End>", kM, 29},    {u"<PageUp>", kM, 39}, {u"<PageDown>", kM, 38},
    {u"<C-Right>", kM, 1}, {u"<C-Left>", kM, 3},  {u"<C-Home>", kM, 32}, {u"<C-End>", kM, 33},

    {u"x", kN, 1},         {u"<Delete>", kN, 1},  {u"X", kN, 2},         {u"i", kN, 3},
    {u"<Insert>", kN, 3},  {u"d", kN, 4},         {u"u", kN, 5},         {u"<C-r>", kN, 6},
    {u"q", kN, 7},         {u"r", kN, 8},         {u"y", kN, 9},         {u"Y", kN, 10},
    {u"U", kN, 11},        {u"I", kN, 12},        {u"o", kN, 13},        {u"O", kN, 14},
    {u"R", kN, 15},        {u"p", kN, 16},        {u"P", kN, 17},        {u"a", kN, 18},
    {u"A", kN, 19},        {u"s", kN, 20},        {u"S", kN, 21},        {u"D", kN, 22},
    {u"J", kN, 23},        {u"K", kN, 24},        {u"c", kN, 26},        {u"C", kN, 27},
    {u"v", kN, 28},        {u"V", kN, 29},        {u"<C-v>", kN, 30},    {u"<C-q>", kN, 30},
    {u"<C-y>", kN, 35},    {u"<C-Up>", kN, 35},   {u"<C-e>", kN, 36},    {u"<C-Down>", kN, 36},
    {u"m", kN, 37},        {u"~", kN, 41},        {u"=", kN, 42},        {u">", kN, 43},
    {u"<lt>", kN, 44},     {u"@", kN, 45},        {u"<C-]>", kN, 46},    {u"&", kN, 60},
    {u"<C-^>", kN, 63},    {u"<C-o>", kN, 65},    {u"<Tab>", kN, 66},    {u"<C-t>", kN, 68},
    {u"<C-a>", kN, 74},    {u"<C-x>", kN, 75},    {u".", kN, 76},

    {u"d", kV, 4},         {u"x", kV, 4},         {u"<Delete>", kV, 4},  {u"q", kV, 7},
    {u"r", kV, 8},         {u"y", kV, 9},         {u"Y", kV, 10},        {u"I", kV, 12},
    {u"R", kV, 15},        {u"p", kV, 16},        {u"P", kV, 17},        {u"A", kV, 19},
    {u"s", kV, 20},        {u"S", kV, 21},        {u"D", kV, 22},        {u"X", kV, 22},
    {u"J", kV, 23},        {u"K", kV, 24},        {u"c", kV, 26},        {u"C", kV, 27},
    {u"v", kV, 28},        {u"V", kV, 29},        {u"<C-v>", kV, 30},    {u"<C-q>", kV, 30},
    {u"o", kV, 31},        {u"O", kV, 31},        {u"<C-y>", kV, 35},    {u"<C-Up>", kV, 35},
    {u"<C-e>", kV, 36},    {u"<C-Down>", kV, 36}, {u"m", kV, 37},        {u"U", kV, 39},
    {u"u", kV, 40},        {u"~", kV, 41},        {u"=", kV, 42},        {u">", kV, 43},
    {u"<lt>", kV, 44},     {u"@", kV, 45},        {u"<C-]>", kV, 46},
};

// Casts each table's own enum to int32_t so that one row type serves all three. Zero is the
// expected result for a key without an entry.
int32_t lookupId(Table table, KeyStroke key) {
    switch (table) {
    case Table::Motion:
        return static_cast<int32_t>(kMotionIds.lookup(key));
    case Table::Normal:
        return static_cast<int32_t>(kNormalCommandIds.lookup(key));
    case Table::Visual:
        return static_cast<int32_t>(kVisualCommandIds.lookup(key));
    }
    // Reached only with a Table value outside the three enumerators; -1 matches neither a row's id
    // nor the zero of an empty entry.
    return -1;
}

KeyStroke keyOf(const char16_t* notation) {
    GrowArray<KeyStroke> keys = parseKeyNotation(TextSpan::fromTerminated(notation));
    // Notation that gives no key or several yields a default key stroke. The kind check in
    // EveryKeyGivesItsId stops at it, so a mistyped row does not pass unnoticed.
    return keys.count() == 1 ? keys[0] : KeyStroke{};
}

// The same table entry: a character's Shift and Ctrl do not select a plane.
bool sameEntry(KeyStroke a, KeyStroke b) {
    // Ctrl-Left and Left are separate entries with ids 3 and 15, so virtual keys must compare
    // modifiers. For characters they are skipped because the probe keys in NoOtherKeyHasAnId carry
    // none, while a row's parsed key may have some.
    return a.kind == b.kind && a.code == b.code &&
           (a.kind == KeyKind::Char || a.modifiers == b.modifiers);
}

TEST(ParserTables, EveryKeyGivesItsId) {
    for (const IdRow& row : kRows) {
        const KeyStroke key = keyOf(row.key);
        ASSERT_NE(key.kind, KeyKind::None);
        EXPECT_EQ(lookupId(row.table, key), row.id)
            << "key " << key.code << " kind " << static_cast<int32_t>(key.kind) << " table "
            << static_cast<int32_t>(row.table);
    }
}

// The reverse of EveryKeyGivesItsId: it finds table entries that have no row. Each table is probed
// in three planes of 256 codes, which makes 768 lookups per table and 2304 in all.
TEST(ParserTables, NoOtherKeyHasAnId) {
    // The notation is parsed once, before the loops. rowKeys[i] belongs to kRows[i], and the
    // search below relies on that shared index.
    std::vector<KeyStroke> rowKeys;
    for (const IdRow& row : kRows) {
        rowKeys.push_back(keyOf(row.key));
    }
    const KeyStroke planes[] = {
        {0, KeyKind::Char, 0}, {0, KeyKind::VirtualKey, 0}, {0, KeyKind::VirtualKey, kCtrl}};
    for (Table table : {Table::Motion, Table::Normal, Table::Visual}) {
        for (KeyStroke key : planes) {
            for (uint32_t code = 0; code < 256; ++code) {
                key.code = code;
                // Stays zero when no row matches. If two rows named the same entry with different
                // ids, the later one would win here, and EveryKeyGivesItsId would fail on one of
                // them.
                int32_t expected = 0;
                for (size_t i = 0; i < rowKeys.size(); ++i) {
                    if (kRows[i].table == table && sameEntry(rowKeys[i], key)) {
                        expected = kRows[i].id;
                    }
                }
                EXPECT_EQ(lookupId(table, key), expected)
                    << "key " << code << " kind " << static_cast<int32_t>(key.kind) << " table "
                    << static_cast<int32_t>(table);
            }
        }
    }
}

} // namespace
} // namespace tavik
