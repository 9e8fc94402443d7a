#pragma once
// CWindowItems: the main window's items. The frame's own (the panel's list, MainPage.xml) are there from the
// start; each page's, with its model variants, and the current-profile strip's are loaded from their layout files
// when first shown. It keeps the items the frame and the pages bound by (collection, id), the models each item is
// shown for, and which page is shown.
#include <windows.h>

#include <array>
#include <bitset>
#include <map>
#include <utility>
#include <vector>

#include "MirtApp/MainWindowBindings.h"
#include "MirtApp/MainWindowPages.h"
#include "gui/GUIItems.h"

class CItemClaims;
class CWnd;

class CWindowItems {
public:
    // window: the parent of the page items' windows; frame: the window's own items.
    CWindowItems(CWnd& window, CGUIItems& frame) : m_window(window), m_frame(frame) {}
    // The page items' windows are children of the window: they go before it does.
    ~CWindowItems();
    CWindowItems(const CWindowItems&) = delete;
    CWindowItems& operator=(const CWindowItems&) = delete;

    // Loads the layout files of the page (its own, then its model variants) or the strip; false when they were
    // loaded already.
    bool Load(PageCollection page);
    bool IsLoaded(PageCollection page) const { return m_loaded[page]; }
    // Looks up, afresh, the items every claimant binds.
    void Bind(const std::vector<CItemClaims*>& claimants);
    // The item bound to that id in that collection (a PageCollection or COLL_MAIN), or null.
    CGUIItem* BoundItem(size_t collection, int id) const;
    template <class T>
    T* Bound(size_t collection, int id) const
    {
        return static_cast<T*>(BoundItem(collection, id));
    }
    CGUIItems& Collection(size_t collection) { return collection == COLL_MAIN ? m_frame : m_pages[collection]; }
    // The item whose window is sender: on the frame, the shown page or the current-profile strip; or null.
    CGUIItem* FindSender(HWND sender) const;

    // Shows the page's items (and the strip's where the page shows it) and hides the other pages'.
    void Show(PageCollection page);
    // The shown page; COLL_COUNT before the first.
    PageCollection CurrentPage() const { return m_currentPage; }

    // Gives the frame's model pictures and connection icons their models.
    void TagFrameIcons();
    // Shows or hides every item with a model mask that is on the frame or the shown page.
    void ApplyModelVisibility(int modelBit);
    // The model mask of an item; -1 when it has none.
    int GetModelMask(const CGUIItem* item) const;

private:
    void LoadLayout(const PageLayout& layout);
    bool IsOnScreen(const CGUIItem* item) const;

    CWnd& m_window;
    CGUIItems& m_frame;
    std::array<CGUIItems, COLL_COUNT> m_pages;
    std::bitset<COLL_COUNT> m_loaded;  // pages and strip whose layouts are loaded
    PageCollection m_currentPage = COLL_COUNT;
    std::map<std::pair<size_t, int>, CGUIItem*> m_bound;  // (collection, id) -> item; bound items only
    std::map<const CGUIItem*, int> m_modelMasks;          // item -> model bits it is shown for
};
