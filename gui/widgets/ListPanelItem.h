// CListPanelItem: a list of entries without a window of its own (item type LISTPANEL). A dynamic one is shown
// on demand as a modal popup (TrackPopup): the report list's row menu, the macro editor's menus and the
// drop-down sub-lists. One that is not dynamic gets an embedded list (CListPanelStatic) at its rectangle.
#pragma once

#include <memory>
#include <vector>

#include "gui/base/GUIItem.h"
#include "gui/GUIListEntry.h"
#include "gui/widgets/ListEntries.h"
#include "gui/widgets/ListPanelLook.h"
#include "platform/CString.h"

class CFont;
class CListPanelStatic;
class CWnd;

class CListPanelItem : public CGUIItem, public ListLookSettings {
public:
    CListPanelItem(int width, int height);
    ~CListPanelItem() override;

    // Copies of the entries (flags cleared); the embedded list is refilled.
    void SetItems(const std::vector<GUIListEntry>& entries);
    // A modal popup with its top-left corner at (x, y) of the anchor's client area, m_nWidth wide and height
    // (or m_nHeight for 0) high. The chosen row's entry index, or a negative value for none.
    int TrackPopup(int height, CWnd* anchor, int x, int y);
    // The embedded list at rect of parent, with this item's look; its window's creation result.
    BOOL CreateStaticList(CWnd* parent, int id, const CRect& rect);

    CString GetItemText(int index) const { return EntryText(m_entries, index); }
    int FindString(const ListFindInfo& find) const { return FindEntry(m_entries, find); }
    int GetCurSel() const { return CurrentEntry(m_entries, m_strCurrent); }
    // index >= 0 makes that entry current (and the embedded list's selected row, unpainted); index < 0 clears
    // the current entry, only for a list panel with an embedded list. False outside the entries.
    bool SetCurSel(int index);
    // Enables or disables the first entry of that text: a disabled entry is drawn in the disabled colours and
    // cannot be chosen. False when no entry has the text. SetItems enables every entry again.
    bool EnableEntry(const wchar_t* text, bool enabled);
    // The embedded list's own tooltip; nothing without one.
    void SetTooltipText(const wchar_t* text);
    void Show(bool bShow) override;

    CString m_strCurrent;
    int m_nWidth;
    int m_nHeight;
    std::vector<GUIListEntry> m_entries;
    bool m_bSorted = false;
    std::unique_ptr<CListPanelStatic> m_pStaticList;  // null for a dynamic list panel
};
