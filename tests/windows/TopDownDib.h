// A top-down 32-bit DIB section whose pixels a test reads as 0x00RRGGBB, row by row.
#pragma once

#include <windows.h>

namespace tavik {

/// The bitmap, compatible with dc, and its pixels in bits; null when the system refuses it.
inline HBITMAP createTopDownDib(HDC dc, int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace tavik
