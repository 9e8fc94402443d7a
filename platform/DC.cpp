/*
 * Draws blits, solid fills and bevelled frames on the held DC; the frames are built from the
 * fills.
 */
#include "platform/DC.h"

// gdi32's own forms of the two blits: the same functions msimg32.dll hands on to, without loading that DLL.

bool CDC::TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                         COLORREF transparent)
{
    return ::GdiTransparentBlt(m_hDC, x, y, width, height, src->m_hDC, xSrc, ySrc, srcWidth, srcHeight, transparent) !=
           FALSE;
}

bool CDC::AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     BLENDFUNCTION blend)
{
    return ::GdiAlphaBlend(m_hDC, x, y, width, height, src->m_hDC, xSrc, ySrc, srcWidth, srcHeight, blend) != FALSE;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    // An opaque ExtTextOutW without text paints the rectangle in the background colour, so no
    // brush has to be made.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    // For a 10 by 5 rectangle at 0,0 the top line covers x 0 to 8 and the right line x 9, so
    // bottomRight owns the top-right and bottom-left corners.
    int x = rect->left, y = rect->top, cx = rect->right - rect->left, cy = rect->bottom - rect->top;
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}
