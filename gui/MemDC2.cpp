/*
 * Gives a memory bitmap the target's mapping, so that drawing code can keep its coordinates, and
 * copies it back on destruction; the target must outlive this object.
 */
#include "gui/MemDC2.h"

CMemDC2::CMemDC2(CDC* target, const RECT* rect)
    : m_target(target), m_memory(target->GetDeviceCaps(TECHNOLOGY) != DT_RASPRINTER)
{
    if (rect)
        m_rect = *rect;
    else
        target->GetClipBox(&m_rect);
    if (m_memory) {
        CreateCompatibleDC(target);
        // Bitmap sizes are in pixels, so the rectangle stays in device units until DPtoLP below.
        target->LPtoDP(&m_rect);
        m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
        m_oldBitmap = SelectObject(&m_bitmap);
        SetMapMode(target->GetMapMode());
        SIZE extent{};
        ::GetWindowExtEx(*target, &extent);
        SetWindowExt(extent.cx, extent.cy);
        ::GetViewportExtEx(*target, &extent);
        SetViewportExt(extent.cx, extent.cy);
        target->DPtoLP(&m_rect);
        // Puts the rectangle's corner at the bitmap's first pixel.
        SetWindowOrg(m_rect.left, m_rect.top);
    } else {
        m_hDC = m_hAttribDC = target->m_hDC;  // borrowed: given back without being closed
    }
    FillSolidRect(&m_rect, target->GetBkColor());
}

CMemDC2::~CMemDC2()
{
    if (m_memory) {
        m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                         SRCCOPY);
        // A bitmap still selected into a context cannot be deleted.
        SelectObject(m_oldBitmap);
    } else {
        (void)Detach();
    }
}
