// CXListCtrl: creation, the list view's own messages, columns, rows and cells.
#include "gui/widgets/XListCtrl.h"

#include <algorithm>

#include "gui/widgets/GenericPanel.h"
#include "gui/widgets/VScrollBarMyMy.h"
#include "gui/widgets/XListNotify.h"
#include "gui/widgets/WidgetText.h"
#include "gui/widgets/XComboList.h"
#include "gui/widgets/XListEdit.h"
#include "platform/CommonControls.h"

namespace {

constexpr int IMAGE_SIZE = 18;

}  // namespace

CXListCtrl::CXListCtrl() = default;

CXListCtrl::~CXListCtrl()
{
    // The list goes first, while the object is whole; the frame (its parent) after it.
    DestroyComboList();
    // Destroying the window runs OnDestroy, which still reads the rows and m_pEdit, so the members
    // are released only afterwards.
    if (IsWindow())
        DestroyWindow();
    m_pEdit.reset();
    m_pScrollBar.reset();
    m_pFrame.reset();
}

// Builds the frame, the list inside it, the bar beside it and the hidden edit, in that order
// because the later windows need the earlier ones as parent or for their measurements. Colours and
// font should be set before the call: the edit gets its copies here, and the colour setters below
// do not pass later changes on to it. Returns false when the frame or the list cannot be created.
bool CXListCtrl::Create(CWnd* page, DWORD style, UINT id, const CRect& rect, const StateBitmaps* picture,
                        int borderWidth, std::unique_ptr<CVScrollBarMyMy> scrollBar)
{
    m_pScrollBar = std::move(scrollBar);
    int scrollWidth = m_pScrollBar ? m_pScrollBar->m_nWidth : 0;
    SetBorderWidth(borderWidth);
    m_pFrame = std::make_unique<CGenericPanel>(borderWidth);
    if (!m_pFrame->Create(rect, page, picture))
        return false;
    m_pFrame->m_backColor = m_crBack;
    m_pFrame->m_borderColor = m_crBorder;
    // The parent is the frame, but Notify sends to the owner, so this is what makes the page
    // receive the list's messages.
    SetOwner(page);
    CRect inner = m_pFrame->GetInnerRect();
    // The list gives up the bar's width on the right: an inner width of 200 with a bar of 15
    // leaves 185.
    CRect listRect(inner.left, inner.top, inner.right - scrollWidth, inner.bottom);
    if (!CListCtrl::Create(style, listRect, m_pFrame.get(), id))
        return false;
    InitializeFlatScrollBars(m_hWnd);
    EnableFlatScrollBar(m_hWnd, SB_BOTH, ESB_DISABLE_BOTH);
    if (m_pFont != nullptr)
        SetFont(*m_pFont, true);
    CListCtrl::SetTextColor(m_crText);
    LOGFONTW font{};
    HFONT inUse = GetFont();
    // A font height of 13 gives rows of 14. A negative lfHeight, which is how fonts are often
    // specified, a zero one or no font at all gives 16. The result is at least 2, so
    // CreateScrollBar can divide by it, and it must be set before that call.
    m_nRowHeight =
        inUse != nullptr && ::GetObjectW(inUse, sizeof(font), &font) && font.lfHeight >= 1 ? font.lfHeight + 1 : 16;
    if (m_pScrollBar)
        CreateScrollBar(inner, (style & LVS_NOCOLUMNHEADER) == 0);
    // The in-place edit waits hidden until a cell is edited.
    m_pEdit = std::make_unique<CXListEdit>();
    m_pEdit->m_pFont = m_pFont;
    m_pEdit->m_crText = m_crText;
    m_pEdit->m_crBack = m_crBack;
    m_pEdit->m_crBorder = m_crBorder;
    (void)m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(), this, 0xFFFF);
    Invalidate();
    return true;
}

void CXListCtrl::CreateScrollBar(const CRect& inner, bool hasHeader)
{
    // Beside the rows, below the header; it ends with the frame's inside, so that its lower arrow is all shown.
    int headerHeight = hasHeader ? HeaderHeight() : 0;
    CRect rect(inner.right - m_pScrollBar->m_nWidth, inner.top + headerHeight, inner.right, inner.bottom);
    // A bar whose pictures do not fit stays, drawn as it can; it posts nothing it cannot compute.
    (void)m_pScrollBar->Create(L"", VSCROLL_STYLE, rect, m_pFrame.get(), 0xFFFF);
    m_pScrollBar->m_crBack = m_crBack;
    m_pScrollBar->m_crLine = m_crBorder;
    SetScrollRange(SB_VERT, 0, (inner.Height() - headerHeight) / m_nRowHeight);
}

