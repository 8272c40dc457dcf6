// Keys entering the one engine through the windows: a half-typed command follows the user
// between windows of one document only, Caps Lock, Alt, and selections made in the host.
#include "engine/CommandEngine.h"
#include "session/MemorySession.h"
#include "ui/StatusLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

namespace tavik {
namespace {

constexpr KeyStroke charKey(char16_t ch, uint32_t modifiers = 0) {
    return KeyStroke{ch, KeyKind::Char, modifiers};
}

/// Two documents, the first shown in two windows, each window served by its own editor and
/// all three sharing one engine. A window's first key adopts the host selection, which resets
/// the parser, so a window that a test switches to has had a key before.
class SharedEngineTest : public testing::Test {
protected:
    struct Served {
        HostRef<MemoryWindow> window;
        std::unique_ptr<WindowEditor> editor;
    };

    SharedEngineTest() : app_(platform_), engine_(settings_, platform_) {
        first_ = app_.addDocument(u"first.txt"_ts);
        second_ = app_.addDocument(u"second.txt"_ts);
        (void)first_->setStoryText(story::kMainText, u"one two three four"_ts);
        (void)second_->setStoryText(story::kMainText, u"alpha beta gamma delta"_ts);
        firstLeft_ = serve(*first_);
        firstRight_ = serve(*first_);
        secondOnly_ = serve(*second_);
    }

    Served serve(MemoryDocument& doc) {
        Served served{doc.newWindow(), nullptr};
        served.editor =
            std::make_unique<WindowEditor>(HostRef<HostWindow>::share(served.window.get()),
                                           HostRef<HostApplication>::share(&app_), platform_);
        served.editor->setFocusWindow(served.window->paneWindow(1));
        served.editor->attachDocument(HostRef<HostDocument>::share(&doc));
        return served;
    }

    /// A key typed into a window, which the click that focused it made the active one.
    void type(Served& served, char16_t ch) {
        (void)served.window->activate(served.window->activePaneModel());
        (void)engine_.handleKey(*served.editor, charKey(ch));
    }
    static LineCol cursorOf(const Served& served) { return served.editor->cursorRecord().cursor; }

    std::u16string status() const {
        WideChar buffer[kStatusCapacity];
        uint32_t n = statusText(engine_, buffer);
        return std::u16string(buffer, n);
    }

    Settings settings_;
    MemoryPlatform platform_;
    MemoryApplication app_;
    CommandEngine engine_;
    HostRef<MemoryDocument> first_;
    HostRef<MemoryDocument> second_;
    Served firstLeft_;
    Served firstRight_;
    Served secondOnly_;
};

// gv takes the kind of the window's own last selection, not the one made elsewhere since.
TEST_F(SharedEngineTest, GvTakesTheKindOfTheWindowsOwnLastSelection) {
    auto typeIn = [&](Served& served, std::u16string_view keys) {
        type(served, keys[0]);
        for (char16_t ch : keys.substr(1)) {
            (void)engine_.handleKey(*served.editor, charKey(ch, ch == u'V' ? kShift : 0));
        }
    };
    typeIn(firstLeft_, u"lV\x1b");
    typeIn(firstRight_, u"lvl\x1b");
    typeIn(firstLeft_, u"lgv");
    EXPECT_EQ(engine_.mode(), Mode::Visual);
    EXPECT_EQ(engine_.visualKind(), RangeKind::Linewise);
}

TEST_F(SharedEngineTest, ACountFollowsTheUserToAnotherWindowOfTheSameDocument) {
    type(firstRight_, u'l');
    type(firstLeft_, u'w');
    type(firstLeft_, u'2');
    type(firstRight_, u'w');
    EXPECT_EQ(cursorOf(firstRight_), (LineCol{1, 8}));
    EXPECT_EQ(cursorOf(firstLeft_), (LineCol{1, 4}));
}

TEST_F(SharedEngineTest, AHalfTypedOperatorShowsInTheOtherWindow) {
    type(firstRight_, u'l');
    type(firstLeft_, u'2');
    type(firstRight_, u'd');
    EXPECT_EQ(status(), u"-- NORMAL -- 2d");
}

TEST_F(SharedEngineTest, AKeyInAWindowOfAnotherDocumentDiscardsTheCount) {
    type(secondOnly_, u'l');
    type(firstLeft_, u'2');
    type(secondOnly_, u'w');
    EXPECT_EQ(cursorOf(secondOnly_), (LineCol{1, 6}));
}

TEST_F(SharedEngineTest, ReturningToTheFirstDocumentDoesNotRestoreTheCount) {
    type(firstLeft_, u'2');
    type(secondOnly_, u'l');
    type(firstLeft_, u'w');
    EXPECT_EQ(cursorOf(firstLeft_), (LineCol{1, 4}));
}

class KeyEntryTest : public testing::Test {
protected:
    KeyEntryTest() : session_(u"foo.bar baz\nsecond line"_ts) {}

