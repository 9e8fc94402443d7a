#pragma once
// CListCtrl: the list-view control (SysListView32), made by Create or bound with SubclassWindow. Its own
// notifications (NM_CUSTOMDRAW, NM_CLICK, LVN_*) go to its parent, which reflects them back here
// (OnReflectNotify). Indexes are the list view's: rows from 0, sub-item 0 the first column.
#include <windows.h>

#include <commctrl.h>

#include "platform/Wnd.h"

class CImageList;

class CListCtrl : public CWnd {
public:
    // The list-view class is registered on first use.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // Replaces the extended style; returns the previous one.
    DWORD SetExtendedStyle(DWORD style)
    {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
    }
    bool SetBkColor(COLORREF color) { return SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)) != FALSE; }
    bool SetTextColor(COLORREF color)
    {
        return SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)) != FALSE;
    }
    // type is LVSIL_*; returns the list set before.
    HIMAGELIST SetImageList(CImageList* list, int type);
    // The list view's own header window (a report list's), null without one.
    HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }

    // Columns: the index of the new column, or -1.
    int InsertColumn(int index, const wchar_t* heading, int format, int width);

    // Rows: the index of the new row, or -1.
    int InsertItem(const LVITEMW* item)
    {
        return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
    }
    int InsertItem(int index, const wchar_t* text);
    bool DeleteItem(int index) { return SendMessage(LVM_DELETEITEM, index) != FALSE; }
    bool DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != FALSE; }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    bool SetItemText(int index, int subItem, const wchar_t* text);
    CString GetItemText(int index, int subItem) const;
    bool SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    bool SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, index, static_cast<LPARAM>(mask)));
    }
    // LVNI_* search from after index (-1: from the start); -1 when none.
    int GetNextItem(int index, int flags) const
    {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, index, MAKELPARAM(flags, 0)));
    }

    // Geometry, in client coordinates. area is LVIR_*.
    bool GetItemRect(int index, RECT* rect, UINT area) const;
    bool GetSubItemRect(int index, int subItem, int area, RECT* rect) const;
    // The row at point, or -1.
    int HitTest(POINT point, UINT* flags = nullptr) const;
    // Fills info->iItem and info->iSubItem for info->pt; the row, or -1.
    int SubItemHitTest(LVHITTESTINFO* info) const
    {
        return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

    bool EnsureVisible(int index, bool partialOk)
    {
        return SendMessage(LVM_ENSUREVISIBLE, index, partialOk) != FALSE;
    }
    // Scrolls by pixels (report view: cy is rounded to whole rows by the control).
    bool Scroll(SIZE size) { return SendMessage(LVM_SCROLL, size.cx, size.cy) != FALSE; }
    // Sorts by the rows' item data.
    bool SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
    {
        return SendMessage(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare)) != FALSE;
    }
};
