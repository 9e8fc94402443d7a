#include "platform/ListCtrl.h"

#include "platform/ImageList.h"

bool CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)initialised;
    return CWnd::Create(WC_LISTVIEWW, L"", style, rect, parent, id);
}

HIMAGELIST CListCtrl::SetImageList(CImageList* list, int type)
{
    LPARAM handle = reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr);
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, type, handle));
}

int CListCtrl::InsertColumn(int index, const wchar_t* heading, int format, int width)
{
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(heading);
    column.iSubItem = index;
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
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
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<wchar_t*>(text);
    return SendMessage(LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)) != FALSE;
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    // LVM_GETITEMTEXT returns the length copied; a full buffer may mean the text was cut, so grow and retry.
    for (int size = 256;; size *= 4) {
        CString text;
        LVITEMW item{};
        item.iSubItem = subItem;
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        int length = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)));
        text.ReleaseBuffer(length < 0 ? 0 : length);
        if (length < size - 1 || size >= 65536) return text;
    }
}

bool CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != FALSE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

bool CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item)) != FALSE;
}

bool CListCtrl::GetItemRect(int index, RECT* rect, UINT area) const
{
    rect->left = static_cast<LONG>(area);
    return SendMessage(LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect)) != FALSE;
}

bool CListCtrl::GetSubItemRect(int index, int subItem, int area, RECT* rect) const
{
    rect->top = subItem;
    rect->left = area;
    return SendMessage(LVM_GETSUBITEMRECT, index, reinterpret_cast<LPARAM>(rect)) != FALSE;
}

int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    LVHITTESTINFO info{};
    info.pt = point;
    int row = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return row;
}
