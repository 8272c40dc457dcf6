// The overlays' windows: their class, placement, reactions to the pane's messages and painting.
#include "Overlay.h"

#include <algorithm>

namespace tavik {
namespace {

constexpr WideChar kFontFace[] = u"Courier New";
constexpr int32_t kFontPoints = 10;
constexpr int32_t kPointsPerInch = 72;
/// The window extra memory that holds the overlay's address.
constexpr int32_t kObjectSlot = 0;
constexpr int32_t kStatusInset = 4;
/// The output area's bottom stays this far above the pane's bottom, clear of the strip.
constexpr int32_t kOutputAreaLift = 30;
constexpr int32_t kOutputAreaRows = 10;

/// MulDiv: the product over the divisor, rounded half away from zero.
int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
    // The product is taken in 64 bits so that it cannot overflow before the division. Half the
    // divisor is added away from zero because integer division truncates: 10 * 96 / 72 becomes
    // (960 + 36) / 72 = 13.
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

} // namespace

OverlayFont::~OverlayFont() {
    // Either handle may be 0 when create() failed part way or was not called.
    if (font_ != 0) {
        (void)paint_.deleteObject(font_);
    }
    if (dc_ != 0) {
        (void)paint_.deleteDC(dc_);
    }
}

Status OverlayFont::create() {
    dc_ = paint_.createCompatibleDC(0);
    if (dc_ == 0) {
        return kFail;
    }
    const int32_t dpi = paint_.getDeviceCaps(dc_, kLogPixelsY);
    // Without a usable resolution pixels_ keeps the value it had.
    if (dpi > 0) {
        pixels_ = mulDiv(kFontPoints, dpi, kPointsPerInch);
    }
    FontSpec wanted;
    // A negative height asks the system for a character height, a positive one for a cell height
    // with its internal leading. At 96 dpi this is -13.
    wanted.height = -pixels_;
    wanted.weight = kFwNormal;
    wanted.charset = kDefaultCharset;
    wanted.pitchAndFamily = kFixedPitchModern;
    wanted.faceName = kFontFace;
    font_ = paint_.createFontIndirect(wanted);
    return font_ != 0 ? kOk : kFail;
}

Overlay::~Overlay() {
    // Clears the window's slot as well, so that no later message reaches the destroyed object.
    destroyWindow();
}

intptr_t Overlay::procedure(void* context, WindowHandle window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    // The class context is the window system, shared by all windows of the class; the overlay
    // itself is found through the window's own slot. While the slot is 0, as during
    // createWindowExA and after destroyWindow(), messages take the default handling.
    auto* windows = static_cast<ChildWindows*>(context);
    if (message == kWmPaint || message == kWmPrintClient) {
        if (auto* overlay =
                reinterpret_cast<Overlay*>(windows->getWindowLongPtr(window, kObjectSlot))) {
            if (message == kWmPaint) {
                overlay->paint();
            } else {
                // The sender of this message supplies the device context in wParam, so there is no
                // beginPaint or endPaint around the drawing.
                overlay->printFace(static_cast<DeviceContext>(wParam));
            }
            return 0;
        }
    }
    return windows->defWindowProc(window, message, wParam, lParam);
}

bool Overlay::create(WindowHandle parent, int32_t x, int32_t y, int32_t width, int32_t height) {
    // The numbers are kept as given, negative ones included, because placement() works them out
    // afresh against the parent's current size.
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    // An overlay has one window at a time. A call while it exists answers false, but the new
    // numbers stay and count at the next reposition(). After destroyWindow() a window can be made
    // again.
    if (window_ != 0) {
        return false;
    }
    ChildWindows& windows = system_.windows;
    WindowClass overlayClass;
    overlayClass.style = kCsClassDc;
    overlayClass.procedure = &Overlay::procedure;
    // The slot holds a pointer: eight bytes in a 64-bit process.
    overlayClass.windowExtra = sizeof(intptr_t);
    overlayClass.instance = system_.instance;
    overlayClass.cursor = windows.loadCursor(0, kIdcArrow);
    overlayClass.className = kOverlayClass;
    overlayClass.context = &windows;
    // The class stays registered; a second registration fails and the first one serves.
    (void)windows.registerClassA(overlayClass);
    // Set before placement(), which measures the parent.
    parent_ = parent;
    const ScreenRect at = placement();
    window_ = windows.createWindowExA(0, kOverlayClass, "Overlay", kWsChild, at.left, at.top,
                                      at.right - at.left, at.bottom - at.top, parent, 0,
                                      system_.instance, nullptr);
    if (window_ == 0) {
        return false;
    }
    (void)windows.setWindowLongPtr(window_, kObjectSlot, reinterpret_cast<intptr_t>(this));
    (void)windows.showWindow(window_, kSwShow);
    (void)windows.updateWindow(window_);
    return true;
}

ScreenRect Overlay::placement() {
    ScreenRect parentRect;
    int32_t pw = 0;
    int32_t ph = 0;
    // The rectangle is in screen coordinates and serves only for the parent's size. If it cannot
    // be read, the size counts as 0 by 0.
    if (system_.system.getWindowRect(parent_, parentRect)) {
        pw = parentRect.right - parentRect.left;
        ph = parentRect.bottom - parentRect.top;
    }
    // The members go by reference, so what a subclass changes in layout() persists in them.
    layout(pw, ph, x_, y_, width_, height_);
    // A negative extent means the parent's extent less that much, not below 0; a negative position
    // is measured from the far edge to the overlay's far edge. The status strip in an 800 by 600
    // pane with a line height of 16 has x 4, y -4, width -8: it becomes 792 wide, with left 4, top
    // 600 - 4 - 16 = 580 and bottom 596.
    const int32_t w = width_ < 0 ? std::max(0, width_ + pw) : width_;
    const int32_t h = height_ < 0 ? std::max(0, height_ + ph) : height_;
    const int32_t left = x_ < 0 ? x_ + pw - w : x_;
    const int32_t top = y_ < 0 ? y_ + ph - h : y_;
    return ScreenRect{left, top, left + w, top + h};
}

// The base keeps the numbers given to create(); OutputArea replaces its height here.
void Overlay::layout(int32_t, int32_t, int32_t&, int32_t&, int32_t&, int32_t&) {}

void Overlay::reposition() {
    if (window_ == 0) {
        return;
    }
    const ScreenRect at = placement();
    (void)system_.windows.moveWindow(window_, at.left, at.top, at.right - at.left,
                                     at.bottom - at.top, true);
}

// The invalidation marks the whole window without erasing it, and updateWindow has it painted at
// once instead of when the message queue runs empty.
void Overlay::repaint() {
    if (window_ != 0) {
        (void)system_.windows.invalidateRect(window_, nullptr, false);
        (void)system_.windows.updateWindow(window_);
    }
}

void Overlay::show() {
    if (window_ != 0) {
        (void)system_.windows.showWindow(window_, kSwShow);
    }
}

void Overlay::hide() {
    if (window_ != 0) {
        (void)system_.windows.showWindow(window_, kSwHide);
    }
}

void Overlay::destroyWindow() {
    if (window_ != 0) {
        // The window may be gone already with its parent; its slot must not name us then.
        (void)system_.windows.setWindowLongPtr(window_, kObjectSlot, 0);
        (void)system_.windows.destroyWindow(window_);
    }
    // With the handle at 0 the other methods do nothing, so a second call, such as the
    // destructor's after the parent's WM_NCDESTROY, is harmless.
    window_ = 0;
    parent_ = 0;
}

void Overlay::onParentMessage(uint32_t message, bool showOnFocus) {
    switch (message) {
    case kWmSetFocus:
        // The flag governs showing only; losing the focus hides the overlay whatever its value.
        if (showOnFocus) {
            show();
        }
        break;
    case kWmKillFocus:
        hide();
        break;
    case kWmPaint:
    case kWmWindowPosChanged:
    case kWmNcHitTest:
        reposition();
        break;
    case kWmNcDestroy:
        destroyWindow();
        break;
    default:
        break;
    }
}

ScreenRect Overlay::faceSize() {
    ScreenRect rect;
    (void)system_.system.getWindowRect(window_, rect);
    // Moved to the origin, as painting uses client coordinates. The window is a plain child
    // without border or caption, so its window size is its client size.
    return ScreenRect{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

void Overlay::paint() {
    ChildWindows& windows = system_.windows;
    if (window_ == 0 || !windows.getUpdateRect(window_, nullptr, false)) {
        return;
    }
    PaintInfo info;
    if (windows.beginPaint(window_, info) == 0) {
        return;
    }
    printFace(info.dc);
    (void)windows.endPaint(window_, info);
}

void Overlay::printFace(DeviceContext dc) {
    if (window_ == 0 || dc == 0) {
        return;
    }
    // The device context is given back with the brush and pen it came with.
    PaintSurface& paint = system_.paint;
    // The stock DC brush and pen take their colours from the device context, which is how the
    // colours drawField() sets come to apply.
    const GdiObject savedBrush = paint.selectObject(dc, paint.getStockObject(kDcBrush));
    const GdiObject savedPen = paint.selectObject(dc, paint.getStockObject(kDcPen));
    paintFace(dc, faceSize());
    if (savedBrush != 0) {
        (void)paint.selectObject(dc, savedBrush);
    }
    if (savedPen != 0) {
        (void)paint.selectObject(dc, savedPen);
    }
}

void Overlay::drawField(DeviceContext dc, const ScreenRect& size) {
    PaintSurface& paint = system_.paint;
    (void)paint.setDCBrushColor(dc, kOverlayField);
    (void)paint.setDCPenColor(dc, rgbColor(0, 0, 0));
    (void)paint.rectangle(dc, size.left, size.top, size.right, size.bottom);
    (void)paint.setTextColor(dc, rgbColor(0, 0, 0));
    (void)paint.setBkColor(dc, kOverlayField);
}

void Overlay::drawText(DeviceContext dc, GdiObject font, int32_t top, const ScreenRect& clip,
                       TextSpan text) {
    PaintSurface& paint = system_.paint;
    // 0 stands for no font given or a selection that failed; there is nothing to put back then.
    const GdiObject saved = font != 0 ? paint.selectObject(dc, font) : 0;
    (void)paint.extTextOutW(dc, 2, top, kEtoClipped, &clip, text.data, text.length, nullptr);
    if (saved != 0) {
        (void)paint.selectObject(dc, saved);
    }
}

StatusOverlay::StatusOverlay(const OverlaySystem& system, GdiObject font)
    : Overlay(system), font_(font) {
    text_.assignAscii(AsciiSpan("--NORMAL--"));
}

bool StatusOverlay::createOn(WindowHandle pane, int32_t lineHeight) {
    // Four pixels clear of the pane's left, right and bottom edges, one line high.
    return create(pane, kStatusInset, -kStatusInset, -2 * kStatusInset, lineHeight);
}

void StatusOverlay::setText(TextSpan text) {
    text_.assign(text);
    repaint();
}

void StatusOverlay::paintFace(DeviceContext dc, const ScreenRect& rect) {
    drawField(dc, rect);
    if (!text_.empty()) {
        // One pixel in on each side keeps the text off the border that drawField() draws.
        const ScreenRect inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        drawText(dc, font_, 0, inner, text_.span());
    }
}

bool OutputArea::open(WindowHandle pane, GdiObject font, int32_t lineHeight) {
    font_ = font;
    lineHeight_ = lineHeight;
    return create(pane, kStatusInset, -kOutputAreaLift, -2 * kStatusInset,
                  lineHeight_ * kOutputAreaRows);
}

void OutputArea::layout(int32_t, int32_t ph, int32_t&, int32_t&, int32_t&, int32_t& height) {
    // The 2 is for the border's top and bottom rows. Three lines of 16 want 50 pixels; a pane 600
    // high allows up to 300, so the height is 50. placement() calls this before the window is made
    // too, so the height always follows the line count.
    const int64_t wanted = static_cast<int64_t>(lines_.size()) * lineHeight_ + 2;
    height = static_cast<int32_t>(std::min<int64_t>(ph / 2, wanted));
}

void OutputArea::addLine(TextSpan text) {
    lines_.emplace_back(text);
    // Repositioned first, so that the repaint sees the window grown by the new line. Both calls do
    // nothing without a window, so lines may be added before open().
    reposition();
    repaint();
}

void OutputArea::paintFace(DeviceContext dc, const ScreenRect& rect) {
    drawField(dc, rect);
    // Bottom-up, so that the newest lines are the ones a short window shows.
    int32_t bottom = rect.bottom - 1;
    // In a window 50 high with lines of 16, bottom starts at 49 and the tops are 33, 17 and 1,
    // which ends the loop. In one 40 high the tops are 23, 7 and -9: the third line is cut at row
    // 1 by its clip rectangle, and older lines are not drawn.
    for (auto line = lines_.rbegin(); line != lines_.rend() && bottom > 1; ++line) {
        const int32_t top = bottom - lineHeight_;
        drawText(dc, font_, top, ScreenRect{1, std::max(1, top), rect.right - 1, bottom - 1},
                 line->span());
        bottom = top;
    }
}

} // namespace tavik
