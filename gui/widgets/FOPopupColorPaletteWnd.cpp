#include "gui/widgets/FOPopupColorPaletteWnd.h"

namespace {

CRect WorkAreaOf(const CRect& anchor)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(::MonitorFromRect(&anchor, MONITOR_DEFAULTTONEAREST), &info))
        return CRect(info.rcWork);
    // Falls back to the primary monitor's work area.
    CRect area;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

// Touching an edge already counts as not fitting. With a work area of 1920 by 1040, an anchor from
// (1800, 1000) to (1900, 1020) and a size of 170 by 200, the popup goes to y = 1000 - 200 = 800,
// and to x = 1900 - 170 = 1730 with bit 0 set or 1800 - 170 = 1630 without it.
CPoint CFOPopupColorPaletteWnd::PlacePopup(DWORD style, const CRect& anchor, CSize size, const CRect& workArea)
{
    bool fromLeft = (style & 1) != 0;
    CPoint place(fromLeft ? anchor.left : anchor.right, anchor.bottom);
    if (place.y + size.cy >= workArea.bottom)
        place.y = anchor.top - size.cy;
    if (place.x + size.cx >= workArea.right)
        place.x = fromLeft ? anchor.right - size.cx : anchor.left - size.cx;
    return place;
}

bool CFOPopupColorPaletteWnd::CreatePopup(DWORD style, const CRect& anchor, CWnd* parent, COLORREF color, int width,
                                          int height)
{
    CRect window(0, 0, width, height);
    ::AdjustWindowRectEx(&window, style | WS_POPUP, FALSE, 0);
    CSize size = window.Size();
    CPoint place = PlacePopup(style, anchor, size, WorkAreaOf(anchor));
    if (!Create(style, CRect(place.x, place.y, place.x + size.cx, place.y + size.cy), parent, color, true))
        return false;
    SetFocus();
    return true;
}

void CFOPopupColorPaletteWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFODropColorPaletteWnd::OnActivate(state, other, minimized);
    CFODropColorPaletteControl* control = GetControl();
    // Close hides the window and so deactivates it again; the IsClosed test stops that from
    // posting a second choice.
    if (state == WA_INACTIVE && control != nullptr && !control->IsClosed())
        control->PostPicked(control->GetCurrentColor(), 0);
}
