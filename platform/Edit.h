/*
 * Wraps the EDIT control's messages in typed calls; the text, selection and limit stay in the
 * control itself.
 */
#pragma once
// CEdit: the system EDIT control.
#include "platform/Wnd.h"

class CEdit : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"EDIT", L"", style, rect, parent, id);
    }
    void SetLimitText(UINT maxChars) { SendMessage(EM_SETLIMITTEXT, maxChars); }
    // Zero asks for the control's own maximum, not for an empty field.
    void LimitText(int maxChars = 0) { SetLimitText(static_cast<UINT>(maxChars)); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    void GetSel(int& start, int& end) const
    {
        // Read through pointers because the message's return value packs both positions into 16
        // bits each.
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    void SetSel(int start, int end, bool noScroll = false)
    {
        // The range 0, -1 selects everything.
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll)
            SendMessage(EM_SCROLLCARET);
    }
    // With nothing selected, the text is inserted at the caret.
    void ReplaceSel(const wchar_t* text, bool canUndo = false)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
};
