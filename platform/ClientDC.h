#pragma once
// CClientDC and CWindowDC: a window's client-area or whole-window DC from GetDC/GetWindowDC, released
// (ReleaseDC) when they go.
#include "platform/DC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    explicit CClientDC(HWND wnd) : m_hWnd(wnd) { Attach(::GetDC(wnd)); }
    ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }

private:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    explicit CWindowDC(HWND wnd) : m_hWnd(wnd) { Attach(::GetWindowDC(wnd)); }
    ~CWindowDC() override { ::ReleaseDC(m_hWnd, Detach()); }

private:
    HWND m_hWnd;
};
