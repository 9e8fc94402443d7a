/*
 * Gives the in-place edit its own text and background colours. The background brush is built once,
 * at creation, from m_crBack, so the colours and the font have to be set before the window is
 * created.
 */
#include "gui/widgets/XListEdit.h"

int CXListEdit::OnCreate(CREATESTRUCTW* cs)
{
    int result = CEdit::OnCreate(cs);
    m_brBack.CreateSolidBrush(m_crBack);
    if (m_pFont != nullptr)
        SetFont(*m_pFont, false);
    return result;
}

HBRUSH CXListEdit::CtlColor(CDC* dc, UINT /*ctlColor*/)
{
    dc->SetTextColor(m_crText);
    dc->SetBkColor(m_crBack);
    dc->SetDCPenColor(m_crBorder);
    dc->SetDCBrushColor(m_crBorder);
    return m_brBack;
}
