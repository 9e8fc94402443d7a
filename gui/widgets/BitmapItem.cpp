/*
 * Holds one part of a skin picture and draws it by one of two routes: its own WM_PAINT at the
 * client origin, or DrawOn at the item's place in a panel's DC.
 */
#include "gui/widgets/BitmapItem.h"

#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/PaintDC.h"

void CBitmapItem::SetBitmap(CBitmap* picture, const CRect& rect)
{
    // Only the size of rect counts: (40, 30)-(140, 80) selects the picture part (0, 0)-(100, 50).
    m_bitmap.Set(picture, CRect(0, 0, rect.Width(), rect.Height()));
    if (IsDrawnByPanel())
        RedrawOnPanel();
}

void CBitmapItem::SetBitmapWithMask(CBitmap* mask, CBitmap* picture, const CRect& rect)
{
    CPicturePart shape;
    shape.SetWhole(mask);
    ShapeWindow(m_hWnd, shape);
    SetBitmap(picture, rect);
}

void CBitmapItem::DrawOn(CDC& dc) const
{
    m_bitmap.Draw(dc, DrawnRect().left, DrawnRect().top);
}

bool CBitmapItem::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_tooltip, *this, msg);
    return CWnd::PreTranslateMessage(msg);
}

void CBitmapItem::OnPaint()
{
    CPaintDC dc(this);
    m_bitmap.Draw(dc, 0, 0);
}

BOOL CBitmapItem::OnCommand(WPARAM wp, LPARAM lp)
{
    ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, wp, lp);
    return CWnd::OnCommand(wp, lp);
}
