#include "gui/widgets/BitmapWindow.h"

#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

namespace {

void CopyWholePicture(CBitmap& target, HWND window, CBitmap* picture)
{
    if (picture == nullptr)
        return;
    CSize size = BitmapSize(*picture);
    CopyPicturePart(target, window, picture, size.cx, size.cy);
}

}  // namespace

void CBitmapWindow::SetBitmaps(CBitmap* disabled, CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* mask,
                               const CRect&)
{
    GetClientRect(&m_contentRect);
    if (disabled != nullptr && disabled->GetSafeHandle() != nullptr) {
        CSize size = BitmapSize(*disabled);
        m_contentRect.InflateRect(-(m_contentRect.Width() - size.cx), -(m_contentRect.Height() - size.cy));
        CopyWholePicture(m_bmpDisabled, m_hWnd, disabled);
    }
    CopyWholePicture(m_bmpNormal, m_hWnd, normal);
    CopyWholePicture(m_bmpOver, m_hWnd, over);
    CopyWholePicture(m_bmpDown, m_hWnd, down);
    if (mask != nullptr)
        ShapeWindow(m_hWnd, *mask);
}

void CBitmapWindow::SetTooltip(const wchar_t* text)
{
    SetItemTooltip(text, m_tooltip, *this);
}

const CBitmap& CBitmapWindow::ChoosePicture() const
{
    if ((m_pressed || m_active) && m_bmpDown.GetSafeHandle() != nullptr)
        return m_bmpDown;
    if ((m_hover || !m_caption.IsEmpty()) && m_bmpOver.GetSafeHandle() != nullptr)
        return m_bmpOver;
    return m_bmpNormal;
}

bool CBitmapWindow::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_tooltip, *this, msg);
    return CWnd::PreTranslateMessage(msg);
}

void CBitmapWindow::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(&dc) || !canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CSelectGuard select(memory, canvas.GetSafeHandle());
    DrawBitmap(memory, ChoosePicture(), 0, 0);
    memory.FillSolidRect(&m_contentRect, RGB(0, 0, 0));
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

BOOL CBitmapWindow::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBitmapWindow::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    m_hover = m_pressed = m_active = false;
    Invalidate(false);
}

void CBitmapWindow::OnCaptureChanged(CWnd*)
{
    if (m_hover) {
        ReleaseCaptureIfHeld(*this);
        Invalidate(false);
    }
}

BOOL CBitmapWindow::OnCommand(WPARAM wp, LPARAM lp)
{
    ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, wp, lp);
    return CWnd::OnCommand(wp, lp);
}
