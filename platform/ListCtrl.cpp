/*
 * Packs plain arguments into the list-view structures and sends them to the control as messages.
 * The text overloads of InsertItem and InsertColumn fill a structure and pass it to the overloads
 * that take one, and the item data methods go through GetItem and SetItem in the same way.
 */
#include "platform/ListCtrl.h"

#include <iterator>

#include "platform/CommonControls.h"
#include "platform/ImageList.h"

bool CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class must be registered before a window of it can be created.
    if (!EnsureCommonControls(ICC_LISTVIEW_CLASSES))
        return false;
    return CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
}

bool CListCtrl::CreateOwnedImageList(int cx, int cy, UINT flags, int kind)
{
    // Detach empties the local object before it goes out of scope; otherwise its destructor would
    // destroy the list the control has just been given.
    CImageList list;
    if (!list.Create(cx, cy, flags, 10, 10))
        return false;
    (void)SetImageList(list.Detach(), kind);
    return true;
}

int CListCtrl::InsertItem(int index, const wchar_t* text)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(text);
    return InsertItem(&item);
}

bool CListCtrl::SetItemText(int index, int subItem, const wchar_t* text)
{
    // The row travels in the message's first parameter, so only the column and the text are filled
    // in.
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<wchar_t*>(text);
    return SendMessage(LVM_SETITEMTEXTW, index, LPARAM(&item)) != FALSE;
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    // Holds 511 characters and the terminator; longer text is cut. Zeroed, so a failed read gives
    // an empty string.
    wchar_t buffer[512] = {};
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(std::size(buffer));
    SendMessage(LVM_GETITEMTEXTW, index, LPARAM(&item));
    return CString(buffer);
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A result of 0 can mean stored data of 0 or a failed read.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

bool CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

bool CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    // Only bits set in mask change: state 0 with mask LVIS_SELECTED deselects the item and leaves
    // its focus alone.
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, index, LPARAM(&item)) != FALSE;
}

bool CListCtrl::GetItemRect(int index, RECT* rect, UINT code) const
{
    // The control reads the LVIR_* code from left before overwriting the rectangle with its
    // answer.
    rect->left = static_cast<LONG>(code);
    return SendMessage(LVM_GETITEMRECT, index, LPARAM(rect)) != FALSE;
}

bool CListCtrl::GetSubItemRect(int index, int subItem, UINT code, RECT* rect) const
{
    // Here top carries the column in as well, so both fields must be set before sending.
    rect->top = subItem;
    rect->left = static_cast<LONG>(code);
    return SendMessage(LVM_GETSUBITEMRECT, index, LPARAM(rect)) != FALSE;
}

int CListCtrl::InsertColumn(int index, const wchar_t* caption, int format, int width)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(caption);
    return InsertColumn(index, &column);
}
