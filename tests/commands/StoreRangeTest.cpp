/*
 * Checks which text, kind and register storeRange leaves behind for characterwise, linewise and
 * blockwise ranges, and what reaches the clipboard. The tests share a fixture: a host holding a
 * short text, a register store built on that host's platform, and settings that start with both
 * the host's copy and the clipboard default switched off. A test turns on what it needs, stores a
 * range, then reads the result from a register, the platform's clipboard or the host's call
 * counts. The last tests carry on into the editor's hostCopy and hostPaste, which are given the
 * kind the store remembered.
 */
#include "commands/StoreRange.h"
#include "ClipboardFixture.h"
#include "memoryhost/HostOp.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

constexpr RangeKind kChar = RangeKind::Characterwise;
constexpr RangeKind kLine = RangeKind::Linewise;
constexpr RangeKind kBlock = RangeKind::Blockwise;

class StoreRangeTest : public ::testing::Test {
protected:
    // Lines count from 1 and columns from 0, so in the default text "two" runs from {1, 4} to {1,
    // 7}.
    explicit StoreRangeTest(const std::u16string& text = u"one two\nthree four\nfive")
        : host(text) {
        // The shipped defaults hand the clipboard to the host; each test turns on what it uses.
        settings.setSetting(SettingId::UseWordCopy, false);
        useClipboard(false);
    }

    /// Stores the range and returns the register the name now reads.
    const Register* store(LineCol start, LineCol end, RangeKind kind, char name) {
        // EXPECT is used because ASSERT cannot return from a function that has a result. The
        // register is therefore read even after a failed store.
        EXPECT_TRUE(succeeded(storeRange(registers, host.main(), MotionRange{start, end, kind},
                                         name, settings, RegisterUse::Yank)));
        return registers.readRegister(name);
    }
    // The choice is held twice, in the settings that storeRange is given and in the register store
    // itself. Both must change together, or writing and reading would disagree about where the
    // unnamed register lives.
    void useClipboard(bool on) {
        settings.setSetting(SettingId::DefaultWinClipboard, on);
        registers.setUnnamedIsClipboard(on);
    }

    // Must stay declared before the register store, which is built from this host's platform and
    // has to be destroyed first.
    HostFixture host;
    RegisterStore registers{host.platform()};
    Settings settings;
};

TEST_F(StoreRangeTest, CharacterwiseTextEndsWhereTheRangeEnds) {
    // The end column is not part of the range: column 5 of "three four" is the blank, so the text
    // stops after "three". The story's line break is stored as \r\n.
    const Register* reg = store(LineCol{1, 4}, LineCol{2, 5}, kChar, 'a');
    EXPECT_EQ(textOf(reg), u"two\r\nthree");
    EXPECT_EQ(reg->kind, kChar);
    // The ends may come in either order. With the later one at column 6, the blank at column 5 is
    // now included.
    EXPECT_EQ(textOf(store(LineCol{2, 6}, LineCol{1, 4}, kChar, 'a')), u"two\r\nthree ");
    // Column -1 stands for the end of the line, without its break.
    EXPECT_EQ(textOf(store(LineCol{1, 4}, LineCol{2, -1}, kChar, 'a')), u"two\r\nthree four");
    EXPECT_EQ(textOf(store(LineCol{1, 4}, LineCol{1, 4}, kChar, 'a')), u"");
}

TEST_F(StoreRangeTest, LinewiseTextHoldsWholeLinesEachWithItsBreak) {
    // Columns 3 and 1 play no part in a linewise range. The last line has no break in the story,
    // yet gets one in the register.
    const Register* reg = store(LineCol{2, 3}, LineCol{3, 1}, kLine, 'a');
    EXPECT_EQ(textOf(reg), u"three four\r\nfive\r\n");
    EXPECT_EQ(reg->kind, kLine);
    // The break at the end closes line two and does not count as the start of a third.
    EXPECT_EQ(reg->lines.count(), 2u);
}

