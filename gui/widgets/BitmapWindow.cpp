#include "gui/widgets/BitmapWindow.h"

#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

void CBitmapWindow::SetBitmaps(CBitmap* disabled, CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* mask,
                               const CRect&)
{
    GetClientRect(&m_contentRect);
    if (disabled != nullptr && disabled->GetSafeHandle() != nullptr) {
        CSize size = disabled->GetSize();
        m_contentRect.InflateRect(-(m_contentRect.Width() - size.cx), -(m_contentRect.Height() - size.cy));
        m_bmpDisabled.SetWhole(disabled);
    }
    m_bmpNormal.SetWhole(normal);
    m_bmpOver.SetWhole(over);
    m_bmpDown.SetWhole(down);
    CPicturePart shape;
    shape.SetWhole(mask);
    ShapeWindow(m_hWnd, shape);
}

void CBitmapWindow::SetTooltip(const wchar_t* text)
{
    SetItemTooltip(text, m_tooltip, *this);
}

const CPicturePart& CBitmapWindow::ChoosePicture() const
{
    // Pressed or active wins over hover. A state whose picture is empty falls through to the next
    // test, and the normal picture is the last resort.
    if ((m_pressed || m_active) && !m_bmpDown.IsEmpty())
        return m_bmpDown;
    // A caption that is not empty selects the mouse-over picture even without hover.
    if ((m_hover || !m_caption.IsEmpty()) && !m_bmpOver.IsEmpty())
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
    ChoosePicture().Draw(memory, 0, 0);
    // Filled after the picture is drawn, since the black area has to cover it.
    memory.FillSolidRect(&m_contentRect, RGB(0, 0, 0));
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

BOOL CBitmapWindow::OnEraseBkgnd(CDC*)
{
    // OnPaint copies a bitmap of the full client size, so erasing first would only add flicker.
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
