// The command-bar views over the simulation; an injected failure answers kFail.
#include "CommandBarViews.h"
#include "host/OutlookHost.h"
#include "memoryhost/Counted.h"

#include <algorithm>
#include <memory>

namespace tavik {
namespace {

// Gives the add-in its command bars as a chain of small views: BarsView hands out a BarView, which
// hands out a ControlsView, which hands out ButtonViews. Each step passes on the shared bar or
// control together with the one MemoryCommandBars. Apart from ButtonView's unadvise, a view method
// asks admit with its own BarCall before it reads or changes the simulation, so a refused call
// answers kFail and changes nothing. The chain starts at handOutBars, which WordCommandBars uses
// for the application and for documents alike.
std::u16string copy(TextSpan text) {
    return std::u16string(text.data, text.length);
}

// Stands for a control of whatever type: ControlsView wraps each control in this class, and the
// type is tested when the caller asks for the button.
class ButtonView final : public Counted<CommandBarButton> {
public:
    ButtonView(MemoryCommandBars& bars, std::shared_ptr<MemoryBarControl> control)
        : bars_(bars), control_(std::move(control)) {}
    Status caption(WideString& out) override {
        return set(BarCall::Caption, [&] {
            out.assign(TextSpan(control_->caption.data(),
                                static_cast<uint32_t>(control_->caption.size())));
        });
    }
    Status setCaption(TextSpan caption) override {
        return set(BarCall::SetCaption, [&] { control_->caption = copy(caption); });
    }
    Status setTag(TextSpan tag) override {
        return set(BarCall::Tag, [&] { control_->tag = copy(tag); });
    }
    Status setEnabled(bool on) override {
        return set(BarCall::Enabled, [&] { control_->enabled = on; });
    }
    Status setVisible(bool on) override {
        return set(BarCall::Visible, [&] { control_->visible = on; });
    }
    // The view keeps its own share of the control, so the object behind control_ outlives its
    // removal from the bars and later calls on this view still have something to act on.
    Status remove() override {
        return set(BarCall::Remove, [&] { bars_.remove(*control_); });
    }
    Status button(HostRef<CommandBarButton>& out) override {
        // Admission comes before the type test, so an injected failure answers kFail even for a
        // control that is not a button.
        if (!bars_.admit(BarCall::AsButton)) {
            return kFail;
        }
        if (control_->type != kControlTypeButton) {
            return kNoInterface;
        }
        // The caller gets this same object under its button interface, not a second view of the
        // control.
        handOutShared<CommandBarButton>(out, this);
        return kOk;
    }
    Status setStyle(int32_t style) override {
        return set(BarCall::Style, [&] { control_->style = style; });
    }
    Status setPicture(int32_t bitmapResource) override {
        return set(BarCall::Picture, [&] { control_->picture = bitmapResource; });
    }
    Status advise(CommandBarButtonEvents* sink, uint32_t& cookie) override {
        // The connection holds this view, so the handler's button is alive while it is called.
        return set(BarCall::Advise, [&] {
            // The counter belongs to the control, not to the view, so two views of one control
            // never give out the same number. With nextCookie at 5 the caller gets 5 and the next
            // subscriber 6.
            cookie = control_->nextCookie++;
            // The sink is kept as a bare pointer, so it must stay alive until unadvise is called
            // with this cookie.
            control_->subscribers.emplace_back(cookie, [this, sink] {
                bool cancelDefault = false;
                sink->click(this, cancelDefault);
            });
        });
    }
    // No admission is asked here, so an injected failure cannot stop a handler from being
    // disconnected. An unknown cookie erases nothing and still answers kOk.
    Status unadvise(uint32_t cookie) override {
        std::erase_if(control_->subscribers,
                      [cookie](const auto& subscriber) { return subscriber.first == cookie; });
        return kOk;
    }

private:
    // Common path of the simple calls: the change is passed as a function and runs after
    // admission, which keeps the control, and the caller's out value, untouched on kFail.
    template <typename Change> Status set(BarCall call, Change change) {
        if (!bars_.admit(call)) {
            return kFail;
        }
        change();
        return kOk;
    }

