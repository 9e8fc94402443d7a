/*
 * Owner-draws a list view over a shared vector of entries and turns mouse and focus events into
 * one choice. Each row carries its entry's index as item data, so sorting moves rows while a
 * choice still names an entry; EntryOfRow and EntryAtRow do the conversion. A press first runs the
 * row's sub-list, if any, then starts a timer whose handler posts the result to the popup, which
 * destroys the list. The skinned scroll bar is a separate window beside the list, and its thumb
 * has to be refreshed when the list scrolls.
 */
#include "gui/widgets/ListPanelList.h"

#include <algorithm>
#include <cwchar>

#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/ListEntries.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/VScrollBar.h"
#include "gui/widgets/WidgetText.h"
#include "platform/CommonControls.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

namespace {

constexpr UINT ROW_TEXT_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr UINT SCROLL_BAR_ID = 0xFFFF;

// The first two values are the entry indices stored with the rows, the third is the vector's
// address. Order ignores letter case and uses the untranslated text, so the rows may look unsorted
// in another language.
int CALLBACK CompareEntries(LPARAM first, LPARAM second, LPARAM entries)
{
    const auto& list = *reinterpret_cast<const std::vector<GUIListEntry>*>(entries);
    return _wcsicmp(list[first].text.GetString(), list[second].text.GetString());
}

}  // namespace

CListPanelList::CListPanelList(std::vector<GUIListEntry>* entries, const ListPanelLook& look)
    : m_pEntries(entries), m_look(look)
{
}

CListPanelList::~CListPanelList()
{
    // Destroyed here, while this class's handlers still run, so that OnDestroy can release the
    // capture and delete the bar. The delete below covers a bar whose list window was never
    // created.
    DestroyWindow();
    delete m_pScrollBar;
}

bool CListPanelList::CreateScrollBar(CWnd* parent, const CRect& rect, COLORREF back, COLORREF border)
{
    m_pScrollBar = new CVScrollBar(m_look.scrollWidth, this);
    m_pScrollBar->SetBitmaps(m_look.vscroll);
    // The bar takes the right edge of the rectangle: with right 200 and a bar width of 16 it
    // covers 184 to 200, and the list ends at 184.
    CRect bar(rect.right - m_look.scrollWidth, rect.top, rect.right, rect.bottom);
    bool created = m_pScrollBar->Create(L"", VSCROLL_STYLE, bar, parent, SCROLL_BAR_ID);
    m_pScrollBar->m_crBack = back;
    m_pScrollBar->m_crLine = border;
    return created;
}

bool CListPanelList::CreateListWindow(CWnd* parent, const CRect& rect, bool withScrollBar, int columnWidth)
{
    int scrollWidth = withScrollBar ? m_look.scrollWidth : 0;
    DWORD style = LISTPANEL_LIST_STYLE | (withScrollBar ? 0 : LVS_NOSCROLL);
    CRect list(rect.left, rect.top, rect.right - scrollWidth, rect.bottom);
    if (!CListCtrl::Create(style, list, parent, 0))
        return false;
    InitializeFlatScrollBars(m_hWnd);
    EnableFlatScrollBar(m_hWnd, SB_BOTH, ESB_DISABLE_BOTH);
    if (m_look.font != nullptr)
        SetFont(*m_look.font, false);
    SetTextColor(m_look.text);
    InsertColumn(0, L"", LVCFMT_LEFT, columnWidth);
    // There are no rows yet, so this uses the font's height; SetEntries measures again once rows
    // exist.
    MeasureRowHeight();
    return true;
}

bool CListPanelList::Create(CListPanel* panel, bool sorted, const CRect& rect)
{
    m_pPanel = panel;
    m_bSorted = sorted;
    int count = m_pEntries != nullptr ? static_cast<int>(m_pEntries->size()) : 0;
    // A bar needs more entries than whole rows fit, and more than five of them. If rows were 20
    // pixels high, a height of 100 would fit 5: six entries get a bar, five do not.
    bool wantsBar = rect.Height() / LIST_ROW_HEIGHT < count && count > 5 && m_look.scrollWidth > 0;
    if (wantsBar && !CreateScrollBar(panel, rect, m_look.back, m_look.border)) {
        delete m_pScrollBar;
        m_pScrollBar = nullptr;
    }
    // A zero width gives the whole rectangle to the list.
    if (m_pScrollBar == nullptr)
        m_look.scrollWidth = 0;
    CRect client(0, 0, rect.Width() - m_look.scrollWidth, rect.Height());
    if (!CreateListWindow(panel, rect, m_pScrollBar != nullptr, client.Width()))
        return false;
    SetEntries(m_pEntries);
    // With the capture, the list also gets mouse moves and presses outside its client area, which
    // is how it notices the pointer over the scroll bar.
    SetCapture();
    return true;
}

