// What the add-in paints, looked at in pixels: the status strip prints itself into a bitmap
// (WM_PRINTCLIENT, the routine WM_PAINT uses) and its text is compared, cell by cell, with the
// same text drawn in the same fixed-pitch font; the block caret stands on the character's box
// that Word's Window.GetPoint gives.
#include "AddInDay.h"
#include "TopDownDib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavik {
namespace {

constexpr COLORREF kField = RGB(255, 255, 220);

/// A top-down 32-bit bitmap selected into a memory device context.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = createTopDownDib(dc_, width, height, &bits_);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ready() const { return bits_ != nullptr; }
    HDC dc() const { return dc_; }
    /// Lets the system finish drawing before the pixels are read.
    void flush() const { GdiFlush(); }
    /// The pixel as 0x00RRGGBB, after a flush.
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(bits_)[y * width_ + x] & 0xFFFFFFu;
    }
    /// Pixels darker than the field in the rectangle: the glyphs' ink.
    int ink(int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = std::max(0, top); y < std::min(height_, bottom); ++y) {
            for (int x = std::max(0, left); x < std::min(width_, right); ++x) {
                const uint32_t p = at(x, y);
                count += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128 ? 1 : 0;
            }
        }
        return count;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

/// The overlays' font as the add-in asks for it: 10 points of a fixed-pitch face.
HFONT overlayFont(HDC dc) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    wcscpy(font.lfFaceName, L"Courier New");
    return CreateFontIndirectW(&font);
}

class OverlayPaint : public ::testing::Test {
protected:
    void SetUp() override {
        document_ = &day_.open(u"C:\\docs\\paint.docx", u"alpha beta\ngamma");
        ASSERT_EQ(day_.connect(), S_OK);
        day_.activate(*document_);
    }

    /// The status strip printed into a bitmap and checked against text drawn at its place, in
    /// the font, one character cell at a time: every cell of a visible character has ink, every
    /// blank cell has none, and each cell's pixels are those of the reference.
    void expectStatus(const std::wstring& text) {
        HWND strip = day_.overlay(*document_);
        ASSERT_NE(strip, nullptr);
        RECT client{};
        ASSERT_TRUE(GetClientRect(strip, &client));
        const int width = client.right;
        const int height = client.bottom;
        Canvas painted(width, height);
        Canvas reference(width, height);
        ASSERT_TRUE(painted.ready() && reference.ready());
        SendMessageW(strip, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.dc()), PRF_CLIENT);
        painted.flush();

        HFONT font = overlayFont(reference.dc());
        ASSERT_NE(font, nullptr);
        HGDIOBJ before = SelectObject(reference.dc(), font);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(reference.dc(), &metrics));
        // TMPF_FIXED_PITCH set means a variable pitch.
        EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "a fixed-pitch font";
        SIZE narrow{};
        SIZE wide{};
        GetTextExtentPoint32W(reference.dc(), L"iiii", 4, &narrow);
        GetTextExtentPoint32W(reference.dc(), L"MMMM", 4, &wide);
        EXPECT_EQ(narrow.cx, wide.cx);
        const RECT inner{1, 1, width - 1, height - 1};
        HBRUSH field = CreateSolidBrush(kField);
        FillRect(reference.dc(), &client, field);
        DeleteObject(field);
        SetTextColor(reference.dc(), RGB(0, 0, 0));
        SetBkColor(reference.dc(), kField);
        ExtTextOutW(reference.dc(), 2, 0, ETO_CLIPPED, &inner, text.c_str(),
                    static_cast<UINT>(text.size()), nullptr);
        SelectObject(reference.dc(), before);
        DeleteObject(font);
        reference.flush();

        const int cell = metrics.tmAveCharWidth;
        ASSERT_GT(cell, 0);
        const int bottom = std::min<int>(height - 1, metrics.tmHeight);
        for (size_t i = 0; i < text.size() && 2 + static_cast<int>(i + 1) * cell < width - 1; ++i) {
            SCOPED_TRACE(testing::Message() << "cell " << i << " '" << char(text[i]) << "'");
            const int left = 2 + static_cast<int>(i) * cell;
            const int ink = painted.ink(left, 1, left + cell, bottom);
            EXPECT_EQ(ink, reference.ink(left, 1, left + cell, bottom));
            if (text[i] == L' ') {
                EXPECT_EQ(ink, 0);
            } else {
                EXPECT_GT(ink, 0);
            }
            int differing = 0;
            for (int y = 1; y < bottom; ++y) {
                for (int x = left; x < left + cell; ++x) {
                    differing += painted.at(x, y) != reference.at(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
        // After the text only the field is left: no stale characters of a longer text.
        const int after = 2 + static_cast<int>(text.size()) * cell;
        EXPECT_EQ(painted.ink(after, 1, width - 1, height - 1), 0);
        EXPECT_EQ(painted.at(width - 3, height / 2), 0xFFFFDCu) << "the light yellow field";
        EXPECT_EQ(painted.ink(0, 0, width, 1), width) << "the frame's top edge";
    }

    AddInDay day_;
    MemoryDocument* document_ = nullptr;
};

TEST_F(OverlayPaint, TheStatusStripShowsTheModeTheExLineAndTheMessage) {
    day_.keys(u"i");
    expectStatus(L"-- INSERT -- ");
    day_.keys(u"<Esc>:s/al");
    expectStatus(L":s/al_");
    day_.keys(u"<Esc>:foo<CR>");
    expectStatus(L"Unknown command");
}

TEST_F(OverlayPaint, TheBlockCaretStandsOnTheCharactersBox) {
    day_.keys(u"wl");
    ASSERT_EQ(day_.cursor(*document_), 7);
    ASSERT_EQ(day_.cursorEnd(*document_), 8) << "the block cursor is Word's selection";
    // The box Word gives for the character under the cursor, in the pane's coordinates.
    MemoryWindow* window = document_->window(1);
    HostRef<HostSelection> selection;
    HostRef<HostRange> character;
    ASSERT_TRUE(succeeded(window->selection(selection)));
    ASSERT_TRUE(succeeded(selection->range(character)));
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(succeeded(window->getPoint(left, top, width, height, character.get())));
    POINT corner{left, top};
    ASSERT_TRUE(ScreenToClient(day_.pane(*document_), &corner));

    // VISUAL LINE selects whole lines; the caret shows the cursor as a block.
    day_.keys(u"V");
    GUITHREADINFO caret{};
    caret.cbSize = sizeof caret;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &caret));
    EXPECT_EQ(caret.hwndCaret, day_.pane(*document_));
    POINT at{};
    ASSERT_TRUE(GetCaretPos(&at));
    EXPECT_EQ(at.x, corner.x);
    EXPECT_EQ(at.y, corner.y);
    EXPECT_EQ(caret.rcCaret.right - caret.rcCaret.left, width);
    EXPECT_EQ(caret.rcCaret.bottom - caret.rcCaret.top, height);
    day_.keys(u"<Esc>");
    EXPECT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &caret));
    EXPECT_EQ(caret.hwndCaret, nullptr) << "back in NORMAL mode the selection is the cursor";
}

} // namespace
} // namespace tavik
