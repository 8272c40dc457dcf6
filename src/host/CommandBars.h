// The office programs' command bars as the add-in uses them: the collection, a bar, its
// controls and the button whose Click event is connected in the shape of a connection point.
#pragma once

#include "document/Host.h"

namespace tavik {

/// What Item answers for a name or an index that the collection does not hold.
inline constexpr Status kNoSuchItem{static_cast<int32_t>(0x8002000Bu)};
inline constexpr int32_t kBarPositionTop = 1;
inline constexpr int32_t kControlTypeButton = 1;
inline constexpr int32_t kButtonStyleIconAndCaption = 3;

class CommandBarButton;

/// The handler of a button's Click.
class CommandBarButtonEvents {
public:
    virtual void click(CommandBarButton* button, bool& cancelDefault) = 0;

protected:
    ~CommandBarButtonEvents() = default;
};

class CommandBarControl : public HostObject {
public:
    virtual Status caption(WideString& out) = 0;
    virtual Status setCaption(TextSpan caption) = 0;
    virtual Status setTag(TextSpan tag) = 0;
    virtual Status setEnabled(bool on) = 0;
    virtual Status setVisible(bool on) = 0;
    /// Delete: the control leaves its bar.
    virtual Status remove() = 0;
    /// The control as a button; a failure for any other kind.
    virtual Status button(HostRef<CommandBarButton>& out) = 0;
};

class CommandBarButton : public CommandBarControl {
public:
    virtual Status setStyle(int32_t style) = 0;
    /// The face: the module's bitmap resource, handed to the host as a picture it owns.
    virtual Status setPicture(int32_t bitmapResource) = 0;
    /// Connects the sink to the button's Click; cookie names the connection.
    virtual Status advise(CommandBarButtonEvents* sink, uint32_t& cookie) = 0;
    virtual Status unadvise(uint32_t cookie) = 0;
};

class CommandBarControls : public HostObject {
public:
    /// The 1-based control; kNoSuchItem past the last one.
    virtual Status item(int32_t index, HostRef<CommandBarControl>& out) = 0;
    /// A control of the type placed before the 1-based position.
    virtual Status add(int32_t type, int32_t before, bool temporary,
                       HostRef<CommandBarControl>& out) = 0;
};

class CommandBar : public HostObject {
public:
    virtual Status controls(HostRef<CommandBarControls>& out) = 0;
    virtual Status setVisible(bool on) = 0;
};

class CommandBars : public HostObject {
public:
    /// The bar of that name; kNoSuchItem when there is none.
    virtual Status item(TextSpan name, HostRef<CommandBar>& out) = 0;
    virtual Status add(TextSpan name, int32_t position, bool menuBar, bool temporary,
                       HostRef<CommandBar>& out) = 0;
};

/// Where the word processor keeps its command bars: the application's and a document's.
class CommandBarSource {
public:
    virtual Status applicationBars(HostRef<CommandBars>& out) = 0;
    virtual Status documentBars(HostDocument* document, HostRef<CommandBars>& out) = 0;

protected:
    ~CommandBarSource() = default;
};

} // namespace tavik