int CXListCtrl::HeaderHeight() const
{
    CRect client;
    HWND header = GetHeaderCtrl();
    return header != nullptr && ::GetClientRect(header, &client) ? client.Height() : 0;
}

int CXListCtrl::OnCreate(CREATESTRUCTW* cs)
{
    (void)CreateOwnedImageList(IMAGE_SIZE, IMAGE_SIZE, ILC_COLOR4, LVSIL_SMALL);
    int result = CListCtrl::OnCreate(cs);
    // Tried again after the base class has handled creation, since the header may not have existed
    // when PreSubclassWindow ran.
    HookHeader();
    return result;
}

void CXListCtrl::PreSubclassWindow()
{
    HookHeader();
}

// Safe to call repeatedly: the flag prevents a second subclassing, and it stays false while there
// is no header or when subclassing fails, so a later call can still succeed.
void CXListCtrl::HookHeader()
{
    HWND header = GetHeaderCtrl();
    if (m_bHeaderHooked || header == nullptr)
        return;
    m_bHeaderHooked = m_header.SubclassWindow(header);
}

void CXListCtrl::OnDestroy()
{
    // The cells are reachable only through the items' data, so they are freed before Default lets
    // the control tear down its items.
    for (int row = 0, count = GetItemCount(); row < count; ++row)
        FreeCells(row);
    if (m_pEdit && m_pEdit->IsWindow())
        m_pEdit->DestroyWindow();
    Default();
}

void CXListCtrl::OnNcCalcSize(BOOL /*calcValidRects*/, NCCALCSIZE_PARAMS* /*params*/)
{
    // The skinned bar scrolls the list: no standard scroll bars, and the whole window is client area.
    ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
}

BOOL CXListCtrl::OnEraseBkgnd(CDC* /*dc*/)
{
    return TRUE;  // every cell is painted by custom draw
}

// Neither focus handler calls Default, so the list view's own handling of a focus change does not
// run.
void CXListCtrl::OnSetFocus(CWnd* /*oldWnd*/)
{
}
void CXListCtrl::OnKillFocus(CWnd* /*newWnd*/)
{
}

bool CXListCtrl::OnReflectNotify(NMHDR* header, LRESULT* result)
{
    switch (header->code) {
    case NM_CUSTOMDRAW: *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header)); return true;
    case NM_CLICK:
        ReleaseCapture();
        EndEdit(true);
        CloseComboCell();
        *result = 0;
        return true;
    case LVN_COLUMNCLICK: *result = 0; return true;
    // Sent while the item still exists, so its index still leads to the cells.
    case LVN_DELETEITEM:
        FreeCells(reinterpret_cast<NMLISTVIEW*>(header)->iItem);
        *result = 0;
        return true;
    default: return false;
    }
}

// Columns ------------------------------------------------------------------------------------------------------

XListColumn* CXListCtrl::FindColumn(int columnKey)
{
    XListColumn& column = m_columns[columnKey];  // an unknown key leaves an empty record
    return column.IsValid() ? &column : nullptr;
}

// Unlike the overload above, this one adds no record for an unknown key.
const XListColumn* CXListCtrl::FindColumn(int columnKey) const
{
    auto found = m_columns.find(columnKey);
    return found != m_columns.end() && found->second.IsValid() ? &found->second : nullptr;
}

// An unknown key gives, and stores, an empty record with type and index -1, which callers can tell
// by IsValid.
const XListColumn& CXListCtrl::GetColumn(int columnKey)
{
    return m_columns[columnKey];
}

