/*
 * Forwards position and range calls to the Win32 functions with SB_CTL, which addresses the
 * control itself and not a scroll bar on a window's edge.
 */
#pragma once
// CScrollBar: the system SCROLLBAR control (SB_CTL).
#include "platform/Wnd.h"

class CScrollBar : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"SCROLLBAR", L"", style, rect, parent, id);
    }
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    // Returns the previous position, not the new one.
    int SetScrollPos(int pos, bool redraw = true) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    bool GetScrollInfo(SCROLLINFO* info) const { return ::GetScrollInfo(m_hWnd, SB_CTL, info) != FALSE; }
    int SetScrollInfo(const SCROLLINFO* info, bool redraw = true)
    {
        return ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
    }
};
