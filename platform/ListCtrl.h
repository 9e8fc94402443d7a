#pragma once
// CListCtrl: the system list view (SysListView32) with the members our list widgets use. Each member is one
// list-view message; results are the control's own (-1 or FALSE on failure). The common control classes are
// initialised on the first Create.
#include <windows.h>

#include <commctrl.h>

#include "platform/Wnd.h"

class CListCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Items.
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    int InsertItem(const LVITEMW* item) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, LPARAM(item))); }
    int InsertItem(int index, const wchar_t* text);
    bool SetItem(const LVITEMW* item) { return SendMessage(LVM_SETITEMW, 0, LPARAM(item)) != FALSE; }
    bool GetItem(LVITEMW* item) const { return SendMessage(LVM_GETITEMW, 0, LPARAM(item)) != FALSE; }
    bool SetItemText(int index, int subItem, const wchar_t* text);
    CString GetItemText(int index, int subItem) const;
    DWORD_PTR GetItemData(int index) const;
    bool SetItemData(int index, DWORD_PTR data);
    bool SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, index, mask));
    }
    bool DeleteItem(int index) { return SendMessage(LVM_DELETEITEM, index) != FALSE; }
    bool DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != FALSE; }
    int GetNextItem(int start, UINT flags) const
    {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, start, MAKELPARAM(flags, 0)));
    }
    bool EnsureVisible(int index, bool partialOk) { return SendMessage(LVM_ENSUREVISIBLE, index, partialOk) != FALSE; }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    // Sorting calls compare(lParam1, lParam2, data) with the items' data values.
    bool SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
    {
        return SendMessage(LVM_SORTITEMS, data, LPARAM(compare)) != FALSE;
    }
    UINT MapIndexToID(int index) const { return static_cast<UINT>(SendMessage(LVM_MAPINDEXTOID, index)); }
    int MapIDToIndex(UINT id) const { return static_cast<int>(SendMessage(LVM_MAPIDTOINDEX, id)); }

    // Geometry and scrolling.
    bool GetItemRect(int index, RECT* rect, UINT code) const;
    bool GetSubItemRect(int index, int subItem, UINT code, RECT* rect) const;
    int HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, LPARAM(info))); }
    int SubItemHitTest(LVHITTESTINFO* info) const
    {
        return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, LPARAM(info)));
    }
    bool Scroll(SIZE size) { return SendMessage(LVM_SCROLL, size.cx, size.cy) != FALSE; }

    // Columns and appearance.
    int InsertColumn(int index, const wchar_t* caption, int format, int width);
    int InsertColumn(int index, const LVCOLUMNW* column)
    {
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, index, LPARAM(column)));
    }
    bool SetColumnWidth(int column, int width) { return SendMessage(LVM_SETCOLUMNWIDTH, column, width) != FALSE; }
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, column)); }
    HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
    bool SetTextColor(COLORREF color) { return SendMessage(LVM_SETTEXTCOLOR, 0, color) != FALSE; }
    bool SetTextBkColor(COLORREF color) { return SendMessage(LVM_SETTEXTBKCOLOR, 0, color) != FALSE; }
    bool SetBkColor(COLORREF color) { return SendMessage(LVM_SETBKCOLOR, 0, color) != FALSE; }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    DWORD SetExtendedStyle(DWORD style)
    {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }
    HIMAGELIST SetImageList(HIMAGELIST list, int kind)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, kind, LPARAM(list)));
    }
    // Makes an empty image list of that kind which the list view owns from then on: without LVS_SHAREIMAGELISTS
    // a list view destroys its image lists with itself. False when none could be made.
    bool CreateOwnedImageList(int cx, int cy, UINT flags, int kind);

    // Label editing.
    HWND EditLabel(int index) { return reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, index)); }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)); }
};
