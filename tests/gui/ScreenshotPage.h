// The host window of the widget tests' screenshots: a topmost page at (0, 0) in one fill colour, holding the items
// of a sample layout. Page is the window class it builds on (CWnd, or a page of a test program that records the
// notifications it gets): a page whose constructor made its window keeps it and is only placed and shown.
#pragma once

#include "gui/GUIItems.h"
#include "gui/layout/GUIPanel.h"
#include "platform/PaintDC.h"
#include "platform/Wnd.h"

template <class Page = CWnd>
class CScreenshotPage : public Page {
public:
    CScreenshotPage(const wchar_t* title, int width, int height, COLORREF fill = PANEL_PLAIN_FILL) : m_fill(fill)
    {
        if (this->m_hWnd == nullptr)
            this->CreateEx(WS_EX_TOPMOST, nullptr, title, WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr,
                           0);
        else
            ::SetWindowPos(this->m_hWnd, HWND_TOPMOST, 0, 0, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    }
    CGUIItems m_items;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        this->GetClientRect(&client);
        dc.FillSolidRect(&client, m_fill);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    COLORREF m_fill;
};
