// The in-memory child windows and paint surface: registered classes, windows created in their
// parent's coordinates with extra memory, visibility and an update region, and device contexts
// that record the rectangles and texts painted so that a test can read them back.
#include "MemoryPlatform.h"

namespace tavik {
namespace {

// The stock objects, apart from every object made.
constexpr GdiObject kStockDcBrush = 0x8018;
constexpr GdiObject kStockDcPen = 0x8019;
constexpr GdiObject kStockFont = 0x8011;
constexpr int32_t kStockFontIndex = 17;

// Widens byte by byte, null giving an empty string. Going through unsigned char keeps high bytes
// from being sign-extended: 0xE9 becomes U+00E9, not U+FFE9.
std::u16string widened(const char* text) {
    std::u16string out;
    for (const char* c = text; c != nullptr && *c != 0; ++c) {
        out += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    return out;
}

} // namespace

// A second registration under the same name fails and leaves the first one in force.
uint16_t MemoryPlatform::registerClassA(const WindowClass& windowClass) {
    if (windowClass.className == nullptr || windowClass.procedure == nullptr ||
        classes_.count(windowClass.className) != 0) {
        return 0;
    }
    classes_[windowClass.className] = windowClass;
    // The size is read after the insertion, so the first class gets 0xC001; 0 stays free to mean
    // failure.
    return static_cast<uint16_t>(0xC000 + classes_.size());
}

uintptr_t MemoryPlatform::loadCursor(ModuleInstance, uintptr_t id) {
    return id;
}

WindowHandle MemoryPlatform::createWindowExA(uint32_t, const char* className, const char* title,
                                             uint32_t, int32_t x, int32_t y, int32_t width,
                                             int32_t height, WindowHandle parent, uintptr_t,
                                             ModuleInstance, void*) {
    // A std::string must not be built from a null pointer, so a null name is looked up as the
    // empty one.
    auto registered = classes_.find(className == nullptr ? std::string() : className);
    Window* owner = find(parent);
    // Parent 0 asks for a top-level window, but any other parent must exist. failCreate_ works
    // once: the next creation fails and clears it, so the one after can succeed.
    if (failCreate_ || registered == classes_.end() || (parent != 0 && owner == nullptr)) {
        failCreate_ = false;
        return 0;
    }
    // Callers give positions relative to the parent, while windows keep screen coordinates. With
    // the parent's left at 100, x 10 and width 50 are stored as left 110 and right 160.
    const ScreenPoint origin =
        owner == nullptr ? ScreenPoint{} : ScreenPoint{owner->rect.left, owner->rect.top};
    // Procedure and context are copied out, so the window's handler does not depend on the
    // registry entry.
    WindowProc procedure = registered->second.procedure;
    void* context = registered->second.context;
    return createWindow(
        parent, ScreenRect{origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height},
        widened(className), widened(title),
        [procedure, context](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
            return procedure(context, w, m, wp, lp);
        });
}

// The result is the earlier visibility, not success. Only the step from hidden to shown asks for a
// paint; showing a visible window again does not.
bool MemoryPlatform::showWindow(WindowHandle window, int32_t command) {
    Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    const bool was = w->visible;
    w->visible = command != kSwHide;
    if (w->visible && !was) {
        w->needsPaint = true;
    }
    return was;
}

bool MemoryPlatform::isWindowVisible(WindowHandle window) {
    Window* w = find(window);
    return w != nullptr && w->visible;
}

bool MemoryPlatform::updateWindow(WindowHandle window) {
    Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    // Paints at once, within this call. A hidden window keeps its request until it is shown. The
    // flag is not cleared here but by beginPaint or defWindowProc, so a procedure that calls
    // neither is sent kWmPaint again on the next update.
    if (w->needsPaint && w->visible) {
        sendMessage(window, kWmPaint, 0, 0);
    }
    return true;
}

bool MemoryPlatform::moveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width,
                                int32_t height, bool repaint) {
    Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    const Window* owner = find(w->parent);
    const ScreenPoint origin =
        owner == nullptr ? ScreenPoint{} : ScreenPoint{owner->rect.left, owner->rect.top};
    // A move without repaint must not cancel a paint that is already due.
    w->needsPaint = w->needsPaint || repaint;
    moveWindow(window,
               ScreenRect{origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height});
    return true;
}

bool MemoryPlatform::setWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x,
                                  int32_t y, int32_t width, int32_t height, uint32_t flags) {
    Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    w->topmost = w->topmost || insertAfter == kHwndTopmost;
    // placement gives coordinates relative to the parent, which is what moveWindow expects. Taking
    // the stored screen rectangle would add the parent's origin twice: a child at 110 in a parent
    // at 100 has to be passed as 10.
    const ScreenRect at = placement(window);
    const int32_t left = (flags & kSwpNoMove) != 0 ? at.left : x;
    const int32_t top = (flags & kSwpNoMove) != 0 ? at.top : y;
    const int32_t newWidth = (flags & kSwpNoSize) != 0 ? at.right - at.left : width;
    const int32_t newHeight = (flags & kSwpNoSize) != 0 ? at.bottom - at.top : height;
    // Passing false adds no paint request, and one already pending stays.
    return moveWindow(window, left, top, newWidth, newHeight, false);
}

