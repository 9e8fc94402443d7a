// CXListCtrl: combo cells (their popup list and its timers) and the end of an in-place edit.
#include "gui/widgets/XListCtrl.h"

#include "gui/widgets/XComboList.h"
#include "gui/widgets/XListEdit.h"
#include "gui/widgets/XListGeometry.h"
#include "gui/widgets/XListNotify.h"

namespace {

constexpr UINT_PTR TIMER_COMBO = 1;            // 100 ms while a combo cell is dropped
constexpr UINT_PTR TIMER_COMBO_CHOSEN = 3;     // 50 ms after Enter or a click in the popup
constexpr UINT_PTR TIMER_COMBO_MOVED = 4;      // 50 ms after a key moved the popup's selection
constexpr UINT_PTR TIMER_COMBO_CANCELLED = 5;  // after Esc: the popup goes without a choice

}  // namespace

void CXListCtrl::ClickComboCell(int row, int column, CPoint point)
{
    DestroyComboList();
    CRect rect;
    XListCell* cell = GetCell(row, column);
    if (!GetCellRect(row, column, &rect) || cell == nullptr || !IsOnComboButton(rect, point.x))
        return;
    cell->dropped = true;
    m_bComboActive = true;
    m_nComboRow = row;
    m_nComboColumn = column;
    RedrawCell(ColumnKeyFromIndex(column), row);  // drawing the dropped cell opens its list
    SetTimer(TIMER_COMBO, 100);
}

void CXListCtrl::OpenComboList(CDC& dc, int row, int column, const CRect& cell)
{
    XListCell* record = GetCell(row, column);
    CRect screen = cell;
    ClientToScreen(&screen);
    auto list = std::make_unique<CXComboList>(this);
    m_rcComboList = ComboPopupRect(screen, record->visibleChoices);
    if (!list->Create(m_rcComboList))
        return;  // the cell stays dropped without a list; timer 1 closes it
    m_pComboList = std::move(list);
    m_strComboText.Empty();
    if (m_comboFont.GetSafeHandle() == nullptr) {
        LOGFONTW font{};
        if (::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font))
            m_comboFont.CreateFontIndirect(&font);
    }
    m_pComboList->m_list.SetFont(m_comboFont, false);
    if (record->choices != nullptr)
        for (const CString& choice : *record->choices)
            if (!choice.IsEmpty())
                m_pComboList->m_list.AddString(choice);
    CString text = GetItemText(row, column);
    int index = text.IsEmpty() ? 0 : m_pComboList->m_list.FindStringExact(-1, text);
    if (index < 0)
        index = 0;
    m_pComboList->m_list.SetCurSel(index);
    m_strComboText = m_pComboList->m_list.GetText(index);
    if (text.IsEmpty() && !m_strComboText.IsEmpty())
        SetItemText(row, column, m_strComboText);  // drawn right here; no second paint needed
    m_pComboList->ShowList();
}

// The popup's selected text becomes the text of the dropped cell.
void CXListCtrl::StoreComboChoice()
{
    const XListCell* first = GetCell(m_nComboRow, 0);
    if (!m_pComboList || first == nullptr)
        return;
    int selection = m_pComboList->m_list.GetCurSel();
    if (selection < 0)
        return;
    // The row is known by its index; its key names it to SetCellText.
    SetCellText(first->rowKey, ColumnKeyFromIndex(m_nComboColumn), m_pComboList->m_list.GetText(selection));
}

void CXListCtrl::DestroyComboList()
{
    if (!m_pComboList)
        return;
    std::unique_ptr<CXComboList> list = std::move(m_pComboList);
    list->DestroyWindow();
}

void CXListCtrl::CloseComboCell()
{
    static bool closing = false;  // redrawing may bring the pointer test back here
    if (closing)
        return;
    closing = true;
    XListCell* cell = GetCell(m_nComboRow, m_nComboColumn);
    if (m_bComboActive && cell != nullptr) {
        cell->dropped = false;
        RedrawCell(ColumnKeyFromIndex(m_nComboColumn), m_nComboRow);
    }
    m_bComboActive = false;
    closing = false;
}

void CXListCtrl::OnTimer(UINT_PTR id)
{
    switch (id) {
    case TIMER_COMBO: {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (m_bComboActive && !m_rcComboButton.PtInRect(cursor))
            CloseComboCell();
        else if (m_pComboList)
            m_pComboList->ShowList();
        else
            KillTimer(TIMER_COMBO);
        return;
    }
    case TIMER_COMBO_CHOSEN:
        KillTimer(id);
        // The cell closes before its new text is drawn, or the redraw would drop it open again.
        CloseComboCell();
        StoreComboChoice();
        DestroyComboList();
        return;
    case TIMER_COMBO_MOVED:
        KillTimer(id);
        StoreComboChoice();
        return;
    case TIMER_COMBO_CANCELLED:
        KillTimer(id);
        CloseComboCell();
        DestroyComboList();
        return;
    default: Default();
    }
}

bool CXListCtrl::OnUserMessage(UINT msg, WPARAM /*wp*/, LPARAM /*lp*/, LRESULT& result)
{
    result = 0;
    if (msg == WM_XCOMBOLIST_VK_ESCAPE) {
        // The popup is sending this from its own handler: it goes a moment later, not now.
        KillTimer(TIMER_COMBO);
        SetTimer(TIMER_COMBO_CANCELLED, 10);
        return true;
    }
    if (msg == WM_XCOMBOLIST_VK_RETURN || msg == WM_XCOMBOLIST_LBUTTONUP) {
        KillTimer(TIMER_COMBO);
        SetTimer(TIMER_COMBO_CHOSEN, 50);
        return true;
    }
    if (msg == WM_XCOMBOLIST_KEYDOWN) {
        SetTimer(TIMER_COMBO_MOVED, 50);
        return true;
    }
    return false;
}

void CXListCtrl::EndEdit(bool commit)
{
    ReleaseCapture();
    if (m_nEditRow < 0 || m_nEditRow >= GetItemCount() || m_nEditColumn < 0 || !m_pEdit || !m_pEdit->IsWindow())
        return;
    CString text = m_pEdit->GetWindowText();
    const XListCell* first = GetCell(m_nEditRow, 0);
    if (commit && first != nullptr && text.Compare(GetItemText(m_nEditRow, m_nEditColumn)) != 0) {
        SetItemText(m_nEditRow, m_nEditColumn, text);
        Notify(UM_LIST_EDITDONE, first->rowKey, m_nEditColumn, reinterpret_cast<LPARAM>(text.GetString()));
    }
    m_pEdit->ShowWindow(SW_HIDE);
    m_nEditRow = m_nEditColumn = -1;
    Invalidate();
}
