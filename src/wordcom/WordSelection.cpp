// Selection: the cursor of a window's active pane.
#include "WordHost.h"

namespace tavik {

// Selection.Range
Status WordSelection::range(HostRef<HostRange>& out) {
    return child<WordRange>(L"Range", ComKind::Range, out);
}

// Selection.Flags
Status WordSelection::flags(int32_t& out) {
    return object_.getInt(L"Flags", out);
}

// Selection.Flags = flags
Status WordSelection::setFlags(int32_t flags) {
    return object_.putInt(L"Flags", flags);
}

// Selection.Type
Status WordSelection::type(int32_t& out) {
    return object_.getInt(L"Type", out);
}

// Selection.ColumnSelectMode = on
Status WordSelection::setColumnMode(bool on) {
    return object_.put(L"ColumnSelectMode", Variant::boolean(on));
}

// Selection.Delete(), unit and count not given.
Status WordSelection::deleteText() {
    return method(L"Delete");
}

// Selection.HomeKey(Unit), Extend not given (move).
Status WordSelection::homeKey(HostUnit unit) {
    return object_.call(L"HomeKey", nullptr, Variant::i4(static_cast<int32_t>(unit)));
}

// Selection.EndKey(Unit), Extend not given (move).
Status WordSelection::endKey(HostUnit unit) {
    return object_.call(L"EndKey", nullptr, Variant::i4(static_cast<int32_t>(unit)));
}

// Selection.MoveUp(Unit, Count); Word stops at the first line without failing.
Status WordSelection::moveUp(HostUnit unit, uint32_t count) {
    return object_.call(L"MoveUp", nullptr, Variant::i4(static_cast<int32_t>(unit)),
                        Variant::i4(static_cast<int32_t>(count)));
}

// Selection.MoveDown(Unit, Count)
Status WordSelection::moveDown(HostUnit unit, uint32_t count) {
    return object_.call(L"MoveDown", nullptr, Variant::i4(static_cast<int32_t>(unit)),
                        Variant::i4(static_cast<int32_t>(count)));
}

// Selection.TypeText(Text)
Status WordSelection::typeText(TextSpan text) {
    return object_.call(L"TypeText", nullptr, Variant::text(text));
}

} // namespace tavik