void CListPanelList::MeasureRowHeight()
{
    // One scroll step is one row: the row's real height when there is one, else the font's height + 1.
    CRect row;
    if (GetItemCount() > 0 && GetItemRect(0, &row, LVIR_BOUNDS) && row.Height() > 0) {
        m_nRowHeight = row.Height();
        return;
    }
    LOGFONTW font{};
    CFont* used = m_look.font;
    // lfHeight may be negative: -13 gives a step of 14. A height of 0 leaves the previous step
    // unchanged.
    if (used != nullptr && used->GetLogFont(&font) && std::abs(font.lfHeight) + 1 > 1)
        m_nRowHeight = std::abs(font.lfHeight) + 1;
}

void CListPanelList::SetEntries(std::vector<GUIListEntry>* entries)
{
    if (entries == nullptr)
        return;
    // Set before the rows change, because drawing looks each row's entry up through it.
    m_pEntries = entries;
    DeleteAllItems();
    for (size_t i = 0; i < entries->size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>((*entries)[i].text.GetString());
        // The index is stored before sorting, so after it row 0 may hold entry 4, for example.
        item.lParam = static_cast<LPARAM>(i);
        InsertItem(&item);
    }
    if (m_bSorted)
        SortItems(CompareEntries, reinterpret_cast<DWORD_PTR>(entries));
    MeasureRowHeight();
    Invalidate();
}

void CListPanelList::MarkEmptySubLists()
{
    if (m_pEntries == nullptr)
        return;
    // This writes into the opener's entries. Those without a sub-list keep their flag; for the
    // others an earlier flag is overwritten.
    for (GUIListEntry& entry : *m_pEntries)
        if (CListPanelItem* subList = SubListOf(entry))
            entry.flag = subList->m_entries.empty() ? 1 : 0;
}

int CListPanelList::EntryOfRow(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return -1;
    return static_cast<int>(GetItemData(row));
}

const GUIListEntry* CListPanelList::EntryAtRow(int row) const
{
    int entry = EntryOfRow(row);
    // The check also covers rows that outlast a shortened vector. The returned pointer holds only
    // until the vector changes.
    if (m_pEntries == nullptr || entry < 0 || entry >= static_cast<int>(m_pEntries->size()))
        return nullptr;
    return &(*m_pEntries)[entry];
}

int CListPanelList::RowAt(CPoint point) const
{
    int found = -1;
    for (int row = 0; row < GetItemCount(); ++row) {
        CRect bounds;
        if (GetItemRect(row, &bounds, LVIR_BOUNDS) && bounds.PtInRect(point))
            found = row;
    }
    return found;
}

bool CListPanelList::PtInScrollStrip(int x, int y) const
{
    if (m_pScrollBar == nullptr)
        return false;
    CRect client;
    GetClientRect(&client);
    // The bar lies outside the list's client area, so the strip starts at its right edge: with a
    // client width of 184 and a bar of 16, x from 184 to 199 is inside.
    CRect strip(client.right, client.top, client.right + m_look.scrollWidth, client.bottom);
    return strip.PtInRect(CPoint(x, y));
}

void CListPanelList::TrackHotRow(CPoint point)
{
    int row = RowAt(point);
    if (row == m_nHotRow)
        return;
    const GUIListEntry* entry = EntryAtRow(row);
    if (row >= 0 && (entry == nullptr || entry->flag != 0))
        return;  // a disabled row never becomes hot: the previous one stays
    // Off the rows this is -1, which removes the highlight and makes a click there end the popup
    // without a choice.
    m_nHotRow = row;
    Invalidate(false);
}

void CListPanelList::OnMouseMove(UINT, CPoint point)
{
    // After a press the hot row is frozen until the timer has reported it.
    if (m_bClicked)
        return;
    if (PtInScrollStrip(point.x, point.y)) {
        // While the list holds the capture the bar gets no mouse input, so the capture is handed
        // over.
        m_pScrollBar->SetCapture();
        return;
    }
    TrackHotRow(point);
}

void CListPanelList::OpenSubList()
{
    const GUIListEntry* entry = EntryAtRow(m_nHotRow);
    CListPanelItem* subList = entry != nullptr ? SubListOf(*entry) : nullptr;
    if (subList == nullptr || subList->m_entries.empty())
        return;
    CRect row;
    if (!GetItemRect(m_nHotRow, &row, LVIR_BOUNDS))
        return;
    int rows = std::min(static_cast<int>(subList->m_entries.size()), 5);
    // At most five rows are shown: eight entries with rows of 18 pixels and a border of 2 give 18
    // * 5 + 4 = 94.
    int height = row.Height() * rows + 2 * subList->m_nBorderWidth;
    m_nSubChoice = subList->TrackPopup(height, this, row.right, row.top);
    (void)subList->SetCurSel(m_nSubChoice);
}

