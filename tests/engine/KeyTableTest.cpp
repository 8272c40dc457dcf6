// The key table's lookup, which picks a plane by a key's kind and modifiers, and the key
// comparisons.
#include "engine/KeyTable.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// None is zero, and the cases below expect it where a lookup finds no entry.
enum class TestId : int32_t { None = 0, Left = 1, WordLeft = 2, Escape = 3, Delete = 4 };

// Code 37 stands in both virtual-key planes under different ids, so a lookup that picks the wrong
// plane gives a visibly wrong answer. Code 46 has no Ctrl entry, which shows that a Ctrl key does
// not fall back to the plain plane.
constexpr KeyTable<TestId> makeTable() {
    KeyTable<TestId> table;
    table.set({KeyPlane::Char, 'h'}, TestId::Left);
    table.set({KeyPlane::Char, 27}, TestId::Escape);
    table.set({KeyPlane::VirtualKey, 37}, TestId::Left);
    table.set({KeyPlane::VirtualKey, 46}, TestId::Delete);
    table.set({KeyPlane::CtrlVirtualKey, 37}, TestId::WordLeft);
    return table;
}

constexpr KeyTable<TestId> kTable = makeTable();
// Holds at compile time, which proves that set and lookup both work in constant expressions.
static_assert(kTable.lookup({'h', KeyKind::Char, 0}) == TestId::Left);

// Shift and Ctrl leave a character's plane unchanged, while Alt finds nothing. A virtual key needs
// no modifiers or exactly Ctrl. The codes from 256 up guard the bounds: 256 + 'h' is 360, which
// would hit the entry for 'h' if just its low eight bits were used.
TEST(KeyTable, LookupChoosesThePlaneByKindAndModifiers) {
    struct Case {
        KeyStroke key;
        TestId expected;
    } cases[] = {
        {{'h', KeyKind::Char, 0}, TestId::Left},
        {{'h', KeyKind::Char, kShift | kCtrl}, TestId::Left},
        {{'h', KeyKind::Char, kAlt}, TestId::None},
        {{'j', KeyKind::Char, 0}, TestId::None},
        {{27, KeyKind::Char, kCtrl}, TestId::Escape},
        {{37, KeyKind::Char, 0}, TestId::None},
        {{37, KeyKind::VirtualKey, 0}, TestId::Left},
        {{37, KeyKind::VirtualKey, kCtrl}, TestId::WordLeft},
        {{37, KeyKind::VirtualKey, kShift}, TestId::None},
        {{37, KeyKind::VirtualKey, kCtrl | kShift}, TestId::None},
        {{37, KeyKind::VirtualKey, kCtrl | kAlt}, TestId::None},
        {{46, KeyKind::VirtualKey, kCtrl}, TestId::None},
        {{'h', KeyKind::None, 0}, TestId::None},
        {{300, KeyKind::Char, 0}, TestId::None},
        {{256 + 'h', KeyKind::Char, 0}, TestId::None},
        {{256 + 37, KeyKind::VirtualKey, 0}, TestId::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kTable.lookup(c.key), c.expected)
            << c.key.code << " kind " << static_cast<int32_t>(c.key.kind) << " modifiers "
            << c.key.modifiers;
    }
}

TEST(KeyTable, HoldsHandlersWithNullForNoEntry) {
    using Handler = int (*)();
    // Lambdas without captures convert to plain function pointers in constant expressions, so
    // handlers fit in a constexpr table.
    constexpr KeyTable<Handler> table = [] {
        KeyTable<Handler> t;
        t.set({KeyPlane::Char, 'x'}, [] { return 7; });
        return t;
    }();
    EXPECT_EQ(table.lookup({'x', KeyKind::Char, 0})(), 7);
    EXPECT_EQ(table.lookup({'y', KeyKind::Char, 0}), nullptr);
}

// The kind must match in both comparisons, even when the codes are equal.
TEST(KeyStroke, CharacterComparisonIgnoresModifiersVirtualKeyComparisonDoesNot) {
    EXPECT_TRUE(isChar({1, KeyKind::Char, kCtrl}, 1));
    EXPECT_TRUE(isChar({'x', KeyKind::Char, kAlt | kShift}, 'x'));
    EXPECT_FALSE(isChar({'x', KeyKind::VirtualKey, 0}, 'x'));
    EXPECT_FALSE(isChar({'x', KeyKind::Char, 0}, 'y'));
    EXPECT_TRUE(isVirtualKey({37, KeyKind::VirtualKey, 0}, 37));
    EXPECT_FALSE(isVirtualKey({37, KeyKind::VirtualKey, kShift}, 37));
    EXPECT_FALSE(isVirtualKey({37, KeyKind::Char, 0}, 37));
}

} // namespace
} // namespace tavik