// Appends a column at the right and returns its list-view index, or -1 when the key or type is -1,
// the key is in use or MAX_COLUMNS is reached. Columns belong before rows: a row gets its cells
// when it is inserted, so GetCell returns null for a column added later.
int CXListCtrl::AddColumn(const wchar_t* title, int columnKey, int type, const wchar_t* tooltip, int width,
                          bool exclusive, CBitmap* unchecked, CBitmap* checked, CBitmap* mask)
{
    int count = 0;
    // Empty records left by lookups of unknown keys must not count, because the total becomes the
    // new column's index.
    for (const auto& [key, column] : m_columns)
        count += column.IsValid() ? 1 : 0;
    if (columnKey == -1 || type == -1 || count >= MAX_COLUMNS || FindColumn(columnKey) != nullptr)
        return -1;
    XListColumn column;
    column.type = type;
    column.unchecked = unchecked;
    column.checked = checked;
    column.mask = mask;
    column.exclusive = exclusive;
    column.index = count;
    column.tooltip = TranslateText(tooltip ? tooltip : L"");
    m_columns[columnKey] = column;
    // The title goes in as a language key, since CXHeaderCtrl translates it when painting; the
    // tooltip was translated above.
    return InsertColumn(count, title ? title : L"", LVCFMT_LEFT, width);
}

int CXListCtrl::ColumnKeyFromIndex(int index) const
{
    if (index < 0)
        return -1;
    for (const auto& [key, column] : m_columns)
        if (column.IsValid() && column.index == index)
            return key;
    return -1;
}

