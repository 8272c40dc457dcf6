// The status line where case files cannot reach it: long messages and command lines, the
// output area that waits for a key, and what the overlay and the caret show in each mode.
#include "ui/StatusLine.h"
#include "session/MemorySession.h"
#include "vocabulary/KeyNotation.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

constexpr KeyStroke kEscKey{27, KeyKind::Char, 0};

/// A command line of n "a"s after the colon.
std::u16string colonLine(size_t n) {
    return std::u16string(u":").append(n, u'a');
}

// Each test gets a fresh session on two short lines. Keys go in through the session, while
// messages, output and some modes are set straight on the engine, without the commands that would
// lead to them.
class StatusLineTest : public testing::Test {
protected:
    StatusLineTest() : session_(u"one two\nthree"_ts) {}

    // A bracketed key name becomes a single stroke and a plain character one stroke each, typed in
    // order.
    void type(const std::u16string& notation) {
        GrowArray<KeyStroke> keys =
            parseKeyNotation(TextSpan(notation.data(), static_cast<uint32_t>(notation.size())));
        for (KeyStroke key : keys) {
            (void)session_.typeKey(key);
        }
    }
    CommandEngine& engine() { return session_.engine(); }
    std::u16string status() const { return session_.status(); }

    MemorySession session_;
};

TEST_F(StatusLineTest, AMessageIsCutToItsFirst511Units) {
    std::u16string message(600, u'm');
    // The units on both sides of the cut differ from the rest: x at index 510 is the last one
    // kept, y at 511 the first one dropped, so a cut off by one either way fails.
    message[510] = u'x';
    message[511] = u'y';
    engine().showMessage(TextSpan(message.data(), static_cast<uint32_t>(message.size())));
    EXPECT_EQ(status(), message.substr(0, 511));
}

TEST_F(StatusLineTest, AMessageHidesTheModeIndicatorUntilItIsCleared) {
    engine().showMessage(AsciiSpan("E492: Not an editor command"));
    EXPECT_EQ(status(), u"E492: Not an editor command");
    engine().clearMessage();
    EXPECT_EQ(status(), u"-- NORMAL -- ");
}

TEST_F(StatusLineTest, EscInNormalModeClearsTheMessage) {
    engine().showMessage(AsciiSpan("E486: Pattern not found"));
    type(u"<Esc>");
    EXPECT_EQ(status(), u"-- NORMAL -- ");
}

TEST_F(StatusLineTest, OpeningTheCommandLineClearsTheMessage) {
    engine().showMessage(AsciiSpan("E486: Pattern not found"));
    type(u":");
    EXPECT_EQ(status(), u":_");
    // The status text alone could not tell a cleared message from one merely covered by the
    // command line, so the view state is checked too.
    EXPECT_TRUE(engine().viewState().statusMessage.empty());
}

TEST_F(StatusLineTest, ALongCommandLineIsCutTo510Units) {
    type(colonLine(600));
    // The colon and 509 letters make 510 units. The underscore that follows a short command line
    // is cut off with the remaining letters.
    EXPECT_EQ(status(), colonLine(509));
}

TEST_F(StatusLineTest, ALongCountIsCutTo510UnitsAfterTheModeIndicator) {
    type(std::u16string(600, u'9'));
    // The mode indicator takes 13 units of the 510, which leaves 497 for the count.
    EXPECT_EQ(status(), u"-- NORMAL -- " + std::u16string(497, u'9'));
}

TEST_F(StatusLineTest, AControlCharacterPairThatDoesNotFitIsLeftOut) {
    struct Row {
        size_t fill;
        std::u16string expected;
    };
    // A Tab is shown as two units and is never split. After 507 letters the colon makes 508 units
    // and the pair fills 510 exactly; after 508 letters only one unit is left, so the pair is
    // dropped whole and that unit stays empty; after 509 nothing is left.
    const Row rows[] = {
        {507, colonLine(507) + u"^I"},
        {508, colonLine(508)},
        {509, colonLine(509)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fill);
        // A new session for each row, since the command line of the row before is still open.
        MemorySession session(u"one"_ts);
        const std::u16string line = colonLine(row.fill) + u"<Tab>";
        for (KeyStroke key :
             parseKeyNotation(TextSpan(line.data(), static_cast<uint32_t>(line.size())))) {
            (void)session.typeKey(key);
        }
        EXPECT_EQ(session.status(), row.expected);
    }
}

TEST_F(StatusLineTest, APairThatWouldCrossTheEndAfterTheModeIndicatorIsLeftOut) {
    type(std::u16string(495, u'9') + u"d<C-V>");
    // The indicator's 13 units, 495 digits and the d come to 509; the pair for the control key
    // would need 511.
    EXPECT_EQ(status(), u"-- NORMAL -- " + std::u16string(495, u'9') + u"d");
}

TEST_F(StatusLineTest, PrintLineWaitsForAKey) {
    engine().printLine(u"  1 %a   \"document.txt\""_ts);
    EXPECT_TRUE(engine().waitingForKey());
    EXPECT_EQ(status(), u"Press any key to continue");
    EXPECT_TRUE(engine().statusVisible());
    ASSERT_EQ(engine().outputLines().size(), 1u);
}

