/*
 * Keeps skin items in one vector of unique_ptr: lookups scan from the front, so the first match
 * wins, and destruction goes through DeleteAll, which frees from the back.
 */
#include "gui/GUIItems.h"

CGUIItems::~CGUIItems()
{
    DeleteAll();
}

void CGUIItems::Add(std::unique_ptr<CGUIItem> item)
{
    if (item)
        m_items.push_back(std::move(item));
}

CGUIItem* CGUIItems::FindItem(int id) const
{
    for (const auto& item : m_items)
        if (item->m_nItemId == id)
            return item.get();
    return nullptr;
}

CGUIItem* CGUIItems::FindTypedItem(int id, EGUIItemType type) const
{
    CGUIItem* item = FindItem(id);
    return item != nullptr && item->m_nItemType == type ? item : nullptr;
}

CGUIItem* CGUIItems::FindItemByHwnd(HWND hwnd) const
{
    // Only items with a window take part: neither null nor the initial invalid handle names a window.
    for (const auto& item : m_items)
        if (item->HasWindow() && item->m_hItemWnd == hwnd)
            return item.get();
    return nullptr;
}

void CGUIItems::ShowAll(bool bShow)
{
    for (const auto& item : m_items)
        item->Show(bShow);
}

void CGUIItems::MoveItemsTo(CGUIItems& target)
{
    // Appending to the vector being iterated would invalidate the loop's iterators.
    if (&target == this)
        return;
    for (auto& item : m_items)
        target.m_items.push_back(std::move(item));
    // The moved-from pointers are null, and the lookups dereference entries without a check.
    m_items.clear();
}

void CGUIItems::DeleteAll()
{
    // Popping one by one fixes the order; a vector's clear does not promise one.
    while (!m_items.empty())
        m_items.pop_back();
}
