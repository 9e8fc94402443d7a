// CDropdownListItem: a skinned drop-down box (item type COMBO). It shows a label, the chosen value and an
// optional detail text, and opens a modal popup list below itself when pressed. An entry may carry a sub-list
// (its data is a CListPanelItem), which opens at the right of its row; the sub-list's choice becomes the detail.
//
// Notifications to the parent, both sent: UM_DROPDOWN_OPENING before the popup opens (the parent may refill the
// entries), UM_DROPDOWN_SELECTED after a choice updated the box (ListMessages.h). Texts stay language keys and
// are translated when drawn.
#pragma once

#include <vector>

#include "gui/base/GUIItem.h"
#include "gui/GUIListEntry.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/ListEntries.h"
#include "gui/widgets/ListPanelLook.h"
#include "platform/CString.h"
#include "platform/Static.h"

class CFont;

constexpr DWORD DROPDOWN_BOX_STYLE = WS_CHILD | WS_VISIBLE | SS_NOTIFY;  // 0x50000100

class CDropdownListItem : public CStatic, public CGUIItem, public ListLookSettings {
public:
    // The highlighted text (also the arrow) stays white; disabled text is grey.
    CDropdownListItem() : ListLookSettings(0xFFFFFF, 0x808080) {}
    ~CDropdownListItem() override = default;

    int AddString(const wchar_t* text, INT_PTR data);
    int AddEntry(const GUIListEntry& entry);
    // Inserts before index (0..count); false outside that.
    bool InsertString(int index, const wchar_t* text);
    // Removes the entries; the shown texts stay.
    void ResetContent() { m_entries.clear(); }
    CString GetItemText(int index) const { return EntryText(m_entries, index); }
    int FindString(const ListFindInfo& find) const { return FindEntry(m_entries, find); }
    int GetCurSel() const { return CurrentEntry(m_entries, m_strValue); }
    // GetCurSel; on a hit a non-empty detail is copied out.
    int GetCurSelDetail(CString& detail) const;
    // Shows the entry (and the detail when given); false outside the entries.
    bool SetCurSel(int index, const wchar_t* detail);
    void SetTooltip(const wchar_t* text);
    // Opens the popup and applies the choice.
    void ShowDropList();
    // What a popup's result does to the box: nothing for none (negative), for an entry whose sub-list has no
    // current entry; otherwise the box shows the choice and the parent is told.
    void ApplyChoice(int chosen);

    // The popup's screen rectangle: directly under the box, as wide as the box, m_nListHeight high.
    CRect DropRect() const;
    // What the box shows: label, translated value, and ": " with the detail when there is one.
    CString DisplayText() const;
    // The text area: right of 4 pixels, left of the arrow square, inset by the border.
    CRect TextRect(const CRect& client) const;
    // What the box's paint draws.
    virtual void Paint(CDC& dc);
    bool DrawInto(CDC& dc) override
    {
        Paint(dc);
        return true;
    }

    bool PreTranslateMessage(MSG* msg) override;

    CItemTooltip m_toolTip;
    bool m_bDisabled = false;  // set by the pages: presses are ignored, drawn in the disabled colours
    bool m_bDropped = false;
    CString m_strValue;
    CString m_strDetail;
    CString m_strLabel;  // drawn as stored
    std::vector<GUIListEntry> m_entries;
    CRect m_rcBox;
    CRect m_rcDrop;
    int m_nListHeight = 0;
    COLORREF m_crBorderDisabled = 0x808080;
    bool m_bSorted = false;
    HBITMAP m_hMaskBitmap = nullptr;  // a skin-cache picture, not owned; drawn by the colour button only

protected:
    void SetDropped(bool dropped);
    void Notify(UINT msg, WPARAM wp);

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT, CPoint) override {}
};
