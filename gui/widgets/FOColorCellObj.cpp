/*
 * Paints one palette cell and its selection marks from filled rectangles. The colour's brush is
 * cached between draws: SetColor drops it and Draw makes it again.
 */
#include "gui/widgets/FOColorCellObj.h"

void DrawSolidFrame(CDC& dc, const CRect& rect, int width, COLORREF color)
{
    CRect frame = rect;
    // Each pass draws one ring and shrinks the rectangle: width 2 on 10 by 10 draws rings of 10
    // and 8. It stops early once nothing is left.
    for (int i = 0; i < width && frame.Width() > 0 && frame.Height() > 0; ++i) {
        dc.FillSolidRect(frame.left, frame.top, frame.Width(), 1, color);
        dc.FillSolidRect(frame.left, frame.bottom - 1, frame.Width(), 1, color);
        dc.FillSolidRect(frame.left, frame.top, 1, frame.Height(), color);
        dc.FillSolidRect(frame.right - 1, frame.top, 1, frame.Height(), color);
        frame.DeflateRect(1, 1);
    }
}

void CFOColorCellObj::SetColor(COLORREF color)
{
    m_color = color;
    m_brush.DeleteObject();
}

void CFOColorCellObj::Draw(CDC& dc)
{
    dc.FillSolidRect(&m_rect, RGB(0, 0, 0));
    if (m_brush.GetSafeHandle() == nullptr)
        m_brush.CreateSolidBrush(m_color);
    CRect inner = m_rect;
    inner.DeflateRect(m_margin, m_margin);
    dc.FillRect(&inner, &m_brush);
    DrawSolidFrame(dc, inner, 1, m_frameColor);
}

void CFOColorCellObj::DrawSelected(CDC& dc) const
{
    CRect inside = m_rect;
    inside.DeflateRect(1, 1);
    DrawSolidFrame(dc, inside, 2, RGB(0xFF, 0xFF, 0xFF));
    CRect around = m_rect;
    // This ring lies one pixel outside m_rect, so neighbours drawn afterwards can cover it.
    around.InflateRect(1, 1);
    DrawSolidFrame(dc, around, 1, RGB(0, 0, 0));
}
