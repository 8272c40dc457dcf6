// The "Tavik" toolbar through the hosts' days: made at Word's start and in each mail
// inspector, found again at later starts, its button opening the settings, and a host that
// refuses a command-bar call leaving the add-in at work without the button.
#include "OutlookDay.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

constexpr char16_t kBar[] = u"Tavik";
constexpr char16_t kCaption[] = u"Tavik Settings...";

// Recognises the button by its caption alone, so a control left without one is on the bar but not
// counted here.
uint32_t buttonsOn(const MemoryBar& bar) {
    uint32_t n = 0;
    for (const auto& control : bar.controls) {
        n += control->caption == kCaption ? 1 : 0;
    }
    return n;
}

/// Starts the add-in in the day's Word with its document window activated.
void startWord(WordDay& day, AddIn& addIn, MemoryDocument& document) {
    // The add-in is passed separately from the day so that another one can be started against the
    // same Word and event source. A failed ASSERT_TRUE leaves only this helper; the calling test
    // goes on.
    ASSERT_TRUE(succeeded(addIn.connect(HostRef<HostApplication>::share(&day.word.application()),
                                        false, &day.events)));
    day.word.activate(day.windowOf(document));
}

TEST(ToolbarDayTest, WordsStartMakesTheBarWhoseButtonOpensTheSettingsAndLeavesItAtShutdown) {
    WordDay day;
    MemoryDocument& doc = day.open(u"C:\\day.docx", u"word");
    startWord(day, day.addIn, doc);
    // Activated a second time, after startWord did it once: the single subscriber expected below
    // shows that the editor does not subscribe again.
    day.word.activate(day.windowOf(doc));

    ASSERT_EQ(day.bars.barCount(), 1u);
    const std::shared_ptr<MemoryBar> bar = day.bars.find(kBar);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->position, 1);
    EXPECT_FALSE(bar->menuBar);
    EXPECT_FALSE(bar->temporary) << "the bar outlives the host's session";
    EXPECT_TRUE(bar->visible);
    ASSERT_EQ(bar->controls.size(), 1u);
    const MemoryBarControl& button = *bar->controls[0];
    EXPECT_EQ(button.type, 1);
    EXPECT_EQ(button.caption, kCaption);
    EXPECT_EQ(button.style, 3);
    EXPECT_EQ(button.picture, 201);
    EXPECT_EQ(button.tag, u"Tavik");
    EXPECT_TRUE(button.enabled && button.visible && button.temporary);
    EXPECT_EQ(button.subscribers.size(), 1u) << "once per editor, however often activated";

    ASSERT_TRUE(day.bars.click(kBar, 1));
    EXPECT_TRUE(day.addIn.dialogs().settingsDialog().isOpen());
    // The dialog is already open, so the second click asks for it to come to the front instead of
    // opening another.
    ASSERT_TRUE(day.bars.click(kBar, 1));
    EXPECT_EQ(day.addIn.dialogs().frontRequests(), 1u);

    day.addIn.shutdown();
    EXPECT_TRUE(button.subscribers.empty());
    EXPECT_EQ(bar->controls.size(), 1u) << "the host drops its temporary button itself";
}

// prepare is a plain function pointer, so the lambdas in the table below may not capture anything;
// all they need comes through the parameters.
struct EarlierDay {
    const char* name;
    void (*prepare)(WordDay& day, MemoryDocument& document);
};

void earlierStart(WordDay& day, MemoryDocument& document) {
    AddIn earlier{day.settings, day.platform, day.platform, day.platform, day.platform};
    earlier.setCommandBars(&day.barSource);
    startWord(day, earlier, document);
}

const EarlierDay kEarlierDays[] = {
    {"a start earlier in the same session", earlierStart},
    {"a start before the host restarted",
     [](WordDay& day, MemoryDocument& document) {
         earlierStart(day, document);
         day.bars.restart();
     }},
    {"a bar of the name holding another control",
     [](WordDay& day, MemoryDocument&) {
         // Puts a foreign control at the first place, so the start has to find the bar by its name
         // and still get its own button in front of Macro.
         MemoryCommandBars::addControl(*day.bars.add(kBar, 1, false, false), 1, 1, false)->caption =
             u"Macro";
     }},
};

TEST(ToolbarDayTest, AStartAfterAnEarlierOneLeavesOneBarWithOneButtonFirstOnIt) {
    for (const EarlierDay& earlier : kEarlierDays) {
        SCOPED_TRACE(earlier.name);
        WordDay day;
        MemoryDocument& doc = day.open(u"C:\\day.docx", u"word");
        earlier.prepare(day, doc);
        startWord(day, day.addIn, doc);
        ASSERT_EQ(day.bars.barCount(), 1u);
        const MemoryBar& bar = *day.bars.find(kBar);
        EXPECT_EQ(buttonsOn(bar), 1u);
        EXPECT_EQ(bar.controls[0]->caption, kCaption);
        ASSERT_TRUE(day.bars.click(kBar, 1));
        EXPECT_TRUE(day.addIn.dialogs().settingsDialog().isOpen());
    }
}