// The update region is a single flag, so invalidating a part marks the whole window.
bool MemoryPlatform::invalidateRect(WindowHandle window, const ScreenRect*, bool) {
    Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    w->needsPaint = true;
    return true;
}

// Only asks: the paint stays due afterwards. The area is the full client rectangle, rect may be
// null, and rect is left untouched when nothing is due.
bool MemoryPlatform::getUpdateRect(WindowHandle window, ScreenRect* rect, bool) {
    Window* w = find(window);
    if (w == nullptr || !w->needsPaint) {
        return false;
    }
    if (rect != nullptr) {
        (void)getClientRect(window, *rect);
    }
    return true;
}

DeviceContext MemoryPlatform::beginPaint(WindowHandle window, PaintInfo& info) {
    Window* w = find(window);
    if (w == nullptr) {
        return 0;
    }
    // Clearing the flag at the start means that an invalidation made during the painting asks for
    // another paint.
    w->needsPaint = false;
    // The recording starts afresh with each paint, but the count is carried over: after the third
    // paint it is 3, with the rectangles and texts of that paint alone.
    const uint32_t count = w->painting.count + 1;
    w->painting = Painting{};
    w->painting.count = count;
    const DeviceContext dc = nextDc_++;
    // A brush or pen of 0 means that none was selected yet; selectObject turns that into a stock
    // handle when it reports the previous object.
    dcs_[dc] = DcState{window, kStockFont, 0, 0};
    info.dc = dc;
    info.erase = false;
    (void)getClientRect(window, info.paint);
    return dc;
}

// Only the device context goes. The recording belongs to the window, so painting can still return
// it.
bool MemoryPlatform::endPaint(WindowHandle, const PaintInfo& info) {
    return dcs_.erase(info.dc) != 0;
}

// Negative indices pass unchecked, as do windows whose class was never registered, such as
// dialogs. Otherwise the whole value must fit into the class's extra bytes: with 8 extra bytes and
// an 8-byte intptr_t, index 0 fits and index 1 does not. The sum is taken in 64 bits so that a
// large index cannot overflow.
bool MemoryPlatform::hasSlot(const Window& window, int32_t index) const {
    const auto registered = classes_.find(window.className);
    return index < 0 || registered == classes_.end() ||
           static_cast<int64_t>(index) + static_cast<int64_t>(sizeof(intptr_t)) <=
               registered->second.windowExtra;
}

// The first write to a slot returns 0 as its previous value, the same result as a failure.
intptr_t MemoryPlatform::setWindowLongPtr(WindowHandle window, int32_t index, intptr_t value) {
    Window* w = find(window);
    if (w == nullptr || !hasSlot(*w, index)) {
        return 0;
    }
    const intptr_t previous = w->extra[index];
    w->extra[index] = value;
    return previous;
}

