// Items without a window of their own. A picture or a text that takes no input (no tooltip, no link, no mouse)
// needs no child window: the panel it lies on draws it in its own paint, over its background and under its child
// windows, as a disabled or see-through child window would show. A child window costs about a millisecond to make,
// and a first screen has dozens of such items.
//
// The panel (a CDrawnItemHost) keeps its drawn items in the order they were made, which is the order they are
// drawn in. An item leaves its panel's list when it goes; a list that goes first lets its items go. An item that
// has a window after all (one that takes input) is shown and hidden by its window, as every other item is.
#pragma once

#include <windows.h>

#include <vector>

#include "gui/base/GUIItem.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

class CDrawnItemList;

class CDrawnItem : public CGUIItem {
public:
    CDrawnItem() = default;
    ~CDrawnItem() override;

    // From now on the panel draws the item at rect (panel client coordinates), shown.
    void DrawOnPanel(CDrawnItemList& list, HWND panel, const CRect& rect);
    bool IsDrawnByPanel() const { return m_list != nullptr; }

    // Draws the item at DrawnRect() into the panel's DC.
    virtual void DrawOn(CDC& dc) const = 0;

    const CRect& DrawnRect() const { return m_rect; }
    // A drawn item is shown or hidden by its panel, which repaints where it lies when that changes.
    void Show(bool show) override;
    bool IsShown() const override;
    // The panel repaints the item's rectangle (its background, then the items and child windows there).
    void RedrawOnPanel() const;

private:
    friend class CDrawnItemList;
    CDrawnItemList* m_list = nullptr;
    HWND m_panel = nullptr;
    CRect m_rect;
    bool m_shown = true;
};

class CDrawnItemList {
public:
    CDrawnItemList() = default;
    CDrawnItemList(const CDrawnItemList&) = delete;
    CDrawnItemList& operator=(const CDrawnItemList&) = delete;
    ~CDrawnItemList();

    // Every shown item that lies in the DC's clip box, in the order they were added.
    void Draw(CDC& dc) const;
    size_t Count() const { return m_items.size(); }

private:
    friend class CDrawnItem;
    std::vector<CDrawnItem*> m_items;  // not owned
};

// A window that draws window-less items; the layout readers give such items to it instead of making windows.
class CDrawnItemHost {
public:
    CDrawnItemList& DrawnItems() { return m_drawnItems; }
    const CDrawnItemList& DrawnItems() const { return m_drawnItems; }

protected:
    CDrawnItemHost() = default;
    ~CDrawnItemHost() = default;

private:
    CDrawnItemList m_drawnItems;
};
