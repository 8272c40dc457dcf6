// A simulated set of office command bars: bars by name with their controls, the buttons' Click
// subscribers, the program's restart that drops what was temporary, and injected failures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavik {

/// A call on the command bars that a test can make fail.
enum class BarCall : uint32_t {
    BarsItem,
    BarsAdd,
    BarVisible,
    BarControls,
    ControlsItem,
    ControlsAdd,
    Caption,
    SetCaption,
    Style,
    Picture,
    Tag,
    Enabled,
    Visible,
    Remove,
    AsButton,
    Advise,
    Count,
};

struct MemoryBarControl {
    int32_t type = 0;
    bool temporary = false;
    std::u16string caption;
    std::u16string tag;
    int32_t style = 0;
    int32_t picture = 0;
    bool enabled = false;
    bool visible = false;
    /// The Click subscribers with their cookies.
    std::vector<std::pair<uint32_t, std::function<void()>>> subscribers;
    uint32_t nextCookie = 1;
};

struct MemoryBar {
    std::u16string name;
    int32_t position = 0;
    bool menuBar = false;
    bool temporary = false;
    bool visible = false;
    std::vector<std::shared_ptr<MemoryBarControl>> controls;
};

class MemoryCommandBars {
public:
    /// False when an injected failure makes the call fail.
    bool admit(BarCall call);
    /// After succeedFirst more successful calls, the next call fails once.
    void failCall(BarCall call, uint32_t succeedFirst);
    /// Whether an injected failure is still waiting for its call.
    bool failurePending() const;

    std::shared_ptr<MemoryBar> find(const std::u16string& name) const;
    std::shared_ptr<MemoryBar> add(std::u16string name, int32_t position, bool menuBar,
                                   bool temporary);
    /// A control placed before the 1-based position (at the end past the last one).
    static std::shared_ptr<MemoryBarControl> addControl(MemoryBar& bar, int32_t type,
                                                        int32_t before, bool temporary);
    /// Takes the control off whichever bar holds it.
    void remove(const MemoryBarControl& control);
    /// The user clicks the bar's 1-based control: every subscriber hears it. False when the
    /// bar or the control does not exist.
    bool click(const std::u16string& name, uint32_t index);
    /// The program exits and starts again: temporary bars and controls are gone, and so is
    /// every subscriber.
    void restart();
    uint32_t barCount() const { return static_cast<uint32_t>(bars_.size()); }

private:
    struct Failure {
        bool armed = false;
        uint32_t succeedFirst = 0;
    };

    std::vector<std::shared_ptr<MemoryBar>> bars_;
    std::array<Failure, static_cast<uint32_t>(BarCall::Count)> failures_{};
};

} // namespace tavik
