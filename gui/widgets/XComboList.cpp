/*
 * Runs the dropped choice list of a combo cell: a popup window with a list box and a separate
 * scroll bar kept in step by hand. Create comes first, since it leads to OnCreate, which makes
 * both children. ShowList then gives the list box the focus and, on its first call, sizes
 * everything from the item height, item count and selection found there, so the list box should be
 * filled by then. Keys and mouse releases are caught in PreTranslateMessage, bar movement in
 * OnVScroll.
 */
#include "gui/widgets/XComboList.h"

#include <algorithm>

#include "gui/widgets/XListCtrl.h"
#include "gui/widgets/XListGeometry.h"

const UINT WM_XCOMBOLIST_VK_RETURN = RegisterWindowMessageW(L"WM_XCOMBOLIST_VK_RETURN");
const UINT WM_XCOMBOLIST_VK_ESCAPE = RegisterWindowMessageW(L"WM_XCOMBOLIST_VK_ESCAPE");
const UINT WM_XCOMBOLIST_KEYDOWN = RegisterWindowMessageW(L"WM_XCOMBOLIST_KEYDOWN");
const UINT WM_XCOMBOLIST_LBUTTONUP = RegisterWindowMessageW(L"WM_XCOMBOLIST_LBUTTONUP");

namespace {

constexpr DWORD POPUP_STYLE = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL;  // 0x90A00000
constexpr DWORD LIST_STYLE = WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT;     // 0x50000100
constexpr DWORD BAR_STYLE = WS_CHILD | WS_VISIBLE | SBS_VERT;                  // 0x50000001
constexpr int BAR_WIDTH = 11;

}  // namespace

bool CXComboList::Create(const CRect& rect)
{
    return CreateEx(0, nullptr, L"", POPUP_STYLE, rect.left, rect.top, rect.Width(), rect.Height(), HwndOf(m_pOwner),
                    nullptr);
}

int CXComboList::OnCreate(CREATESTRUCTW* cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    CRect none;
    if (!m_list.Create(LIST_STYLE, none, this, 1) || !m_scrollBar.Create(BAR_STYLE, none, this, 2))
        return -1;
    HFONT font = m_pOwner != nullptr ? m_pOwner->GetFont() : nullptr;
    m_list.SetFont(font, false);
    m_scrollBar.SetFont(font, false);
    return 0;
}

void CXComboList::OnDestroy()
{
    m_list.DestroyWindow();
    Default();
}

void CXComboList::ShowList()
{
    if (!m_list.IsWindow())
        return;
    m_list.SetFocus();
    if (!m_bFirstShow)
        return;
    m_bFirstShow = false;
    // At least 1, because the height is a divisor below and LB_ERR is -1.
    int itemHeight = std::max(m_list.GetItemHeight(0), 1);
    CRect window;
    GetWindowRect(&window);
    // Counted before the window is trimmed: a height of 100 with 16-pixel items gives 6 whole rows
    // and a list box 96 pixels high.
    int rows = window.Height() / itemHeight;
    SetWindowPos(nullptr, 0, 0, window.Width(), ComboPopupTrimmedHeight(itemHeight, window.Height()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    CRect listRect(client.left + 1, client.top + 1, client.right - BAR_WIDTH, client.top + 1 + itemHeight * rows);
    m_list.MoveWindow(&listRect);
    m_list.BringWindowToTop();
    m_scrollBar.MoveWindow(listRect.right, listRect.top, BAR_WIDTH, listRect.Height());
    int selection = m_list.GetCurSel();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = ScrollMaximum();
    info.nPage = static_cast<UINT>(rows);
    info.nPos = std::max(selection, 0);
    m_scrollBar.SetScrollInfo(&info);
    // Keeps one item above the selection in view: selection 5 puts item 4 on top, no selection
    // (-1) puts item 0 there.
    m_list.SetTopIndex(std::max(selection - 1, 0));
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

int CXComboList::ScrollMaximum() const
{
    int count = m_list.GetCount();
    return count < 0 ? 1 : count;
}

void CXComboList::SendToOwner(UINT msg)
{
    if (m_pOwner != nullptr && m_pOwner->IsWindow())
        m_pOwner->SendMessage(msg, 0, 0);
}

bool CXComboList::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        // The owner hears of the key before the list box acts on it, as dispatch follows this
        // function.
        if (FilterKey(static_cast<UINT>(msg->wParam)))
            return false;  // the list box still gets the key
    } else if (msg->message == WM_LBUTTONUP) {
        SendToOwner(WM_XCOMBOLIST_LBUTTONUP);
    }
    return CWnd::PreTranslateMessage(msg);
}

// Reports Enter, Esc and the keys that move the selection; true when the key was one of them.
bool CXComboList::FilterKey(UINT key)
{
    if (key == VK_RETURN) {
        SendToOwner(WM_XCOMBOLIST_VK_RETURN);
        return true;
    }
    if (key == VK_ESCAPE) {
        SendToOwner(WM_XCOMBOLIST_VK_ESCAPE);
        return true;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    m_scrollBar.GetScrollInfo(&info);
    int maximum = ScrollMaximum();
    int selection = m_list.GetCurSel();
    int position = ComboKeyPosition(key, selection, static_cast<int>(info.nPage), maximum);
    if (position < 0 && key >= 'A' && key <= 'Z') {
        wchar_t letter[2] = {static_cast<wchar_t>(key), 0};
        // Letter key codes equal the capital letters, so the key itself is the search prefix. The
        // search starts after the given item and wraps, so pressing a letter again steps to the
        // next match; without a selection, item 0 is tried last.
        int found = m_list.FindString(std::max(selection, 0), letter);
        position = found >= 0 ? found : -1;
    }
    if (position < 0)
        return false;
    SendToOwner(WM_XCOMBOLIST_KEYDOWN);
    m_scrollBar.SetScrollPos(std::clamp(position, 0, maximum));
    return true;
}

void CXComboList::OnLButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    SendToOwner(WM_XCOMBOLIST_LBUTTONUP);
    Default();
}

void CXComboList::OnKillFocus(CWnd* /*newWnd*/)
{
    Default();
    // The first two losses are let pass; the count runs on across ShowList calls.
    if (++m_nFocusLosses >= 3)
        SendToOwner(WM_XCOMBOLIST_VK_ESCAPE);
}

void CXComboList::OnVScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    if (scrollBar == nullptr || scrollBar->m_hWnd != m_scrollBar.m_hWnd) {
        Default();
        return;
    }
    // The list box scrolls itself by the same code; the bar is a separate control and has to be
    // moved to match.
    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE | SIF_POS;
    m_scrollBar.GetScrollInfo(&info);
    int maximum = ScrollMaximum();
    int position = info.nPos;
    int page = static_cast<int>(info.nPage);
    switch (code) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = maximum; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = static_cast<int>(pos); break;
    default: return;
    }
    // With 20 items and a page of 6, paging down from 17 gives 23, which is held at 20.
    m_scrollBar.SetScrollPos(std::clamp(position, 0, maximum));
}
