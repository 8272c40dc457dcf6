#include "commands/RegisterStore.h"
#include "ClipboardFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

using Bytes = std::vector<uint8_t>;

// Uses the three-step write, which takes no RegisterUse, unlike storeText, where the use decides
// which other registers are filled.
void write(RegisterStore& store, char name, const std::u16string& text, RangeKind kind) {
    uint32_t slot = store.beginWrite(name, kind);
    store.appendText(slot, TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    store.commitWrite(slot);
}

// Cuts each line out by its start and end offsets. The break characters lie between one line's end
// and the next line's start, so they do not show up in the result.
std::vector<std::u16string> linesOf(const Register& reg) {
    std::vector<std::u16string> out;
    for (const RegisterLine& line : reg.lines) {
        TextSpan part = reg.text.span().subspan(line.start, line.end - line.start);
        out.emplace_back(part.data, part.length);
    }
    return out;
}

// Gives two bytes for each UTF-16 unit, low byte first, and includes the terminating zero: "A"
// becomes 0x41, 0, 0, 0.
Bytes clipboardTextBytes(const std::u16string& text) {
    Bytes bytes;
    for (char16_t ch : text + u'\0') {
        bytes.push_back(static_cast<uint8_t>(ch & 0xFF));
        bytes.push_back(static_cast<uint8_t>(ch >> 8));
    }
    return bytes;
}

class RegisterStoreTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, so the platform has to stand before the
    // store built on it. The format numbers are asked for after the store exists and must equal
    // the ones it got for itself.
    MemoryPlatform platform;
    RegisterStore store{platform};
    uint32_t kindFormat = formatNumber(platform, u"VimClipboard2");
    uint32_t columnFormat = formatNumber(platform, u"MSDEVColumnSelect");
};

TEST_F(RegisterStoreTest, NamesResolveToTheirSlotsAndEveryOtherNameToTheUnnamedRegister) {
    struct Row {
        char name;
        uint32_t slot;
        bool append;
    };
    // The clipboard has slot 0, the digits 1 to 10 and the letters 11 to 36, so 'z' is 11 + 25. An
    // upper-case letter gives the slot of its small letter with append set. The five punctuation
    // registers follow from 37.
    const Row rows[] = {{'*', 0, false},  {'0', 1, false},         {'9', 10, false},
                        {'a', 11, false}, {'z', 36, false},        {'A', 11, true},
                        {'Z', 36, true},  {kNoRegister, 1, false}, {'"', 1, false},
                        {'+', 1, false},  {'-', 37, false},        {'.', 38, false},
                        {':', 39, false}, {'/', 40, false},        {'_', 41, false}};
    for (const Row& row : rows) {
        RegisterSlot slot = store.resolveName(row.name);
        EXPECT_EQ(slot.index, row.slot) << row.name;
        EXPECT_EQ(slot.append, row.append) << row.name;
    }
    store.setUnnamedIsClipboard(true);
    for (char name : {kNoRegister, '"', '+'}) {
        EXPECT_EQ(store.resolveName(name).index, kClipboardSlot) << name;
    }
    // Only the unnamed names move to the clipboard; '0' still means slot 1.
    EXPECT_EQ(store.resolveName('0').index, 1u);
}

