#pragma once
// CListBox: the system LISTBOX control.
#include "platform/Wnd.h"

class CListBox : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"LISTBOX", L"", style, rect, parent, id);
    }
    // The index of the new entry, or a negative LB_ERR / LB_ERRSPACE.
    int AddString(const wchar_t* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, LPARAM(text))); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, index)); }
    // The first entry after start (wrapping round; -1 searches from the top) that begins with text; LB_ERR when none.
    int FindString(int start, const wchar_t* text) const
    {
        return static_cast<int>(SendMessage(LB_FINDSTRING, start, LPARAM(text)));
    }
    // As FindString, for the whole text without regard to case.
    int FindStringExact(int start, const wchar_t* text) const
    {
        return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, start, LPARAM(text)));
    }
    CString GetText(int index) const
    {
        int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, index));
        if (length < 0)
            return CString();
        CString text;
        SendMessage(LB_GETTEXT, index, LPARAM(text.GetBuffer(length)));
        text.ReleaseBuffer(length);
        return text;
    }
    int GetItemHeight(int index) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, index)); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, index)); }
};
