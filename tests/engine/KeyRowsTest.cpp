// The key rows against the parser they are built for: each row's notation means to the key
// notation parser what the tables read, each row typed in each of its modes gives its id, a key
// without a row does nothing, and the listing of a mode shows every row of it.
#include "ParserDriver.h"
#include "engine/KeyDescriptions.h"
#include "engine/ParserTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavik::test {
namespace {

// The modes are bits that a row can combine, so the tests take them one at a time.
constexpr KeyModes kModes[] = {kInNormal, kInVisual, kAfterOperator};

// Widens each char by itself, which is enough as long as the rows are written in ASCII.
std::u16string wide(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::string modeName(KeyModes mode) {
    return mode == kInNormal ? " (NORMAL)" : mode == kInVisual ? " (VISUAL)" : " (after d)";
}

// Brings a parsed key into the form the tables use. A character drops its modifiers, since Ctrl is
// already folded into its code. A virtual key goes to the Ctrl plane only when Ctrl is its sole
// modifier. The code is cut to eight bits, so it has to be below 256.
TableKey tableKeyOf(KeyStroke key) {
    if (key.kind == KeyKind::Char) {
        return {KeyPlane::Char, static_cast<uint8_t>(key.code)};
    }
    return {key.modifiers == kCtrl ? KeyPlane::CtrlVirtualKey : KeyPlane::VirtualKey,
            static_cast<uint8_t>(key.code)};
}

template <typename Row> void expectParserReadsRowKeys(const Row& row) {
    SCOPED_TRACE(row.keys);
    // The row is read twice, by the tables' own reader and by the notation parser, and neither
    // result is taken as the reference without the other.
    const RowKeys keys = readRowKeys(row.keys);
    GrowArray<KeyStroke> parsed =
        parseKeyNotation(TextSpan::fromTerminated(wide(row.keys).c_str()));
    // Equal counts are required before the parsed keys are indexed. A failure leaves only this
    // helper, so the remaining rows are still tested.
    ASSERT_EQ(parsed.count(), keys.count);
    EXPECT_EQ(tableKeyOf(parsed[0]), keys.first);
    if (keys.count == 2) {
        EXPECT_EQ(tableKeyOf(parsed[1]), keys.second);
    }
}

TEST(KeyRows, TheNotationParserReadsEachRowAsTheTablesDo) {
    for (const KeyRow& row : oneKeyRows()) {
        expectParserReadsRowKeys(row);
    }
    for (const PrefixedRow& row : prefixedRows()) {
        expectParserReadsRowKeys(row);
    }
}

// Feeds the row's keys in mode, after "d" for the motions, and then "l", which serves as a
// character argument and as a motion for an operator.
template <typename Row> void expectRowGivesItsId(const Row& row, KeyModes mode) {
    SCOPED_TRACE(row.keys + modeName(mode));
    // There is no separate mode for the state after an operator: the parser starts in NORMAL and
    // the d typed before the row's keys brings it about.
    ParserDriver driver(mode == kInVisual ? Mode::Visual : Mode::Normal);
    const std::u16string keys = (mode == kAfterOperator ? u"d" : u"") + wide(row.keys);
    FeedResult fed = driver.feed(keys.c_str());
    if (row.id.command == CommandId::None && row.id.motion == MotionId::None) {
        // Counts, prefixes and the like wait for more, or complete with nothing to run.
        const ParsedCommand command = driver.parser.finishCommand();
        // A row without an id has two valid outcomes. Either the parser is still waiting and so
        // not idle, or the command is complete and names neither a command nor a motion.
        EXPECT_TRUE(fed.completedAt < 0 ? !driver.parser.isIdle()
                                        : command.commandId == CommandId::None &&
                                              command.motionId == MotionId::None);
        return;
    }
    // Keys such as an operator are not complete by themselves, so one more key is fed. If that
    // does not complete them either, the assertion below ends this row.
    if (fed.completedAt < 0) {
        fed = driver.feed(u"l");
    }
    ASSERT_GE(fed.completedAt, 0);
    const ParsedCommand command = driver.parser.finishCommand();
    if (row.id.motion != MotionId::None) {
        EXPECT_EQ(command.motionId, row.id.motion);
        // The motion arrives with Delete when d came before it, and without a command when it was
        // typed alone.
        EXPECT_EQ(command.commandId, mode == kAfterOperator ? CommandId::Delete : CommandId::None);
    } else {
        EXPECT_EQ(command.commandId, row.id.command);
    }
    // The branch is compiled only for prefixed rows, so the other row type needs no arg member.
    // The argument belongs to the motion if the row has one, otherwise to the command.
    if constexpr (std::is_same_v<Row, PrefixedRow>) {
        EXPECT_EQ(row.id.motion != MotionId::None ? command.motionChar : command.commandChar,
                  row.arg);
    }
}

TEST(KeyRows, EveryRowGivesItsIdInEachOfItsModes) {
    for (KeyModes mode : kModes) {
        for (const KeyRow& row : oneKeyRows()) {
            if (hasMode(row.modes, mode)) {
                expectRowGivesItsId(row, mode);
            }
        }
        for (const PrefixedRow& row : prefixedRows()) {
            if (hasMode(row.modes, mode)) {
                expectRowGivesItsId(row, mode);
            }
        }
    }
}

// Three planes of 256 codes give 768 keys, whether or not a keyboard can produce them.
std::vector<TableKey> everyTableKey() {
    std::vector<TableKey> keys;
    for (KeyPlane plane : {KeyPlane::Char, KeyPlane::VirtualKey, KeyPlane::CtrlVirtualKey}) {
        for (uint32_t code = 0; code < 256; ++code) {
            keys.push_back({plane, static_cast<uint8_t>(code)});
        }
    }
    return keys;
}

// Feeds the keys before it, then key: true when the command was dropped.
bool drops(KeyModes mode, std::vector<TableKey> keys) {
    ParserDriver driver(mode == kInVisual ? Mode::Visual : Mode::Normal);
    // The vector is taken by value, so the d can be put in front without changing the caller's
    // keys.
    if (mode == kAfterOperator) {
        keys.insert(keys.begin(), TableKey{KeyPlane::Char, 'd'});
    }
    for (TableKey key : keys) {
        (void)driver.parser.parserStep(strokeOf(key), false, driver.context);
    }
    // Both halves are needed: a command that ran is complete, and one still waiting for a key is
    // not idle.
    return !driver.parser.isComplete() && driver.parser.isIdle();
}

std::string describe(TableKey key, KeyModes mode) {
    return "code " + std::to_string(key.code) + " plane " +
           std::to_string(static_cast<int>(key.plane)) + modeName(mode);
}

TEST(KeyRows, AKeyWithoutARowDropsTheCommand) {
    for (KeyModes mode : kModes) {
        for (TableKey key : everyTableKey()) {
            // After an operator its own key doubles it: dd.
            bool hasRow = mode == kAfterOperator && key == TableKey{KeyPlane::Char, 'd'};
            for (const KeyRow& row : oneKeyRows()) {
                // Only the first key is compared. A key that starts a longer sequence therefore
                // needs a one-key row too, because it makes the parser wait and would not count as
                // dropped.
                hasRow = hasRow || (hasMode(row.modes, mode) && readRowKeys(row.keys).first == key);
            }
            // The parser runs only for keys without a row, each time with a fresh driver, so that
            // no key sees what an earlier one left behind.
            EXPECT_TRUE(hasRow || drops(mode, {key})) << describe(key, mode);
        }
    }
}

TEST(KeyRows, AKeyAfterAPrefixWithoutARowDropsTheCommand) {
    // Many rows share a prefix. Each pair of prefix and mode is kept once, so its 768 following
    // keys are tried only once.
    std::vector<std::pair<TableKey, KeyModes>> prefixes;
    for (const PrefixedRow& row : prefixedRows()) {
        for (KeyModes mode : kModes) {
            const std::pair<TableKey, KeyModes> prefix{readRowKeys(row.keys).first, mode};
            if (hasMode(row.modes, mode) &&
                std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) {
                prefixes.push_back(prefix);
            }
        }
    }
    for (const auto& [prefix, mode] : prefixes) {
        for (TableKey key : everyTableKey()) {
            bool hasRow = false;
            for (const PrefixedRow& row : prefixedRows()) {
                const RowKeys keys = readRowKeys(row.keys);
                // Mode, prefix and second key must all match in the same row. A sequence that
                // exists only in another mode still has to be dropped.
                hasRow = hasRow ||
                         (hasMode(row.modes, mode) && keys.first == prefix && keys.second == key);
            }
            // The code is widened to int for the message, because a uint8_t would be streamed as a
            // character.
            EXPECT_TRUE(hasRow || drops(mode, {prefix, key}))
                << "after code " << int{prefix.code} << ", " << describe(key, mode);
        }
    }
}

TEST(KeyRows, TheListingOfAModeShowsEachOfItsRowsAsItIsWritten) {
    for (Mode mode : {Mode::Normal, Mode::Visual}) {
        const KeyModes bit = mode == Mode::Normal ? kInNormal : kInVisual;
        // The order is part of the check: one-key rows first, then prefixed rows, each in table
        // order, compared index by index with the listing.
        std::vector<std::pair<const char*, const char*>> expected;
        for (const KeyRow& row : oneKeyRows()) {
            if (hasMode(row.modes, bit)) {
                expected.emplace_back(row.keys, row.description);
            }
        }
        for (const PrefixedRow& row : prefixedRows()) {
            if (hasMode(row.modes, bit)) {
                expected.emplace_back(row.keys, row.description);
            }
        }
        const std::vector<KeyDescription> listed = keyDescriptions(mode);
        // The loop indexes both lists, so a difference in size has to stop the test here.
        ASSERT_EQ(listed.size(), expected.size());
        for (size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(ascii(listed[i].keys.span()), expected[i].first);
            // Both sides are char pointers, so the text has to be compared and not the addresses.
            EXPECT_STREQ(listed[i].description, expected[i].second);
        }
    }
    // The key tables have no rows for INSERT mode, so its listing is empty.
    EXPECT_TRUE(keyDescriptions(Mode::Insert).empty());
}

} // namespace
} // namespace tavik::test