void CListPanelList::OnLButtonDown(UINT, CPoint point)
{
    if (PtInScrollStrip(point.x, point.y) || m_bClicked)
        return;
    // A press on a disabled row chooses nothing: the hot row is still the one the pointer left.
    int row = RowAt(point);
    const GUIListEntry* entry = EntryAtRow(row);
    if (row >= 0 && (entry == nullptr || entry->flag != 0))
        return;
    // TrackPopup is modal, so the nested choice is known before the timer starts and the end
    // message can carry it.
    OpenSubList();
    m_bClicked = true;
    SetTimer(LISTPANEL_TIMER_ID, LISTPANEL_END_DELAY);
}

void CListPanelList::OnLButtonUp(UINT flags, CPoint point)
{
    if (!PtInScrollStrip(point.x, point.y))
        CListCtrl::OnLButtonUp(flags, point);
}

void CListPanelList::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of a double click is a press like the first.
    OnLButtonDown(flags, point);
}

void CListPanelList::OnRButtonDown(UINT, CPoint)
{
    // A right press closes the popup without a choice, by the same timer as a left press.
    m_nHotRow = -1;
    m_nSubChoice = -1;
    SetTimer(LISTPANEL_TIMER_ID, LISTPANEL_END_DELAY);
}

void CListPanelList::OnTimer(UINT_PTR id)
{
    if (id != LISTPANEL_TIMER_ID) {
        CListCtrl::OnTimer(id);
        return;
    }
    // Without a popup nothing is posted below, and the list simply accepts presses again.
    m_bClicked = false;
    KillTimer(LISTPANEL_TIMER_ID);
    // Posted, not sent: the popup deletes this list on receipt, so the handler must have returned
    // by then.
    if (m_pPanel != nullptr)
        m_pPanel->PostMessage(UM_LISTPANEL_END, static_cast<WPARAM>(m_nSubChoice), EntryOfRow(m_nHotRow));
}

void CListPanelList::OnKillFocus(CWnd* newWnd)
{
    CListCtrl::OnKillFocus(newWnd);
    if (m_pPanel == nullptr)
        return;
    // While a sub-list opens, its own popup takes the focus.
    const GUIListEntry* entry = EntryAtRow(m_nHotRow);
    if (entry != nullptr && SubListOf(*entry) != nullptr)
        return;
    // Cleared so that a timer still running reports no choice either.
    m_nHotRow = -1;
    m_nSubChoice = -1;
    m_pPanel->PostMessage(UM_LISTPANEL_END, 0, -1);
}

void CListPanelList::RefreshThumb()
{
    if (m_pScrollBar != nullptr)
        m_pScrollBar->UpdateThumb();
}

void CListPanelList::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    RefreshThumb();
    // The right arrow is withheld because a list view answers it by scrolling sideways.
    if (ch != VK_RIGHT)
        CListCtrl::OnKeyDown(ch, repeat, flags);
}

void CListPanelList::OnKeyUp(UINT ch, UINT repeat, UINT flags)
{
    RefreshThumb();
    if (ch != VK_RIGHT)
        CListCtrl::OnKeyUp(ch, repeat, flags);
}

BOOL CListPanelList::OnMouseWheel(UINT, short delta, CPoint)
{
    if (m_pScrollBar == nullptr)
        return FALSE;
    RefreshThumb();
    // A delta of 240 posts two line-ups and -120 one line-down; 60 divides to 0 and moves nothing.
    int steps = delta / WHEEL_DELTA;
    for (int i = 0; i < std::abs(steps); ++i)
        PostMessage(WM_VSCROLL, steps > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return TRUE;
}

void CListPanelList::OnVScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    SCROLLINFO info{sizeof(info), SIF_ALL};
    bool readable = GetScrollInfo(SB_VERT, &info) != FALSE;
    // Positions count rows but Scroll takes pixels: from 3 to 7 with rows of 18 pixels it scrolls
    // by 72.
    if (readable && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) && static_cast<int>(pos) != info.nPos)
        Scroll(CSize(0, (static_cast<int>(pos) - info.nPos) * m_nRowHeight));
    if (readable && code == SB_LINEDOWN && info.nPos >= CVScrollBar::ScrollRange(info))
        return;
    CListCtrl::OnVScroll(code, pos, scrollBar);
    // The thumb follows every scroll, not only the next key or wheel turn.
    if (code != SB_ENDSCROLL)
        RefreshThumb();
}

