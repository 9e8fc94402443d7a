// CListPanelStatic: the always-visible embedded list of a list panel that is not dynamic. It stays on its page,
// marks the hot row and the selected row (m_nSelRow) by their text colours, and posts UM_LISTPANEL_CLICK to its
// parent when an enabled row is pressed. Its scroll bar, when the look has one, is a sibling at its right.
#pragma once

#include "gui/widgets/ListPanelList.h"

class CListPanelStatic : public CListPanelList {
public:
    CListPanelStatic(int ownerId, std::vector<GUIListEntry>* entries, const ListPanelLook& look);

    bool Create(CWnd* parent, const CRect& rect);
    // Clears the hot and the selected row.
    void ClearSelection();

    bool PreTranslateMessage(MSG* msg) override;

    int m_nOwnerId;
    int m_nSelRow = -1;

protected:
    void PaintBackground(CDC& dc) override;
    void DrawRow(CDC& dc, int row, CRect rect, bool selected) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
};