int CXListCtrl::GetColumnCount() const
{
    HWND header = GetHeaderCtrl();
    return header != nullptr ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CXListCtrl::GetHeaderImage(int columnKey) const
{
    const XListColumn* column = FindColumn(columnKey);
    HDITEMW item{};
    item.mask = HDI_IMAGE;
    if (column == nullptr || !::SendMessageW(GetHeaderCtrl(), HDM_GETITEMW, column->index, LPARAM(&item)))
        return -1;
    return item.iImage;
}

void CXListCtrl::SetHeaderImage(int columnKey, int image)
{
    const XListColumn* column = FindColumn(columnKey);
    if (column == nullptr)
        return;
    HDITEMW item{};
    item.mask = HDI_IMAGE;
    item.iImage = image;
    ::SendMessageW(GetHeaderCtrl(), HDM_SETITEMW, column->index, LPARAM(&item));
}

// A column with a header image shows 1 while every row's box is checked, else 0.
void CXListCtrl::UpdateHeaderImage(int columnKey)
{
    // An image of -1 means the column has none and is left alone. An empty list counts as fully
    // checked, because 0 equals 0.
    if (GetHeaderImage(columnKey) != -1)
        SetHeaderImage(columnKey, CountChecked(columnKey) == GetItemCount() ? 1 : 0);
}

int CXListCtrl::CountChecked(int columnKey) const
{
    const XListColumn* column = FindColumn(columnKey);
    if (column == nullptr)
        return 0;
    int checked = 0;
    for (int row = 0, count = GetItemCount(); row < count; ++row) {
        const XListCell* cell = GetCell(row, column->index);
        // Cells without a box (-1) are not counted, so one such row keeps the header image at 0.
        checked += cell != nullptr && cell->check == 1 ? 1 : 0;
    }
    return checked;
}

// Rows and cells ---------------------------------------------------------------------------------------------

XListRow* CXListCtrl::CellsOf(int row) const
{
    // Null for a row out of range, and also for a row whose item data is still 0 or was cleared by
    // FreeCells.
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return reinterpret_cast<XListRow*>(GetItemData(row));
}

XListCell* CXListCtrl::GetCell(int row, int column) const
{
    XListRow* cells = CellsOf(row);
    if (cells == nullptr || column < 0 || column >= static_cast<int>(cells->size()))
        return nullptr;
    return &(*cells)[static_cast<size_t>(column)];
}

// Clearing the item data after the delete lets this run twice for one row, from OnDestroy and from
// LVN_DELETEITEM: the second time it deletes a null pointer.
void CXListCtrl::FreeCells(int row)
{
    delete CellsOf(row);
    if (row >= 0 && row < GetItemCount())
        SetItemData(row, 0);
}

// The requested position also becomes the row key, while the return value is the index the list
// view really used. Position 7 in a list of 3 rows gives index 3 with key 7. Keys stay with their
// rows when later inserts or sorting move them.
int CXListCtrl::InsertRow(int position)
{
    if (position < 0)
        return -1;
    int row = InsertItem(position, L"");
    if (row < 0)
        return -1;
    // At least one cell even without a header, because cell 0 holds the row's colours and key and
    // front() needs an element.
    auto cells = std::make_unique<XListRow>(static_cast<size_t>(std::max(GetColumnCount(), 1)));
    XListCell& first = cells->front();
    first.textColor = m_crText;
    first.backColor = m_crBack;
    first.selectedTextColor = m_crTextHi;
    first.selectedBackColor = m_crBackHi;
    first.rowKey = position;
    // Until the item data is set, the unique_ptr owns the cells; on failure it frees them and the
    // item is removed, so no row is left without cells.
    if (!SetItemData(row, reinterpret_cast<DWORD_PTR>(cells.get()))) {
        DeleteItem(row);
        return -1;
    }
    (void)cells.release();  // the row owns its cells now; LVN_DELETEITEM frees them
    EnsureVisible(row, false);
    if (m_pScrollBar)
        m_pScrollBar->UpdateThumb();
    return row;
}

// Searches from the top, so with duplicate keys the uppermost row is found. The key -1 marks a
// cell without a key and matches nothing.
int CXListCtrl::FindRow(int rowKey) const
{
    if (rowKey == -1)
        return -1;
    for (int row = 0, count = GetItemCount(); row < count; ++row) {
        const XListCell* cell = GetCell(row, 0);
        if (cell != nullptr && cell->rowKey == rowKey)
            return row;
    }
    return -1;
}

bool CXListCtrl::SetCellText(int rowKey, int columnKey, const wchar_t* text)
{
    int row = FindRow(rowKey);
    const XListColumn* column = FindColumn(columnKey);
    if (row < 0 || column == nullptr)
        return false;
    SetItemText(row, column->index, text ? text : L"");
    RedrawCell(columnKey, row);
    return true;
}

// Reads the LCITEM_PROFILENAME column whatever columns the list has; a missing row or column gives
// an empty text.
CString CXListCtrl::GetCellText(int rowKey) const
{
    int row = FindRow(rowKey);
    const XListColumn* column = FindColumn(LCITEM_PROFILENAME);
    return row >= 0 && column != nullptr ? GetItemText(row, column->index) : CString();
}

// Changes this one cell only, even in an exclusive column, and sends no notification. A row key
// that is not found becomes row -1, for which GetCell returns null.
bool CXListCtrl::SetCheck(int rowKey, int columnKey, int state)
{
    int row = FindRow(rowKey);
    const XListColumn* column = FindColumn(columnKey);
    XListCell* cell = column != nullptr ? GetCell(row, column->index) : nullptr;
    if (cell == nullptr)
        return false;
    cell->check = state;
    RedrawCell(columnKey, row);
    // Must follow the change of state, because it counts the boxes afresh.
    UpdateHeaderImage(columnKey);
    return true;
}

// The result -1 stands both for a cell without a check box and for a row or column that does not
// exist.
int CXListCtrl::GetCheck(int rowKey, int columnKey) const
{
    const XListColumn* column = FindColumn(columnKey);
    const XListCell* cell = column != nullptr ? GetCell(FindRow(rowKey), column->index) : nullptr;
    return cell != nullptr ? cell->check : -1;
}

int CXListCtrl::GetSelectedRowKey() const
{
    // Without a selection GetNextItem gives -1, which GetCell turns into null; with several
    // selected rows the first one counts.
    const XListCell* cell = GetCell(GetNextItem(-1, LVNI_SELECTED), 0);
    return cell != nullptr ? cell->rowKey : -1;
}

// Takes a row index, not a row key as SetCheck does. The colours are kept in cell 0 on behalf of
// the whole row, so the whole row is repainted.
void CXListCtrl::SetRowColors(int row, COLORREF text, COLORREF back, COLORREF selectedText, COLORREF selectedBack)
{
    XListCell* cell = GetCell(row, 0);
    if (cell == nullptr)
        return;
    cell->textColor = text;
    cell->backColor = back;
    cell->selectedTextColor = selectedText;
    cell->selectedBackColor = selectedBack;
    CRect rect;
    if (GetItemRect(row, &rect, LVIR_BOUNDS)) {
        InvalidateRect(&rect);
        UpdateWindow();
    }
}

BOOL CXListCtrl::GetCellRect(int row, int column, RECT* rect) const
{
    int columns = GetColumnCount();
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= columns)
        return FALSE;
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, rect))
        return FALSE;
    // The list view gives column 0 the whole row.
    CRect next;
    // With columns 50, 60 and 70 wide, column 0 first reports 0 to 180 and is cut back to 50,
    // where column 1 begins. A sole column keeps the full width.
    if (column == 0 && columns > 1 && GetSubItemRect(row, 1, LVIR_BOUNDS, &next))
        rect->right = next.left;
    return TRUE;
}

