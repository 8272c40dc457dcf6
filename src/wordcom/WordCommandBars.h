// The Office command bars of Word and Outlook by late binding, and the button's Click through
// its _CommandBarButtonEvents connection point.
#pragma once

#include "EventSink.h"
#include "WordObject.h"
#include "host/CommandBars.h"

#include <memory>
#include <vector>

namespace tavik {

/// What every control answers: CommandBarControl's Caption, Tag, Enabled, Visible and Delete().
template <typename Interface> class OfficeControl : public WordObject<Interface> {
public:
    using WordObject<Interface>::WordObject;
    Status caption(WideString& out) override { return this->object_.getText(L"Caption", out); }
    Status setCaption(TextSpan caption) override {
        return this->object_.put(L"Caption", Variant::text(caption));
    }
    Status setTag(TextSpan tag) override { return this->object_.put(L"Tag", Variant::text(tag)); }
    Status setEnabled(bool on) override {
        return this->object_.put(L"Enabled", Variant::boolean(on));
    }
    Status setVisible(bool on) override {
        return this->object_.put(L"Visible", Variant::boolean(on));
    }
    Status remove() override { return this->method(L"Delete"); }
};

class OfficeBarControl final : public OfficeControl<CommandBarControl> {
public:
    using OfficeControl::OfficeControl;
    Status button(HostRef<CommandBarButton>& out) override;
};

class OfficeBarButton final : public OfficeControl<CommandBarButton> {
public:
    using OfficeControl::OfficeControl;
    Status button(HostRef<CommandBarButton>& out) override;
    Status setStyle(int32_t style) override;
    Status setPicture(int32_t bitmapResource) override;
    Status advise(CommandBarButtonEvents* sink, uint32_t& cookie) override;
    Status unadvise(uint32_t cookie) override;

    /// The handler of Click (Ctrl, CancelDefault).
    static void click(void* context, const EventArguments& arguments);

private:
    struct Connection {
        Connection(OfficeBarButton& button, CommandBarButtonEvents& sink);
        OfficeBarButton& button;
        CommandBarButtonEvents& sink;
        EventSink events;
    };
    std::vector<std::unique_ptr<Connection>> connections_;
};

class OfficeBarControls final : public WordObject<CommandBarControls> {
public:
    using WordObject::WordObject;
    Status item(int32_t index, HostRef<CommandBarControl>& out) override;
    Status add(int32_t type, int32_t before, bool temporary,
               HostRef<CommandBarControl>& out) override;
};

class OfficeBar final : public WordObject<CommandBar> {
public:
    using WordObject::WordObject;
    Status controls(HostRef<CommandBarControls>& out) override;
    Status setVisible(bool on) override;
};

class OfficeBars final : public WordObject<CommandBars> {
public:
    using WordObject::WordObject;
    Status item(TextSpan name, HostRef<CommandBar>& out) override;
    Status add(TextSpan name, int32_t position, bool menuBar, bool temporary,
               HostRef<CommandBar>& out) override;
};

/// The application's CommandBars and a document's.
class WordCommandBarSource final : public CommandBarSource {
public:
    /// application is borrowed and outlives the source.
    WordCommandBarSource(WordSession& session, IDispatch* application)
        : session_(session), application_(application) {}
    Status applicationBars(HostRef<CommandBars>& out) override;
    Status documentBars(HostDocument* document, HostRef<CommandBars>& out) override;

private:
    WordSession& session_;
    IDispatch* application_;
};

/// The CommandBars member of any object, wrapped.
Status commandBarsOf(WordSession& session, IDispatch* owner, ComKind ownerKind,
                     HostRef<CommandBars>& out);

} // namespace tavik
