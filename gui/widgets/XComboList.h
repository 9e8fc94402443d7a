// CXComboList: the popup list of a dropped combo cell of the report list: a list box of the cell's choices and
// a narrow scroll bar. It reports to its owner list through four registered messages (wParam and lParam 0):
// Enter, Esc (also the third loss of the focus), a key that moved the selection, and a mouse press.
#pragma once

#include "platform/ListBox.h"
#include "platform/ScrollBar.h"
#include "platform/Wnd.h"

class CXListCtrl;

extern const UINT WM_XCOMBOLIST_VK_RETURN;
extern const UINT WM_XCOMBOLIST_VK_ESCAPE;
extern const UINT WM_XCOMBOLIST_KEYDOWN;
extern const UINT WM_XCOMBOLIST_LBUTTONUP;

class CXComboList : public CWnd {
public:
    explicit CXComboList(CXListCtrl* owner) : m_pOwner(owner) {}
    ~CXComboList() override = default;

    // A visible popup over rect (screen coordinates), owned by the list.
    bool Create(const CRect& rect);
    // Gives the list box the focus; the first time also fits the window to whole rows and sets the scroll bar.
    void ShowList();

    bool PreTranslateMessage(MSG* msg) override;

    CListBox m_list;
    CScrollBar m_scrollBar;
    CXListCtrl* m_pOwner;  // not owned
    int m_nFocusLosses = 0;
    bool m_bFirstShow = true;

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    void OnDestroy() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;

private:
    void SendToOwner(UINT msg);
    int ScrollMaximum() const;
    bool FilterKey(UINT key);
};
