#pragma once
// CButton: the system BUTTON control. An owner-drawn one (BS_OWNERDRAW) draws itself in DrawItem, which
// receives the WM_DRAWITEM its parent was sent.
#include "platform/Wnd.h"

class CButton : public CWnd {
public:
    bool Create(const wchar_t* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"BUTTON", caption, style, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT style, bool redraw = true) { SendMessage(BM_SETSTYLE, style, redraw); }

    virtual void DrawItem(DRAWITEMSTRUCT* /*item*/) {}

protected:
    bool OnReflectDrawItem(DRAWITEMSTRUCT* item) override
    {
        DrawItem(item);
        return true;
    }
};
