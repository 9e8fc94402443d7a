#include "platform/Bitmap.h"

#include "platform/DC.h"

CSize CBitmap::SizeOf(HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) != sizeof info)
        return CSize();
    return CSize(info.bmWidth, info.bmHeight);
}

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // For a window or screen DC: a 32-bit DIB section rather than a device bitmap. It draws and blits the same, but
    // stays in the process, where a device bitmap costs a round trip to the display server on every selection.
    if (::GetObjectType(dc->m_hDC) != OBJ_DC)
        return Keep(::CreateCompatibleBitmap(dc->m_hDC, width, height));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as a device bitmap's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return Keep(::CreateDIBSection(dc->m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}
