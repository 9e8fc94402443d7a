/*
 * Draws the closed drop-down box and runs its popup list. A press goes through OnLButtonDown to
 * ShowDropList, which blocks in the modal panel and hands the returned entry index to ApplyChoice;
 * that updates the box and then tells the parent. The selection is kept as text in m_strValue and
 * m_strDetail, not as an index, so inserting or clearing entries leaves the shown text alone.
 * Paint rebuilds that text through DisplayText on each call.
 */
#include "gui/widgets/DropdownListItem.h"

#include "gui/MemDC2.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/WidgetText.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

namespace {

constexpr UINT BOX_TEXT_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;  // 0x8024

}  // namespace

int CDropdownListItem::AddString(const wchar_t* text, INT_PTR data)
{
    return AddEntry(GUIListEntry(text, data));
}

int CDropdownListItem::AddEntry(const GUIListEntry& entry)
{
    m_entries.push_back(entry);
    return static_cast<int>(m_entries.size()) - 1;
}

bool CDropdownListItem::InsertString(int index, const wchar_t* text)
{
    // An index equal to the count is allowed and appends: with 3 entries, 0 to 3 pass and 4 fails.
    if (index < 0 || index > static_cast<int>(m_entries.size()))
        return false;
    m_entries.insert(m_entries.begin() + index, GUIListEntry(text, 0));
    return true;
}

int CDropdownListItem::GetCurSelDetail(CString& detail) const
{
    int current = GetCurSel();
    // Otherwise detail keeps whatever the caller had in it, so callers should start with an empty
    // string.
    if (current >= 0 && !m_strDetail.IsEmpty())
        detail = m_strDetail;
    return current;
}

bool CDropdownListItem::SetCurSel(int index, const wchar_t* detail)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return false;
    // Cleared first, so a choice without a detail does not keep the previous entry's.
    m_strDetail.Empty();
    if (detail != nullptr)
        m_strDetail = detail;
    m_strValue = m_entries[index].text;
    if (m_hWnd != nullptr)
        Invalidate(false);
    return true;
}

void CDropdownListItem::SetTooltip(const wchar_t* text)
{
    SetItemTooltip(text, m_toolTip, *this);
}

bool CDropdownListItem::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_toolTip, *this, msg);
    return CStatic::PreTranslateMessage(msg);
}

CString CDropdownListItem::DisplayText() const
{
    CString text = m_strLabel;
    text += TranslateText(m_strValue.GetString());
    if (!m_strDetail.IsEmpty()) {
        text += L": ";
        text += m_strDetail;
    }
    return text;
}

CRect CDropdownListItem::TextRect(const CRect& client) const
{
    // The arrow square is as wide as the box is high. A 200 by 24 client with a border of 1 gives
    // left 5, top 1, right 175, bottom 23.
    CRect text(client.left + 4, client.top, client.right - client.Height(), client.bottom);
    text.DeflateRect(m_nBorderWidth, m_nBorderWidth);
    return text;
}

void CDropdownListItem::Paint(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    int width = m_nBorderWidth;
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, m_bDisabled ? m_crBackDisabled : m_crBack);
    {
        CPen pen(PS_SOLID, width, m_bDisabled ? m_crBorderDisabled : m_crBorder);
        CBrush brush(m_crBack);
        CSelectGuard selectPen(dc, pen.GetSafeHandle());
        CSelectGuard selectBrush(dc, brush.GetSafeHandle());
        CRect frame = client;
        // Rectangle centres the pen on its edges and leaves out the right and bottom coordinates.
        // An even pen needs one more pixel there: with width 2 the right edge ends up at
        // client.right, and the line covers the last two columns.
        if (width % 2 == 0) {
            frame.right += 1;
            frame.bottom += 1;
        }
        frame.DeflateRect(width / 2, width / 2);
        dc.Rectangle(&frame);
    }
    CRect textRect = TextRect(client);
    if (!textRect.IsRectEmpty()) {
        dc.SetBkColor(m_crBack);
        CMemDC2 text(&dc, &textRect);
        text.SetBkMode(TRANSPARENT);
        text.SetTextColor(m_bDisabled ? m_crTextDisabled : m_crText);
        HGDIOBJ oldFont = m_pFont != nullptr ? text.SelectObject(m_pFont->GetSafeHandle()) : nullptr;
        text.DrawText(DisplayText(), &textRect, BOX_TEXT_FORMAT);
        if (oldFont != nullptr)
            text.SelectObject(oldFont);
    }
    // The arrow: a downward triangle 7 pixels wide and 4 high, centred in the square at the right.
    int h = client.Height();
    // For a height of 24 the triangle starts 16 pixels from the right edge, at y 9.
    int x0 = client.right - h + (h - 7) / 2;
    int y0 = (h - 6) / 2;
    CPen arrow(PS_SOLID, 1, m_crTextHi);
    CSelectGuard selectArrow(dc, arrow.GetSafeHandle());
    for (int i = 0; i < 4; ++i) {
        dc.MoveTo(x0 + i, y0 + i);
        // LineTo leaves out its end point, so the four rows are 7, 5, 3 and 1 pixels long.
        dc.LineTo(x0 + i + 7 - 2 * i, y0 + i);
    }
}

void CDropdownListItem::OnPaint()
{
    CPaintDC dc(this);
    Paint(dc);
}

void CDropdownListItem::SetDropped(bool dropped)
{
    m_bDropped = dropped;
    Invalidate(false);
}

void CDropdownListItem::Notify(UINT msg, WPARAM wp)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(msg, wp, reinterpret_cast<LPARAM>(m_hWnd));
}

void CDropdownListItem::OnLButtonDown(UINT, CPoint)
{
    if (m_bDisabled)
        return;
    // SendMessage returns only after the parent has handled it, so entries refilled there are in
    // place before the list opens.
    Notify(UM_DROPDOWN_OPENING, 0);
    ShowDropList();
}

CRect CDropdownListItem::DropRect() const
{
    CRect rect;
    GetClientRect(&rect);
    ClientToScreen(&rect);
    rect.top = rect.bottom;
    rect.bottom = rect.top + m_nListHeight;
    return rect;
}

void CDropdownListItem::ShowDropList()
{
    m_rcDrop = DropRect();
    int chosen = -1;
    {
        // The panel gets a pointer to m_entries, not a copy.
        CListPanel panel(g_nDropdownTemplateId, GetParent(), m_bSorted, true, &m_entries, m_rcDrop, Look());
        SetDropped(true);
        chosen = static_cast<int>(panel.DoModal());
        SetDropped(false);
    }
    // Runs after the panel's scope has ended and the dropped state is cleared, so the parent's
    // handler does not run inside the popup's lifetime.
    ApplyChoice(chosen);
}

void CDropdownListItem::ApplyChoice(int chosen)
{
    if (chosen < 0 || chosen >= static_cast<int>(m_entries.size()))
        return;
    if (CListPanelItem* subList = SubListOf(m_entries[chosen])) {
        int sub = subList->GetCurSel();
        if (sub < 0)
            return;
        CString detail = subList->GetItemText(sub);
        SetCurSel(chosen, detail.GetString());
    } else {
        SetCurSel(chosen, nullptr);
    }
    // Sent after SetCurSel, so the parent already reads the new value and detail from the box.
    Notify(UM_DROPDOWN_SELECTED, static_cast<WPARAM>(chosen));
}
