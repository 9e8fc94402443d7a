#include "gui/widgets/BitmapItem.h"

#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/PaintDC.h"

void CBitmapItem::SetBitmap(CBitmap* picture, const CRect& rect)
{
    CopyPicturePart(m_bitmap, m_hWnd, picture, rect.Width(), rect.Height());
}

void CBitmapItem::SetBitmapWithMask(CBitmap* mask, CBitmap* picture, const CRect& rect)
{
    if (mask != nullptr)
        ShapeWindow(m_hWnd, *mask);
    SetBitmap(picture, rect);
}

bool CBitmapItem::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_tooltip, *this, msg);
    return CWnd::PreTranslateMessage(msg);
}

void CBitmapItem::OnPaint()
{
    CPaintDC dc(this);
    DrawBitmap(dc, m_bitmap, 0, 0);
}

BOOL CBitmapItem::OnCommand(WPARAM wp, LPARAM lp)
{
    ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, wp, lp);
    return CWnd::OnCommand(wp, lp);
}
