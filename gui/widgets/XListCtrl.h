// CXListCtrl: the skinned report list (layout element LISTCTRL). Rows of cells under a self-painted header,
// inside a frame panel and beside an optional skinned scroll bar. Columns are known by column keys (the
// LCITEM_* ids), rows by the row key given at insertion (a new row's key is its position). Each row owns its
// cells (XListRow, the row's item data); deleting a row frees them. A check-box column toggles its boxes, or
// with "exclusive" acts like radio buttons. A right click opens the row menu, whose built-in entries
// "$AssignApplication" and "$UnassignApplication" link an executable to the row's column key 3.
//
// Notifications go to the owner window (the window the list was created on), see XListNotify.h. Combo and
// progress cells, bold text and the in-place edit exist for callers that set those cell fields.
#pragma once

#include <map>
#include <memory>

#include "gui/base/GUIItem.h"
#include "gui/widgets/SkinRecords.h"
#include "gui/widgets/VScrollBarMyMy.h"
#include "gui/widgets/XHeaderCtrl.h"
#include "gui/widgets/XListCell.h"
#include "platform/ListCtrl.h"
#include "platform/ToolTipCtrl.h"

class CGenericPanel;
class CListPanelItem;
class CXComboList;
class CXListEdit;

class CXListCtrl : public CListCtrl, public CGUIItem {
public:
    static constexpr int MAX_COLUMNS = 10;

    CXListCtrl();
    ~CXListCtrl() override;

    // The frame over rect in page (with picture as its frame when given), and the list in the frame's inner
    // rectangle less the scroll bar's width at the right; the owner of the notifications is page. With a header
    // (no LVS_NOCOLUMNHEADER in style) the header is painted by m_header. The scroll bar (null for none, its
    // pictures set) is created beside the list, serving it. The result is whether the list window was made.
    bool Create(CWnd* page, DWORD style, UINT id, const CRect& rect, const StateBitmaps* picture, int borderWidth,
                std::unique_ptr<CVScrollBarMyMy> scrollBar);

    // -1 when the key is already there, MAX_COLUMNS exist, or key or type is -1; else the list-view index.
    int AddColumn(const wchar_t* title, int columnKey, int type, const wchar_t* tooltip, int width, bool exclusive,
                  CBitmap* unchecked, CBitmap* checked, CBitmap* mask);
    // A row at position with one default cell per column; its key is the position. -1 for a negative position.
    int InsertRow(int position);
    // The first row whose key is rowKey; -1 when none (a key of -1 never matches).
    int FindRow(int rowKey) const;
    bool SetCellText(int rowKey, int columnKey, const wchar_t* text);
    // The name column's (LCITEM_PROFILENAME) text of the row; empty when either is unknown.
    CString GetCellText(int rowKey) const;
    // Sets the box, redraws it and updates the column's header image; no notification.
    bool SetCheck(int rowKey, int columnKey, int state);
    // The check of the cell: -1 when the row, the column or its cell is unknown or has no box.
    int GetCheck(int rowKey, int columnKey) const;
    int GetSelectedRowKey() const;
    void SetRowColors(int row, COLORREF text, COLORREF back, COLORREF selectedText, COLORREF selectedBack);
    // The key of the column at a list-view index; -1 when none.
    int ColumnKeyFromIndex(int index) const;
    // The sub-item rectangle; column 0's right edge is column 1's left edge when there are more columns.
    BOOL GetCellRect(int row, int column, RECT* rect) const;
    void RedrawCell(int columnKey, int row);
    int GetColumnCount() const;
    int GetHeaderImage(int columnKey) const;
    void SetHeaderImage(int columnKey, int image);
    // Rows whose cell in the column is checked.
    int CountChecked(int columnKey) const;
    // The cell at row index and column index; null when there is none.
    XListCell* GetCell(int row, int column) const;
    // The column record of a key; an unknown key gets an empty record.
    const XListColumn& GetColumn(int columnKey);

    void Show(bool bShow) override;

    // Default colours of new rows and of the frame.
    BOOL SetRowTextColor(COLORREF color);
    BOOL SetRowTextColorHi(COLORREF color);
    BOOL SetRowBackColor(COLORREF color);  // also the frame's and the list view's background
    BOOL SetRowBackColorHi(COLORREF color);
    BOOL SetBorderColor(COLORREF color);  // also the frame's and the scroll bar's border
    void SetBorderWidth(int width);

