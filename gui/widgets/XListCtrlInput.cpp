// CXListCtrl: clicks, keys, pointer capture, column tooltips, scrolling and the row menu's built-in entries.
#include "gui/widgets/XListCtrl.h"

#include <cstdlib>
#include <iterator>

#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/VScrollBarMyMy.h"
#include "gui/widgets/WidgetText.h"
#include "gui/widgets/XListGeometry.h"
#include "gui/widgets/XListNotify.h"
#include "platform/FileDialog.h"

namespace {

// Turns mouse, wheel and key input into changes of cells and messages to the owner. A click first
// ends a running in-place edit, then is resolved to a row and column and handed to the check-box
// or combo code; a right click runs the row menu and passes the chosen text to
// HandleRowMenuChoice. The owner may rebuild the rows inside a notification, so handlers copy the
// row key beforehand and look the row up again if they need it later. Pointer moves also steer the
// mouse capture and the tooltip of the column under the pointer.
constexpr UINT_PTR TIMER_COMBO = 1;
const wchar_t* const ENTRY_ASSIGN_APPLICATION = L"$AssignApplication";
const wchar_t* const ENTRY_UNASSIGN_APPLICATION = L"$UnassignApplication";

}  // namespace

int CXListCtrl::RowAt(CPoint point) const
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    return HitTest(&hit);
}

// Gives the list-view index of the column, not its key. A check cell counts only within
// CheckBoxHitRect, so a click beside the box gives -1 and does not toggle it, though the row click
// is still reported.
int CXListCtrl::HitColumn(int row, CPoint point) const
{
    for (int column = 0, count = GetColumnCount(); column < count; ++column) {
        CRect rect;
        if (!GetCellRect(row, column, &rect))
            continue;
        const XListCell* cell = GetCell(row, column);
        if (cell != nullptr && cell->check >= 0)
            rect = CheckBoxHitRect(rect);
        if (rect.PtInRect(point))
            return column;
    }
    return -1;
}

void CXListCtrl::OnLButtonDown(UINT /*flags*/, CPoint point)
{
    ReleaseCapture();
    // Stores the edited text before the click can change the selection or the rows.
    EndEdit(true);
    int row = RowAt(point);
    if (row < 0) {
        // Must be the same id as TIMER_COMBO in XListCtrlCombo.cpp, where ClickComboCell starts
        // the timer.
        KillTimer(TIMER_COMBO);
        Default();
        return;
    }
    const XListCell* first = GetCell(row, 0);
    if (first == nullptr || !first->enabled)
        return;  // the row takes no clicks: no selection, no notification
    // Copied now because the check notification below may lead the owner to free this row's cells.
    int rowKey = first->rowKey;
    int column = HitColumn(row, point);
    const XListCell* cell = column >= 0 ? GetCell(row, column) : nullptr;
    if (cell != nullptr && cell->check >= 0)
        ClickCheckBox(row, column);
    else if (cell != nullptr && cell->combo)
        ClickComboCell(row, column, point);
    else if (m_pComboList)
        KillTimer(TIMER_COMBO);
    // Sent before Default, so the owner hears of the click before the list view does its own
    // selecting.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(UM_LIST_ROWCLICK, static_cast<WPARAM>(rowKey), reinterpret_cast<LPARAM>(m_hWnd));
    Default();
}

void CXListCtrl::ClickCheckBox(int row, int column)
{
    int columnKey = ColumnKeyFromIndex(column);
    const XListColumn* record = FindColumn(columnKey);
    XListCell* cell = GetCell(row, column);
    // OnLButtonDown has already made sure that the row has a first cell.
    int rowKey = GetCell(row, 0)->rowKey;
    if (record == nullptr || cell == nullptr)
        return;
    BYTE state = 1;
    if (!record->exclusive) {
        state = cell->check == 0 ? 1 : 0;
        cell->check = state;
        RedrawCell(columnKey, row);
    } else {
        // A checked radio-style box stays checked and sends nothing; it is cleared only by
        // choosing another row.
        if (cell->check == 1)
            return;
        for (int other = 0, count = GetItemCount(); other < count; ++other)
            if (XListCell* otherCell = GetCell(other, column)) {
                otherCell->check = 0;
                RedrawCell(columnKey, other);
            }
        cell->check = 1;
        RedrawCell(columnKey, row);
    }
    // The owner may rebuild the rows while it handles this: nothing of the row is used afterwards.
    NotifyCheck(rowKey, column, state);
    // Needs just the column key, which does not depend on the rows, and comes after the owner's
    // handler so that it works on the rows as that handler left them.
    UpdateHeaderImage(columnKey);
}

