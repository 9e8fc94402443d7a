#include "gui/widgets/FODropColorPaletteWnd.h"

#include "gui/MemDC2.h"
#include "gui/widgets/ColorMessages.h"
#include "gui/widgets/PaletteSysColors.h"
#include "platform/PaintDC.h"

bool CFODropColorPaletteWnd::Create(DWORD style, const CRect& rect, CWnd* parent, COLORREF color, bool popup)
{
    const wchar_t* windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, windowClass, L"CFODropColorPaletteWnd", popup ? style | WS_POPUP : style, rect, parent, 0))
        return false;
    m_pNotifyWnd = parent;
    m_pControl = std::make_unique<CFODropColorPaletteControl>(m_crFrame);
    CRect client;
    GetClientRect(&client);
    m_pControl->Create(this, color, client, popup);
    UpdateWindow();
    return true;
}

void CFODropColorPaletteWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC2 dc(&paint, &client);
    if (m_pControl)
        m_pControl->Draw(dc);
}

BOOL CFODropColorPaletteWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased; OnPaint covers the whole client area, and erasing first
    // would flicker.
    return TRUE;
}

void CFODropColorPaletteWnd::OnLButtonDown(UINT, CPoint point)
{
    // With the capture a drag is followed outside the window too, and its release still arrives
    // here.
    SetCapture();
    SetFocus();
    if (m_pControl)
        m_pControl->TrackPoint(point);
}

void CFODropColorPaletteWnd::OnMouseMove(UINT, CPoint point)
{
    // Without the capture no drag is under way, so merely passing over the cells leaves the
    // highlight alone.
    if (GetCapture() == this && m_pControl)
        m_pControl->TrackPoint(point);
}

void CFODropColorPaletteWnd::OnLButtonUp(UINT, CPoint point)
{
    // The capture goes first, since PickAt may hide the window.
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_pControl)
        m_pControl->PickAt(point);
}

// CS_DBLCLKS delivers the second press here instead of to OnLButtonDown, so it takes no capture;
// its release still picks.
void CFODropColorPaletteWnd::OnLButtonDblClk(UINT, CPoint)
{
    SetFocus();
}

void CFODropColorPaletteWnd::OnMButtonDown(UINT, CPoint)
{
    SetFocus();
}

void CFODropColorPaletteWnd::OnKeyDown(UINT ch, UINT, UINT)
{
    if (m_pControl)
        m_pControl->OnKeyDown(ch);
    Default();
}

UINT CFODropColorPaletteWnd::OnGetDlgCode()
{
    // Inside a dialog, arrows and Tab would otherwise move the focus instead of reaching
    // OnKeyDown.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

void CFODropColorPaletteWnd::OnSize(UINT, int cx, int cy)
{
    if (m_pControl)
        m_pControl->Layout(CRect(0, 0, cx, cy));
}

void CFODropColorPaletteWnd::OnSysColorChange()
{
    // The colours are reread before the repaint that uses them.
    RefreshPaletteSysColors();
    Invalidate(false);
}

bool CFODropColorPaletteWnd::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    if (msg != UM_COLOR_PICKED && msg != UM_COLOR_CANCEL && msg != UM_COLOR_CUSTOM)
        return false;
    // Posted, never sent: the receiver deletes this window, which must not be in one of its own handlers then.
    if (m_pNotifyWnd != nullptr && m_pNotifyWnd->m_hWnd != nullptr)
        m_pNotifyWnd->PostMessage(msg, wp, lp);
    bool popup = m_pControl && m_pControl->IsPopupMode();
    if (popup && (msg != UM_COLOR_PICKED || lp != COLOR_CODE_PREVIEW))
        ShowWindow(SW_HIDE);
    result = 0;
    return true;
}
