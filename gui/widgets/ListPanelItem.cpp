/*
 * Keeps the entries and the current text of a list and shows them in a popup that lives for one
 * TrackPopup call, or in an embedded list. Both are handed a pointer to m_entries, so the vector
 * must stay in place while they use it. The current entry is stored as text and searched for again
 * when its index is asked for.
 */
#include "gui/widgets/ListPanelItem.h"

#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelStatic.h"

// A list panel's rows light up in black on white, and its disabled rows stay white.
CListPanelItem::CListPanelItem(int width, int height)
    : ListLookSettings(0, 0xFFFFFF), m_nWidth(width), m_nHeight(height)
{
}

CListPanelItem::~CListPanelItem() = default;

void CListPanelItem::SetItems(const std::vector<GUIListEntry>& entries)
{
    m_entries.clear();
    for (const GUIListEntry& entry : entries)
        m_entries.emplace_back(entry.text, entry.data, entry.text2);
    // m_strCurrent is left alone: GetCurSel finds it again if the new entries contain it and gives
    // -1 otherwise.
    if (m_pStaticList != nullptr && m_pStaticList->m_hWnd != nullptr)
        m_pStaticList->SetEntries(&m_entries);
}

int CListPanelItem::TrackPopup(int height, CWnd* anchor, int x, int y)
{
    // Without an anchor, x and y are screen coordinates.
    CPoint origin(0, 0);
    if (anchor != nullptr)
        anchor->ClientToScreen(&origin);
    CRect rect(origin.x + x, origin.y + y, 0, 0);
    rect.right = rect.left + m_nWidth;
    // An anchor at (200, 100), x 50, y 20, width 120 and height 90 give the screen rectangle (250,
    // 120, 370, 210).
    rect.bottom = rect.top + (height != 0 ? height : m_nHeight);
    ListPanelLook look = Look();
    if (m_nScrollWidth == 0)
        look.vscroll = VScrollSkin();
    CListPanel panel(g_nListPanelTemplateId, m_pParentWnd, m_bSorted, false, &m_entries, rect, look);
    return static_cast<int>(panel.DoModal());
}

BOOL CListPanelItem::CreateStaticList(CWnd* parent, int id, const CRect& rect)
{
    m_pStaticList = std::make_unique<CListPanelStatic>(id, &m_entries, Look());
    return m_pStaticList->Create(parent, rect) ? TRUE : FALSE;
}

bool CListPanelItem::SetCurSel(int index)
{
    if (index >= static_cast<int>(m_entries.size()) || (index < 0 && m_pStaticList == nullptr))
        return false;
    if (index < 0) {
        m_pStaticList->ClearSelection();
        m_strCurrent.Empty();
        return true;
    }
    if (m_pStaticList != nullptr)
        m_pStaticList->m_nSelRow = index;
    // Only the text is kept, so of two entries with the same text GetCurSel reports the first.
    m_strCurrent = m_entries[index].text;
    return true;
}

bool CListPanelItem::EnableEntry(const wchar_t* text, bool enabled)
{
    int index = FindEntry(m_entries, text);
    if (index < 0)
        return false;
    m_entries[index].flag = enabled ? 0 : 1;
    // The flag sits in the shared entries, so a repaint is enough and the rows need no refill.
    if (m_pStaticList != nullptr && m_pStaticList->m_hWnd != nullptr)
        m_pStaticList->Invalidate(false);
    return true;
}

void CListPanelItem::SetTooltipText(const wchar_t* text)
{
    if (m_pStaticList == nullptr || text == nullptr)
        return;
    m_pStaticList->m_strTooltip = text;
    m_pStaticList->SetTooltipText(text, true);
}

void CListPanelItem::Show(bool bShow)
{
    if (m_pStaticList != nullptr && m_pStaticList->m_hWnd != nullptr)
        m_pStaticList->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
