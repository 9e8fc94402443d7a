#include "gui/widgets/EditItem.h"

#include <string>

#include "gui/widgets/FontItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/NumericEntry.h"

CEditItem::~CEditItem()
{
    // The frame takes the edit's window with it; then the brush and the tooltip go as members.
    m_pFrame.reset();
}

bool CEditItem::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    CRect frameRect(rect);
    frameRect.InflateRect(m_nBorderWidth, m_nBorderWidth);
    m_pFrame = std::make_unique<CGenericPanel>(m_nBorderWidth);
    (void)m_pFrame->Create(frameRect, parent, nullptr);
    SetOwner(parent);
    if (m_pFrame->m_hWnd == nullptr)
        return false;
    return CEdit::Create(style, m_pFrame->GetInnerRect(), m_pFrame.get(), id);
}

void CEditItem::Show(bool show)
{
    int command = show ? SW_SHOW : SW_HIDE;
    if (m_pFrame != nullptr && m_pFrame->m_hWnd != nullptr)
        m_pFrame->ShowWindow(command);
    if (m_hWnd != nullptr)
        ShowWindow(command);
}

int CEditItem::OnCreate(CREATESTRUCTW*)
{
    int result = static_cast<int>(Default());
    m_brBack.DeleteObject();
    (void)m_brBack.CreateSolidBrush(m_crBack);
    Invalidate();
    if (m_pFont != nullptr)
        SetFont(*m_pFont, true);
    if (m_pFrame != nullptr) {
        m_pFrame->m_backColor = m_crBack;
        m_pFrame->m_borderColor = m_crBorder;
    }
    return result;
}

HBRUSH CEditItem::CtlColor(CDC* dc, UINT)
{
    bool enabled = IsWindowEnabled();
    COLORREF lines = enabled ? m_crBorder : m_crBorderDisabled;
    dc->SetTextColor(enabled ? m_crText : m_crTextDisabled);
    dc->SetBkColor(enabled ? m_crBack : m_crBackDisabled);
    ::SetDCPenColor(*dc, lines);
    ::SetDCBrushColor(*dc, lines);
    // Also while disabled: the part of the field outside the text keeps the background colour.
    return m_brBack;
}

bool CEditItem::OnReflectCommand(UINT code)
{
    if (code == EN_CHANGE)
        ::SendMessageW(NotificationTarget(), UM_EDIT_CHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    return code == EN_CHANGE || code == EN_UPDATE;
}

void CEditItem::OnRButtonDown(UINT, CPoint)
{
    // Nothing: the edit's own right-button handling does not run.
}

void CEditItem::OnContextMenu(CWnd*, CPoint)
{
    // The edit's menu could paste any text past numeric mode's filter.
    if (!m_numeric)
        Default();
}

BOOL CEditItem::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

bool CEditItem::PreTranslateMessage(MSG* msg)
{
    if (m_numeric) {
        if (msg->message == WM_KEYDOWN && IsNumericEditKey(msg->wParam))
            return CEdit::PreTranslateMessage(msg);
        if (FilterNumeric(*msg))
            return true;
    }
    RelayTooltipMessage(m_tooltip, *this, msg);
    return CEdit::PreTranslateMessage(msg);
}

bool CEditItem::FilterNumeric(const MSG& msg) const
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_CONTEXTMENU: return true;
    case WM_CHAR: {
        auto ch = static_cast<wchar_t>(msg.wParam);
        if (ch == VK_BACK)
            return false;
        int start = 0, end = 0;
        GetSel(start, end);
        return !AdmitsDigit(GetWindowText().GetString(), start, end, ch, m_numMin, m_numMax);
    }
    default: return false;
    }
}

void CEditItem::ReplaceText(const wchar_t* text)
{
    // The whole text is selected (not only up to the caret), so no tail of the old text stays behind.
    UINT limit = GetLimitText();
    SetLimitText(static_cast<UINT>(std::wcslen(text)));
    SetSel(0, -1);
    ReplaceSel(text);
    SetLimitText(limit);
}

HWND CEditItem::NotificationTarget() const
{
    return HwndOf(GetOwner());
}
