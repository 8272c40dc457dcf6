// The simulated command bars: finding and adding bars and controls, clicks, restarts and
// injected failures.
#include "MemoryCommandBars.h"

#include <algorithm>

namespace tavik {

// Answers for one call and uses up its injected failure. After failCall(call, 2) it gives true,
// true, false, and then true again because the failure has disarmed itself.
bool MemoryCommandBars::admit(BarCall call) {
    Failure& failure = failures_[static_cast<uint32_t>(call)];
    if (!failure.armed) {
        return true;
    }
    if (failure.succeedFirst > 0) {
        --failure.succeedFirst;
        return true;
    }
    failure.armed = false;
    return false;
}

// Replaces a failure already set for the same call, including its remaining count; failures of
// other calls are separate.
void MemoryCommandBars::failCall(BarCall call, uint32_t succeedFirst) {
    failures_[static_cast<uint32_t>(call)] = Failure{true, succeedFirst};
}

bool MemoryCommandBars::failurePending() const {
    return std::any_of(failures_.begin(), failures_.end(),
                       [](const Failure& failure) { return failure.armed; });
}

// The first bar with the name wins, since add() accepts a name that is already taken.
std::shared_ptr<MemoryBar> MemoryCommandBars::find(const std::u16string& name) const {
    for (const auto& bar : bars_) {
        if (bar->name == name) {
            return bar;
        }
    }
    return nullptr;
}

std::shared_ptr<MemoryBar> MemoryCommandBars::add(std::u16string name, int32_t position,
                                                  bool menuBar, bool temporary) {
    auto bar = std::make_shared<MemoryBar>();
    bar->name = std::move(name);
    bar->position = position;
    bar->menuBar = menuBar;
    bar->temporary = temporary;
    bars_.push_back(bar);
    return bar;
}

std::shared_ptr<MemoryBarControl> MemoryCommandBars::addControl(MemoryBar& bar, int32_t type,
                                                                int32_t before, bool temporary) {
    auto control = std::make_shared<MemoryBarControl>();
    control->type = type;
    control->temporary = temporary;
    // Anything below 1 means the end, and larger values are clamped. With three controls, before =
    // 2 inserts at index 1, while 0 and 9 both become 4 and append.
    const size_t at = std::clamp<size_t>(before < 1 ? bar.controls.size() + 1 : before, 1,
                                         bar.controls.size() + 1);
    bar.controls.insert(bar.controls.begin() + static_cast<std::ptrdiff_t>(at - 1), control);
    return control;
}

// Compares addresses, so another control with the same caption or tag stays where it is.
void MemoryCommandBars::remove(const MemoryBarControl& control) {
    for (const auto& bar : bars_) {
        std::erase_if(bar->controls, [&](const auto& held) { return held.get() == &control; });
    }
}

bool MemoryCommandBars::click(const std::u16string& name, uint32_t index) {
    const std::shared_ptr<MemoryBar> bar = find(name);
    if (!bar || index < 1 || index > bar->controls.size()) {
        return false;
    }
    // A handler may unsubscribe while the click is delivered.
    const std::shared_ptr<MemoryBarControl> control = bar->controls[index - 1];
    // The loop runs over a copy: a subscriber removed by an earlier handler still hears this
    // click, and one added meanwhile waits for the next. The shared pointer above keeps the
    // control alive if a handler removes it from the bar.
    const auto subscribers = control->subscribers;
    for (const auto& subscriber : subscribers) {
        subscriber.second();
    }
    return true;
}

// Temporary bars go first, together with their controls, so the loop visits only the bars that
// stay. Injected failures are not reset and remain armed across a restart.
void MemoryCommandBars::restart() {
    std::erase_if(bars_, [](const auto& bar) { return bar->temporary; });
    for (const auto& bar : bars_) {
        std::erase_if(bar->controls, [](const auto& control) { return control->temporary; });
        for (const auto& control : bar->controls) {
            control->subscribers.clear();
        }
    }
}

} // namespace tavik