// Each of these keys would otherwise do something visible, such as move the cursor, open the
// command line or start a count. The checks on status, cursor, text and beeps show that the key is
// consumed with no other effect.
TEST_F(StatusLineTest, TheKeyAfterPrintLineOnlyDismissesTheOutput) {
    for (std::u16string keys : {u"w", u"<Esc>", u":", u"2"}) {
        SCOPED_TRACE(std::string(keys.begin(), keys.end()));
        MemorySession session(u"one two\nthree"_ts);
        session.engine().printLine(u"listing"_ts);
        for (KeyStroke key :
             parseKeyNotation(TextSpan(keys.data(), static_cast<uint32_t>(keys.size())))) {
            EXPECT_TRUE(session.typeKey(key));
        }
        EXPECT_FALSE(session.engine().waitingForKey());
        EXPECT_TRUE(session.engine().outputLines().empty());
        EXPECT_EQ(session.status(), u"-- NORMAL -- ");
        EXPECT_EQ(session.cursor(), (LineCol{1, 0}));
        EXPECT_EQ(session.platform().beepCount(), 0u);
        EXPECT_EQ(session.lines(), (std::vector<std::u16string>{u"one two", u"three"}));
    }
}

TEST_F(StatusLineTest, AKeyAfterTheDismissalActsAgain) {
    engine().printLine(u"listing"_ts);
    type(u"ww");
    EXPECT_EQ(session_.cursor(), (LineCol{1, 4}));
}

TEST_F(StatusLineTest, NormalModeAtRestHidesTheOverlayAndShowsABlock) {
    type(u"l");
    EXPECT_FALSE(engine().statusVisible());
    EXPECT_EQ(engine().caretShape(), CaretShape::Block);
}

TEST_F(StatusLineTest, AHalfTypedCommandLeavesTheOverlayHidden) {
    type(u"2d");
    // The status text does hold the pending keys in this state; only the overlay stays hidden.
    EXPECT_FALSE(engine().statusVisible());
}

TEST_F(StatusLineTest, TheCommandLineShowsTheOverlay) {
    type(u":");
    EXPECT_TRUE(engine().statusVisible());
    EXPECT_EQ(engine().caretShape(), CaretShape::Block);
    type(u"<Esc>");
    EXPECT_FALSE(engine().statusVisible());
}

TEST_F(StatusLineTest, AnIncrementalSearchShowsAThinCaret) {
    type(u"/tw");
    EXPECT_TRUE(engine().statusVisible());
    // Unlike the colon line, which keeps the block, a search being typed has the thin caret.
    EXPECT_EQ(engine().caretShape(), CaretShape::Thin);
}

TEST_F(StatusLineTest, AMessageShowsTheOverlay) {
    engine().showMessage(AsciiSpan("message"));
    EXPECT_TRUE(engine().statusVisible());
}

TEST_F(StatusLineTest, EachVisualKindHasItsNameAndCaret) {
    struct Row {
        RangeKind kind;
        const char16_t* status;
        CaretShape caret;
    };
    // Linewise is the one kind that keeps the block caret. The trailing 3 is the pending count,
    // shown after the mode name.
    const Row rows[] = {
        {RangeKind::Characterwise, u"-- VISUAL -- 3", CaretShape::Thin},
        {RangeKind::Linewise, u"-- VISUAL LINE -- 3", CaretShape::Block},
        {RangeKind::Blockwise, u"-- VISUAL BLOCK -- 3", CaretShape::Thin},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        MemorySession session(u"one two\nthree"_ts);
        (void)session.typeKey(KeyStroke{'l', KeyKind::Char, 0});
        // The l typed before this takes the session past its first key, which adopts the host's
        // selection, so the 3 below meets the mode entered here.
        session.engine().enterVisual(row.kind, LineCol{1, 1}, LineCol{2, 2});
        (void)session.typeKey(KeyStroke{'3', KeyKind::Char, 0});
        EXPECT_EQ(session.status(), row.status);
        EXPECT_EQ(session.engine().caretShape(), row.caret);
        EXPECT_FALSE(session.engine().statusVisible());
    }
}

TEST_F(StatusLineTest, InsertModeShowsItsNameAndAThinCaret) {
    engine().setMode(Mode::Insert);
    EXPECT_EQ(status(), u"-- INSERT -- ");
    EXPECT_EQ(engine().caretShape(), CaretShape::Thin);
    EXPECT_FALSE(engine().statusVisible());
    // The mode is set directly, so what is checked here follows from the mode itself and not from
    // the key that usually enters it.
    EXPECT_TRUE(engine().isTypingText());
}

TEST_F(StatusLineTest, EscFromVisualLineModeShowsNormalAgain) {
    (void)session_.typeKey(KeyStroke{'l', KeyKind::Char, 0});
    engine().enterVisual(RangeKind::Linewise, LineCol{1, 0}, LineCol{1, 3});
    (void)session_.typeKey(kEscKey);
    EXPECT_EQ(status(), u"-- NORMAL -- ");
    EXPECT_EQ(engine().caretShape(), CaretShape::Block);
    // Leaving Visual mode with Esc is an ordinary action, not an error, so it must not beep.
    EXPECT_EQ(session_.platform().beepCount(), 0u);
}

} // namespace
} // namespace tavik
