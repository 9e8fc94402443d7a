#include "gui/widgets/FillBar.h"

#include "gui/MemDC2.h"
#include "platform/PaintDC.h"

bool CFillBar::Create(const wchar_t* text, DWORD style, CWnd* parent, const FillInfo& fill, UINT id)
{
    // No parent notification: the bar is made on the panel's thread, under a window of another thread that may
    // be busy (a send to it would block the panel's thread).
    if (!CreateEx(WS_EX_NOPARENTNOTIFY, L"STATIC", text, style | WS_CHILD, fill.rect, parent, id))
        return false;
    GetClientRect(&m_clientRect);
    m_pixelsPerPercent = static_cast<float>(m_clientRect.Width() / 100.0);
    m_fillColor = fill.fillColor;
    m_backColor = fill.backColor;
    return true;
}

void CFillBar::SetPercent(int percent)
{
    m_fillEnd = m_clientRect.left + static_cast<int>(m_pixelsPerPercent * static_cast<float>(percent));
    if (m_hWnd != nullptr)
        Invalidate(false);
}

void CFillBar::Draw(CDC& dc) const
{
    dc.FillSolidRect(&m_clientRect, m_backColor);
    if (m_fillEnd != 0) {
        CRect filled(m_clientRect.left, m_clientRect.top, m_fillEnd, m_clientRect.bottom);
        dc.FillSolidRect(&filled, m_fillColor);
    }
}

void CFillBar::OnPaint()
{
    CPaintDC paint(this);
    CMemDC2 dc(&paint, &m_clientRect);
    Draw(dc);
}

BOOL CFillBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
