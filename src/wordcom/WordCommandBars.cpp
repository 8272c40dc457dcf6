#include "WordCommandBars.h"

#include "OfficeIds.h"

#include <olectl.h>
#include <windows.h>

#include <iterator>

namespace tavik {

namespace {

/// msoControlButton, the Type of a plain button.
constexpr int32_t kButtonType = 1;

const EventRoute kButtonRoutes[] = {
    {1, OfficeBarButton::click, "Click(Ctrl, CancelDefault): the add-in's button was pressed"},
};

/// The module this code is in, where the button's bitmap is.
HMODULE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &module);
    return module;
}

} // namespace

// CommandBarControl.Type: the same object as a button when it is msoControlButton.
Status OfficeBarControl::button(HostRef<CommandBarButton>& out) {
    out.reset();
    int32_t type = 0;
    if (Status s = object_.getInt(L"Type", type); failed(s)) {
        return s;
    }
    if (type != kButtonType) {
        return kNoSuchItem;
    }
    out = HostRef<CommandBarButton>::adopt(
        new OfficeBarButton(session_, DispatchObject(shareDispatch(object_.get()),
                                                     ComKind::CommandBarControl, session_.ids())));
    return kOk;
}

Status OfficeBarButton::button(HostRef<CommandBarButton>& out) {
    out = HostRef<CommandBarButton>::share(this);
    return kOk;
}

// CommandBarButton.Style = style
Status OfficeBarButton::setStyle(int32_t style) {
    return object_.putInt(L"Style", style);
}

// CommandBarButton.Picture = a picture object that owns the module's bitmap.
Status OfficeBarButton::setPicture(int32_t bitmapResource) {
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(thisModule(), MAKEINTRESOURCEW(bitmapResource),
                                                   IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (bitmap == nullptr) {
        return kFail;
    }
    PICTDESC description{};
    description.cbSizeofstruct = sizeof(description);
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = bitmap;
    IDispatch* picture = nullptr;
    const HRESULT hr = OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE,
                                                reinterpret_cast<void**>(&picture));
    if (FAILED(hr)) {
        DeleteObject(bitmap);
        return Status(hr);
    }
    const Status s = object_.put(L"Picture", Variant::object(picture));
    picture->Release();
    return s;
}

OfficeBarButton::Connection::Connection(OfficeBarButton& button, CommandBarButtonEvents& sink)
    : button(button), sink(sink),
      events(kCommandBarButtonEvents, kButtonRoutes, std::size(kButtonRoutes), this) {}

// The button's _CommandBarButtonEvents connection point.
Status OfficeBarButton::advise(CommandBarButtonEvents* sink, uint32_t& cookie) {
    cookie = 0;
    if (sink == nullptr) {
        return kNullPointer;
    }
    auto connection = std::make_unique<Connection>(*this, *sink);
    if (Status s = connection->events.connect(object_.get()); failed(s)) {
        return s;
    }
    cookie = connection->events.cookie();
    connections_.push_back(std::move(connection));
    return kOk;
}

Status OfficeBarButton::unadvise(uint32_t cookie) {
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        if ((*it)->events.cookie() == cookie) {
            connections_.erase(it);
            return kOk;
        }
    }
    return kInvalidArgument;
}

void OfficeBarButton::click(void* context, const EventArguments& arguments) {
    auto& connection = *static_cast<Connection*>(context);
    bool cancel = false;
    connection.sink.click(&connection.button, cancel);
    arguments.setFlag(1, cancel);
}

// CommandBarControls.Item(Index)
Status OfficeBarControls::item(int32_t index, HostRef<CommandBarControl>& out) {
    return child<OfficeBarControl>(L"Item", ComKind::CommandBarControl, out, Variant::i4(index));
}

// CommandBarControls.Add(Type, Id, Parameter, Before, Temporary), Id and Parameter not given.
Status OfficeBarControls::add(int32_t type, int32_t before, bool temporary,
                              HostRef<CommandBarControl>& out) {
    return child<OfficeBarControl>(L"Add", ComKind::CommandBarControl, out, Variant::i4(type),
                                   Variant::missing(), Variant::missing(), Variant::i4(before),
                                   Variant::boolean(temporary));
}

// CommandBar.Controls
Status OfficeBar::controls(HostRef<CommandBarControls>& out) {
    return child<OfficeBarControls>(L"Controls", ComKind::CommandBarControls, out);
}

// CommandBar.Visible = on
Status OfficeBar::setVisible(bool on) {
    return object_.put(L"Visible", Variant::boolean(on));
}

// CommandBars.Item(Name); Office's "invalid index" when there is none.
Status OfficeBars::item(TextSpan name, HostRef<CommandBar>& out) {
    const Status s = child<OfficeBar>(L"Item", ComKind::CommandBar, out, Variant::text(name));
    return failed(s) ? kNoSuchItem : s;
}

// CommandBars.Add(Name, Position, MenuBar, Temporary)
Status OfficeBars::add(TextSpan name, int32_t position, bool menuBar, bool temporary,
                       HostRef<CommandBar>& out) {
    return child<OfficeBar>(L"Add", ComKind::CommandBar, out, Variant::text(name),
                            Variant::i4(position), Variant::boolean(menuBar),
                            Variant::boolean(temporary));
}

Status commandBarsOf(WordSession& session, IDispatch* owner, ComKind ownerKind,
                     HostRef<CommandBars>& out) {
    out.reset();
    if (owner == nullptr) {
        return kNullPointer;
    }
    DispatchObject from(shareDispatch(owner), ownerKind, session.ids());
    DispatchObject bars;
    if (Status s = from.child(L"CommandBars", ComKind::CommandBars, bars); failed(s)) {
        return s;
    }
    out = HostRef<CommandBars>::adopt(new OfficeBars(session, std::move(bars)));
    return kOk;
}

// Application.CommandBars
Status WordCommandBarSource::applicationBars(HostRef<CommandBars>& out) {
    return commandBarsOf(session_, application_, ComKind::Application, out);
}

// Document.CommandBars
Status WordCommandBarSource::documentBars(HostDocument* document, HostRef<CommandBars>& out) {
    return commandBarsOf(session_, dispatchOf(document), ComKind::Document, out);
}

} // namespace tavik