struct RefusedCall {
    BarCall call;
    /// Successful calls of the kind before the refused one: the toolbar's, then the editor's.
    uint32_t succeedFirst;
};

// Each row refuses one call made in setting up the button. BarsItem with 1 lets the first lookup
// of the bar succeed, the toolbar's, and refuses the second, the editor's.
const RefusedCall kRefusedCalls[] = {
    {BarCall::BarsItem, 0},    {BarCall::BarsAdd, 0},     {BarCall::BarVisible, 0},
    {BarCall::BarControls, 0}, {BarCall::ControlsAdd, 0}, {BarCall::AsButton, 0},
    {BarCall::SetCaption, 0},  {BarCall::Style, 0},       {BarCall::Picture, 0},
    {BarCall::Tag, 0},         {BarCall::Enabled, 0},     {BarCall::Visible, 0},
    {BarCall::BarsItem, 1},    {BarCall::BarControls, 1}, {BarCall::ControlsItem, 0},
    {BarCall::Caption, 0},     {BarCall::AsButton, 1},    {BarCall::Advise, 0},
};

TEST(ToolbarDayTest, ARefusedCommandBarCallLeavesTheAddInEditingWithoutAButton) {
    for (const RefusedCall& refused : kRefusedCalls) {
        SCOPED_TRACE(testing::Message() << "call " << static_cast<uint32_t>(refused.call)
                                        << " after " << refused.succeedFirst);
        WordDay day;
        MemoryDocument& doc = day.open(u"C:\\day.docx", u"word");
        day.bars.failCall(refused.call, refused.succeedFirst);
        startWord(day, day.addIn, doc);
        // If the call were not reached the row would prove nothing, so the failure must have been
        // used up.
        EXPECT_FALSE(day.bars.failurePending()) << "the refused call was made";
        EXPECT_EQ(day.addIn.state(), AddInState::Running);
        day.word.typeText(u"x"_ts);
        EXPECT_EQ(day.text(doc), u"ord") << "the engine still edits";
        // A refusal may leave no bar at all. Where there is one, every control on it must carry
        // the caption, and clicking each, counted from 1, must not open the settings.
        if (const std::shared_ptr<MemoryBar> bar = day.bars.find(kBar)) {
            EXPECT_EQ(buttonsOn(*bar), bar->controls.size()) << "no bare control is left";
            for (uint32_t i = 1; i <= bar->controls.size(); ++i) {
                (void)day.bars.click(kBar, i);
            }
        }
        EXPECT_FALSE(day.addIn.dialogs().settingsDialog().isOpen());
    }
}

TEST(ToolbarDayTest, TheButtonInAMailInspectorOpensTheSettingsUnlessItsToolbarWasRefused) {
    OutlookDay day;
    ASSERT_TRUE(succeeded(day.startConnector()));
    // Armed before the mail is opened, for the command bars of the next inspector. Each inspector
    // has its own set, so the second mail gets its button.
    day.bars.failInNext(BarCall::ControlsAdd, 0);
    MemoryInspector& refused = day.openMail(false, u"RE: Lunch", u"Fine by me");
    ASSERT_NE(day.addIn(), nullptr);
    EXPECT_NE(day.addIn()->activeEditor(), nullptr) << "the mail is served all the same";
    EXPECT_FALSE(day.bars.of(refused).failurePending());
    EXPECT_EQ(buttonsOn(*day.bars.of(refused).find(kBar)), 0u);

    MemoryInspector& reply = day.openMail(false, u"RE: Dinner", u"Sure");
    // However often the inspector is opened or activated, the button must have one subscriber, or
    // a single click would be handled more than once.
    day.outlook.activate(reply);
    MemoryCommandBars& bars = day.bars.of(reply);
    const std::shared_ptr<MemoryBar> bar = bars.find(kBar);
    ASSERT_TRUE(bar);
    ASSERT_EQ(buttonsOn(*bar), 1u);
    EXPECT_EQ(bar->controls[0]->subscribers.size(), 1u) << "once per watcher";
    EXPECT_FALSE(day.addIn()->dialogs().settingsDialog().isOpen());
    ASSERT_TRUE(bars.click(kBar, 1));
    EXPECT_TRUE(day.addIn()->dialogs().settingsDialog().isOpen());

    // Stopping the connector must take the subscription off, since the bar and its button are
    // still there afterwards.
    day.connector.stop();
    EXPECT_TRUE(bar->controls[0]->subscribers.empty());
}

} // namespace
} // namespace tavik