TEST_F(RegisterStoreTest, DeletesMoveTheNumberedRegistersUpToNineAndTheUnnamedFollowsTheWrite) {
    // The kind is characterwise throughout, so it is the lines flag, and not the kind, that sends
    // a delete to the numbered registers.
    const auto keep = [&](char name, const std::u16string& text, RegisterUse use, bool lines) {
        store.storeText(name, TextSpan(text.data(), static_cast<uint32_t>(text.size())),
                        RegisterWrite{RangeKind::Characterwise, use, lines, false});
    };
    // Ten deletes store "b" to "k". Each one pushes the earlier ones up, so 1 holds "k", 9 holds
    // "c", and "b" has dropped off the end.
    for (int i = 1; i <= 10; ++i) {
        keep(kNoRegister, std::u16string(1, static_cast<char16_t>(u'a' + i)), RegisterUse::Delete,
             true);
    }
    EXPECT_EQ(textOf(store.readRegister('1')), u"k");
    EXPECT_EQ(textOf(store.readRegister('9')), u"c");
    keep('a', u"x", RegisterUse::Delete, true);
    EXPECT_EQ(textOf(store.readRegister('1')), u"x") << "a named delete of lines also fills 1";
    EXPECT_EQ(textOf(store.readRegister('2')), u"k");
    keep('b', u"y", RegisterUse::Delete, false);
    EXPECT_EQ(store.readRegister('-'), nullptr) << "a named small delete leaves -";
    EXPECT_EQ(textOf(store.readRegister(kNoRegister)), u"y");
    // Without a name, a delete within a line goes to '-' and does not shift the numbered
    // registers, so 1 keeps "x".
    keep(kNoRegister, u"z", RegisterUse::Delete, false);
    EXPECT_EQ(textOf(store.readRegister('-')), u"z");
    EXPECT_EQ(textOf(store.readRegister('1')), u"x");
    keep('C', u"w", RegisterUse::Yank, false);
    EXPECT_EQ(store.readRegister('0'), nullptr) << "a named yank leaves 0";
    EXPECT_EQ(textOf(store.readRegister('"')), u"w");
    // A write to '_' is dropped: the unnamed register stays on "w" and '_' itself reads as absent.
    keep('_', u"v", RegisterUse::Delete, true);
    EXPECT_EQ(textOf(store.readRegister('"')), u"w");
    EXPECT_EQ(store.readRegister('_'), nullptr);
}

TEST_F(RegisterStoreTest, TheSharedFormatsAreRegisteredWhenTheStoreIsCreated) {
    EXPECT_EQ(store.formats().registerKind, kindFormat);
    EXPECT_EQ(store.formats().columnSelect, columnFormat);
    EXPECT_NE(kindFormat, columnFormat);
    EXPECT_NE(kindFormat, 0u);
}

TEST_F(RegisterStoreTest, ARegisterNeverWrittenIsAbsentAndAnAppendToItStartsEmpty) {
    EXPECT_EQ(store.readRegister('a'), nullptr);
    EXPECT_EQ(store.readRegister(kNoRegister), nullptr);
    // The upper-case name asks for an append; with nothing in the register yet, the result is just
    // the new text, under the small letter.
    write(store, 'B', u"text", RangeKind::Characterwise);
    EXPECT_EQ(textOf(store.readRegister('b')), u"text");
}

TEST_F(RegisterStoreTest, LinesEndAtCarriageReturnLineFeedOrBothButNotAfterTheLastBreak) {
    // A carriage return followed by a line feed counts as one break, so no empty line appears
    // between "one" and "two".
    write(store, 'a', u"one\r\ntwo\nthree\rfour", RangeKind::Characterwise);
    EXPECT_EQ(linesOf(*store.readRegister('a')),
              (std::vector<std::u16string>{u"one", u"two", u"three", u"four"}));
    write(store, 'a', u"one\r\n", RangeKind::Linewise);
    EXPECT_EQ(linesOf(*store.readRegister('a')), (std::vector<std::u16string>{u"one"}));
    // Two breaks make two empty lines, not three, because the last break ends a line without
    // opening another.
    write(store, 'a', u"\r\n\r\n", RangeKind::Linewise);
    EXPECT_EQ(linesOf(*store.readRegister('a')), (std::vector<std::u16string>{u"", u""}));
    // An empty text still has one line in the table, an empty one.
    write(store, 'a', u"", RangeKind::Characterwise);
    EXPECT_EQ(linesOf(*store.readRegister('a')), (std::vector<std::u16string>{u""}));
}

TEST_F(RegisterStoreTest, AppendedPiecesSplitIntoTheLinesOfTheWholeText) {
    // Pieces cut inside a line, after a return whose line feed comes next, after a break, and
    // onto an empty register.
    const std::vector<std::vector<std::u16string>> cuts = {
        {u"on", u"e\r", u"\ntwo\n", u"thr", u"ee\rfour"},
        {u"", u"one\r\n", u"", u"\r\n", u"x"},
        {u"\r", u"\r", u"\n", u"\n"},
    };
    for (const auto& pieces : cuts) {
        std::u16string whole;
        write(store, 'a', u"", RangeKind::Characterwise);
        for (const std::u16string& piece : pieces) {
            write(store, 'A', piece, RangeKind::Characterwise);
            whole += piece;
            write(store, 'b', whole, RangeKind::Characterwise);
            EXPECT_EQ(linesOf(*store.readRegister('a')), linesOf(*store.readRegister('b')))
                << std::string(whole.begin(), whole.end());
        }
    }
}

