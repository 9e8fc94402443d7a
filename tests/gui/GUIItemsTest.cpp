#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/GUIItems.h"

namespace {

// An item that logs its destruction, to see the order in which the list deletes.
class CLoggedItem : public CGUIItem {
public:
    CLoggedItem(int id, int type, std::vector<int>* log) : m_log(log)
    {
        m_nItemId = id;
        m_nItemType = type;
    }
    // The list deletes through CGUIItem pointers; this runs because the base destructor is
    // virtual.
    ~CLoggedItem() override
    {
        if (m_log)
            m_log->push_back(m_nItemId);
    }

private:
    std::vector<int>* m_log;
};

std::unique_ptr<CGUIItem> Item(int id, int type = GUITYPE_BUTTON, std::vector<int>* log = nullptr)
{
    return std::make_unique<CLoggedItem>(id, type, log);
}

TEST(CGUIItem, StartsWithoutWindowAndShowIgnoresIt)
{
    CLoggedItem item(1, 0, nullptr);
    EXPECT_EQ(item.m_nItemType, 0);
    CLoggedItem fresh(-1, -1, nullptr);
    EXPECT_EQ(fresh.m_hItemWnd, INVALID_HANDLE_VALUE);
    EXPECT_EQ(fresh.m_pParentWnd, nullptr);
    EXPECT_FALSE(fresh.HasWindow());
    fresh.Show(true);  // must not touch the invalid handle
    // Null counts as having no window just as the invalid start value does.
    fresh.m_hItemWnd = nullptr;
    fresh.Show(true);
}

TEST(CGUIItem, ShowShowsAndHidesTheWindow)
{
    // Made without WS_VISIBLE and without a parent, so it starts hidden and its visibility depends
    // on Show alone.
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CGUIItems items;
    auto item = Item(5);
    item->m_hItemWnd = hwnd;
    items.Add(std::move(item));
    items.ShowAll(true);
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    items.ShowAll(false);
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    EXPECT_EQ(items.FindItemByHwnd(hwnd), items.GetAt(0));
    EXPECT_EQ(items.FindItemByHwnd(nullptr), nullptr);
    ::DestroyWindow(hwnd);
}

TEST(CGUIItems, ItemsWithoutAWindowAreNeverFoundByWindow)
{
    CGUIItems items;
    items.Add(Item(1));  // never got a window: the initial invalid handle
    auto cleared = Item(2);
    cleared->m_hItemWnd = nullptr;  // a reader's windowless item
    items.Add(std::move(cleared));
    for (HWND none : {static_cast<HWND>(INVALID_HANDLE_VALUE), static_cast<HWND>(nullptr)}) {
        SCOPED_TRACE(reinterpret_cast<intptr_t>(none));
        EXPECT_EQ(items.FindItemByHwnd(none), nullptr);
    }
}

TEST(CGUIItems, FindReturnsTheFirstAppendedOfEqualIds)
{
    CGUIItems items;
    items.Add(Item(7, GUITYPE_TEXTITEM));
    items.Add(Item(7, GUITYPE_FONT));
    // A null item is ignored, so the count stays at 2.
    items.Add(nullptr);
    ASSERT_EQ(items.GetCount(), 2u);
    EXPECT_EQ(items.FindItem(7), items.GetAt(0));
    EXPECT_EQ(items.FindItem(8), nullptr);
    EXPECT_EQ(items.FindTypedItem(7, GUITYPE_TEXTITEM), items.GetAt(0));
    // The first item of the id decides: a later item of the right type is not taken.
    EXPECT_EQ(items.FindTypedItem(7, GUITYPE_FONT), nullptr);
}

TEST(CGUIItems, DeletesTheLastAppendedFirst)
{
    std::vector<int> log;
    {
        CGUIItems items;
        for (int id : {1, 2, 3})
            items.Add(Item(id, GUITYPE_BUTTON, &log));
        // The list stays usable after DeleteAll: items 4 and 5 go into it and are then deleted by
        // its destructor, again last first.
        items.DeleteAll();
        EXPECT_EQ(items.GetCount(), 0u);
        EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
        items.Add(Item(4, GUITYPE_BUTTON, &log));
        items.Add(Item(5, GUITYPE_BUTTON, &log));
    }
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1, 5, 4}));
}

TEST(CGUIItems, MoveItemsToAppendsInOrderAndEmptiesTheSource)
{
    std::vector<int> log;
    CGUIItems page;
    CGUIItems variant;
    page.Add(Item(1, GUITYPE_BUTTON, &log));
    variant.Add(Item(2, GUITYPE_BUTTON, &log));
    variant.Add(Item(3, GUITYPE_BUTTON, &log));
    // Kept to show that the object itself changes lists and is not copied.
    CGUIItem* moved = variant.GetAt(0);

    variant.MoveItemsTo(page);
    // A list moved to itself must stay as it is, both when empty, as here, and when filled, as on
    // the next line.
    variant.MoveItemsTo(variant);
    page.MoveItemsTo(page);
    EXPECT_EQ(variant.GetCount(), 0u);
    ASSERT_EQ(page.GetCount(), 3u);
    EXPECT_EQ(page.GetAt(1), moved);
    EXPECT_EQ(page.FindItem(3), page.GetAt(2));
    // Nothing was deleted on the way; the page owns the moved items now.
    EXPECT_TRUE(log.empty());
    page.DeleteAll();
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
}

}  // namespace
