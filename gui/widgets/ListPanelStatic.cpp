/*
 * Builds, paints and drives a list view embedded in a page. Create makes the list window, then its
 * scroll bar, then fills in the rows. Mouse moves set the hot row through TrackHotRow, and a press
 * reports that hot row to the parent instead of testing the point again. DrawRow turns the hot and
 * selected rows into text colours, so a change to either needs a repaint, as in ClearSelection.
 */
#include "gui/widgets/ListPanelStatic.h"

#include "gui/widgets/ListMessages.h"
#include "gui/widgets/VScrollBar.h"
#include "gui/widgets/WidgetText.h"
#include "platform/SelectGuard.h"

CListPanelStatic::CListPanelStatic(int ownerId, std::vector<GUIListEntry>* entries, const ListPanelLook& look)
    : CListPanelList(entries, look), m_nOwnerId(ownerId)
{
}

bool CListPanelStatic::Create(CWnd* parent, const CRect& rect)
{
    int scrollWidth = m_look.scrollWidth;
    // The column gets what the bar and both borders leave: a rect from 0 to 200, a bar of 16 and a
    // border of 1 give 200 - 16 - 2 - 0 = 182.
    int columnWidth = (rect.right - scrollWidth) - 2 * m_look.BorderWidth() - rect.left;
    bool created = CreateListWindow(parent, rect, scrollWidth > 0, columnWidth);
    // A bar that could not be made is dropped and its pointer cleared, so PaintBackground draws
    // the full frame.
    if (scrollWidth > 0 && !CreateScrollBar(parent, rect, m_look.back, m_look.border)) {
        delete m_pScrollBar;
        m_pScrollBar = nullptr;
    }
    SetEntries(m_pEntries);
    return created;
}

void CListPanelStatic::ClearSelection()
{
    if (m_nHotRow == -1 && m_nSelRow == -1)
        return;
    m_nHotRow = m_nSelRow = -1;
    Invalidate(false);
}

void CListPanelStatic::PaintBackground(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_look.back);
    int width = m_look.BorderWidth();
    CPen pen(PS_SOLID, width, m_look.border);
    CSelectGuard selectPen(dc, pen.GetSafeHandle());
    if (m_pScrollBar != nullptr) {
        // Beside a scroll bar only the line next to it remains of the frame.
        dc.MoveTo(client.right - width, client.top);
        dc.LineTo(client.right - width, client.bottom);
        return;
    }
    // GDI centres a wide pen on its path, so the path is inset to keep the stroke in the client
    // area: a border of 3 in a width of 100 runs at x = 1 (pixels 0 to 2) and x = 98 (97 to 99).
    int left = client.left + m_look.HalfDown();
    int top = client.top + m_look.HalfDown();
    int right = client.right - m_look.HalfUp();
    int bottom = client.bottom - m_look.HalfUp();
    dc.MoveTo(left, top);
    dc.LineTo(left, bottom);
    dc.LineTo(right, bottom);
    dc.LineTo(right, top);
    // LineTo leaves out its end point, so going one pixel further closes the corner.
    dc.LineTo(left - 1, top);
}

void CListPanelStatic::DrawRow(CDC& dc, int row, CRect rect, bool selected)
{
    const GUIListEntry* entry = EntryAtRow(row);
    if (entry == nullptr)
        return;
    rect.OffsetRect(m_look.BorderWidth(), m_look.BorderWidth());
    dc.FillSolidRect(&rect, m_look.back);
    rect.left += m_look.leftMargin;
    COLORREF text = m_look.text;
    // The first match wins: a disabled row keeps its colour under the pointer, and a selected row
    // shows as hot while it is.
    if (entry->flag != 0)
        text = m_look.textDisabled;
    else if (row == m_nHotRow)
        text = m_look.textHi;
    else if (row == m_nSelRow || selected || (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
        text = m_look.textSel;
    int mode = dc.SetBkMode(TRANSPARENT);
    COLORREF oldColor = dc.SetTextColor(text);
    HGDIOBJ oldFont = m_look.font != nullptr ? dc.SelectObject(m_look.font->GetSafeHandle()) : nullptr;
    dc.DrawText(TranslateText(entry->text.GetString()), &rect, DT_SINGLELINE | DT_VCENTER);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(mode);
}

void CListPanelStatic::OnMouseMove(UINT, CPoint point)
{
    if (m_bClicked)
        return;
    if (PtInScrollStrip(point.x, point.y)) {
        m_pScrollBar->SetCapture();
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        return;
    }
    if (::GetCapture() != m_hWnd)
        SetCapture();
    TrackHotRow(point);
}

void CListPanelStatic::OnLButtonDown(UINT, CPoint point)
{
    const GUIListEntry* entry = EntryAtRow(m_nHotRow);
    if (entry == nullptr || entry->flag != 0 || PtInScrollStrip(point.x, point.y))
        return;
    m_bClicked = false;
    // The entry's index is sent, not the row, since the two differ in a sorted list. Posting lets
    // this handler finish before the parent reacts.
    if (CWnd* parent = GetParent())
        parent->PostMessage(UM_LISTPANEL_CLICK, static_cast<WPARAM>(EntryOfRow(m_nHotRow)), m_nOwnerId);
}

bool CListPanelStatic::PreTranslateMessage(MSG* msg)
{
    // The embedded list shows tips only once its tooltip was set up, and then falls back to its own text.
    if (msg->message == WM_MOUSEMOVE && m_toolTip.m_hWnd != nullptr && m_pEntries != nullptr && !m_pEntries->empty()) {
        CPoint point(msg->pt);
        ScreenToClient(&point);
        int row = RowAt(point);
        if (row >= 0 && row != m_nTooltipRow)
            ShowRowTooltip(row, true);
        m_toolTip.RelayEvent(msg);
    }
    return CListCtrl::PreTranslateMessage(msg);
}
