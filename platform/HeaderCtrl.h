#pragma once
// CHeaderCtrl: the header control (SysHeader32), usually a list view's own header bound with SubclassWindow.
// Items with HDF_OWNERDRAW are drawn by DrawItem, reflected from the header's WM_DRAWITEM.
#include <windows.h>

#include <commctrl.h>

#include "platform/Wnd.h"

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    // Fills what item->mask asks for (with HDI_TEXT the caller gives pszText and cchTextMax).
    bool GetItem(int index, HDITEMW* item) const
    {
        return SendMessage(HDM_GETITEMW, index, reinterpret_cast<LPARAM>(item)) != FALSE;
    }
    bool SetItem(int index, const HDITEMW* item)
    {
        return SendMessage(HDM_SETITEMW, index, reinterpret_cast<LPARAM>(item)) != FALSE;
    }
    bool GetItemRect(int index, RECT* rect) const
    {
        return SendMessage(HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect)) != FALSE;
    }
    // The item index shown at a display position.
    int OrderToIndex(int order) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, order)); }
    HIMAGELIST GetImageList() const { return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)); }
    HIMAGELIST SetImageList(HIMAGELIST list)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    }

    virtual void DrawItem(DRAWITEMSTRUCT* /*item*/) {}

protected:
    bool OnReflectDrawItem(DRAWITEMSTRUCT* item) override
    {
        DrawItem(item);
        return true;
    }
};