void CListPanelList::OnDestroy()
{
    // The capture may have passed to the bar or another window, and must not be taken from it.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    delete m_pScrollBar;
    // Cleared because the destructor deletes the pointer again after the window is gone.
    m_pScrollBar = nullptr;
    CListCtrl::OnDestroy();
}

void CListPanelList::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    // The skinned bar stands in for the system one: the list view keeps its scroll information (which the bar
    // reads) but gets no room for its own bars.
    ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
    CListCtrl::OnNcCalcSize(calcValidRects, params);
}

bool CListPanelList::OnReflectMeasureItem(MEASUREITEMSTRUCT* item)
{
    // Create divides by the same height when it decides whether a bar is needed.
    item->itemHeight = LIST_ROW_HEIGHT;
    return true;
}

bool CListPanelList::OnReflectDrawItem(DRAWITEMSTRUCT* item)
{
    CDCHandle dc(item->hDC);
    DrawRow(dc, static_cast<int>(item->itemID), item->rcItem, (item->itemState & ODS_SELECTED) != 0);
    return true;
}

void CListPanelList::DrawRow(CDC& dc, int row, CRect rect, bool selected)
{
    const GUIListEntry* entry = EntryAtRow(row);
    if (entry == nullptr)
        return;
    COLORREF text = m_look.text;
    COLORREF back = m_look.back;
    // Disabled comes first, so such a row keeps its colours even when selected.
    if (entry->flag == 1) {
        text = m_look.textDisabled;
        back = m_look.backDisabled;
    } else if (row == m_nHotRow || selected || (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) {
        text = m_look.textHi;
        back = m_look.backHi;
    }
    // Filled before the margins are taken off, so the colour spans the whole row and only the text
    // is inset.
    dc.FillSolidRect(&rect, back);
    rect.top += 1;
    rect.left += m_look.leftMargin;
    rect.right -= m_look.rightMargin;
    int mode = dc.SetBkMode(TRANSPARENT);
    COLORREF oldColor = dc.SetTextColor(text);
    HGDIOBJ oldFont = m_look.font != nullptr ? dc.SelectObject(m_look.font->GetSafeHandle()) : nullptr;
    // Translated only for drawing; the entry keeps the original text that searches and sorting
    // compare.
    dc.DrawText(TranslateText(entry->text.GetString()), &rect, ROW_TEXT_FORMAT);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
    // The same DC may serve further rows, so its colour, mode and font are put back.
    dc.SetTextColor(oldColor);
    dc.SetBkMode(mode);
}

void CListPanelList::PaintBackground(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_look.back);
}

void CListPanelList::Paint(CDC& dc)
{
    PaintBackground(dc);
    // The list view draws its rows through the owner drawing above, into this DC.
    SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
}

void CListPanelList::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&paint) || !picture.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    // Rows and background are composed in memory and copied at once, which avoids flicker.
    CSelectGuard select(memory, picture.GetSafeHandle());
    Paint(memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

void CListPanelList::SetTooltipText(const wchar_t* text, bool activate)
{
    if (text == nullptr)
        return;
    SetItemTooltip(text, m_toolTip, *this);
    // This comes after SetItemTooltip because that call activates the tooltip, which would undo a
    // request to keep it off.
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.Activate(activate);
}

void CListPanelList::ShowRowTooltip(int row, bool emptyFallsBack)
{
    const GUIListEntry* entry = EntryAtRow(row);
    if (entry == nullptr)
        return;
    // Remembered so that moves within one row do not set the text again. An enabled row's own text
    // goes first, then the list's text; with neither, the tooltip is switched off unless
    // emptyFallsBack is set.
    m_nTooltipRow = row;
    if (entry->flag == 0 && !entry->text2.IsEmpty())
        SetTooltipText(entry->text2.GetString(), true);
    else if (!m_strTooltip.IsEmpty() || emptyFallsBack)
        SetTooltipText(m_strTooltip.GetString(), true);
    else
        SetTooltipText(L"", false);
}

bool CListPanelList::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEMOVE && m_pEntries != nullptr && !m_pEntries->empty()) {
        // msg->pt is in screen coordinates, while RowAt expects client ones.
        CPoint point(msg->pt);
        ScreenToClient(&point);
        int row = RowAt(point);
        if (row >= 0 && row != m_nTooltipRow)
            ShowRowTooltip(row, false);
        // Relayed after the text was updated, so the tooltip reacts to this move with the new
        // row's text.
        if (m_toolTip.m_hWnd != nullptr)
            m_toolTip.RelayEvent(msg);
    }
    return CListCtrl::PreTranslateMessage(msg);
}