class BlockTest : public StoreRangeTest {
protected:
    // The middle line has just two characters, so blocks further right find it too short.
    BlockTest() : StoreRangeTest(u"abcdef\nab\nabcdefgh") {}
};

TEST_F(BlockTest, ABlockHasOneLineForEachBlockLineAndNoBreakAfterTheLast) {
    // Unlike a characterwise end, the right column belongs to the block: columns 1 to 3 give
    // "bcd". The short line gives the "b" it has and is not padded.
    const Register* reg = store(LineCol{1, 1}, LineCol{3, 3}, kBlock, 'a');
    EXPECT_EQ(textOf(reg), u"bcd\r\nb\r\nbcd");
    EXPECT_EQ(reg->kind, kBlock);
    // The other two corners describe the same block, so columns are ordered independently of
    // lines.
    EXPECT_EQ(textOf(store(LineCol{1, 3}, LineCol{3, 1}, kBlock, 'a')), u"bcd\r\nb\r\nbcd");
    // Column 4 lies beyond "ab", which still contributes an empty line and so keeps the rows below
    // in step.
    EXPECT_EQ(textOf(store(LineCol{1, 4}, LineCol{3, 4}, kBlock, 'a')), u"e\r\n\r\ne");
    // With -1 each line runs to its own end, so the right edge is ragged.
    EXPECT_EQ(textOf(store(LineCol{1, 1}, LineCol{3, -1}, kBlock, 'a')), u"bcdef\r\nb\r\nbcdefgh");
}

TEST_F(BlockTest, ABlockIntoTheClipboardCarriesTheColumnMark) {
    // '*' names the clipboard outright and reaches it although the clipboard default is off.
    store(LineCol{1, 1}, LineCol{2, 1}, kBlock, '*');
    EXPECT_EQ(host.platform().clipboardText(), u"b\r\nb"_ts);
    EXPECT_TRUE(clipboardFormat(host.platform(), registers.formats().columnSelect).present);
}

TEST_F(StoreRangeTest, WithoutTheWindowsClipboardTheUnnamedRegisterIsZero) {
    // Known text goes in first, so that an untouched clipboard can be told from one that was
    // written.
    host.platform().putForeignText(u"elsewhere"_ts);
    store(LineCol{1, 0}, LineCol{1, 0}, kLine, kNoRegister);
    EXPECT_EQ(textOf(registers.readRegister('0')), u"one two\r\n");
    EXPECT_EQ(host.platform().clipboardText(), u"elsewhere"_ts);
}

