/*
 * Links window-less items to the list that paints them and keeps both ends consistent. DrawOnPanel
 * enters an item in a list, and Draw goes through the list in order of entry. Each destructor
 * undoes the link from its own side, so either object may go first. An item with no list leaves
 * showing and hiding to CGUIItem.
 */
#include "gui/widgets/DrawnItems.h"

#include "platform/Wnd.h"

#include <algorithm>

CDrawnItem::~CDrawnItem()
{
    if (m_list != nullptr)
        std::erase(m_list->m_items, this);
}

void CDrawnItem::DrawOnPanel(CDrawnItemList& list, HWND panel, const CRect& rect)
{
    // Leaving the old list first keeps an item from being listed twice; placed again on the same
    // panel, it moves to the end and is drawn last.
    if (m_list != nullptr)
        std::erase(m_list->m_items, this);
    m_list = &list;
    m_panel = panel;
    m_rect = rect;
    m_shown = true;
    list.m_items.push_back(this);
}

void CDrawnItem::Show(bool show)
{
    if (!IsDrawnByPanel()) {
        CGUIItem::Show(show);
        return;
    }
    if (m_shown == show)
        return;
    m_shown = show;
    RedrawOnPanel();
}

bool CDrawnItem::IsShown() const
{
    return IsDrawnByPanel() ? m_shown : CGUIItem::IsShown();
}

void CDrawnItem::RedrawOnPanel() const
{
    // The panel's children are not clipped out of its paint: those over the item are repainted with it.
    if (m_panel != nullptr)
        (void)RedrawShownWindow(m_panel, &m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

CDrawnItemList::~CDrawnItemList()
{
    for (CDrawnItem* item : m_items)
        item->m_list = nullptr;
}

void CDrawnItemList::Draw(CDC& dc) const
{
    CRect clip;
    if (dc.GetClipBox(&clip) == ERROR)
        return;
    for (const CDrawnItem* item : m_items) {
        CRect overlap;
        // An item that merely touches the clip box has an empty intersection and is skipped.
        if (item->m_shown && overlap.IntersectRect(clip, item->m_rect))
            item->DrawOn(dc);
    }
}