    // LVM_SORTITEMS callback over the rows' item data: the name texts without regard to case. data is the list.
    static int CALLBACK CompareRows(LPARAM cells1, LPARAM cells2, LPARAM data);

    // Ends the in-place edit (storing a changed text with commit); always releases the mouse capture.
    void EndEdit(bool commit);
    // Closes a dropped combo cell (its list stays as it is).
    void CloseComboCell();
    // Sets the tooltip text of the whole list (each backslash-n escape becomes a space); null does nothing.
    void SetTooltipText(const wchar_t* text);

    bool PreTranslateMessage(MSG* msg) override;

    std::map<int, XListColumn> m_columns;
    CXHeaderCtrl m_header;
    std::unique_ptr<CXListEdit> m_pEdit;
    CToolTipCtrl m_toolTip;
    bool m_bSorted = false;  // the owner sorts the rows (CompareRows) after filling them
    bool m_bHeaderHooked = false;
    // A dropped combo cell.
    bool m_bComboActive = false;
    int m_nComboRow = 0;
    int m_nComboColumn = 0;
    CRect m_rcComboButton;
    CRect m_rcComboList;
    std::unique_ptr<CXComboList> m_pComboList;
    CFont m_comboFont;
    CString m_strComboText;
    // The cell of the in-place edit; -1 when none.
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
    CFont* m_pFont = nullptr;  // not owned
    COLORREF m_crText = RGB(0xFF, 0xFF, 0xFF);
    COLORREF m_crTextHi = RGB(0, 0, 0);
    COLORREF m_crBack = RGB(0, 0, 0);
    COLORREF m_crBackHi = RGB(0xFF, 0xFF, 0xFF);
    COLORREF m_crBorder = RGB(0xFF, 0xFF, 0xFF);
    int m_nBorderWidth = 1;
    int m_nBorderHalfDown = 0;
    int m_nBorderHalfUp = 0;
    CListPanelItem* m_pRowMenu = nullptr;  // not owned; set by the window that owns the list
    std::unique_ptr<CGenericPanel> m_pFrame;
    std::unique_ptr<CVScrollBarMyMy> m_pScrollBar;  // null when the layout gives none
    int m_nRowHeight = 16;                          // pixels per scroll step

protected:
    // The file "$AssignApplication" links: true with the full path when the user chose one.
    virtual bool ChooseApplicationFile(CString& path);

    int OnCreate(CREATESTRUCTW* cs) override;
    void PreSubclassWindow() override;
    void OnDestroy() override;
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    bool OnReflectNotify(NMHDR* header, LRESULT* result) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    // Row-menu choices: the built-in entries act here, every other text goes to the owner.
    void HandleRowMenuChoice(int rowKey, const CString& entry);

private:
    XListRow* CellsOf(int row) const;
    XListColumn* FindColumn(int columnKey);
    const XListColumn* FindColumn(int columnKey) const;
    void HookHeader();
    void FreeCells(int row);
    void Notify(UINT msg, int rowKey, int column, LPARAM data);
    void NotifyCheck(int rowKey, int column, BYTE state);
    void UpdateHeaderImage(int columnKey);
    int HeaderHeight() const;
    void CreateScrollBar(const CRect& inner, bool hasHeader);

    // Custom drawing of one cell (XListCtrlDraw.cpp).
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void DrawBelowRows(CDC& dc);
    void DrawTextCell(CDC& dc, int row, int column, const CRect& rect);
    void DrawCheckCell(CDC& dc, int row, int column, const CRect& rect);
    void DrawComboCell(CDC& dc, int row, int column, CRect rect);
    void DrawProgressCell(CDC& dc, int row, int column, CRect rect);

    // Clicks (XListCtrlInput.cpp).
    int RowAt(CPoint point) const;
    int HitColumn(int row, CPoint point) const;
    void ClickCheckBox(int row, int column);
    void ClickComboCell(int row, int column, CPoint point);
    void ShowColumnTooltip(CPoint point);

    // Combo cells (XListCtrlCombo.cpp).
    void OpenComboList(CDC& dc, int row, int column, const CRect& cell);
    void StoreComboChoice();
    void DestroyComboList();

    int m_nLastTooltipColumn = -1;
};