intptr_t MemoryPlatform::getWindowLongPtr(WindowHandle window, int32_t index) {
    Window* w = find(window);
    if (w == nullptr || !hasSlot(*w, index)) {
        return 0;
    }
    auto it = w->extra.find(index);
    // A slot that was never written reads as 0, and reading it adds no entry.
    return it == w->extra.end() ? 0 : it->second;
}

intptr_t MemoryPlatform::defWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t) {
    Window* w = find(window);
    if (w != nullptr && message == kWmPaint) {
        // The default painting validates the window without drawing.
        w->needsPaint = false;
    }
    return 0;
}

// A source of 0 is accepted, but any other must be a live context. The new one belongs to window
// 0, so rectangle and extTextOutW succeed on it and record nothing.
DeviceContext MemoryPlatform::createCompatibleDC(DeviceContext dc) {
    if (dc != 0 && dcs_.count(dc) == 0) {
        return 0;
    }
    const DeviceContext made = nextDc_++;
    dcs_[made] = DcState{0, kStockFont, 0, 0};
    return made;
}

bool MemoryPlatform::deleteDC(DeviceContext dc) {
    return dcs_.erase(dc) != 0;
}

int32_t MemoryPlatform::getDeviceCaps(DeviceContext dc, int32_t index) {
    if (dcs_.count(dc) == 0) {
        return 0;
    }
    return index == kLogPixelsY ? dpi_ : 0;
}

GdiObject MemoryPlatform::createFontIndirect(const FontSpec& font) {
    if (font.faceName == nullptr) {
        return 0;
    }
    // Equal specifications still get separate handles, and each needs its own deleteObject.
    const GdiObject made = nextObject_++;
    Font& kept = fonts_[made];
    kept.face = font.faceName;
    kept.made = font;
    // The caller's face may go; getFontObject points into the caller's buffer instead.
    kept.made.faceName = nullptr;
    return made;
}

// Only fonts made by createFontIndirect can be deleted; for a stock handle this returns false.
// Contexts and windows that hold the font are not updated and keep the dead handle.
bool MemoryPlatform::deleteObject(GdiObject object) {
    return fonts_.erase(object) != 0;
}

GdiObject MemoryPlatform::getStockObject(int32_t index) {
    switch (index) {
    case kDcBrush:
        return kStockDcBrush;
    case kDcPen:
        return kStockDcPen;
    case kStockFontIndex:
        return kStockFont;
    default:
        return 0;
    }
}

// The handle alone decides which slot is replaced, and an unknown handle changes nothing and
// returns 0.
GdiObject MemoryPlatform::selectObject(DeviceContext dc, GdiObject object) {
    auto it = dcs_.find(dc);
    if (it == dcs_.end()) {
        return 0;
    }
    DcState& state = it->second;
    GdiObject* slot = object == kStockDcBrush                             ? &state.brush
                      : object == kStockDcPen                             ? &state.pen
                      : object == kStockFont || fonts_.count(object) != 0 ? &state.font
                                                                          : nullptr;
    if (slot == nullptr) {
        return 0;
    }
    // The font slot starts with kStockFont, so only a brush or pen can be 0 here. The first
    // selection of kStockDcPen finds 0 and returns kStockDcPen itself.
    const GdiObject previous = *slot;
    *slot = object;
    // A device context starts with the stock brush and pen, so that something is given back.
    return previous == 0 ? getStockObject(object == kStockDcBrush ? kDcBrush : kDcPen) : previous;
}

namespace {

// Shared by the four colour setters, which return the old colour so that a caller can restore it.
// They answer kInvalidColor for an unknown context.
ColorRef exchange(ColorRef& slot, ColorRef color) {
    const ColorRef previous = slot;
    slot = color;
    return previous;
}

} // namespace

// The colour is kept even while another brush is selected; rectangle uses it only once
// kStockDcBrush is in the slot.
ColorRef MemoryPlatform::setDCBrushColor(DeviceContext dc, ColorRef color) {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? kInvalidColor : exchange(it->second.brushColor, color);
}

ColorRef MemoryPlatform::setDCPenColor(DeviceContext dc, ColorRef color) {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? kInvalidColor : exchange(it->second.penColor, color);
}

ColorRef MemoryPlatform::setTextColor(DeviceContext dc, ColorRef color) {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? kInvalidColor : exchange(it->second.textColor, color);
}

