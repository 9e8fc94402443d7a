// The owning list of skin items that a window keeps for each layout file it loads.
#pragma once

#include <memory>
#include <vector>

#include "gui/base/GUIItem.h"

class CGUIItems {
public:
    CGUIItems() = default;
    CGUIItems(const CGUIItems&) = delete;
    CGUIItems& operator=(const CGUIItems&) = delete;
    ~CGUIItems();

    // Appends an item and takes ownership of it; null is ignored.
    void Add(std::unique_ptr<CGUIItem> item);

    // The first item in list order with that id (or window); null when there is none. Neither a null handle nor
    // the invalid handle an item starts with names an item.
    CGUIItem* FindItem(int id) const;
    CGUIItem* FindItemByHwnd(HWND hwnd) const;
    // The first item with that id, when it is of that type; null otherwise (also when a later item would match).
    CGUIItem* FindTypedItem(int id, EGUIItemType type) const;

    void ShowAll(bool bShow);
    // Appends every item to target, in list order, and leaves this list empty; the items live on unchanged.
    void MoveItemsTo(CGUIItems& target);
    // Deletes every item, the last appended first, and empties the list.
    void DeleteAll();

    size_t GetCount() const { return m_items.size(); }
    CGUIItem* GetAt(size_t i) const { return m_items[i].get(); }

private:
    std::vector<std::unique_ptr<CGUIItem>> m_items;
};