TEST_F(StoreRangeTest, WithTheWindowsClipboardALineGoesThereWithItsKind) {
    useClipboard(true);
    store(LineCol{2, 0}, LineCol{2, 0}, kLine, kNoRegister);
    EXPECT_EQ(host.platform().clipboardText(), u"three four\r\n"_ts);
    // The kind travels beside the text in a format of its own, as four bytes with the low one
    // first.
    EXPECT_EQ(clipboardFormat(host.platform(), registers.formats().registerKind).bytes,
              (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(textOf(registers.readRegister('0')), u"three four\r\n") << "a yank also fills 0";
    const Register* reg = registers.readRegister('"');
    EXPECT_EQ(textOf(reg), u"three four\r\n");
    EXPECT_EQ(reg->kind, kLine);
}

TEST_F(StoreRangeTest, QuoteAndPlusNameTheUnnamedRegister) {
    store(LineCol{1, 0}, LineCol{1, 3}, kChar, '"');
    EXPECT_EQ(textOf(registers.readRegister('0')), u"one");
    // '+' behaves here like '"', not like '*': the text lands in the unnamed register and replaces
    // "one".
    store(LineCol{1, 4}, LineCol{1, 7}, kChar, '+');
    EXPECT_EQ(textOf(registers.readRegister(kNoRegister)), u"two");
    EXPECT_EQ(textOf(registers.readRegister('"')), u"two");
}

TEST_F(StoreRangeTest, AnUpperCaseNameAppendsAndTheRegisterTakesTheNewKind) {
    // The range ends at column 4, so the register holds "one " with its blank.
    store(LineCol{1, 0}, LineCol{1, 4}, kChar, 'a');
    // No break is put between the old text and the new: "one " and "five\r\n" join into a single
    // line, although the added part is linewise.
    const Register* reg = store(LineCol{3, 2}, LineCol{3, 2}, kLine, 'A');
    EXPECT_EQ(textOf(reg), u"one five\r\n");
    EXPECT_EQ(reg->kind, kLine);
    EXPECT_EQ(textOf(registers.readRegister('a')), u"one five\r\n");
}

TEST_F(StoreRangeTest, AnEmptyRangeIntoTheClipboardEmptiesIt) {
    host.platform().putForeignText(u"elsewhere"_ts);
    store(LineCol{1, 2}, LineCol{1, 2}, kChar, '*');
    // Neither the earlier text nor a kind remains, so a later read cannot mistake stale content
    // for the copy.
    EXPECT_FALSE(clipboardFormat(host.platform(), kClipboardUnicodeText).present);
    EXPECT_FALSE(clipboardFormat(host.platform(), registers.formats().registerKind).present);
}

TEST_F(StoreRangeTest, WithTheHostCopyTheHostCopiesAndTheStoreKeepsOnlyRegisterZero) {
    useClipboard(true);
    settings.setSetting(SettingId::UseWordCopy, true);
    host.app().resetCallCounts();
    // store() would also read the register afterwards, while the checks below are about what the
    // copy alone leaves in the slots.
    ASSERT_TRUE(succeeded(storeRange(registers, host.main(),
                                     MotionRange{LineCol{1, 4}, LineCol{2, 5}, kChar}, kNoRegister,
                                     settings, RegisterUse::Yank)));
    EXPECT_EQ(host.app().callCount(HostOp::RangeCopy), 1u);
    // The copy works on a range and leaves the user's selection out of it.
    EXPECT_EQ(host.app().callCount(HostOp::RangeSelect), 0u);
    EXPECT_EQ(host.platform().clipboardText(), u"two\r\nthree"_ts);
    for (uint32_t i = 0; i < kRegisterSlotCount; ++i) {
        EXPECT_EQ(registers.slot(i).isSet, i == 1) << i;
    }
    EXPECT_EQ(textOf(registers.readRegister('0')), u"two\r\nthree");
    EXPECT_EQ(registers.hostPasteKind(), kChar);
    // A named register does not go through the host even with the setting on, so the count of host
    // copies stays at 1.
    store(LineCol{1, 0}, LineCol{1, 3}, kChar, 'a');
    EXPECT_EQ(textOf(registers.readRegister('a')), u"one");
    EXPECT_EQ(host.app().callCount(HostOp::RangeCopy), 1u);
}

TEST_F(StoreRangeTest, TheHostCopyRemembersAtMostTheFirstHundredCharacters) {
    HostFixture wide(std::u16string(150, u'x'));
    WideString text;
    // Columns 10 to 150 hold 140 characters. The clipboard gets them all, while the text handed
    // back stops at 100.
    ASSERT_TRUE(
        succeeded(wide.editor().hostCopy(story::kMainText, LineCol{1, 10}, LineCol{1, 150}, text)));
    EXPECT_EQ(text.length(), 100u);
    EXPECT_EQ(wide.platform().clipboardText().length(), 140u);
}

TEST_F(StoreRangeTest, AHostCopiedLineComesBackLinewiseBelowTheCursorLineCountTimes) {
    useClipboard(true);
    settings.setSetting(SettingId::UseWordCopy, true);
    store(LineCol{1, 2}, LineCol{1, 2}, kLine, kNoRegister);
    RangeKind kind = registers.hostPasteKind();
    EXPECT_EQ(kind, kLine);
    PastedSpan pasted;
    ASSERT_TRUE(succeeded(host.editor().hostPaste(story::kMainText, LineCol{2, 3}, PutSide::After,
                                                  2, kind, TextSpan(), pasted)));
    EXPECT_EQ(host.text(), u"one two\nthree four\none two\none two\nfive");
    EXPECT_EQ(show(pasted.start), show(LineCol{3, 0}));
    EXPECT_EQ(show(pasted.end), show(LineCol{4, 7}));
    EXPECT_EQ(pasted.kind, kLine);
    ASSERT_TRUE(succeeded(host.editor().hostPaste(story::kMainText, LineCol{1, 3}, PutSide::Before,
                                                  1, kind, TextSpan(), pasted)));
    EXPECT_EQ(host.text(), u"one two\none two\nthree four\none two\none two\nfive");
    EXPECT_EQ(show(pasted.start), show(LineCol{1, 0}));
    ASSERT_TRUE(succeeded(host.editor().hostPaste(story::kMainText, LineCol{6, 0}, PutSide::After,
                                                  1, kind, TextSpan(), pasted)));
    EXPECT_EQ(host.text(), u"one two\none two\nthree four\none two\none two\nfive\none two");
    EXPECT_EQ(show(pasted.end), show(LineCol{7, 7}));
}

TEST_F(StoreRangeTest, AHostCopiedWordIsPastedAfterTheCursorCharacter) {
    settings.setSetting(SettingId::UseWordCopy, true);
    store(LineCol{1, 4}, LineCol{1, 7}, kChar, '*');
    PastedSpan pasted;
    // The cursor is on the "f", so both copies go between it and "ive". Six characters from column
    // 1 end at column 7.
    ASSERT_TRUE(
        succeeded(host.editor().hostPaste(story::kMainText, LineCol{3, 0}, PutSide::After, 2,
                                          registers.hostPasteKind(), u"two"_ts, pasted)));
    EXPECT_EQ(host.text(), u"one two\nthree four\nftwotwoive");
    EXPECT_EQ(show(pasted.start), show(LineCol{3, 1}));
    EXPECT_EQ(show(pasted.end), show(LineCol{3, 7}));
    ASSERT_TRUE(succeeded(host.editor().hostPaste(story::kMainText, LineCol{1, 7}, PutSide::After,
                                                  1, kChar, u"two"_ts, pasted)));
    EXPECT_EQ(host.text(), u"one twotwo\nthree four\nftwotwoive");
}

// The text would be lost on the next read of "*", so the command that copied it must know.
TEST_F(StoreRangeTest, ACopyThatDoesNotReachTheClipboardIsReported) {
    const MotionRange word{LineCol{1, 0}, LineCol{1, 3}, kChar};
    // Affects one opening only.
    host.platform().failNextClipboardOpen();
    EXPECT_TRUE(failed(storeRange(registers, host.main(), word, '*', settings, RegisterUse::Yank)));
    EXPECT_TRUE(
        succeeded(storeRange(registers, host.main(), word, 'a', settings, RegisterUse::Yank)))
        << "a register of the engine's own needs no clipboard";
    settings.setSetting(SettingId::UseWordCopy, true);
    // The numbers are the calls let through first and the calls that then fail.
    host.app().failOperation(HostOp::RangeCopy, 0, 1);
    EXPECT_TRUE(failed(storeRange(registers, host.main(), word, '*', settings, RegisterUse::Yank)));
}

TEST_F(StoreRangeTest, AFailingHostPasteIsReported) {
    host.platform().putForeignText(u"x"_ts);
    // The first of three pastes succeeds and the second fails. The "x" already pasted stays, and
    // no third attempt follows.
    host.app().failOperation(HostOp::RangePaste, 1, 1);
    PastedSpan pasted;
    EXPECT_TRUE(failed(host.editor().hostPaste(story::kMainText, LineCol{1, 0}, PutSide::Before, 3,
                                               kChar, u"x"_ts, pasted)));
    EXPECT_EQ(host.text(), u"xone two\nthree four\nfive");
}

} // namespace
} // namespace tavik