    MemorySession session_;
};

TEST_F(KeyEntryTest, CapsLockDoesNotTurnACommandUpperCase) {
    // Caps Lock without Shift delivers "W": IgnoreCapslock makes it w again.
    session_.settings().setSetting(SettingId::IgnoreCapslock, true);
    EXPECT_TRUE(session_.typeKey(charKey(u'W')));
    EXPECT_EQ(session_.cursor(), (LineCol{1, 3}));
}

TEST_F(KeyEntryTest, WithoutIgnoreCapslockAnUnshiftedCapitalIsTheCapitalCommand) {
    session_.settings().setSetting(SettingId::IgnoreCapslock, false);
    (void)session_.typeKey(charKey(u'W'));
    EXPECT_EQ(session_.cursor(), (LineCol{1, 8}));
}

TEST_F(KeyEntryTest, AnAltKeyIsNotConsumed) {
    EXPECT_FALSE(session_.typeKey(charKey(u'x', kAlt)));
    EXPECT_EQ(session_.lines(), (std::vector<std::u16string>{u"foo.bar baz", u"second line"}));
}

TEST_F(KeyEntryTest, KeysThatMeanNothingAreConsumed) {
    EXPECT_TRUE(session_.typeKey(charKey(u'Q')));
    EXPECT_TRUE(session_.typeKey(KeyStroke{123, KeyKind::VirtualKey, 0}));
    EXPECT_TRUE(session_.typeKey(charKey(u'\x1b')));
}

TEST_F(KeyEntryTest, AnEmptyHostSelectionReturnsToNormalMode) {
    session_.placeSelection(LineCol{1, 0}, LineCol{1, 4});
    (void)session_.typeKey(charKey(u'l'));
    ASSERT_EQ(std::string(session_.modeName()), "VISUAL");
    session_.placeCursor(LineCol{2, 0});
    (void)session_.typeKey(charKey(u'w'));
    EXPECT_EQ(std::string(session_.modeName()), "NORMAL");
    EXPECT_EQ(session_.cursor(), (LineCol{2, 7}));
    EXPECT_EQ(session_.status(), u"-- NORMAL -- ");
}

TEST_F(KeyEntryTest, AHostSelectionDiscardsAHalfTypedCommand) {
    (void)session_.typeKey(charKey(u'2'));
    session_.placeSelection(LineCol{1, 0}, LineCol{1, 4});
    (void)session_.typeKey(charKey(u'w'));
    EXPECT_EQ(session_.cursor(), (LineCol{1, 8}));
    EXPECT_EQ(session_.status(), u"-- VISUAL -- ");
}

TEST_F(KeyEntryTest, AColumnBlockInTheHostIsVisualBlockMode) {
    session_.placeSelection(LineCol{1, 0}, LineCol{2, 2});
    session_.window().setColumnBlock(true);
    (void)session_.typeKey(charKey(u'2'));
    EXPECT_EQ(session_.status(), u"-- VISUAL BLOCK -- 2");
}

} // namespace
} // namespace tavik