void CXListCtrl::OnRButtonDown(UINT /*flags*/, CPoint point)
{
    ReleaseCapture();
    EndEdit(true);
    Default();
    int row = RowAt(point);
    const XListCell* first = GetCell(row, 0);
    if (m_pRowMenu == nullptr || first == nullptr)
        return;
    CRect cell;
    int column = 0;
    for (int count = GetColumnCount(); column < count; ++column)
        if (GetCellRect(row, column, &cell) && cell.PtInRect(point))
            break;
    if (column == GetColumnCount())
        return;                  // beside the columns
    int rowKey = first->rowKey;  // the owner may rebuild the rows while it handles the notification
    Notify(UM_LIST_MENU, rowKey, 0, 0);
    int chosen = m_pRowMenu->TrackPopup(0, this, point.x, cell.top);
    if (chosen < 0)
        return;  // dismissed: no entry was chosen, so there is no command
    HandleRowMenuChoice(rowKey, m_pRowMenu->GetItemText(chosen));
}

void CXListCtrl::OnLButtonDblClk(UINT /*flags*/, CPoint point)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    const XListCell* first = GetCell(hit.iItem, 0);
    // Reports the list-view index of the column. Default is not called, so the list view's own
    // double-click handling does not run.
    if (hit.iItem >= 0 && first != nullptr)
        Notify(UM_LIST_DBLCLK, first->rowKey, hit.iSubItem, 0);
}

// The pointer is captured by the list or its scroll bar, whichever it is over, so that leaving either is seen.
// The holder keeps the capture while the pointer stays over it: letting it go on every other move would make
// the capture come and go with each move, and a move that leaves the list right after a let-go goes unseen. The
// bar is found where it is on the screen (its window rectangle in the list's coordinates), beside the list.
void CXListCtrl::OnMouseMove(UINT /*flags*/, CPoint point)
{
    CWnd* target = nullptr;
    CRect rect;
    // The bar is tested before the list, so it wins where the two rectangles overlap. Its
    // rectangle is converted because point is in the list's client coordinates.
    if (m_pScrollBar && m_pScrollBar->IsWindow()) {
        m_pScrollBar->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (rect.PtInRect(point))
            target = m_pScrollBar.get();
    }
    GetClientRect(&rect);
    if (target == nullptr && rect.PtInRect(point))
        target = this;
    if (target == nullptr) {
        ReleaseCapture();
        return;
    }
    if (GetCapture() != target)
        target->SetCapture();
    Default();
}

bool CXListCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        bool editing = m_nEditRow >= 0 && m_nEditColumn >= 0;
        // Enter stores the text and Esc drops it. Returning true keeps the key from being
        // dispatched further.
        if (editing && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
            EndEdit(msg->wParam == VK_RETURN);
            return true;
        }
        // Swallowed only while no edit is open, since the edit needs its spaces.
        if (!editing && msg->wParam == VK_SPACE)
            return true;  // the space bar never toggles anything here
    }
    // The window test matters: lParam holds coordinates relative to the window that gets the
    // message, and only the list's own fit the column test.
    if (msg->message == WM_MOUSEMOVE && msg->hwnd == m_hWnd)
        ShowColumnTooltip(CPoint(msg->lParam));
    if (m_toolTip.IsWindow())
        m_toolTip.RelayEvent(msg);
    return CListCtrl::PreTranslateMessage(msg);
}

void CXListCtrl::ShowColumnTooltip(CPoint point)
{
    int hit = -1;
    for (int column = 0, count = GetColumnCount(); column < count && hit < 0; ++column) {
        CRect rect;  // row 0's cell, over the list's whole height
        if (GetCellRect(0, column, &rect) && point.x >= rect.left && point.x < rect.right)
            hit = column;
    }
    // Moves within one column stop here, so the tooltip text is set only when the pointer enters
    // another column.
    if (hit < 0 || hit == m_nLastTooltipColumn)
        return;
    m_nLastTooltipColumn = hit;
    if (const XListColumn* column = FindColumn(ColumnKeyFromIndex(hit)))
        SetTooltipText(column->tooltip);
}

