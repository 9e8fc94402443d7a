#pragma once
// CStatic: the system STATIC control; an owner-drawn one (SS_OWNERDRAW) draws itself in DrawItem.
#include "platform/Wnd.h"

class CStatic : public CWnd {
public:
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create(L"STATIC", text, style, rect, parent, id);
    }
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }

    virtual void DrawItem(DRAWITEMSTRUCT* /*item*/) {}

protected:
    bool OnReflectDrawItem(DRAWITEMSTRUCT* item) override
    {
        DrawItem(item);
        return true;
    }
};