// Takes a column key but a row index. UpdateWindow paints at once instead of waiting for the next
// paint message.
void CXListCtrl::RedrawCell(int columnKey, int row)
{
    const XListColumn* column = FindColumn(columnKey);
    CRect rect;
    if (column == nullptr || !GetCellRect(row, column->index, &rect))
        return;
    InvalidateRect(&rect);
    UpdateWindow();
}

// Sort callback: the first two arguments are the rows' item data, that is their cells, and data is
// the list. Names are compared without regard to case. Each comparison looks both rows up by key
// from the top, so the cost grows quickly with the row count. A row without cells has key -1 and
// so an empty name, which sorts first.
int CALLBACK CXListCtrl::CompareRows(LPARAM cells1, LPARAM cells2, LPARAM data)
{
    const auto* list = reinterpret_cast<const CXListCtrl*>(data);
    auto keyOf = [](LPARAM cells) {
        const auto* row = reinterpret_cast<const XListRow*>(cells);
        return row != nullptr && !row->empty() ? row->front().rowKey : -1;
    };
    return _wcsicmp(list->GetCellText(keyOf(cells1)), list->GetCellText(keyOf(cells2)));
}

// Appearance -------------------------------------------------------------------------------------------------

void CXListCtrl::Show(bool bShow)
{
    int command = bShow ? SW_SHOW : SW_HIDE;
    if (m_pScrollBar && m_pScrollBar->IsWindow())
        m_pScrollBar->ShowWindow(command);
    if (m_pFrame && m_pFrame->IsWindow())
        m_pFrame->ShowWindow(command);
    if (IsWindow())
        ShowWindow(command);
}

// Takes effect for rows inserted from now on: InsertRow copies the colour into cell 0, and
// existing rows keep theirs until SetRowColors changes them.
BOOL CXListCtrl::SetRowTextColor(COLORREF color)
{
    m_crText = color;
    return TRUE;
}

BOOL CXListCtrl::SetRowTextColorHi(COLORREF color)
{
    m_crTextHi = color;
    return TRUE;
}

BOOL CXListCtrl::SetRowBackColor(COLORREF color)
{
    m_crBack = color;
    // Before Create there is no frame or window, so the colour is just stored; Create then passes
    // it to the frame, the bar and the edit.
    if (m_pFrame)
        m_pFrame->m_backColor = color;
    return IsWindow() ? CListCtrl::SetBkColor(color) : TRUE;
}

BOOL CXListCtrl::SetRowBackColorHi(COLORREF color)
{
    m_crBackHi = color;
    return TRUE;
}

BOOL CXListCtrl::SetBorderColor(COLORREF color)
{
    m_crBorder = color;
    if (m_pFrame)
        m_pFrame->m_borderColor = color;
    if (m_pScrollBar)
        m_pScrollBar->m_crLine = color;
    return TRUE;
}

// The two halves always add up to the width: 3 splits into 1 and 2, 4 into 2 and 2.
void CXListCtrl::SetBorderWidth(int width)
{
    m_nBorderWidth = width;
    m_nBorderHalfDown = width / 2;
    m_nBorderHalfUp = (width + 1) / 2;
}

// Notifications ----------------------------------------------------------------------------------------------

void CXListCtrl::Notify(UINT msg, int rowKey, int column, LPARAM data)
{
    // The record lives on the stack. SendMessage returns only after the owner has handled it, so
    // the owner may read it during the call but must copy what it wants to keep. Without an owner
    // nothing is sent.
    XListNotify notify{rowKey, column, data};
    if (CWnd* owner = GetOwner())
        owner->SendMessage(msg, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&notify));
}

void CXListCtrl::NotifyCheck(int rowKey, int column, BYTE state)
{
    // The owner gets the address of this local byte, valid only during the call; a value written
    // there is not read back.
    Notify(UM_LIST_CHECK, rowKey, column, reinterpret_cast<LPARAM>(&state));
}
