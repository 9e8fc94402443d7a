// The base of every skin item that a layout file describes, and the item-type codes the layout readers store.
#pragma once

#include <windows.h>

class CWnd;

// Item-type codes kept in CGUIItem::m_nItemType. Code that looks an item up checks the type as well as the id
// before it converts the CGUIItem pointer to the concrete class.
enum EGUIItemType {
    GUITYPE_PANELBITMAP = 0,
    GUITYPE_BITMAPITEM = 1,
    GUITYPE_BUTTON = 2,
    GUITYPE_AVIBUTTON = 3,
    GUITYPE_VSLIDER = 5,
    GUITYPE_HSLIDERTHUMB = 6,
    GUITYPE_DMARKER = 7,
    GUITYPE_HSLIDERM = 8,
    GUITYPE_HSLIDERMAPM = 9,
    GUITYPE_MACRODISPLAY = 10,
    GUITYPE_TEXTITEM = 11,
    GUITYPE_FONT = 12,
    GUITYPE_LANG = 13,
    GUITYPE_COMBO = 14,
    GUITYPE_COMBOCOLOR = 15,
    GUITYPE_LISTPANEL = 16,
    GUITYPE_BITMAPWINDOW = 17,
    GUITYPE_LISTCTRL = 18,
    GUITYPE_EDITCTRL = 19,
    GUITYPE_EDITCTRLSK = 20,
    GUITYPE_DPISTAGEWINDOW = 21,
    GUITYPE_KEYBOARDDEF = 22,
    GUITYPE_KBDKEY = 23,
    GUITYPE_KBLAYOUT = 24,
    GUITYPE_SLIDERTRACK = 25,
    GUITYPE_PROGRESSPANELITEM = 26,
};

// Item ids of the two panel pictures, which are not in the item-id table.
constexpr int GUIITEM_PANEL_BACKGROUND = -2;
constexpr int GUIITEM_PANEL_MASK = -3;

// Window items derive from their window class first and from CGUIItem second; items without a window derive
// from CGUIItem first (or from a GDI object class first). Every item class supplies its own destructor, so that
// deleting through a CGUIItem pointer destroys the whole item.
class CGUIItem {
public:
    CGUIItem() = default;
    CGUIItem(const CGUIItem&) = delete;
    CGUIItem& operator=(const CGUIItem&) = delete;
    virtual ~CGUIItem() = 0;

    // Shows or hides the item's window; an item without a window (null or the initial invalid handle) ignores it.
    virtual void Show(bool bShow);
    // The item's own shown state (its window's WS_VISIBLE), whether or not its parent shows; false without a window.
    virtual bool IsShown() const;

    bool HasWindow() const;

    int m_nItemId = -1;
    int m_nItemType = -1;
    HWND m_hItemWnd = static_cast<HWND>(INVALID_HANDLE_VALUE);
    CWnd* m_pParentWnd = nullptr;  // the window the layout file was loaded into; not owned
};
