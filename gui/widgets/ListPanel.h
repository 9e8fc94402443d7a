// CListPanel: the modal popup that hosts one popup list. It has no layout file: its window takes the size of the
// screen rectangle it is given and is made from the dialog template whose id the opener passes. It ends when its
// list posts UM_LISTPANEL_END; the result is the chosen entry's index, or a negative value for no choice.
#pragma once

#include <memory>
#include <vector>

#include "gui/GUIListEntry.h"
#include "gui/layout/PopupBox.h"
#include "gui/widgets/ListPanelLook.h"

class CListPanelList;

// The dialog templates of the popups of drop-down boxes and of list panels: -1 (none) until the program's
// start-up names its empty popup template (EmptyPopupTemplate.rc, id 5).
extern int g_nDropdownTemplateId;
extern int g_nListPanelTemplateId;

class CListPanel : public CPopupBox {
public:
    // rect: the popup's screen rectangle. topOpen: it hangs below a box and has no top border.
    CListPanel(int templateId, CWnd* parent, bool sorted, bool topOpen, std::vector<GUIListEntry>* entries,
               const CRect& rect, const ListPanelLook& look);
    ~CListPanel() override;

    // Draws the background and border; tests draw into bitmaps with it.
    void Paint(CDC& dc);
    // The rectangle of the popup's client area that the list covers.
    CRect ListRect() const;

    std::unique_ptr<CListPanelList> m_pList;
    ListPanelLook m_look;
    std::vector<GUIListEntry>* m_pEntries;  // the opener's; not owned
    bool m_bSorted;
    bool m_bTopOpen;

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    // Enter chooses the list's selected row; Esc closes without a choice.
    void OnOK() override;
    void OnCancel() override;

private:
    void End(int result);
};
