/*
 * Runs a modal popup around one list control. OnInitDialog places the window and creates the list
 * inside the border; the list then handles the mouse and posts UM_LISTPANEL_END, while Enter and
 * Esc are handled here. These paths meet in End, which destroys the list before it closes the
 * dialog, so a message that arrives later finds m_pList null.
 */
#include "gui/widgets/ListPanel.h"

#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanelList.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

int g_nDropdownTemplateId = -1;
int g_nListPanelTemplateId = -1;

CListPanel::CListPanel(int templateId, CWnd* parent, bool sorted, bool topOpen, std::vector<GUIListEntry>* entries,
                       const CRect& rect, const ListPanelLook& look)
    : CPopupBox(rect, static_cast<UINT>(templateId), parent), m_look(look), m_pEntries(entries), m_bSorted(sorted),
      m_bTopOpen(topOpen)
{
}

CListPanel::~CListPanel() = default;

CRect CListPanel::ListRect() const
{
    CRect rect;
    GetClientRect(&rect);
    int width = m_look.BorderWidth();
    // With a border of 2, a client area of 100 by 80 gives (2, 2, 98, 78), or (2, 0, 98, 78) when
    // the top is open.
    return CRect(rect.left + width, rect.top + (m_bTopOpen ? 0 : width), rect.right - width, rect.bottom - width);
}

BOOL CListPanel::OnInitDialog()
{
    CPopupBox::OnInitDialog();
    SetWindowPos(nullptr, m_panelRect.left, m_panelRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pList = std::make_unique<CListPanelList>(m_pEntries, m_look);
    if (m_pList->Create(this, m_bSorted, ListRect())) {
        m_pList->MarkEmptySubLists();
        // Keys, the wheel and the end on focus loss all work on the list.
        m_pList->SetFocus();
    }
    // FALSE tells the dialog manager to leave the focus where it was put; TRUE would let it choose
    // a control itself.
    return FALSE;
}

void CListPanel::Paint(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_look.back);
    CPen pen(PS_SOLID, m_look.BorderWidth(), m_look.border);
    CSelectGuard selectPen(dc, pen.GetSafeHandle());
    int x = client.left + m_look.HalfDown();
    int y = client.top + (m_bTopOpen ? 0 : m_look.HalfDown());
    int r = client.right - m_look.HalfUp();
    int b = client.bottom - m_look.HalfUp();
    dc.MoveTo(x, y);
    dc.LineTo(x, b);
    dc.LineTo(r, b);
    if (m_bTopOpen) {
        // LineTo leaves out its end point, so the line runs one pixel further to cover y itself.
        dc.LineTo(r, y - 1);
        return;
    }
    dc.LineTo(r, y);
    dc.LineTo(x - 1, y);
}

void CListPanel::OnPaint()
{
    CPaintDC dc(this);
    Paint(dc);
}

BOOL CListPanel::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_pList != nullptr && m_pList->m_hWnd != nullptr)
        m_pList->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, delta), MAKELPARAM(point.x, point.y));
    return FALSE;
}

void CListPanel::End(int result)
{
    // reset clears m_pList before deleting the list, so an end message posted during the
    // destruction ends nothing twice.
    m_pList.reset();
    EndDialog(result);
}

bool CListPanel::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    if (msg != UM_LISTPANEL_END)
        return CPopupBox::OnUserMessage(msg, wp, lp, result);
    // A second end message (a click and a focus loss) finds the list gone and the result already set.
    if (m_pList != nullptr)
        End(static_cast<int>(lp));
    result = 0;
    return true;
}

void CListPanel::OnOK()
{
    if (m_pList == nullptr)
        return;
    int row = m_pList->GetNextItem(-1, LVNI_SELECTED);
    const GUIListEntry* entry = m_pList->EntryAtRow(row);
    // Without a selected row, or on a disabled one, Enter leaves the popup open.
    if (entry == nullptr || entry->flag != 0)
        return;
    // The result is an entry index, which differs from the row once the list is sorted.
    End(m_pList->EntryOfRow(row));
}

void CListPanel::OnCancel()
{
    End(-1);
}
