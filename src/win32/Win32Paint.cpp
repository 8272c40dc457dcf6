// The paint surface over GDI: memory device contexts, fonts, the device context's own brush and
// pen colours, rectangles and text.
#include "Win32Handles.h"
#include "Win32Platform.h"

#include <algorithm>

namespace tavik {

DeviceContext Win32Platform::createCompatibleDC(DeviceContext dc) {
    return handleValue(CreateCompatibleDC(asHandle<HDC>(dc)));
}

bool Win32Platform::deleteDC(DeviceContext dc) {
    return DeleteDC(asHandle<HDC>(dc)) != FALSE;
}

int32_t Win32Platform::getDeviceCaps(DeviceContext dc, int32_t index) {
    return GetDeviceCaps(asHandle<HDC>(dc), index);
}

GdiObject Win32Platform::createFontIndirect(const FontSpec& font) {
    LOGFONTW system{};
    system.lfHeight = font.height;
    system.lfWeight = font.weight;
    system.lfItalic = font.italic ? TRUE : FALSE;
    system.lfUnderline = font.underline ? TRUE : FALSE;
    system.lfStrikeOut = font.strikeOut ? TRUE : FALSE;
    system.lfCharSet = font.charset;
    system.lfPitchAndFamily = font.pitchAndFamily;
    if (font.faceName != nullptr) {
        const std::wstring face(asWide(font.faceName));
        const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
        std::copy_n(face.data(), n, system.lfFaceName);
    }
    return handleValue(CreateFontIndirectW(&system));
}

bool Win32Platform::deleteObject(GdiObject object) {
    return DeleteObject(asHandle<HGDIOBJ>(object)) != FALSE;
}

GdiObject Win32Platform::getStockObject(int32_t index) {
    return handleValue(GetStockObject(index));
}

GdiObject Win32Platform::selectObject(DeviceContext dc, GdiObject object) {
    HGDIOBJ previous = SelectObject(asHandle<HDC>(dc), asHandle<HGDIOBJ>(object));
    return previous == HGDI_ERROR ? 0 : handleValue(previous);
}

ColorRef Win32Platform::setDCBrushColor(DeviceContext dc, ColorRef color) {
    return SetDCBrushColor(asHandle<HDC>(dc), color);
}

ColorRef Win32Platform::setDCPenColor(DeviceContext dc, ColorRef color) {
    return SetDCPenColor(asHandle<HDC>(dc), color);
}

ColorRef Win32Platform::setTextColor(DeviceContext dc, ColorRef color) {
    return SetTextColor(asHandle<HDC>(dc), color);
}

ColorRef Win32Platform::setBkColor(DeviceContext dc, ColorRef color) {
    return SetBkColor(asHandle<HDC>(dc), color);
}

bool Win32Platform::rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                              int32_t bottom) {
    return Rectangle(asHandle<HDC>(dc), left, top, right, bottom) != FALSE;
}

bool Win32Platform::extTextOutW(DeviceContext dc, int32_t x, int32_t y, uint32_t options,
                                const ScreenRect* clip, const WideChar* text, uint32_t count,
                                const int32_t* dx) {
    const RECT area = clip == nullptr ? RECT{} : asRect(*clip);
    static_assert(sizeof(INT) == sizeof(int32_t));
    return ExtTextOutW(asHandle<HDC>(dc), x, y, options, clip == nullptr ? nullptr : &area,
                       asWide(text), count, reinterpret_cast<const INT*>(dx)) != FALSE;
}

} // namespace tavik
