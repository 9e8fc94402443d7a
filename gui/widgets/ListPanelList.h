// CListPanelList: the owner-drawn list inside a popup list (CListPanel). It follows the row under the pointer
// (the hot row), opens a nested popup for an entry with a sub-list, and ends the popup LISTPANEL_END_DELAY after
// a click by posting UM_LISTPANEL_END to it. CListPanelStatic is its embedded variant.
//
// Rows carry their entry's index as item data (the list never reorders the vector, also when sorted), and that
// index is what the list reports. The list paints itself into a memory picture: its background (PaintBackground),
// then its rows through the list view's own owner drawing (DrawRow); Paint does the same into any DC.
#pragma once

#include <memory>
#include <vector>

#include "gui/GUIListEntry.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/ListPanelLook.h"
#include "platform/ListCtrl.h"

class CListPanel;
class CVScrollBar;

constexpr UINT_PTR LISTPANEL_TIMER_ID = 1;
constexpr UINT LISTPANEL_END_DELAY = 250;
constexpr DWORD LISTPANEL_LIST_STYLE =
    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER;  // 0x50004405

class CListPanelList : public CListCtrl {
public:
    CListPanelList(std::vector<GUIListEntry>* entries, const ListPanelLook& look);
    ~CListPanelList() override;

    // The popup's list at rect of the panel; it takes the mouse capture.
    bool Create(CListPanel* panel, bool sorted, const CRect& rect);
    // Refills the rows from entries (nothing for null).
    void SetEntries(std::vector<GUIListEntry>* entries);
    // Flags each entry whose sub-list has no entries (a disabled row).
    void MarkEmptySubLists();
    void SetTooltipText(const wchar_t* text, bool activate);

    // The row under a point of the client area; the last that contains it, -1 when none.
    int RowAt(CPoint point) const;
    // The entry index of a row; -1 for none.
    int EntryOfRow(int row) const;
    const GUIListEntry* EntryAtRow(int row) const;
    // The strip right of the list where its scroll bar stands.
    bool PtInScrollStrip(int x, int y) const;
    void Paint(CDC& dc);

    bool PreTranslateMessage(MSG* msg) override;

    std::vector<GUIListEntry>* m_pEntries;  // the opener's; not owned
    CListPanel* m_pPanel = nullptr;         // not owned; null for an embedded list
    CVScrollBar* m_pScrollBar = nullptr;    // owned
    bool m_bClicked = false;
    int m_nRowHeight = 15;  // pixels of one scroll step
    int m_nHotRow = -1;
    int m_nSubChoice = -1;
    bool m_bSorted = false;
    CItemTooltip m_toolTip;
    CString m_strTooltip;
    ListPanelLook m_look;

protected:
    // The list view with its single column, font and text colour; shared by both variants.
    bool CreateListWindow(CWnd* parent, const CRect& rect, bool withScrollBar, int columnWidth);
    bool CreateScrollBar(CWnd* parent, const CRect& rect, COLORREF back, COLORREF border);
    void MeasureRowHeight();
    // Makes the row under point the hot row unless it is disabled; repaints on a change.
    void TrackHotRow(CPoint point);
    // The tooltip text for a row: its entry's second text, else the list's own; emptyFallsBack: the list's own
    // text also when it is empty (activated).
    void ShowRowTooltip(int row, bool emptyFallsBack);

    virtual void PaintBackground(CDC& dc);
    virtual void DrawRow(CDC& dc, int row, CRect rect, bool selected);

    bool OnReflectDrawItem(DRAWITEMSTRUCT* item) override;
    bool OnReflectMeasureItem(MEASUREITEMSTRUCT* item) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT ch, UINT repeat, UINT flags) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
    void OnDestroy() override;
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;

    int m_nTooltipRow = -1;  // the row the tooltip was last set for

private:
    void OpenSubList();
    void RefreshThumb();
};