void CXListCtrl::SetTooltipText(const wchar_t* text)
{
    if (text == nullptr)
        return;
    // The tooltip window is made on first use, and a failed creation is tried again at the next
    // call.
    if (!m_toolTip.IsWindow()) {
        if (!m_toolTip.Create(this))
            return;
        m_toolTip.Activate(true);
    }
    CRect client;
    GetClientRect(&client);
    CString shown(text);
    ReplaceNewlineEscapes(shown);
    // The list is registered once as tool 1; later calls only replace that tool's text.
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(this, shown, client, 1);
    m_toolTip.UpdateTipText(shown, this, 1);
    m_toolTip.Activate(true);
}

// Scrolling -----------------------------------------------------------------------------------------------------

void CXListCtrl::OnVScroll(UINT code, UINT pos, CWnd* /*scrollBar*/)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(SB_VERT, &info);
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        int position = static_cast<int>(pos);
        // Turns the distance in scroll positions into pixels: from position 4 to 7 with a row
        // height of 16 scrolls by 48.
        if (position != info.nPos)
            Scroll(CSize(0, (position - info.nPos) * m_nRowHeight));
    }
    if (code == SB_LINEDOWN && info.nPos >= info.nMax - static_cast<int>(info.nPage))
        return;  // already at the end
    Default();
}

BOOL CXListCtrl::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/)
{
    if (m_pScrollBar)
        m_pScrollBar->UpdateThumb();
    // Integer division drops partial notches: a delta of 240 gives two lines up, -120 one line
    // down, and 60 nothing.
    int steps = delta / WHEEL_DELTA;
    // Posted as scroll messages, so each step passes through OnVScroll.
    for (int i = 0; i < std::abs(steps); ++i)
        PostMessage(WM_VSCROLL, MAKEWPARAM(steps > 0 ? SB_LINEUP : SB_LINEDOWN, 0), 0);
    return TRUE;
}

// Row menu -----------------------------------------------------------------------------------------------------

void CXListCtrl::HandleRowMenuChoice(int rowKey, const CString& entry)
{
    if (entry.Compare(ENTRY_ASSIGN_APPLICATION) == 0) {
        CString path;
        if (!ChooseApplicationFile(path))
            return;
        wchar_t name[_MAX_FNAME] = L"", extension[_MAX_EXT] = L"";
        if (_wsplitpath_s(path, nullptr, 0, nullptr, 0, name, std::size(name), extension, std::size(extension)) != 0)
            return;
        CString shown;
        shown.Format(L"%s%s", name, extension);
        // The cell shows only the file name, such as app.exe, while the owner gets the full path.
        // The pointer leads to a local string, so a handler must copy what it wants to keep.
        SetCellText(rowKey, LCITEM_PROFILEEXE, shown);
        Notify(UM_LIST_CELLTEXT, rowKey, LCITEM_PROFILEEXE, reinterpret_cast<LPARAM>(path.GetString()));
        return;
    }
    if (entry.Compare(ENTRY_UNASSIGN_APPLICATION) == 0) {
        SetCellText(rowKey, LCITEM_PROFILEEXE, L"");
        // The column argument is a column key here, whereas the check and double-click
        // notifications pass a list-view index.
        Notify(UM_LIST_CELLTEXT, rowKey, LCITEM_PROFILEEXE, reinterpret_cast<LPARAM>(L""));
        const XListColumn* autoSwitch = FindColumn(LCITEM_AUTOSWITCH);
        // Looked up only after the notification, as the owner may have moved or removed the row;
        // an unknown key ends in a null cell and the return below.
        int row = FindRow(rowKey);
        XListCell* cell = autoSwitch != nullptr ? GetCell(row, autoSwitch->index) : nullptr;
        if (cell == nullptr)
            return;
        cell->check = 0;
        RedrawCell(LCITEM_AUTOSWITCH, row);
        // Sent even if the box was already clear.
        NotifyCheck(rowKey, autoSwitch->index, 0);
        return;
    }
    Notify(UM_LIST_MENUCMD, rowKey, 0, reinterpret_cast<LPARAM>(entry.GetString()));
}

// Writes path only when the dialog ends with OK; after a cancel the caller leaves cell and owner
// untouched.
bool CXListCtrl::ChooseApplicationFile(CString& path)
{
    // Modal to the list's top-level window, so the row cannot go away while the dialog is open.
    CFileDialog dialog(true, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, L"*.exe|*.exe||", this);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}
