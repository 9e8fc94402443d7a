#pragma once
// CPaintDC: the DC of BeginPaint for a WM_PAINT handler; EndPaint when it goes. m_ps holds the paint area.
#include "platform/DC.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    explicit CPaintDC(HWND wnd) : m_hWnd(wnd) { Attach(::BeginPaint(wnd, &m_ps)); }
    ~CPaintDC() override
    {
        (void)Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