    MemoryCommandBars& bars_;
    std::shared_ptr<MemoryBarControl> control_;
};

/// A view of one simulated bar.
template <typename Interface> class OnBar : public Counted<Interface> {
public:
    OnBar(MemoryCommandBars& bars, std::shared_ptr<MemoryBar> bar)
        : bars_(bars), bar_(std::move(bar)) {}

protected:
    MemoryCommandBars& bars_;
    // Shared with the simulation, so the bar stays alive for as long as a view of it does.
    std::shared_ptr<MemoryBar> bar_;
};

class ControlsView final : public OnBar<CommandBarControls> {
public:
    using OnBar::OnBar;
    Status item(int32_t index, HostRef<CommandBarControl>& out) override {
        if (!bars_.admit(BarCall::ControlsItem)) {
            return kFail;
        }
        // Indexes count from 1. With three controls, 1 to 3 are accepted and 3 reads controls[2],
        // while 0 and 4 answer kNoSuchItem. The first test is needed because 0 would pass the size
        // test and then read before the start.
        if (index < 1 || static_cast<size_t>(index) > bar_->controls.size()) {
            return kNoSuchItem;
        }
        handOut<CommandBarControl, ButtonView>(out, bars_, bar_->controls[index - 1]);
        return kOk;
    }
    Status add(int32_t type, int32_t before, bool temporary,
               HostRef<CommandBarControl>& out) override {
        if (!bars_.admit(BarCall::ControlsAdd)) {
            return kFail;
        }
        handOut<CommandBarControl, ButtonView>(
            out, bars_, MemoryCommandBars::addControl(*bar_, type, before, temporary));
        return kOk;
    }
};

class BarView final : public OnBar<CommandBar> {
public:
    using OnBar::OnBar;
    Status controls(HostRef<CommandBarControls>& out) override {
        if (!bars_.admit(BarCall::BarControls)) {
            return kFail;
        }
        handOut<CommandBarControls, ControlsView>(out, bars_, bar_);
        return kOk;
    }
    Status setVisible(bool on) override {
        if (!bars_.admit(BarCall::BarVisible)) {
            return kFail;
        }
        bar_->visible = on;
        return kOk;
    }
};

class BarsView final : public Counted<CommandBars> {
public:
    explicit BarsView(MemoryCommandBars& bars) : bars_(bars) {}
    Status item(TextSpan name, HostRef<CommandBar>& out) override {
        if (!bars_.admit(BarCall::BarsItem)) {
            return kFail;
        }
        // An unknown name comes back as a null pointer, which must be caught before a BarView is
        // built on it.
        std::shared_ptr<MemoryBar> bar = bars_.find(copy(name));
        if (!bar) {
            return kNoSuchItem;
        }
        handOut<CommandBar, BarView>(out, bars_, std::move(bar));
        return kOk;
    }
    Status add(TextSpan name, int32_t position, bool menuBar, bool temporary,
               HostRef<CommandBar>& out) override {
        if (!bars_.admit(BarCall::BarsAdd)) {
            return kFail;
        }
        handOut<CommandBar, BarView>(out, bars_,
                                     bars_.add(copy(name), position, menuBar, temporary));
        return kOk;
    }

private:
    MemoryCommandBars& bars_;
};

} // namespace

void handOutBars(HostRef<CommandBars>& out, MemoryCommandBars& bars) {
    handOut<CommandBars, BarsView>(out, bars);
}

Status WordCommandBars::applicationBars(HostRef<CommandBars>& out) {
    handOutBars(out, bars_);
    return kOk;
}

// The document is not looked at, so a bar added through one document is found through another and
// through the application.
Status WordCommandBars::documentBars(HostDocument*, HostRef<CommandBars>& out) {
    handOutBars(out, bars_);
    return kOk;
}

} // namespace tavik