TEST_F(RegisterStoreTest, WithTheUnnamedRegisterOnZeroTheClipboardIsUntouched) {
    // The foreign text is a marker: if the write reached the clipboard, it would be gone.
    platform.putForeignText(u"elsewhere"_ts);
    write(store, kNoRegister, u"line\r\n", RangeKind::Linewise);
    EXPECT_EQ(textOf(store.readRegister('0')), u"line\r\n");
    EXPECT_EQ(textOf(store.readRegister('"')), u"line\r\n");
    EXPECT_EQ(platform.clipboardText(), u"elsewhere"_ts);
}

TEST_F(RegisterStoreTest, ALineOnTheClipboardIsTerminatedTextWithItsKind) {
    store.setUnnamedIsClipboard(true);
    write(store, kNoRegister, u"line\r\n", RangeKind::Linewise);
    EXPECT_EQ(clipboardFormat(platform, kClipboardUnicodeText).bytes,
              clipboardTextBytes(u"line\r\n"));
    // The kind is stored as four bytes, low byte first: 1 for linewise here, 2 for blockwise and 0
    // for characterwise in the tests below.
    EXPECT_EQ(clipboardFormat(platform, kindFormat).bytes, (Bytes{1, 0, 0, 0}));
    EXPECT_FALSE(clipboardFormat(platform, columnFormat).present);
    const Register* reg = store.readRegister('*');
    EXPECT_EQ(textOf(reg), u"line\r\n");
    EXPECT_EQ(reg->kind, RangeKind::Linewise);
}

TEST_F(RegisterStoreTest, ABlockOnTheClipboardCarriesTheColumnMarkWithoutData) {
    write(store, '*', u"ab\r\ncd", RangeKind::Blockwise);
    FormatData column = clipboardFormat(platform, columnFormat);
    // The format has to be present although it has no bytes, which is why FormatData keeps the two
    // facts apart.
    EXPECT_TRUE(column.present);
    EXPECT_TRUE(column.bytes.empty());
    EXPECT_EQ(clipboardFormat(platform, kindFormat).bytes, (Bytes{2, 0, 0, 0}));
}

// An empty write leaves no format at all on the clipboard, not an empty string. Reading it back
// still gives a register, with empty text and one line.
TEST_F(RegisterStoreTest, AnEmptyTextEmptiesTheClipboard) {
    platform.putForeignText(u"elsewhere"_ts);
    write(store, '*', u"", RangeKind::Characterwise);
    for (uint32_t format : {kClipboardUnicodeText, kindFormat, columnFormat}) {
        EXPECT_FALSE(clipboardFormat(platform, format).present) << format;
    }
    const Register* reg = store.readRegister('*');
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(textOf(reg), u"");
    EXPECT_EQ(reg->lines.count(), 1u);
}

TEST_F(RegisterStoreTest, ForeignTextOfTwoLinesReadsLinewiseAndOfOneLineCharacterwise) {
    struct Row {
        std::u16string text;
        RangeKind kind;
        uint32_t lines;
    };
    // Without a kind format the text decides: it is linewise when something follows a carriage
    // return and line feed. "one\r\n" ends with its only break and stays characterwise, while
    // "\r\none" goes on after the break and reads linewise.
    const Row rows[] = {{u"one\r\ntwo", RangeKind::Linewise, 2},
                        {u"one\r\ntwo\r\n", RangeKind::Linewise, 2},
                        {u"one\r\n", RangeKind::Characterwise, 1},
                        {u"one", RangeKind::Characterwise, 1},
                        {u"\r\none", RangeKind::Linewise, 2},
                        // A bare line feed does not end a line for the kind, but the
                        // register's own table splits there.
                        {u"one\ntwo", RangeKind::Characterwise, 2},
                        {u"", RangeKind::Characterwise, 1}};
    for (const Row& row : rows) {
        putClipboard(platform, row.text, {});
        const Register* reg = store.readRegister('*');
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(textOf(reg), row.text);
        EXPECT_EQ(reg->kind, row.kind) << std::string(row.text.begin(), row.text.end());
        EXPECT_EQ(reg->lines.count(), row.lines);
    }
}