ColorRef MemoryPlatform::setBkColor(DeviceContext dc, ColorRef color) {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? kInvalidColor : exchange(it->second.background, color);
}

bool MemoryPlatform::rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) {
    auto it = dcs_.find(dc);
    // Three cases: an unknown context fails, a context without a window succeeds and records
    // nothing, and a window's context records.
    Window* w = it == dcs_.end() ? nullptr : find(it->second.window);
    if (w == nullptr) {
        return it != dcs_.end();
    }
    const DcState& state = it->second;
    // Only the device context's own brush and pen paint in the colours it holds.
    const ColorRef brush = state.brush == kStockDcBrush ? state.brushColor : 0xFFFFFF;
    // The colours are settled now, black being the pen's fallback as white is the brush's. Later
    // changes to the context do not alter a rectangle already recorded.
    const ColorRef pen = state.pen == kStockDcPen ? state.penColor : 0;
    w->painting.rects.push_back(PaintedRect{ScreenRect{left, top, right, bottom}, brush, pen});
    return true;
}

bool MemoryPlatform::extTextOutW(DeviceContext dc, int32_t x, int32_t y, uint32_t options,
                                 const ScreenRect* clip, const WideChar* text, uint32_t count,
                                 const int32_t*) {
    auto it = dcs_.find(dc);
    // Null text is allowed only with a count of 0, as for a call that draws no characters.
    if (it == dcs_.end() || (text == nullptr && count != 0)) {
        return false;
    }
    Window* w = find(it->second.window);
    if (w == nullptr) {
        return true;
    }
    PaintedText painted;
    painted.x = x;
    painted.y = y;
    // Both the option and a rectangle are needed; without them clip is not filled in and must not
    // be read as a real area.
    painted.clipped = (options & kEtoClipped) != 0 && clip != nullptr;
    if (painted.clipped) {
        painted.clip = *clip;
    }
    painted.text.assign(text, count);
    painted.color = it->second.textColor;
    painted.background = it->second.background;
    // Only the handle is recorded, so fontFace and its companions can describe the font only until
    // it is deleted.
    painted.font = it->second.font;
    w->painting.texts.push_back(std::move(painted));
    return true;
}

// Returns a copy, which later paints do not change; an unknown window gives an empty recording.
MemoryPlatform::Painting MemoryPlatform::painting(WindowHandle window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? Painting{} : it->second.painting;
}

// The reverse of the conversion in moveWindow: a child at 110 in a parent at 100 is reported at
// 10. A window without a parent keeps its screen coordinates.
ScreenRect MemoryPlatform::placement(WindowHandle window) const {
    auto it = windows_.find(window);
    if (it == windows_.end()) {
        return ScreenRect{};
    }
    ScreenRect rect = it->second.rect;
    auto owner = windows_.find(it->second.parent);
    if (owner != windows_.end()) {
        rect.left -= owner->second.rect.left;
        rect.right -= owner->second.rect.left;
        rect.top -= owner->second.rect.top;
        rect.bottom -= owner->second.rect.top;
    }
    return rect;
}

// Reads the separately kept face, because the name pointer in the stored specification is null.
// The stock font is not in fonts_ and gives an empty name, and likewise a height and weight of 0.
std::u16string MemoryPlatform::fontFace(GdiObject font) const {
    auto it = fonts_.find(font);
    return it == fonts_.end() ? std::u16string() : it->second.face;
}

int32_t MemoryPlatform::fontHeight(GdiObject font) const {
    auto it = fonts_.find(font);
    return it == fonts_.end() ? 0 : it->second.made.height;
}

int32_t MemoryPlatform::fontWeight(GdiObject font) const {
    auto it = fonts_.find(font);
    return it == fonts_.end() ? 0 : it->second.made.weight;
}

// Hidden windows count as well, since only the class name is compared.
uint32_t MemoryPlatform::windowCount(const char* className) const {
    uint32_t n = 0;
    for (const auto& [handle, w] : windows_) {
        n += w.className == className ? 1 : 0;
    }
    return n;
}

} // namespace tavik
