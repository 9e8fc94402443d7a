// CFOPopupColorPaletteWnd: the palette window as a popup under (or over) an anchor rectangle, kept inside the work
// area of the anchor's monitor. Losing activation chooses the highlighted colour, so a click elsewhere closes
// the palette with the colour it shows.
#pragma once

#include "gui/widgets/FODropColorPaletteWnd.h"

class CFOPopupColorPaletteWnd : public CFODropColorPaletteWnd {
public:
    using CFODropColorPaletteWnd::CFODropColorPaletteWnd;

    // Bit 0 of style: the popup opens below the anchor from its left edge; without it, from its right edge.
    // width and height are the palette's client size. The popup takes the focus. False without a window.
    virtual bool CreatePopup(DWORD style, const CRect& anchor, CWnd* parent, COLORREF color, int width, int height);

    // Where a popup of that window size goes: below the anchor, or above it when it would reach the bottom of
    // the work area; moved left when it would reach the right edge.
    static CPoint PlacePopup(DWORD style, const CRect& anchor, CSize size, const CRect& workArea);

protected:
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
};