// Each case sets a stronger source against a weaker one. The shared format makes two lines
// characterwise, then overrides the column mark; with the shared format absent, the mark overrides
// the two lines of text, which alone would read linewise.
TEST_F(RegisterStoreTest, TheKindComesFromTheSharedFormatThenFromTheColumnMark) {
    putClipboard(platform, u"one\r\ntwo", {{kindFormat, {0, 0, 0, 0}}});
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Characterwise);
    putClipboard(platform, u"one", {{kindFormat, {1, 0, 0, 0}}, {columnFormat, {}}});
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Linewise);
    putClipboard(platform, u"ab\r\ncd", {{columnFormat, {}}});
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Blockwise);
}

// A rejected kind falls through to the next source: three bytes are too few, so the text decides,
// and 7 is no kind, so the column mark does. The last case is 0x01000001; its low byte alone would
// mean linewise, so all four bytes must be taken into account.
TEST_F(RegisterStoreTest, AKindFormatTooShortOrOutOfRangeIsNotTrusted) {
    putClipboard(platform, u"one\r\ntwo", {{kindFormat, {0, 0, 0}}});
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Linewise);
    putClipboard(platform, u"one", {{kindFormat, {7, 0, 0, 0}}, {columnFormat, {}}});
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Blockwise);
    putClipboard(platform, u"one", {{kindFormat, {1, 0, 0, 1}}});
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Characterwise);
}

TEST_F(RegisterStoreTest, AClipboardThatCannotBeOpenedReadsEmptyWithTheOldKindAndIsNotWritten) {
    putClipboard(platform, u"one\r\ntwo", {});
    // This read matters beyond its check: it leaves behind the kind that the failed read below
    // reports.
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Linewise);
    platform.failNextClipboardOpen();
    const Register* reg = store.readRegister('*');
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(textOf(reg), u"");
    EXPECT_EQ(reg->kind, RangeKind::Linewise);
    // The failure covers one open only, and the read above used it up, so it is set again for the
    // write. The checks that follow can open the clipboard normally.
    platform.failNextClipboardOpen();
    write(store, '*', u"mine", RangeKind::Characterwise);
    EXPECT_EQ(platform.clipboardText(), u"one\r\ntwo"_ts);
    EXPECT_FALSE(clipboardFormat(platform, kindFormat).present);
}

// Nothing on an empty clipboard tells a kind, so the linewise kind of the first read stays while
// the text becomes empty.
TEST_F(RegisterStoreTest, AnEmptiedClipboardReadsEmptyWithTheKindOfThePreviousRead) {
    putClipboard(platform, u"one\r\ntwo", {});
    EXPECT_EQ(store.readRegister('*')->kind, RangeKind::Linewise);
    ASSERT_TRUE(platform.openClipboard(0));
    ASSERT_TRUE(platform.emptyClipboard());
    ASSERT_TRUE(platform.closeClipboard());
    const Register* reg = store.readRegister('*');
    EXPECT_EQ(textOf(reg), u"");
    EXPECT_EQ(reg->kind, RangeKind::Linewise);
}

TEST_F(RegisterStoreTest, AHostPasteTakesTheRememberedKindWhileTheClipboardHoldsTheHostCopy) {
    platform.putForeignText(u"a\r\nb"_ts);
    EXPECT_EQ(store.hostPasteKind(), RangeKind::Linewise);
    platform.putForeignText(u"ab"_ts);
    EXPECT_EQ(store.hostPasteKind(), RangeKind::Characterwise);
    // The remembered text is compared with the start of the clipboard text. "ab\r\ncd\r\nef"
    // begins with "ab\r\nc", so the blockwise kind applies; "ab\r\nx" does not, so its kind comes
    // from the text again.
    store.rememberHostCopy(u"ab\r\nc"_ts, RangeKind::Blockwise);
    platform.putForeignText(u"ab\r\ncd\r\nef"_ts);
    EXPECT_EQ(store.hostPasteKind(), RangeKind::Blockwise);
    platform.putForeignText(u"ab\r\nx"_ts);
    EXPECT_EQ(store.hostPasteKind(), RangeKind::Linewise);
}

} // namespace
} // namespace tavik
