// The add-in's own child windows over a served pane: a one-line status strip at the pane's
// bottom and the output area of listings above it, placed relative to the pane's edges.
#pragma once

#include "foundation/Status.h"
#include "foundation/WideString.h"
#include "platform/Platform.h"

#include <cstdint>
#include <vector>

namespace tavik {

/// The overlays' window class.
inline constexpr char kOverlayClass[] = "TavikOverlayClass";
/// Light yellow, the field of every overlay.
inline constexpr ColorRef kOverlayField = rgbColor(255, 255, 220);

/// What an overlay draws with: the system's windows, its child windows and its paint surface.
struct OverlaySystem {
    WindowSystem& system;
    ChildWindows& windows;
    PaintSurface& paint;
    ModuleInstance instance = 0;
};

/// The overlays' fixed-pitch font, 10 points at the screen's vertical resolution, with the
/// memory device context it was measured on.
class OverlayFont {
public:
    explicit OverlayFont(PaintSurface& paint) : paint_(paint) {}
    ~OverlayFont();
    OverlayFont(const OverlayFont&) = delete;
    OverlayFont& operator=(const OverlayFont&) = delete;

    /// Without a font the overlays paint in the system's font, at the height of a 96-dpi one.
    Status create();
    GdiObject font() const { return font_; }
    int32_t pixels() const { return pixels_; }
    /// The height of a line of text: a quarter more than the font.
    int32_t lineHeight() const { return pixels_ * 5 / 4; }

private:
    PaintSurface& paint_;
    DeviceContext dc_ = 0;
    GdiObject font_ = 0;
    int32_t pixels_ = 13;
};

/// A child window at a placement relative to its parent: a negative x or y counts from the
/// parent's right or bottom edge, a negative width or height is the parent's size plus it.
class Overlay {
public:
    explicit Overlay(const OverlaySystem& system) : system_(system) {}
    virtual ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// false when the overlay already has a window or the system refuses one (the parent is
    /// then kept, so that the pane is not attached again).
    bool create(WindowHandle parent, int32_t x, int32_t y, int32_t width, int32_t height);
    void reposition();
    /// Paints the whole window at once, without erasing.
    void repaint();
    void show();
    void hide();
    void destroyWindow();
    /// A message of the parent pane, seen before the pane's own procedure; showOnFocus says
    /// whether the overlay is shown when the pane takes the focus.
    void onParentMessage(uint32_t message, bool showOnFocus);

    WindowHandle parent() const { return parent_; }
    WindowHandle window() const { return window_; }
    virtual bool isStatusOverlay() const { return false; }

protected:
    /// Draws the whole face into dc, whose area is size: WM_PAINT and WM_PRINTCLIENT both
    /// come here.
    virtual void paintFace(DeviceContext, const ScreenRect&) {}
    /// May change the placement before each use; pw and ph are the parent's size.
    virtual void layout(int32_t pw, int32_t ph, int32_t& x, int32_t& y, int32_t& width,
                        int32_t& height);
    /// The framed field drawn, the text colours set.
    void drawField(DeviceContext dc, const ScreenRect& size);
    /// One line of text 2 pixels in from the left, in the font when there is one.
    void drawText(DeviceContext dc, GdiObject font, int32_t top, const ScreenRect& clip,
                  TextSpan text);

private:
    static intptr_t procedure(void* context, WindowHandle window, uint32_t message,
                              uintptr_t wParam, intptr_t lParam);
    ScreenRect placement();
    /// The window's client area from its corner.
    ScreenRect faceSize();
    /// WM_PAINT: the face painted when the window needs it.
    void paint();
    /// WM_PRINTCLIENT: the face painted into the given device context.
    void printFace(DeviceContext dc);

    OverlaySystem system_;
    WindowHandle parent_ = 0;
    WindowHandle window_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

/// The status strip of one pane.
class StatusOverlay final : public Overlay {
public:
    StatusOverlay(const OverlaySystem& system, GdiObject font);
    /// The strip's placement: 4 pixels in from the pane's sides and bottom, one line high.
    bool createOn(WindowHandle pane, int32_t lineHeight);
    void setText(TextSpan text);
    const WideString& text() const { return text_; }
    bool isStatusOverlay() const override { return true; }

private:
    void paintFace(DeviceContext dc, const ScreenRect& size) override;

    WideString text_;
    GdiObject font_ = 0;
};

/// The output area: the newest lines at its bottom, never more than half the pane high.
class OutputArea final : public Overlay {
public:
    explicit OutputArea(const OverlaySystem& system) : Overlay(system) {}
    /// Creates the window on the pane, clear of the status strip.
    bool open(WindowHandle pane, GdiObject font, int32_t lineHeight);
    void addLine(TextSpan text);
    void clear() { lines_.clear(); }
    const std::vector<WideString>& lines() const { return lines_; }

private:
    void paintFace(DeviceContext dc, const ScreenRect& size) override;
    void layout(int32_t pw, int32_t ph, int32_t& x, int32_t& y, int32_t& width,
                int32_t& height) override;

    std::vector<WideString> lines_;
    GdiObject font_ = 0;
    int32_t lineHeight_ = 16;
};

} // namespace tavik
