// Window, its Panes, and a document's Windows.
#include "WordHost.h"

namespace tavik {

// Window.Document
Status WordWindow::document(HostRef<HostDocument>& out) {
    return unique(L"Document", out);
}

// Window.Selection
Status WordWindow::selection(HostRef<HostSelection>& out) {
    return child<WordSelection>(L"Selection", ComKind::Selection, out);
}

// Window.GetPoint(left, top, width, height, Range): four integers written by reference; an
// error when the range is not on the screen.
Status WordWindow::getPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                            HostRange* range) {
    left = top = width = height = 0;
    IDispatch* target = dispatchOf(range);
    if (target == nullptr) {
        return kInvalidArgument;
    }
    LONG box[4] = {};
    const Status s =
        object_.call(L"GetPoint", nullptr, Variant::i4Out(&box[0]), Variant::i4Out(&box[1]),
                     Variant::i4Out(&box[2]), Variant::i4Out(&box[3]), Variant::object(target));
    if (succeeded(s)) {
        left = box[0];
        top = box[1];
        width = box[2];
        height = box[3];
    }
    return s;
}

// Window.SmallScroll(Down, Up): a count of 0 is not given; with neither Word scrolls one line.
Status WordWindow::smallScroll(uint32_t down, uint32_t up) {
    const Variant downs = down == 0 ? Variant::missing() : Variant::i4(static_cast<int32_t>(down));
    if (up == 0) {
        return down == 0 ? method(L"SmallScroll") : object_.call(L"SmallScroll", nullptr, downs);
    }
    return object_.call(L"SmallScroll", nullptr, downs, Variant::i4(static_cast<int32_t>(up)));
}

// Window.Split = split
Status WordWindow::setSplit(bool split) {
    return object_.put(L"Split", Variant::boolean(split));
}

// Window.Panes
Status WordWindow::panes(HostRef<HostPanes>& out) {
    return child<WordPanes>(L"Panes", ComKind::Panes, out);
}

// Window.ActivePane
Status WordWindow::activePane(HostRef<HostPane>& out) {
    return child<WordPane>(L"ActivePane", ComKind::Pane, out);
}

// Window.Caption
Status WordWindow::caption(WideString& out) {
    return object_.getText(L"Caption", out);
}

// Pane.Activate()
Status WordPane::activate() {
    return method(L"Activate");
}

// Pane.Close()
Status WordPane::close() {
    return method(L"Close");
}

// Windows.Count
Status WordWindows::count(int32_t& out) {
    return object_.getInt(L"Count", out);
}

// Windows.Item(Index)
Status WordWindows::item(int32_t index, HostRef<HostWindow>& out) {
    return unique(L"Item", out, Variant::i4(index));
}

} // namespace tavik
