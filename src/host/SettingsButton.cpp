// Creating the "Tavik" bar and its button in a command-bar collection, and connecting the
// button's Click.
#include "SettingsButton.h"

namespace tavik {
namespace {

constexpr WideChar kBarName[] = u"Tavik";
constexpr WideChar kButtonCaption[] = u"Tavik Settings...";
constexpr WideChar kButtonTag[] = u"Tavik";
constexpr int32_t kButtonBitmap = 201;

TextSpan text(const WideChar* terminated) {
    return TextSpan::fromTerminated(terminated);
}

/// The bar's first control when it is the settings button; null out with kOk when the bar
/// has no control or its first one is another.
Status firstButton(CommandBarControls& controls, HostRef<CommandBarControl>& out) {
    HostRef<CommandBarControl> first;
    WideString caption;
    if (Status s = controls.item(1, first); s == kNoSuchItem || failed(s) || !first) {
        return s == kNoSuchItem ? kOk : s;
    }
    if (Status s = first->caption(caption); failed(s)) {
        return s;
    }
    if (caption == text(kButtonCaption)) {
        out = first;
    }
    return kOk;
}

Status dress(CommandBarControl& control) {
    HostRef<CommandBarButton> button;
    if (Status s = control.button(button); failed(s) || !button) {
        return failed(s) ? s : kFail;
    }
    // In the host's order; the first failure stops the rest.
    Status s = button->setCaption(text(kButtonCaption));
    if (succeeded(s)) {
        s = button->setStyle(kButtonStyleIconAndCaption);
    }
    if (succeeded(s)) {
        s = button->setPicture(kButtonBitmap);
    }
    if (succeeded(s)) {
        s = button->setTag(text(kButtonTag));
    }
    if (succeeded(s)) {
        s = button->setEnabled(true);
    }
    if (succeeded(s)) {
        s = button->setVisible(true);
    }
    return s;
}

} // namespace

Status createToolbar(CommandBars& bars) {
    HostRef<CommandBar> bar;
    HostRef<CommandBarControls> controls;
    Status found = bars.item(text(kBarName), bar);
    if (failed(found) && found != kNoSuchItem) {
        return found;
    }
    if (succeeded(found) && bar) {
        HostRef<CommandBarControl> button;
        if (Status s = bar->controls(controls); failed(s) || !controls) {
            return failed(s) ? s : kFail;
        }
        if (Status s = firstButton(*controls, button); failed(s) || button) {
            return s;
        }
    } else {
        // The bar persists in the host; only a first start makes it.
        if (Status s = bars.add(text(kBarName), kBarPositionTop, false, false, bar);
            failed(s) || !bar) {
            return failed(s) ? s : kFail;
        }
        if (Status s = bar->setVisible(true); failed(s)) {
            return s;
        }
        if (Status s = bar->controls(controls); failed(s) || !controls) {
            return failed(s) ? s : kFail;
        }
    }
    HostRef<CommandBarControl> control;
    // Temporary: the host drops it at its exit and each start adds it again.
    if (Status s = controls->add(kControlTypeButton, 1, true, control); failed(s) || !control) {
        return failed(s) ? s : kFail;
    }
    Status s = dress(*control);
    if (failed(s)) {
        // A bare control would stand first on the bar and each later start add another.
        (void)control->remove();
    }
    return s;
}

SettingsButton::~SettingsButton() {
    if (connected_) {
        (void)button_->unadvise(cookie_);
    }
}

Status SettingsButton::connect(CommandBars& bars, CommandBarButtonEvents& sink) {
    if (lookedFor_) {
        return kOk;
    }
    lookedFor_ = true;
    HostRef<CommandBar> bar;
    HostRef<CommandBarControls> controls;
    HostRef<CommandBarControl> control;
    if (Status s = bars.item(text(kBarName), bar); failed(s) || !bar) {
        return s;
    }
    if (Status s = bar->controls(controls); failed(s) || !controls) {
        return s;
    }
    if (Status s = firstButton(*controls, control); failed(s) || !control) {
        return s;
    }
    if (Status s = control->button(button_); failed(s) || !button_) {
        return s;
    }
    if (Status s = button_->advise(&sink, cookie_); failed(s)) {
        button_.reset();
        return s;
    }
    connected_ = true;
    return kOk;
}

} // namespace tavik
